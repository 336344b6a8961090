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
// 1. The component lives on the main thread; only the platform call runs on the opening's thread
//    (an engine::WorkerThread, made at the first press, stopped when the component goes).
// 2. The two share only the call's answer, which the WorkerThread hands back.
// 3. The answer is the opening's reply, posted to the MainThreadQueue for the component; it is
//    dropped when the component is gone by then, and is never posted once the component has gone.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/WorkerThread.h"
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

private:
    void Open();
    void OnOpened(const AddonOpener::Attempt& attempt);
    void EndOpening();
    static std::string ShortFolderOf(const std::string& file);

    platform::Analytics* _analytics = nullptr;
    engine::Ref<app::Toast> _toast;
    engine::MainThreadQueue* queue_ = nullptr;  // from Awake on
    std::optional<engine::WorkerThread> worker_;
    engine::PendingReply<AddonOpener::Attempt> opening_;
    bool _opening = false;
};

}  // namespace loading
