#pragma once
// The pop-up of the more-info page that asks whether to install the chosen add-on; confirming
// opens the installer page. Its question is set once, when it is created.
#include <string_view>

#include "catalog/AddonLocalizationKeys.h"
#include "catalog/ChosenAddonStep.h"
#include "engine/ui/Text.h"

namespace catalog {

class ContinueToInstallPopUp final : public ChosenAddonStep {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;
    static constexpr std::string_view AddonDataTable = AddonLocalizationKeys::AddonDataTable;
    static constexpr std::string_view AddonMoreInfoPage = AddonLocalizationKeys::AddonMoreInfoPage;
    static constexpr std::string_view DoYouWantInstall = AddonLocalizationKeys::DoYouWantInstall;

    ContinueToInstallPopUp()
        : ChosenAddonStep(
              {"ContinueToInstallPopUp", "the continue-to-install pop-up", Shape::PopUp, app::Page::AddonInstaller}) {}

    // Authored.
    engine::Ref<engine::ui::Text> _continueToInstallText;
    engine::Ref<engine::ui::Button> _confirmChoosenAddonButton;

private:
    engine::Ref<engine::ui::Button>& GoOnButton() override { return _confirmChoosenAddonButton; }
    void Show(const AddonData& addon, const platform::Localization& localization) override {
        if (auto* text = _continueToInstallText.get())
            text->SetText(Question(localization, addon, AddonMoreInfoPage, DoYouWantInstall));
    }
};

}  // namespace catalog
