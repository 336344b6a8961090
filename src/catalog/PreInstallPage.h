#pragma once
// A page that shows the chosen add-on's name in several places and opens the installer page
// directly, without an ad.
#include <string_view>
#include <vector>

#include "catalog/AddonLocalizationKeys.h"
#include "catalog/ChosenAddonStep.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace catalog {

class PreInstallPage final : public ChosenAddonStep {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;

    PreInstallPage()
        : ChosenAddonStep({"PreInstallPage", "the pre-install page", Shape::Page, app::Page::AddonInstaller}) {}

    // Authored.
    engine::Ref<engine::ui::Image> _addonIcon;
    std::vector<engine::Ref<engine::ui::Text>> _addonNameTexts;
    engine::Ref<engine::ui::Button> _installButton;

private:
    engine::Ref<engine::ui::Button>& GoOnButton() override { return _installButton; }
    void Show(const AddonData& addon, const platform::Localization& localization) override;
};

}  // namespace catalog
