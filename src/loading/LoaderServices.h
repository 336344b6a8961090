#pragma once
// What the loaders need of the app around them. The composition root makes one and hands it to
// every loader it builds; the loaders keep references, so the services must outlive them.
#include <filesystem>
#include <memory>
#include <string>

#include "loading/TransferProgress.h"
#include "platform/WebRequest.h"

namespace engine {
class Logger;
class Scheduler;
}  // namespace engine
namespace platform {
class Analytics;
class AppFolders;
}  // namespace platform

namespace loading {

class MirrorHealth;

struct LoaderServices {
    // The scene's scheduler: loads wait for frames and pauses on it.
    engine::Scheduler& scheduler;
    engine::Logger& log;
    platform::Analytics& analytics;
    // Transport settings of the platform (a proxy, say); the loaders add none of their own.
    platform::WebRequestOptions requestOptions = {};
    // Which mirrors of a remote origin failed lately; none: they are tried in the catalog's order.
    MirrorHealth* mirrors = nullptr;
    // Where a load from a remote origin tells how far it is, for the installer's readout; none:
    // it tells nobody.
    std::shared_ptr<TransferProgress> progress = {};
};

// Where add-on files come from and where they are stored.
struct LoaderFolders {
    // A location the web request reads, without a trailing slash: "file:///..." for the asset
    // folder, though any http(s) location serves as well.
    std::string assetLocation;
    std::filesystem::path dataFolder;

    static LoaderFolders From(const platform::AppFolders& folders);
};

}  // namespace loading
