#pragma once
// The pop-up of the more-info page that asks whether to install the chosen add-on; confirming
// opens the installer page. Its question is set once, when it is created.
#include <string_view>

#include "catalog/AddonLocalizationKeys.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {
class PageOpener;
}
namespace platform {
class Localization;
}

namespace catalog {

class ContinueToInstallPopUp final : public engine::Component {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;
    static constexpr std::string_view AddonDataTable = AddonLocalizationKeys::AddonDataTable;
    static constexpr std::string_view AddonMoreInfoPage = AddonLocalizationKeys::AddonMoreInfoPage;
    static constexpr std::string_view DoYouWantInstall = AddonLocalizationKeys::DoYouWantInstall;

    // Authored.
    engine::Ref<engine::ui::Text> _continueToInstallText;
    engine::Ref<engine::ui::Button> _confirmChoosenAddonButton;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void SetContinueToInstallText();
    void OpenInstallPage();

    engine::Ref<app::PageOpener> _pageOpener;
    platform::Localization* _localization = nullptr;
};

}  // namespace catalog
