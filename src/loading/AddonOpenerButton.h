#pragma once
// Opens the file the installer page stored, when the Button of its own object is pressed. The
// desktop's opener may wait seconds for the file's handler, so the call runs on a thread of its
// own and its answer comes back through the main-thread queue: a press never holds up a frame.
// While one opening is under way, further presses do nothing. A failure is told to the user with
// a toast (app::Toast, when one is bound); leaving the page before the answer drops it.
//
// Made through the DI container, it takes the analytics client bound there (platform::Analytics).
//
// Threading:
// 1. The component lives on the main thread; only the platform call runs on the opening's thread.
// 2. That thread reaches the component solely by posting to the main-thread queue, and only while
//    the component exists (see OpeningHandoff in the .cpp).
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "loading/AddonOpener.h"
#include "platform/Analytics.h"

namespace app {
class Toast;
}

namespace loading {

class AddonOpenerButton final : public engine::Component {
public:
    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void OnDestroy() override;

    bool IsOpening() const { return _opening; }

    struct Handoff;

private:
    void Open();
    void OnOpened(const AddonOpener::Attempt& attempt);

    platform::Analytics* _analytics = nullptr;
    engine::Ref<app::Toast> _toast;
    std::shared_ptr<Handoff> handoff_;
    bool _opening = false;
};

}  // namespace loading
