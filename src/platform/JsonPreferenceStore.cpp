#include "platform/JsonPreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/FileErrors.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The parser's messages start with "[json.exception.parse_error.101] "; the log line is easier to
// read without it.
std::string WithoutJsonPrefix(std::string message) {
    if (!message.empty() && message.front() == '[') {
        if (const auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

std::optional<int> AsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(number);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    }
    return std::nullopt;
}

// Reads the whole file into `text`; returns 0 or the errno of the failure. Anything but a regular
// file is refused (EINVAL) without waiting: opening a pipe for reading blocks until a writer
// comes, which would hold the start for good.
int ReadFileText(const std::filesystem::path& file, std::string& text) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            if (got == 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return error;
}

}  // namespace

JsonPreferenceStore::JsonPreferenceStore(std::filesystem::path file, engine::Logger& log)
    : file_(std::move(file)), log_(log) {
    Read();
}

void JsonPreferenceStore::Read() {
    std::string text;
    if (const int error = ReadFileText(file_, text); error != 0) {
        if (error == ENOENT) return;  // no preferences yet
        keepDamagedFile_ = true;
        log_.Error(fmt::format("Preferences file \"{}\" cannot be read ({}); using no preferences", file_.string(),
                               error == EINVAL ? "it is not a regular file" : std::strerror(error)));
        return;
    }

    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        keepDamagedFile_ = true;
        log_.Error(fmt::format("Preferences file \"{}\" is damaged (it is not JSON: {}); using no preferences",
                               file_.string(), WithoutJsonPrefix(e.what())));
        return;
    }
    if (!root.is_object()) {
        keepDamagedFile_ = true;
        log_.Error(
            fmt::format("Preferences file \"{}\" is damaged (the top level is {} {}, not an object); using no "
                        "preferences",
                        file_.string(), root.is_array() ? "an" : "a", root.type_name()));
        return;
    }
    // One odd value costs that value only: the others are taken, and it is written back as it was.
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (const auto number = AsInt(value)) {
            values_.emplace(key, *number);
        } else if (value.is_number_float()) {
            values_.emplace(key, value.get<double>());
        } else {
            skipped_.emplace(key, value.dump());
            const std::string kind =
                value.is_number()
                    ? std::string("beyond the integer range")
                    : fmt::format("{} {}", value.is_array() || value.is_object() ? "an" : "a", value.type_name());
            log_.Error(
                fmt::format("Preferences file \"{}\": the value of \"{}\" is {}, not a number or a string; "
                            "that key is skipped",
                            file_.string(), key, kind));
        }
    }
}

void JsonPreferenceStore::KeepDamagedFile() {
    auto kept = file_;
    kept += ".damaged";
    std::error_code error;
    std::filesystem::remove_all(kept, error);
    std::filesystem::rename(file_, kept, error);
    if (error && error != std::errc::no_such_file_or_directory)
        ThrowFileError(error.value(), "move the damaged preferences file aside", file_);
    keepDamagedFile_ = false;
}

void JsonPreferenceStore::Write() {
    if (keepDamagedFile_) KeepDamagedFile();
    Json root = Json::object();
    for (const auto& [key, text] : skipped_) root[key] = Json::parse(text);
    for (const auto& [key, value] : values_) {
        std::visit([&root, &name = key](const auto& v) { root[name] = v; }, value);
    }
    // Text that is not UTF-8 cannot be written as JSON; such bytes are stored as U+FFFD.
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    ReplaceFileAtomically(file_, text);
    keepDamagedFile_ = false;
}

int JsonPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    return defaultValue;
}

void JsonPreferenceStore::SetInt(std::string_view key, int value) {
    if (const auto skipped = skipped_.find(key); skipped != skipped_.end()) skipped_.erase(skipped);
    values_.insert_or_assign(std::string(key), value);
    Write();
}

std::string JsonPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return std::string(defaultValue);
}

void JsonPreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (const auto skipped = skipped_.find(key); skipped != skipped_.end()) skipped_.erase(skipped);
    values_.insert_or_assign(std::string(key), std::string(value));
    Write();
}

bool JsonPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void JsonPreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    const auto skipped = skipped_.find(key);
    if (found == values_.end() && skipped == skipped_.end()) return;
    if (found != values_.end()) values_.erase(found);
    if (skipped != skipped_.end()) skipped_.erase(skipped);
    Write();
}

void JsonPreferenceStore::Save() {
    // Saving nothing over a damaged file would only destroy what is left in it.
    if (keepDamagedFile_) return;
    Write();
}

}  // namespace platform
