#include "catalog/CatalogReading.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "catalog/CatalogLoader.h"
#include "engine/ThreadCheck.h"

namespace catalog {
namespace {

// The loader's lines, kept in order until the main thread writes them to the real log.
class HeldLog final : public engine::Logger {
public:
    void Info(std::string_view message) override { lines_.push_back({Level::Info, std::string(message), {}}); }
    void Error(std::string_view message) override { lines_.push_back({Level::Error, std::string(message), {}}); }
    void Exception(std::exception_ptr error, std::string_view where) override {
        lines_.push_back({Level::Exception, std::string(where), std::move(error)});
    }

    void WriteTo(engine::Logger& log) const {
        for (const auto& line : lines_) {
            switch (line.level) {
                case Level::Info:
                    log.Info(line.text);
                    break;
                case Level::Error:
                    log.Error(line.text);
                    break;
                case Level::Exception:
                    log.Exception(line.error, line.text);
                    break;
            }
        }
    }

private:
    enum class Level { Info, Error, Exception };
    struct Line {
        Level level;
        std::string text;
        std::exception_ptr error;
    };
    std::vector<Line> lines_;
};

}  // namespace

struct CatalogReading::Result {
    std::mutex mutex;
    std::condition_variable finished;
    bool ready = false;
    AddonDataList list;
    HeldLog log;
    std::exception_ptr failure;
};

CatalogReading::CatalogReading(std::filesystem::path assetDir, engine::Logger& log, AddonDataList& target,
                               engine::MainThreadQueue* handOffTo)
    : log_(log), target_(target), result_(std::make_shared<Result>()), waitsWhenAsked_(handOffTo == nullptr) {
    engine::AssertMainThread("CatalogReading");
    worker_ =
        std::thread([result = result_, assetDir = std::move(assetDir), handOffTo, self = weak_.GetLifetime(), this] {
            HeldLog held;
            AddonDataList list;
            std::exception_ptr failure;
            try {
                list = CatalogLoader(assetDir, held).Load();
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(result->mutex);
                result->list = std::move(list);
                result->log = std::move(held);
                result->failure = failure;
                result->ready = true;
            }
            result->finished.notify_all();
            // `this` is used only on the main thread, once the queue has found the reading alive.
            if (handOffTo) handOffTo->Post(self, [this] { HandOver(); });
        });
}

CatalogReading::~CatalogReading() {
    if (worker_.joinable()) worker_.join();
    // A run that ends before the catalog was taken (quit on the start pages) still gets its lines.
    try {
        HandOver();
    } catch (...) {  // nowhere left to tell
    }
}

bool CatalogReading::Done() {
    engine::AssertMainThread("CatalogReading::Done");
    if (!handedOver_ && waitsWhenAsked_) HandOver();
    return handedOver_;
}

void CatalogReading::HandOver() {
    if (handedOver_) return;
    AddonDataList list;
    std::exception_ptr failure;
    HeldLog held;
    {
        std::unique_lock lock(result_->mutex);
        result_->finished.wait(lock, [this] { return result_->ready; });
        list = std::move(result_->list);
        held = std::move(result_->log);
        failure = result_->failure;
    }
    handedOver_ = true;
    target_ = std::move(list);
    held.WriteTo(log_);
    // Not a broken add-on but the reading itself (memory, say): the app goes on without a catalog.
    if (failure) log_.Exception(failure, "reading the catalog; the catalog is empty");
}

}  // namespace catalog
