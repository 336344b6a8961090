#pragma once
// Opens the file the installer page stored, when the Button of its own object is pressed. The
// desktop's opener may wait seconds for the file's handler, so the call runs on a thread of its
// own and its answer comes back through the main-thread queue: a press never holds up a frame.
// While one opening is under way, further presses do nothing. A failure is told to the user with
// a toast (app::Toast, when one is bound); leaving the page before the answer drops it.
// The component owns the opening's thread: when it goes (the page is left, the app quits) it waits
// for the platform call to end, which the desktop's opener bounds by its own wait for the handler,
// so no opening is still inside the bridge once the app's statics are torn down.
//
// Made through the DI container, it takes the analytics client bound there (platform::Analytics).
//
// Threading:
// 1. The component lives on the main thread; only the platform call runs on the opening's thread.
// 2. That thread reaches the component solely by posting to the main-thread queue, and only while
//    the component exists (see Handoff in the .cpp); the thread object itself is touched only on
//    the main thread (started by a press, joined when the component goes).
// 3. The answer is posted to the MainThreadQueue for the component; it is dropped when the
//    component is gone by then.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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
    ~AddonOpenerButton() override;

    bool IsOpening() const { return _opening; }

    struct Handoff;

private:
    void Open();
    void OnOpened(const AddonOpener::Attempt& attempt);
    void EndOpening();
    static std::string ShortFolderOf(const std::string& file);

    platform::Analytics* _analytics = nullptr;
    engine::Ref<app::Toast> _toast;
    std::shared_ptr<Handoff> handoff_;
    std::thread opening_;
    bool _opening = false;
};

}  // namespace loading
