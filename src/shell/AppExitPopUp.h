#pragma once
// The exit pop-up's exit button: quits the app at once, nothing asked or saved first.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace platform {
class AppControl;
}

namespace shell {

class AppExitPopUp final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Button> _exitButton;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void ApplicationExit();

    platform::AppControl* _app = nullptr;
};

}  // namespace shell
