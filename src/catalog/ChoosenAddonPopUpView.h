#pragma once
// The pop-up that names the chosen add-on and asks to go on to its info page. Its question is
// set once, when it is created.
#include <string_view>

#include "catalog/AddonLocalizationKeys.h"
#include "catalog/ChosenAddonStep.h"
#include "engine/ui/Text.h"

namespace catalog {

class ChoosenAddonPopUpView final : public ChosenAddonStep {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;
    static constexpr std::string_view AddonDataTable = AddonLocalizationKeys::AddonDataTable;
    static constexpr std::string_view ChoosenAddonPopUp = AddonLocalizationKeys::ChoosenAddonPopUp;
    static constexpr std::string_view ChoosenAddon = AddonLocalizationKeys::ChoosenAddon;

    ChoosenAddonPopUpView()
        : ChosenAddonStep({"ChoosenAddonPopUpView", "the chosen-add-on pop-up", Shape::PopUp, app::Page::AddonInfo}) {}

    // Authored.
    engine::Ref<engine::ui::Text> _choosenAddonText;
    engine::Ref<engine::ui::Button> _confirmChoosenAddonButton;

private:
    engine::Ref<engine::ui::Button>& GoOnButton() override { return _confirmChoosenAddonButton; }
    void Show(const AddonData& addon, const platform::Localization& localization) override {
        if (auto* text = _choosenAddonText.get())
            text->SetText(Question(localization, addon, ChoosenAddonPopUp, ChoosenAddon));
    }
};

}  // namespace catalog
