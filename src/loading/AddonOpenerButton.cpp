#include "loading/AddonOpenerButton.h"

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "app/Toast.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "loading/FailureNotices.h"

namespace loading {

namespace {

// The desktop's opener gives up on a handler after 5 s; past this, the platform call is stuck for
// good and waiting longer would only hang the exit.
constexpr auto kOpeningWaitLimit = std::chrono::seconds(10);

}  // namespace

// The opening thread's way back. The queue belongs to the frame loop; the component closes the
// hand-off when it goes, so nothing is posted to a queue that may be gone, and then waits here
// for the thread to say it is done.
struct AddonOpenerButton::Handoff {
    std::mutex mutex;
    std::condition_variable finished;
    engine::MainThreadQueue* queue = nullptr;
    bool done = false;

    void Post(engine::Lifetime receiver, std::function<void()> action) {
        std::lock_guard lock(mutex);
        if (queue) queue->Post(std::move(receiver), std::move(action));
    }
    void Finish() {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_all();
    }
    void Close() {
        std::lock_guard lock(mutex);
        queue = nullptr;
    }
    bool WaitUntilDone(std::chrono::steady_clock::duration limit) {
        std::unique_lock lock(mutex);
        return finished.wait_for(lock, limit, [this] { return done; });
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

void AddonOpenerButton::OnDestroy() { EndOpening(); }

AddonOpenerButton::~AddonOpenerButton() { EndOpening(); }

void AddonOpenerButton::EndOpening() {
    if (handoff_) handoff_->Close();
    if (!opening_.joinable()) return;
    if (handoff_->WaitUntilDone(kOpeningWaitLimit))
        opening_.join();
    else
        opening_.detach();  // a platform call that never returns must not hang the exit
}

// The folder of `file`, the home folder written as "~", so that the notice stays short.
std::string AddonOpenerButton::ShortFolderOf(const std::string& file) {
    std::string folder = std::filesystem::path(file).parent_path().string();
    const char* home = std::getenv("HOME");
    const std::string prefix = home && *home ? std::string(home) : std::string();
    if (!prefix.empty() && prefix != "/" && (folder == prefix || folder.starts_with(prefix + "/")))
        folder = "~" + folder.substr(prefix.size());
    return folder;
}

void AddonOpenerButton::Open() {
    const auto& path = catalog::CurrentAddonPathToFileContainer::PathToFile();
    if (!path || path->empty())
        throw engine::NullReferenceError("there is no stored add-on file to open (the path to the file is empty)");
    if (!_analytics)
        throw engine::NullReferenceError("AddonOpenerButton has no analytics client: make it through the DI container");
    if (_opening || !handoff_) return;
    _opening = true;
    // The previous opening has answered, so its thread is at its end.
    if (opening_.joinable()) opening_.join();
    {
        std::lock_guard lock(handoff_->mutex);
        handoff_->done = false;
    }
    opening_ = std::thread([handoff = handoff_, path = *path, self = engine::Ref<AddonOpenerButton>(this)] {
        auto attempt = AddonOpener::TryOpen(path);
        // Posted for the component: the queue drops it when the component is gone by then.
        handoff->Post(self.lifetime(), [self, attempt = std::move(attempt)] {
            if (auto* button = self.get()) button->OnOpened(attempt);
        });
        handoff->Finish();
    });
}

void AddonOpenerButton::OnOpened(const AddonOpener::Attempt& attempt) {
    _opening = false;
    const AddonOpenResult result = AddonOpener::Classify(attempt, scene().log(), *_analytics);
    // The notice says where the file is, so that it can still be opened by hand.
    const auto& path = catalog::CurrentAddonPathToFileContainer::PathToFile();
    if (auto notice = OpenFailureNotice(result); notice)
        if (auto* toast = _toast.get()) toast->Show(*notice, {{"path", path ? ShortFolderOf(*path) : std::string()}});
}

}  // namespace loading
