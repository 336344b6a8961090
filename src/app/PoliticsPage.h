#pragma once
// The privacy-policy page. Accepting always goes back to the settings page, whichever page led
// here.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace app {

class PageOpener;

class PoliticsPage final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _policyAcceptButton;  // authored

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void OpenStartMenuPage();

    engine::Ref<PageOpener> _pageOpener;
};

}  // namespace app
