#pragma once
// The start menu: hides the banner while it is shown; its add-ons button asks for an
// interstitial, opens the add-on list and brings the banner back.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace app {

class PageOpener;

class StartMenuPage final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _openAddonsButton;  // authored

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void OpenAddonsPage();

    engine::Ref<PageOpener> _pageOpener;
};

}  // namespace app
