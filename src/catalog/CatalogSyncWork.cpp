#include "catalog/CatalogSyncWork.h"

#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogLoader.h"
#include "engine/ThreadCheck.h"

namespace catalog {
namespace {

// The reader's lines, in order, for the main thread to write.
class KeptLines final : public engine::Logger {
public:
    void Info(std::string_view message) override { lines.emplace_back(false, std::string(message)); }
    void Error(std::string_view message) override { lines.emplace_back(true, std::string(message)); }
    void Exception(std::exception_ptr error, std::string_view where) override {
        lines.emplace_back(true, std::string(where) + ": " + engine::DescribeException(error));
    }
    std::vector<std::pair<bool, std::string>> lines;
};

}  // namespace

struct CatalogSyncWork::Result {
    CatalogSyncOutcome outcome;
    KeptLines readerLines;
    std::optional<AddonDataList> list;
};

CatalogSyncWork::CatalogSyncWork(CatalogOrigin origin, std::filesystem::path storeDir, platform::CurlMulti& multi,
                                 engine::Logger& log, CatalogUpdates& updates, engine::MainThreadQueue& handOffTo)
    : multi_(multi), log_(log), updates_(updates) {
    engine::AssertMainThread("CatalogSyncWork");
    worker_ = std::thread([this, origin = std::move(origin), storeDir = std::move(storeDir), &multi, &handOffTo,
                           self = weak_.GetLifetime()] {
        auto result = std::make_shared<Result>();
        result->outcome = CatalogSync(origin, storeDir, multi, &stop_).Run();
        if (result->outcome.kind == CatalogSyncOutcome::Kind::Switched && !stop_) {
            try {
                result->list = CatalogLoader(result->outcome.generation, result->readerLines).Load();
            } catch (const std::exception& e) {
                result->readerLines.Error(std::string("the synced catalog cannot be read: ") + e.what());
            }
        }
        // `this` is used only on the main thread, once the queue has found the work alive.
        handOffTo.Post(self, [this, result] { HandOver(*result); });
    });
}

CatalogSyncWork::~CatalogSyncWork() {
    stop_ = true;
    multi_.CancelAll();
    if (worker_.joinable()) worker_.join();
}

void CatalogSyncWork::HandOver(Result& result) {
    for (const auto& line : result.outcome.infos) log_.Info(line);
    for (const auto& line : result.outcome.errors) log_.Error(line);
    for (const auto& [isError, text] : result.readerLines.lines) isError ? log_.Error(text) : log_.Info(text);
    if (result.list) {
        updates_.Offer(std::move(*result.list));
        log_.Info("Catalog origin: the new catalog is shown the next time the add-on list opens");
    }
    finished_ = true;
}

}  // namespace catalog
