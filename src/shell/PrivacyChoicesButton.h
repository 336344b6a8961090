#pragma once
// The settings page's "Privacy choices" row: shows the consent form again (the ad networks'
// privacy-options entry point), whose answer replaces the stored one, so that "you can change your
// choice later" holds. When the form cannot be shown (offline, say) a toast tells the user.
//
// Made through the DI container, it takes app::Toast when one is bound.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace app {
class Toast;
}

namespace shell {

class PrivacyChoicesButton final : public engine::Component {
public:
    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void ShowPrivacyChoices();

    engine::Ref<app::Toast> _toast;
};

}  // namespace shell
