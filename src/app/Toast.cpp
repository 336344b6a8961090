#include "app/Toast.h"

#include "engine/DiContainer.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace app {

void Toast::Construct(engine::DiContainer& container) {
    if (container.HasBinding<platform::Localization>()) _localization = &container.Resolve<platform::Localization>();
}

void Toast::Awake() {
    if (auto* panel = _panel.get()) panel->SetActive(false);
}

void Toast::Show(std::string_view key) { Show(key, {}); }

void Toast::Show(std::string_view key, const std::map<std::string, std::string>& args) {
    key_ = key;
    shownFor_ = 0;
    if (auto* text = _text.get()) text->SetText(_localization ? _localization->GetString("Toast", key, args) : key_);
    if (auto* panel = _panel.get()) panel->SetActive(true);
}

bool Toast::IsShown() const {
    const auto* panel = _panel.get();
    return panel && panel->activeSelf();
}

void Toast::Update() {
    if (!IsShown()) return;
    shownFor_ += time().unscaledDeltaTime;
    if (shownFor_ >= _duration) _panel->SetActive(false);
}

}  // namespace app
