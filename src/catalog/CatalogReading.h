#pragma once
// Reads the catalog (CatalogLoader) on a worker thread while the start pages show, so that the
// first frame does not wait for thousands of add-on files and picture headers. The catalog and
// the loader's error lines reach the app together, on the main thread; the start-loading page
// holds until then (app::StartUpWork).
//
// Threading:
// 1. The constructor posts the reading to a worker (engine::WorkerThread), which runs
//    CatalogLoader::Load and nothing else; Done and the destructor run on the main thread.
// 2. The worker shares only its result (the list, the log lines the loader wrote, a failure),
//    which the WorkerThread hands back.
// 3. With a MainThreadQueue, the hand-over is the reading's reply there, and the catalog is in
//    place from the frame after it was read. Without one (headless runs on the manual clock), Done
//    waits for the worker and hands over then: the same frame however fast the machine is.
// 4. The destructor waits for the worker and hands over what was not taken yet, so that no line is
//    lost; a reply for a reading that is gone is dropped.
#include <filesystem>

#include "app/StartUpWork.h"
#include "catalog/AddonDataList.h"
#include "engine/Logger.h"
#include "engine/MainThreadQueue.h"
#include "engine/WeakFactory.h"
#include "engine/WorkerThread.h"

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
    static Result Read(const std::filesystem::path& assetDir);
    void HandOver(Result result);

    engine::Logger& log_;
    AddonDataList& target_;
    const bool waitsWhenAsked_;
    bool handedOver_ = false;
    engine::WorkerThread worker_;
    engine::PendingReply<Result> reading_;
    engine::WeakFactory weak_;  // last: see WeakFactory.h
};

}  // namespace catalog
