/*
 * Subscribes to locale changes on Awake, sets the text once straight away and unsubscribes on
 * destruction. Without a bound localization nothing is subscribed, so Refresh, which uses the
 * pointer unchecked, is not reached.
 */
#include "shell/LocalizedText.h"

#include "engine/DiContainer.h"
#include "engine/SceneObject.h"

namespace shell {

void LocalizedText::Construct(engine::DiContainer& container) {
    if (container.HasBinding<platform::Localization>()) _localization = &container.Resolve<platform::Localization>();
}

void LocalizedText::Awake() {
    if (!_localization) return;  // a plain copy keeps the text it was built with
    handler_ = _localization->AddLocaleChangedHandler([self = engine::Ref<LocalizedText>(this)] {
        if (auto* text = self.get()) text->Refresh();
    });
    Refresh();
}

void LocalizedText::OnDestroy() {
    // handler_ is 0 until Awake has subscribed, so there is nothing to remove before that.
    if (_localization && handler_) _localization->RemoveLocaleChangedHandler(handler_);
}

void LocalizedText::Refresh() {
    if (auto* text = sceneObject().GetComponent<engine::ui::Text>())
        text->SetText(_localization->GetString(_table, _key));
}

}  // namespace shell
