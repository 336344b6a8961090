#pragma once
// A page that shows the chosen add-on's name in several places and opens the installer page
// directly, without an ad.
#include <string_view>
#include <vector>

#include "catalog/AddonLocalizationKeys.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
class PageOpener;
}
namespace platform {
class Localization;
}

namespace catalog {

class PreInstallPage final : public engine::Component {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;

    // Authored.
    engine::Ref<engine::ui::Image> _addonIcon;
    std::vector<engine::Ref<engine::ui::Text>> _addonNameTexts;
    engine::Ref<engine::ui::Button> _installButton;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void SetupPage();
    void SetLocalizedAddonName(engine::ui::Text& text);
    void OpenInstallPage();

    engine::Ref<app::PageOpener> _pageOpener;
    platform::Localization* _localization = nullptr;
};

}  // namespace catalog
