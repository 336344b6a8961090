#pragma once
// The settings page: its language button opens one more language pop-up over the page on each
// press; its return button goes back to the page the settings page was first entered from
// (nothing when none is remembered), without an ad.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"

namespace app {
class PageOpener;
}

namespace shell {

class SettingsPage final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Button> _selectLanguageButton;
    engine::Template _selectLanguagePopUpPrefab;
    engine::Ref<engine::ui::Button> _returnButton;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void ShowSelectLanguagePopUp();
    void ReturnToPreviousPage();

    engine::DiContainer* _diContainer = nullptr;
    engine::Ref<app::PageOpener> _pageOpener;
};

}  // namespace shell
