#include "loading/AddonOpenerButton.h"

#include <mutex>
#include <thread>

#include "app/Toast.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "loading/FailureNotices.h"

namespace loading {

// The opening thread's way back. The queue belongs to the frame loop, which may end before a slow
// handler does; the component closes the hand-off when it goes, so nothing is posted to a queue
// that may be gone.
struct AddonOpenerButton::Handoff {
    std::mutex mutex;
    engine::MainThreadQueue* queue = nullptr;

    void Post(engine::Lifetime receiver, std::function<void()> action) {
        std::lock_guard lock(mutex);
        if (queue) queue->Post(std::move(receiver), std::move(action));
    }
    void Close() {
        std::lock_guard lock(mutex);
        queue = nullptr;
    }
};

void AddonOpenerButton::Construct(engine::DiContainer& container) {
    _analytics = &container.Resolve<platform::Analytics>();
    if (container.HasBinding<app::Toast>()) _toast = &container.Resolve<app::Toast>();
}

void AddonOpenerButton::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) throw engine::NullReferenceError("AddonOpenerButton needs a Button on " + sceneObject().name());
    handoff_ = std::make_shared<Handoff>();
    handoff_->queue = &scene().mainThread();
    // A component removed on its own leaves the button: the handler then does nothing.
    button->AddClickHandler([self = engine::Ref<AddonOpenerButton>(this)] {
        if (auto* opener = self.get()) opener->Open();
    });
}

void AddonOpenerButton::OnDestroy() {
    if (handoff_) handoff_->Close();
}

void AddonOpenerButton::Open() {
    const auto& path = catalog::CurrentAddonPathToFileContainer::PathToFile();
    if (!path || path->empty())
        throw engine::NullReferenceError("there is no stored add-on file to open (the path to the file is empty)");
    if (!_analytics)
        throw engine::NullReferenceError("AddonOpenerButton has no analytics client: make it through the DI container");
    if (_opening || !handoff_) return;
    _opening = true;
    // Detached: the thread owns all it uses, and a handler that never ends must not hold up the
    // app's exit.
    std::thread([handoff = handoff_, path = *path, self = engine::Ref<AddonOpenerButton>(this)] {
        auto attempt = AddonOpener::TryOpen(path);
        // Posted for the component: the queue drops it when the component is gone by then.
        handoff->Post(self.lifetime(), [self, attempt = std::move(attempt)] {
            if (auto* button = self.get()) button->OnOpened(attempt);
        });
    }).detach();
}

void AddonOpenerButton::OnOpened(const AddonOpener::Attempt& attempt) {
    _opening = false;
    const AddonOpenResult result = AddonOpener::Classify(attempt, scene().log(), *_analytics);
    if (auto notice = OpenFailureNotice(result); notice)
        if (auto* toast = _toast.get()) toast->Show(*notice);
}

}  // namespace loading
