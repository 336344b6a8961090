/*
 * Opens store pages from settings kept in static members, so every caller shares one
 * configuration. Configure and Clear both drop the built links, which keeps a later scene from
 * opening an earlier scene's addresses. Each open call builds first and then tests both the opener
 * and its link.
 */
#include "shell/AppReview.h"

#include "platform/LinkOpener.h"

namespace shell {

void AppReview::Configure(const platform::StoreSettings& store, platform::LinkOpener& links) {
    store_ = store;
    links_ = &links;
    _appBundleUrl.reset();
    _moreModsUrl.reset();
}

void AppReview::Clear() {
    store_.reset();
    links_ = nullptr;
    _appBundleUrl.reset();
    _moreModsUrl.reset();
}

std::string AppReview::AppDetailsUrl(const platform::StoreSettings& store) {
    return store.storeBaseAddress + "/store/apps/details?id=" + store.appIdentifier;
}

std::string AppReview::DeveloperUrl(const platform::StoreSettings& store) {
    return store.storeBaseAddress + "/store/apps/developer?id=" + store.developerId;
}

void AppReview::Build() {
    // The two links are set and reset together, so testing one of them covers both.
    if (!store_ || _appBundleUrl) return;
    _appBundleUrl = AppDetailsUrl(*store_);
    _moreModsUrl = DeveloperUrl(*store_);
}

void AppReview::RateByLink() {
    Build();
    if (links_ && _appBundleUrl) links_->OpenUrl(*_appBundleUrl);
}

void AppReview::OpenMoreMods() {
    Build();
    if (links_ && _moreModsUrl) links_->OpenUrl(*_moreModsUrl);
}

}  // namespace shell
