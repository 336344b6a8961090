/*
 * Works out the asset, data and config folders once, in the constructor, and fails there with an
 * engine error if one of them cannot be used. A path given by the caller wins; otherwise the
 * default comes from an XDG variable, then from the home folder. Each path is made absolute,
 * normalized and stripped of a trailing slash before it is checked, and only the data and config
 * folders are created. The asset folder is also kept as a percent-encoded file URL.
 */
#include "platform/AppFolders.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/Errors.h"
#include "platform/FileErrors.h"

namespace platform {
namespace {

constexpr const char* kAppFolderName = "addon-catalog";

std::optional<std::string> RealEnvironment(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

// An empty `environment` function means the real process environment. A variable set to an empty
// string counts as not set, so HOME="" goes on to the password database.
std::optional<std::string> Lookup(const AppFolders::Environment& environment, const char* name) {
    auto value = environment ? environment(name) : RealEnvironment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::filesystem::path HomeDir(const AppFolders::Environment& environment) {
    if (auto home = Lookup(environment, "HOME")) return *home;
    // No HOME (a service, a stripped environment): the password database still knows.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    throw engine::ArgumentError("Cannot find the home folder: HOME is not set and the user has no home folder");
}

// The XDG base folder named by `variable`; the variable counts only when it holds an absolute path.
std::filesystem::path XdgFolder(const AppFolders::Environment& environment, const char* variable,
                                const std::filesystem::path& fallbackUnderHome) {
    // A relative value is passed over without an error: XDG_DATA_HOME=data gives the same folder
    // as leaving the variable unset.
    if (auto value = Lookup(environment, variable)) {
        std::filesystem::path base(*value);
        if (base.is_absolute()) return base / kAppFolderName;
    }
    return HomeDir(environment) / fallbackUnderHome / kAppFolderName;
}

// The path need not exist. Normalizing is done on the text alone, so "/a/b/../c" becomes "/a/c"
// without looking at the disk or following links.
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    if (ec) throw engine::ArgumentError(fmt::format("Cannot use the folder \"{}\": {}", path.string(), ec.message()));
    return absolute.lexically_normal();
}

// "/srv/assets/" has no file name, so its parent "/srv/assets" is taken. The root "/" has no
// relative part and stays as it is.
std::filesystem::path WithoutTrailingSlash(std::filesystem::path path) {
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

std::filesystem::path EnsureFolder(const std::filesystem::path& path, std::string_view what) {
    const auto folder = WithoutTrailingSlash(Absolute(path));
    std::error_code ec;
    // The error code is not checked here because a missing folder is an ordinary case;
    // create_directories below sets it afresh.
    const auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) {
            throw engine::ArgumentError(fmt::format("The {} \"{}\" is not a folder", what, folder.string()));
        }
        return folder;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) ThrowFileError(ec.value(), fmt::format("create the {}", what), folder);
    return folder;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

AppFolders::AppFolders(const std::filesystem::path& assetDir, std::optional<std::filesystem::path> dataDir,
                       std::optional<std::filesystem::path> configDir, const Environment& environment) {
    // The asset folder is checked first, so a wrong one raises before any data or config folder is
    // created.
    assetDir_ = WithoutTrailingSlash(Absolute(assetDir));
    std::error_code ec;
    const auto status = std::filesystem::status(assetDir_, ec);
    if (!std::filesystem::exists(status)) {
        throw engine::ArgumentError(fmt::format("The asset folder \"{}\" does not exist", assetDir_.string()));
    }
    if (!std::filesystem::is_directory(status)) {
        throw engine::ArgumentError(fmt::format("The asset folder \"{}\" is not a folder", assetDir_.string()));
    }
    assetUrl_ = FileUrl(assetDir_);
    // The default is worked out only when no folder was passed, so a missing home folder does not
    // matter when both are given.
    dataDir_ = EnsureFolder(dataDir ? *dataDir : DefaultDataDir(environment), "data folder");
    configDir_ = EnsureFolder(configDir ? *configDir : DefaultConfigDir(environment), "config folder");
}

std::filesystem::path AppFolders::DefaultDataDir(const Environment& environment) {
    return XdgFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path AppFolders::DefaultConfigDir(const Environment& environment) {
    return XdgFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::string AppFolders::FileUrl(const std::filesystem::path& absolutePath) {
    return "file://" + PercentEncodePath(absolutePath.string());
}

// Works byte by byte, so a space becomes "%20" and a UTF-8 "é" becomes "%C3%A9". A "%" becomes
// "%25", so encoding a path twice changes it.
std::string AppFolders::PercentEncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    // The cast to unsigned keeps bytes from 0x80 up positive; a negative value would index outside
    // kHex.
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || c == '/') {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xf];
        }
    }
    return encoded;
}

}  // namespace platform
