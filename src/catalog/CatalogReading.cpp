#include "catalog/CatalogReading.h"

#include <exception>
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
    AddonDataList list;
    HeldLog log;
    std::exception_ptr failure;
};

CatalogReading::CatalogReading(std::filesystem::path assetDir, engine::Logger& log, AddonDataList& target,
                               engine::MainThreadQueue* handOffTo)
    : log_(log), target_(target), waitsWhenAsked_(handOffTo == nullptr) {
    engine::AssertMainThread("CatalogReading");
    reading_ = worker_.PostTaskAndReply(
        handOffTo, weak_.GetLifetime(), [assetDir = std::move(assetDir)] { return Read(assetDir); },
        engine::BindWeak(weak_.GetRef(this), &CatalogReading::HandOver));
}

CatalogReading::~CatalogReading() {
    // A run that ends before the catalog was taken (quit on the start pages) still gets its lines.
    try {
        if (reading_) HandOver(reading_.Take());
    } catch (...) {  // nowhere left to tell
    }
}

bool CatalogReading::Done() {
    engine::AssertMainThread("CatalogReading::Done");
    if (!handedOver_ && waitsWhenAsked_ && reading_) HandOver(reading_.Take());
    return handedOver_;
}

CatalogReading::Result CatalogReading::Read(const std::filesystem::path& assetDir) {
    Result result;
    try {
        result.list = CatalogLoader(assetDir, result.log).Load();
    } catch (...) {
        result.failure = std::current_exception();
    }
    return result;
}

void CatalogReading::HandOver(Result result) {
    if (handedOver_) return;
    handedOver_ = true;
    target_ = std::move(result.list);
    result.log.WriteTo(log_);
    // Not a broken add-on but the reading itself (memory, say): the app goes on without a catalog.
    if (result.failure) log_.Exception(result.failure, "reading the catalog; the catalog is empty");
}

}  // namespace catalog
