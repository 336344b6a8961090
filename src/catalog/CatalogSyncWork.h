#pragma once
// CatalogSyncWork: one sync of the catalog origin (CatalogSync) on a worker of its own, started
// with the app. When it switches to a new generation, the worker also reads that generation's
// catalog (CatalogLoader), so that the main thread only swaps lists; the catalog then waits in
// CatalogUpdates for the next opening of the list page. What the sync did or what failed goes to
// the debug log.
//
// Threading:
// 1. The constructor and the destructor run on the main thread; the sync and the reading run on
//    the worker.
// 2. The worker shares with the main thread only the stop flag (an atomic) and the CurlMulti
//    (thread-safe).
// 3. The outcome reaches the main thread through the MainThreadQueue, posted for this object's
//    lifetime: a hand-off that arrives after it is gone is dropped. The destructor sets the stop
//    flag, cancels the multi handle's transfers and waits for the worker.
#include <atomic>
#include <filesystem>
#include <thread>

#include "catalog/CatalogSync.h"
#include "catalog/CatalogUpdates.h"
#include "engine/Logger.h"
#include "engine/MainThreadQueue.h"
#include "engine/WeakFactory.h"

namespace catalog {

class CatalogSyncWork {
public:
    CatalogSyncWork(CatalogOrigin origin, std::filesystem::path storeDir, platform::CurlMulti& multi,
                    engine::Logger& log, CatalogUpdates& updates, engine::MainThreadQueue& handOffTo);
    ~CatalogSyncWork();
    CatalogSyncWork(const CatalogSyncWork&) = delete;
    CatalogSyncWork& operator=(const CatalogSyncWork&) = delete;

    // On the main thread, once the outcome has been handed over.
    bool finished() const { return finished_; }

private:
    struct Result;
    void HandOver(Result& result);

    platform::CurlMulti& multi_;
    engine::Logger& log_;
    CatalogUpdates& updates_;
    std::atomic<bool> stop_{false};
    bool finished_ = false;
    std::thread worker_;
    engine::WeakFactory weak_;
};

}  // namespace catalog
