#pragma once
// The pop-up that names the chosen add-on and asks to go on to its info page. Its question is
// set once, when it is created.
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

class ChoosenAddonPopUpView final : public engine::Component {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;
    static constexpr std::string_view AddonDataTable = AddonLocalizationKeys::AddonDataTable;
    static constexpr std::string_view ChoosenAddonPopUp = AddonLocalizationKeys::ChoosenAddonPopUp;
    static constexpr std::string_view ChoosenAddon = AddonLocalizationKeys::ChoosenAddon;

    // Authored.
    engine::Ref<engine::ui::Text> _choosenAddonText;
    engine::Ref<engine::ui::Button> _confirmChoosenAddonButton;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void SetChoosenAddonText();
    // Goes on to the add-on info page (the name stays as the rest of the app knows it).
    void OpenAddonMoreInfoPage();

    engine::Ref<app::PageOpener> _pageOpener;
    platform::Localization* _localization = nullptr;
};

}  // namespace catalog
