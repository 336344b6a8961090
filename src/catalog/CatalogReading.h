#pragma once
// Reads the catalog (CatalogLoader) on a worker thread while the start pages show, so that the
// first frame does not wait for thousands of add-on files and picture headers. The catalog and
// the loader's error lines reach the app together, on the main thread; the start-loading page
// holds until then (app::StartUpWork).
//
// Threading:
// 1. The constructor starts the worker, which runs CatalogLoader::Load and nothing else; Done and
//    the destructor run on the main thread.
// 2. The worker shares only its result (the list, the log lines the loader wrote, a failure),
//    which it leaves in a slot under a mutex as it ends.
// 3. With a MainThreadQueue, the worker posts the hand-over there, and the catalog is in place
//    from the frame after it was read. Without one (headless runs on the manual clock), Done
//    waits for the worker and hands over then: the same frame however fast the machine is.
// 4. The destructor waits for the worker and hands over what was not taken yet, so that no line is
//    lost; a hand-over posted for a reading that is gone is dropped.
#include <filesystem>
#include <memory>
#include <thread>

#include "app/StartUpWork.h"
#include "catalog/AddonDataList.h"
#include "engine/Logger.h"
#include "engine/MainThreadQueue.h"
#include "engine/WeakFactory.h"

namespace catalog {

class CatalogReading final : public app::StartUpWork {
public:
    // Reads `assetDir`'s catalog into `target`, which stays empty until the hand-over; the loader's
    // lines go to `log` then.
    CatalogReading(std::filesystem::path assetDir, engine::Logger& log, AddonDataList& target,
                   engine::MainThreadQueue* handOffTo);
    ~CatalogReading() override;
    CatalogReading(const CatalogReading&) = delete;
    CatalogReading& operator=(const CatalogReading&) = delete;

    // True once the catalog is in `target`. A failure of the reading itself (not a broken add-on,
    // which the loader reports and leaves out) goes to the log as an exception and leaves the
    // catalog empty.
    bool Done() override;

private:
    struct Result;
    void HandOver();

    engine::Logger& log_;
    AddonDataList& target_;
    std::shared_ptr<Result> result_;
    const bool waitsWhenAsked_;
    bool handedOver_ = false;
    std::thread worker_;
    engine::WeakFactory weak_;
};

}  // namespace catalog
