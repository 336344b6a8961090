#include "loading/PartFiles.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <system_error>

#include "engine/Logger.h"
#include "loading/StorageFiles.h"
#include "platform/AtomicFile.h"

namespace loading {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartSuffix = ".part";
constexpr std::string_view kSidecarSuffix = ".part.json";

struct Sidecar {
    std::string sha256;
    std::uint64_t size = 0;
    std::string etag;
};

// A sidecar that cannot be read, or that does not say all it must, is no sidecar.
std::optional<Sidecar> ReadSidecar(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > 4096) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto sha = json.find("sha256");
    const auto size = json.find("size");
    const auto etag = json.find("etag");
    if (sha == json.end() || !sha->is_string() || size == json.end() || !size->is_number_unsigned() ||
        (etag != json.end() && !etag->is_string()))
        return std::nullopt;
    return Sidecar{sha->get<std::string>(), size->get<std::uint64_t>(),
                   etag == json.end() ? std::string() : etag->get<std::string>()};
}

}  // namespace

PartFile PartFile::For(const fs::path& destination) {
    return {fs::path(destination.string() + std::string(kPartSuffix)),
            fs::path(destination.string() + std::string(kSidecarSuffix))};
}

ResumePoint FindResumePoint(const PartFile& files, const std::string& sha256, std::uint64_t size) {
    struct stat info {};
    if (::lstat(files.part.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (errno != ENOENT) RemovePartFile(files);
        return {};
    }
    const auto sidecar = ReadSidecar(files.sidecar);
    const auto held = static_cast<std::uint64_t>(info.st_size);
    if (!sidecar || sidecar->sha256 != sha256 || sidecar->size != size || held > size) {
        RemovePartFile(files);
        return {};
    }
    return {held, sidecar->etag};
}

void WriteSidecar(const PartFile& files, const std::string& sha256, std::uint64_t size, const std::string& etag) {
    const bool strong = !etag.empty() && !etag.starts_with("W/");
    nlohmann::json json{{"sha256", sha256}, {"size", size}, {"etag", strong ? etag : std::string()}};
    platform::ReplaceFileAtomically(files.sidecar, json.dump());
}

void RemovePartFile(const PartFile& files) {
    DeleteFileIfExists(files.part);
    DeleteFileIfExists(files.sidecar);
}

std::uint64_t RemoveStaleTransfers(const fs::path& dataFolder, engine::Logger& log,
                                   const std::vector<fs::path>& leaveAlone, std::chrono::hours maxPartAge) {
    static const std::regex kTemporary("[a-z0-9]{8}\\.[a-z0-9]{3}\\.temp");
    std::error_code ec;
    if (!fs::is_directory(dataFolder, ec)) return 0;
    std::uint64_t freed = 0;
    int removed = 0;
    auto remove = [&](const fs::path& path, std::uint64_t bytes) {
        std::error_code removeError;
        if (fs::remove(path, removeError)) {
            freed += bytes;
            ++removed;
        } else if (removeError) {
            log.Error(
                fmt::format("Cannot remove the stale transfer file {}: {}", path.string(), removeError.message()));
        }
    };
    const auto now = fs::file_time_type::clock::now();
    fs::recursive_directory_iterator it(dataFolder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto& entry = *it;
        std::error_code statError;
        if (entry.is_directory(statError) &&
            std::find(leaveAlone.begin(), leaveAlone.end(), entry.path()) != leaveAlone.end()) {
            it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file(statError) || entry.is_symlink(statError)) continue;
        const std::string name = entry.path().filename().string();
        const std::uint64_t bytes = entry.file_size(statError);
        if (std::regex_match(name, kTemporary)) {
            remove(entry.path(), bytes);
        } else if (name.ends_with(kPartSuffix)) {
            const auto sidecar = ReadSidecar(entry.path().string() + std::string(".json"));
            const auto age = now - entry.last_write_time(statError);
            if (!sidecar || bytes > sidecar->size || age > maxPartAge) {
                remove(entry.path(), bytes);
                remove(entry.path().string() + ".json", 0);
            }
        } else if (name.ends_with(kSidecarSuffix)) {
            const std::string part = entry.path().string().substr(0, entry.path().string().size() - 5);
            if (!fs::exists(part, statError)) remove(entry.path(), bytes);
        }
    }
    if (removed > 0)
        log.Info(fmt::format("Removed {} stale transfer files of earlier runs, freeing {} bytes", removed, freed));
    return freed;
}

}  // namespace loading
