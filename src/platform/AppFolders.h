#pragma once
// The app's folders: the asset folder it reads its content from (a file:// location, as the
// downloader reads from it), the persistent data folder that stored add-on files and analytics go
// to, and the config folder of the preferences.
//
// Threading:
// 1. Immutable once made; any thread may read.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AppFolders {
public:
    // Looks up an environment variable; none when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // `assetDir` must be an existing folder; the data and config folders are created when missing
    // (their defaults come from the XDG variables, see DefaultDataDir and DefaultConfigDir). An
    // asset folder that is missing or not a folder, or a data or config path that is not a folder,
    // raises engine::ArgumentError naming the path; failing to create a folder raises the matching
    // engine error.
    AppFolders(const std::filesystem::path& assetDir, std::optional<std::filesystem::path> dataDir = std::nullopt,
               std::optional<std::filesystem::path> configDir = std::nullopt, const Environment& environment = {});

    // Absolute paths.
    const std::filesystem::path& assetDir() const { return assetDir_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& configDir() const { return configDir_; }

    // "file:///..." of the asset folder, without a trailing slash.
    const std::string& assetUrl() const { return assetUrl_; }

    // $XDG_DATA_HOME/addon-catalog, else ~/.local/share/addon-catalog.
    static std::filesystem::path DefaultDataDir(const Environment& environment = {});
    // $XDG_CONFIG_HOME/addon-catalog, else ~/.config/addon-catalog.
    static std::filesystem::path DefaultConfigDir(const Environment& environment = {});

    // "file://" and the absolute path with every byte other than A-Z a-z 0-9 - . _ ~ / written as
    // %XX.
    static std::string FileUrl(const std::filesystem::path& absolutePath);
    static std::string PercentEncodePath(std::string_view path);

private:
    std::filesystem::path assetDir_;
    std::filesystem::path dataDir_;
    std::filesystem::path configDir_;
    std::string assetUrl_;
};

}  // namespace platform
