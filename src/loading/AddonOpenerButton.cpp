#include "loading/AddonOpenerButton.h"

#include <cstdlib>
#include <filesystem>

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

void AddonOpenerButton::Construct(engine::DiContainer& container) {
    _analytics = &container.Resolve<platform::Analytics>();
    if (container.HasBinding<app::Toast>()) _toast = &container.Resolve<app::Toast>();
}

void AddonOpenerButton::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) throw engine::NullReferenceError("AddonOpenerButton needs a Button on " + sceneObject().name());
    queue_ = &scene().mainThread();
    // A component removed on its own leaves the button: the handler then does nothing.
    button->AddClickHandler([self = engine::Ref<AddonOpenerButton>(this)] {
        if (auto* opener = self.get()) opener->Open();
    });
}

void AddonOpenerButton::OnDestroy() { EndOpening(); }

AddonOpenerButton::~AddonOpenerButton() { EndOpening(); }

void AddonOpenerButton::EndOpening() {
    // The queue belongs to the frame loop: once the component goes, nothing is posted to it.
    opening_.Cancel();
    if (!worker_) return;
    if (!opening_.WaitFor(kOpeningWaitLimit))
        worker_->Detach();  // a platform call that never returns must not hang the exit
    worker_.reset();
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
    if (_opening || !queue_) return;
    _opening = true;
    if (!worker_) worker_.emplace();
    // The answer is posted for the component: the queue drops it when the component is gone by then.
    opening_ = worker_->PostTaskAndReply(
        queue_, lifetime(), [path = *path] { return AddonOpener::TryOpen(path); },
        engine::BindWeak(engine::Ref(this), &AddonOpenerButton::OnOpened));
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
