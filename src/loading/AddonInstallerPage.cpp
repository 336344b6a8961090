#include "loading/AddonInstallerPage.h"

#include "app/LoadingBar.h"
#include "app/Toast.h"
#include "catalog/AddonDataList.h"
#include "catalog/CatalogSync.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "catalog/InstalledAddons.h"
#include "engine/Clock.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/ui/Text.h"
#include "loading/AddonInstallerErrorState.h"
#include "loading/FailureNotices.h"
#include "loading/FileLoader.h"
#include "loading/MirrorHealth.h"
#include "platform/Analytics.h"
#include "platform/AppFolders.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"

namespace loading {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}
}  // namespace

void AddonInstallerPage::Construct(engine::DiContainer& container) {
    _reachability = &container.Resolve<platform::Reachability>();
    _folders = &container.Resolve<platform::AppFolders>();
    _log = &container.Resolve<engine::Logger>();
    _analytics = &container.Resolve<platform::Analytics>();
    if (container.HasBinding<app::Toast>()) _toast = &container.Resolve<app::Toast>();
    if (container.HasBinding<catalog::InstalledAddons>())
        _installedAddons = &container.Resolve<catalog::InstalledAddons>();
    if (container.HasBinding<catalog::AddonDataList>()) _catalog = &container.Resolve<catalog::AddonDataList>();
    if (container.HasBinding<platform::Localization>()) _localization = &container.Resolve<platform::Localization>();
    if (container.HasBinding<MirrorHealth>()) _mirrorHealth = &container.Resolve<MirrorHealth>();
    if (container.HasBinding<platform::WebRequestOptions>())
        _requestOptions = container.Resolve<platform::WebRequestOptions>();
}

void AddonInstallerPage::Start() {
    SetActive(_openAddonButton, false);
    SetActive(_installedText, false);
    SetActive(_backToMenuButton, false);
    if (!_reachability || !_reachability->IsReachable()) {
        if (!_errorState)
            throw engine::NullReferenceError("AddonInstallerPage on '" + sceneObject().name() + "' has no error state");
        _errorState->SetState();
        return;
    }
    SetActive(_downloadingText, true);
    Install();
}

void AddonInstallerPage::Update() {
    auto* text = _transferDetailsText.get();
    if (!text || !_localization) return;
    if (readout_.Sample(*transferProgress_, scene().scheduler().clock().Now(), *_localization))
        text->SetText(readout_.text());
}

void AddonInstallerPage::Install() {
    // Everything the load needs is taken here, so that it can go on after the page is gone.
    const auto& addon = catalog::CurrentAddonContainer::CurrentAddon();
    if (!addon) throw engine::NullReferenceError("no add-on has been chosen, so there is nothing to install");
    if (!_folders || !_log || !_analytics)
        throw engine::NullReferenceError("AddonInstallerPage was not made through the DI container");
    LoaderServices services{scene().scheduler(), *_log, *_analytics, _requestOptions, _mirrorHealth, transferProgress_};
    // An add-on of a synced catalog comes from its origin (or a mirror), by the hash of its file.
    std::optional<RemoteFile> remote;
    if (!addon->Sha256.empty() && _catalog && !_catalog->OriginUrl.empty()) {
        remote =
            RemoteFile{{catalog::CatalogSync::BlobUrl(_catalog->OriginUrl, addon->Sha256)}, addon->Sha256, addon->Size};
        for (const auto& mirror : _catalog->Mirrors)
            remote->urls.push_back(catalog::CatalogSync::BlobUrl(mirror, addon->Sha256));
    }
    auto fileLoader = std::make_unique<FileLoader>(addon->FileKey, LoaderFolders::From(*_folders), std::move(services),
                                                   std::move(remote));
    // An update replaces the stored file; otherwise a file already in storage is taken as it is.
    if (auto* installed = _installedAddons.get();
        installed && installed->StateOf(*addon) == catalog::InstallState::UpdateAvailable)
        fileLoader->SetIsOverwriteFile(true);
    InstallAsync(engine::Ref<AddonInstallerPage>(this), _loadingBar, _toast, _installedAddons, addon,
                 std::move(fileLoader), _cancellationTokenSource.get_token())
        .Forget();
}

// Static, holding the page and the bar only weakly: both may be destroyed while it runs.
engine::Task<> AddonInstallerPage::InstallAsync(engine::Ref<AddonInstallerPage> page, engine::Ref<app::LoadingBar> bar,
                                                engine::Ref<app::Toast> toast,
                                                engine::Ref<catalog::InstalledAddons> installed,
                                                std::shared_ptr<const catalog::AddonData> addon,
                                                std::unique_ptr<FileLoader> fileLoader, std::stop_token token) {
    const LoadResult loadResult = co_await fileLoader->Load(token);
    // Recorded as soon as the file is in place, whether or not the page is still there to show it.
    if (loadResult == LoadResult::Success) {
        if (auto* record = installed.get()) {
            try {
                record->RecordInstalled(*addon);
            } catch (const std::exception& e) {
                // The file is in place and opens; only its mark in the list is missing.
                if (auto* p = page.get())
                    p->scene().log().Error(std::string("the installed file was not recorded: ") + e.what());
            }
        }
    }
    // Nothing but the end of the scene (quitting) cancels the load: that is no failure, and
    // nothing is left to show it on.
    if (loadResult == LoadResult::Cancel) co_return;
    // The bar's full run plays after every load, whatever its result; a bar destroyed with its
    // page has nothing left to show.
    if (auto* b = bar.get()) co_await b->StartLoading({});
    if (loadResult != LoadResult::Success) {
        // The user hears why, and the page says it failed and offers a retry and the way back to
        // the menu rather than a full bar that still reads downloading.
        const auto notice = InstallFailureNotice(
            loadResult, fileLoader->SourceWasMissing() ? SourceFile::Missing : SourceFile::Present);
        if (auto* t = toast.get(); t && notice) t->Show(*notice);
        if (auto* p = page.get()) p->FailInstall(notice.value_or("InstallFailed"));
        throw engine::InvalidOperationError(std::string(ToString(loadResult)));
    }
    if (auto* p = page.get()) p->CompleteInstall();
    catalog::CurrentAddonPathToFileContainer::SetPathToFile(fileLoader->PathToFile());
}

void AddonInstallerPage::FailInstall(std::string_view noticeKey) {
    SetActive(_downloadingText, false);
    SetActive(_backToMenuButton, true);
    if (auto* errorState = _errorState.get()) errorState->SetFailedState(noticeKey);
}

void AddonInstallerPage::CompleteInstall() {
    if (!_openAddonButton) return;
    catalog::CurrentAddonContainer::SetIsDownloaded(true);
    SetActive(_openAddonButton, true);
    SetActive(_downloadingText, false);
    SetActive(_installedText, true);
    SetActive(_backToMenuButton, true);
}

}  // namespace loading
