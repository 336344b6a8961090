#pragma once
// The installer page: checks the network once; with a network it copies the chosen add-on's file
// into storage with a FileLoader, plays the loading bar's run, and on success shows its installed
// look and stores the file's path for the open button. Without one it shows its error state.
//
// The load is not tied to the page: leaving the page during it lets the file land all the same
// (its path is stored), but the page's installed look and IsDownloaded are left alone. A result
// other than Success ends the load with an error named after the result, for the debug log, and,
// unless it is a cancel, with a toast (app::Toast, when one is bound) that tells the user why and
// with the page's failed look (the error text gives the same reason, a retry, back to the menu).
//
// Made through the DI container, it resolves platform::Reachability, platform::AppFolders,
// engine::Logger and platform::Analytics there, and platform::WebRequestOptions when one is bound
// (the transport settings of the platform).
//
// With catalog::InstalledAddons bound, an installed file is recorded there, and an add-on whose
// catalog offers another version of its file (an update) has its stored file replaced by the same
// load rather than kept.
//
// Main thread only.
#include <memory>
#include <stop_token>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "loading/LoadResult.h"
#include "loading/TransferReadout.h"
#include "platform/WebRequest.h"

namespace engine {
class Logger;
}
namespace engine::ui {
class Text;
}
namespace platform {
class Analytics;
class Localization;
class AppFolders;
class Reachability;
}  // namespace platform
namespace app {
class LoadingBar;
class Toast;
}  // namespace app

namespace catalog {
class InstalledAddons;
struct AddonData;
struct AddonDataList;
}  // namespace catalog

namespace loading {

class AddonInstallerErrorState;
class MirrorHealth;
class FileLoader;

class AddonInstallerPage final : public engine::Component {
public:
    // Authored fields. The downloading text starts hidden; Start hides the other three.
    engine::Ref<app::LoadingBar> _loadingBar;
    engine::Ref<engine::SceneObject> _openAddonButton;
    engine::Ref<engine::SceneObject> _downloadingText;
    engine::Ref<engine::SceneObject> _installedText;
    engine::Ref<engine::SceneObject> _backToMenuButton;
    engine::Ref<AddonInstallerErrorState> _errorState;
    // Under the downloading text: bytes, speed and time left of a transfer from a remote origin,
    // or the countdown to its next attempt. Optional.
    engine::Ref<engine::ui::Text> _transferDetailsText;

    void Construct(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;

private:
    void Install();
    static engine::Task<> InstallAsync(engine::Ref<AddonInstallerPage> page, engine::Ref<app::LoadingBar> bar,
                                       engine::Ref<app::Toast> toast, engine::Ref<catalog::InstalledAddons> installed,
                                       std::shared_ptr<const catalog::AddonData> addon,
                                       std::unique_ptr<FileLoader> fileLoader, std::stop_token token);
    void CompleteInstall();
    // The failed-install look: the error state with the notice `noticeKey`, and the way back to
    // the menu.
    void FailInstall(std::string_view noticeKey);

    // Owned by the page and handed to the load; nothing cancels it.
    std::stop_source _cancellationTokenSource;

    platform::Reachability* _reachability = nullptr;
    platform::AppFolders* _folders = nullptr;
    engine::Logger* _log = nullptr;
    platform::Analytics* _analytics = nullptr;
    engine::Ref<app::Toast> _toast;  // tells the user why an install failed, when the scene has one
    engine::Ref<catalog::InstalledAddons> _installedAddons;  // when the scene keeps the record
    platform::WebRequestOptions _requestOptions;
    platform::Localization* _localization = nullptr;
    MirrorHealth* _mirrorHealth = nullptr;  // shared by every install of the run, when bound
    // Written by the load, read by Update for the readout.
    std::shared_ptr<TransferProgress> transferProgress_ = std::make_shared<TransferProgress>();
    TransferReadout readout_;
    // The scene's catalog: a synced one names the origin its add-on files come from.
    const catalog::AddonDataList* _catalog = nullptr;
};

}  // namespace loading
