#pragma once
// The app's two store links, built once when first used after the scene has been given its store
// settings: the app's own page (base address + "/store/apps/details?id=" + app identifier) and
// the maker's developer page (base address + "/store/apps/developer?id=" + developer id). Opening
// one hands it to the platform's link opener without waiting; without a configuration (a test
// scene) the calls do nothing.
//
// Threading:
// 1. Main thread only.
#include <optional>
#include <string>

#include "platform/StoreSettings.h"

namespace platform {
class LinkOpener;
}

namespace shell {

class AppReview {
public:
    AppReview() = delete;

    // Gives the holder what the links are built from and go through; the next use builds them.
    // `links` must outlive the configuration (Clear ends it).
    static void Configure(const platform::StoreSettings& store, platform::LinkOpener& links);
    static void Clear();

    static void RateByLink();
    static void OpenMoreMods();

    // The app-details link for `store`; the share button builds its link with this too.
    static std::string AppDetailsUrl(const platform::StoreSettings& store);
    static std::string DeveloperUrl(const platform::StoreSettings& store);

private:
    static void Build();

    static inline std::optional<platform::StoreSettings> store_;
    static inline platform::LinkOpener* links_ = nullptr;
    static inline std::optional<std::string> _appBundleUrl;
    static inline std::optional<std::string> _moreModsUrl;
};

}  // namespace shell
