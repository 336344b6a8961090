#include "support/PublishedCatalog.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/Files.h"

namespace testing_support {
namespace {

std::filesystem::path SourceTree() {
    if (const char* dir = std::getenv("ADDON_SOURCE_DIR")) return dir;
    return ADDON_SOURCE_TREE;
}

}  // namespace

std::optional<std::string> PublishedCatalog::Unavailable() {
    if (auto why = NginxOrigin::Unavailable()) return why;
    if (auto why = MinisignKeys::Unavailable()) return why;
    if (::access("/usr/bin/python3", X_OK) != 0) return "python3 is not installed (see scripts/deps)";
    return std::nullopt;
}

PublishedCatalog::PublishedCatalog(const std::filesystem::path& assets) {
    Publish(assets);
    origin_.emplace(tree_.path());
}

void PublishedCatalog::Publish(const std::filesystem::path& assets) {
    const auto log = tree_ / ".publish.log";
    const int status = RunProgram({"/usr/bin/python3", (SourceTree() / "scripts" / "publish-catalog").string(),
                                   assets.string(), tree_.path().string(), "--key", keys_.secretKeyFile().string()},
                                  log);
    if (status != 0) throw std::runtime_error("publish-catalog failed: " + ReadFile(log));
}

void PublishedCatalog::SignAgain(const std::string& trustedComment) {
    keys_.Sign(tree_ / "catalog.json", trustedComment);
}

}  // namespace testing_support
