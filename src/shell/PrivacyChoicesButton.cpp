#include "shell/PrivacyChoicesButton.h"

#include "ads/AdsController.h"
#include "app/Toast.h"
#include "engine/DiContainer.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace shell {

void PrivacyChoicesButton::Construct(engine::DiContainer& container) {
    if (container.HasBinding<app::Toast>()) _toast = &container.Resolve<app::Toast>();
}

void PrivacyChoicesButton::Awake() {
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        button->AddClickHandler([this] { ShowPrivacyChoices(); });
}

void PrivacyChoicesButton::ShowPrivacyChoices() {
    auto* ads = ads::AdsController::Instance();
    const auto failed = [toast = _toast, log = &scene().log()](const std::string& why) {
        log->Error("The privacy choices could not be shown: " + why);
        if (auto* t = toast.get()) t->Show("PrivacyChoicesUnavailable");
    };
    if (!ads) {
        failed("there is no ad network");
        return;
    }
    ads->ShowPrivacyOptionsForm([failed](std::optional<std::string> error) {
        if (error) failed(*error);
    });
}

}  // namespace shell
