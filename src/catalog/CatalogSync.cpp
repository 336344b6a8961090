#include "catalog/CatalogSync.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/FileErrors.h"
#include "platform/Sha256.h"

namespace catalog {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr long kLowSpeedSeconds = 30;

// A failure of this sync; the message says what failed.
struct SyncError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) { throw SyncError(message); }

struct FileRef {
    std::string sha256;
    std::uint64_t size = 0;
};

struct Entry {
    std::string file;  // the entry's file name inside catalog/
    json fields;       // what the entry file of the generation holds
};

struct Index {
    std::vector<Entry> entries;
    std::map<std::string, FileRef> files;  // relative path inside the generation -> blob
};

// A path of the index must name a file inside the generation, below one of the folders the
// catalog pages read: relative, no "..", no backslash, no control character.
std::string CheckedPath(const std::string& text, const std::string& where, std::initializer_list<const char*> folders) {
    if (text.empty() || text.size() > 512) Fail(where + ": the path is empty or too long");
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f || c == '\\') Fail(where + ": the path \"" + text + "\" holds a forbidden character");
    fs::path path(text);
    if (path.is_absolute() || text.back() == '/') Fail(where + ": \"" + text + "\" is not a relative file path");
    for (const auto& part : path)
        if (part == ".." || part == "." || part.empty())
            Fail(where + ": \"" + text + "\" climbs out of its folder or has an empty part");
    bool inside = folders.size() == 0;
    for (const char* folder : folders) inside = inside || *path.begin() == folder;
    if (!inside || std::distance(path.begin(), path.end()) < 2)
        Fail(where + ": \"" + text + "\" is not inside a folder the catalog may fill");
    return path.generic_string();
}

FileRef CheckedRef(const json& value, const std::string& where) {
    if (!value.is_object()) Fail(where + ": must be an object with Sha256 and Size");
    auto sha = value.find("Sha256");
    auto size = value.find("Size");
    if (sha == value.end() || !sha->is_string() || !platform::Sha256::IsHexDigest(sha->get<std::string>()))
        Fail(where + ": Sha256 must be 64 lowercase hexadecimal digits");
    if (size == value.end() || !size->is_number_unsigned() || size->get<std::uint64_t>() > CatalogSync::kFileLimit)
        Fail(where + ": Size must be a whole number of at most " + std::to_string(CatalogSync::kFileLimit) + " bytes");
    return FileRef{sha->get<std::string>(), size->get<std::uint64_t>()};
}

void AddFile(Index& index, const std::string& path, const FileRef& ref, const std::string& where) {
    auto [it, added] = index.files.emplace(path, ref);
    if (!added && it->second.sha256 != ref.sha256)
        Fail(where + ": \"" + path + "\" is named with two different hashes");
}

std::string StringOf(const json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) Fail(where + ": field \"" + name + "\" must be a string");
    return it->get<std::string>();
}

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

Index ParseIndex(const std::string& bytes) {
    json root;
    try {
        root = json::parse(bytes);
    } catch (const json::exception& e) {
        Fail(std::string("the index is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object() || !root.contains("Addons") || !root["Addons"].is_array())
        Fail("the index has no \"Addons\" array");
    Index index;
    std::set<std::string> fileNames, keys;
    const auto& addons = root["Addons"];
    for (std::size_t i = 0; i < addons.size(); ++i) {
        const std::string where = "index Addons[" + std::to_string(i) + "]";
        const json& a = addons[i];
        if (!a.is_object()) Fail(where + ": must be an object");
        Entry entry;
        entry.file = StringOf(a, "File", where);
        if (entry.file.size() > 200 || entry.file.find('/') != std::string::npos || entry.file.starts_with(".") ||
            !entry.file.ends_with(".json") || entry.file == "addons.json")
            Fail(where + ": File \"" + entry.file + "\" is not a plain entry file name");
        CheckedPath("catalog/" + entry.file, where + ", File", {"catalog"});
        if (!fileNames.insert(entry.file).second) Fail(where + ": File \"" + entry.file + "\" is used twice");
        const std::string key = StringOf(a, "Key", where);
        if (key.empty() || key.size() > 200) Fail(where + ": Key must be 1 to 200 characters");
        for (char c : key)
            if (!IsKeyCharacter(c)) Fail(where + ": Key \"" + key + "\" may hold only letters, digits, '_' and '-'");
        if (!keys.insert(key).second) Fail(where + ": Key \"" + key + "\" is used twice");
        const std::string fileKey = StringOf(a, "FileKey", where);
        CheckedPath(fileKey, where + ", FileKey", {});
        const FileRef addonFile = CheckedRef(a, where);
        auto pictures = a.find("Pictures");
        if (pictures == a.end() || !pictures->is_object()) Fail(where + ": Pictures must be an object");
        auto picture = [&](const json& value, const std::string& field) {
            if (!value.is_string()) Fail(where + ", " + field + ": must be a picture path");
            const std::string path = CheckedPath(value.get<std::string>(), where + ", " + field, {"images"});
            auto ref = pictures->find(value.get<std::string>());
            if (ref == pictures->end()) Fail(where + ", " + field + ": \"" + path + "\" has no hash in Pictures");
            AddFile(index, path, CheckedRef(*ref, where + ", Pictures"), where);
            return path;
        };
        json fields;
        fields["Key"] = key;
        fields["Versions"] = StringOf(a, "Versions", where);
        fields["Icon"] = picture(a.contains("Icon") ? a["Icon"] : json(), "Icon");
        auto screenshots = a.find("Screenshots");
        if (screenshots == a.end() || !screenshots->is_array()) Fail(where + ": Screenshots must be an array");
        fields["Screenshots"] = json::array();
        for (std::size_t s = 0; s < screenshots->size(); ++s)
            fields["Screenshots"].push_back(picture((*screenshots)[s], "Screenshots[" + std::to_string(s) + "]"));
        fields["FileKey"] = fileKey;
        fields["Sha256"] = addonFile.sha256;
        fields["Size"] = addonFile.size;
        entry.fields = std::move(fields);
        index.entries.push_back(std::move(entry));
    }
    if (auto files = root.find("Files"); files != root.end()) {
        if (!files->is_object()) Fail("the index's Files must be an object");
        for (const auto& [path, ref] : files->items())
            AddFile(index, CheckedPath(path, "index Files", {"strings", "images"}), CheckedRef(ref, "index Files"),
                    "index Files");
    }
    return index;
}

struct CatalogFile {
    std::uint64_t version = 0;
    std::string expires;
    std::string indexPath;
    FileRef index;
    std::vector<std::string> mirrors;
};

CatalogFile ParseCatalog(const std::string& bytes) {
    json root;
    try {
        root = json::parse(bytes);
    } catch (const json::exception& e) {
        Fail(std::string("catalog.json is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) Fail("catalog.json is not a JSON object");
    CatalogFile c;
    if (!root.contains("version") || !root["version"].is_number_unsigned())
        Fail("catalog.json: version must be a whole number");
    c.version = root["version"].get<std::uint64_t>();
    if (!root.contains("expires") || !root["expires"].is_string()) Fail("catalog.json: expires must be a date");
    c.expires = root["expires"].get<std::string>();
    const json& index = root.contains("index") ? root["index"] : json();
    if (!index.is_object()) Fail("catalog.json: index must be an object");
    c.index = CheckedRef(json{{"Sha256", index.value("sha256", json())}, {"Size", index.value("size", json())}},
                         "catalog.json index");
    if (c.index.size > CatalogSync::kIndexLimit) Fail("catalog.json: the index is larger than the app takes");
    if (index.value("path", json()) != "index/" + c.index.sha256 + ".json")
        Fail("catalog.json: index.path must be index/<its sha256>.json");
    c.indexPath = "index/" + c.index.sha256 + ".json";
    if (root.contains("mirrors")) {
        if (!root["mirrors"].is_array()) Fail("catalog.json: mirrors must be an array");
        for (const auto& m : root["mirrors"])
            if (m.is_string() &&
                (m.get<std::string>().starts_with("http://") || m.get<std::string>().starts_with("https://")))
                c.mirrors.push_back(m.get<std::string>());
    }
    return c;
}

// "2027-01-31T03:06:53Z" (or with an offset) to seconds since the epoch; nullopt for any other text.
std::optional<std::time_t> ParseRfc3339(const std::string& text) {
    std::tm tm{};
    const char* rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    if (rest == nullptr) return std::nullopt;
    if (*rest == '.')
        while (*++rest >= '0' && *rest <= '9') {
        }
    long offset = 0;
    if (*rest == 'Z' || *rest == 'z') {
        ++rest;
    } else if (*rest == '+' || *rest == '-') {
        int hours = 0, minutes = 0;
        if (std::sscanf(rest + 1, "%2d:%2d", &hours, &minutes) != 2) return std::nullopt;
        offset = (hours * 60 + minutes) * 60 * (*rest == '-' ? -1 : 1);
        rest += 6;
    } else {
        return std::nullopt;
    }
    if (*rest != '\0') return std::nullopt;
    return timegm(&tm) - offset;
}

// A file of a generation that is still being built: written plainly, since the generation is
// renamed into place whole and flushed before the switch.
void WriteNew(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) platform::ThrowFileError(errno, "create", file);
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : ENOSPC;
            ::close(fd);
            platform::ThrowFileError(error, "write", file);
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    if (::close(fd) != 0) platform::ThrowFileError(errno, "write", file);
}

void FlushFileSystem(const fs::path& inside) {
    const int fd = ::open(inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) platform::ThrowFileError(errno, "open", inside);
    const int result = ::syncfs(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) platform::ThrowFileError(error, "flush", inside);
}

struct State {
    std::string url;
    std::uint64_t version = 0;
    std::string etag, lastModified, generation;
};

State ReadState(const fs::path& file) {
    State state;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > 64 * 1024) return state;
    try {
        std::ifstream in(file);
        const json root = json::parse(in);
        state.url = root.value("url", "");
        state.version = root.value("version", std::uint64_t{0});
        state.etag = root.value("etag", "");
        state.lastModified = root.value("lastModified", "");
        state.generation = root.value("generation", "");
    } catch (const std::exception&) {
        return State{};  // a damaged state is a first sync
    }
    return state;
}

// A header value fit to send back: printable, short.
std::string Sendable(const std::string& value) {
    if (value.size() > 256) return {};
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7f) return {};
    return value;
}

}  // namespace

struct CatalogSync::Impl {
    const CatalogOrigin& origin;
    const fs::path& store;
    platform::CurlMulti& multi;
    const std::atomic<bool>* stopRequested;
    CatalogSyncOutcome outcome;

    void Start(platform::CurlGet get) {
        if (stopRequested && stopRequested->load()) Fail("the app is quitting");
        multi.Start(std::move(get));
    }

    struct Answer {
        long status = 0;
        std::string body, etag, lastModified, error;
    };

    // One GET whose body is kept in memory, at most `limit` bytes.
    Answer FetchSmall(const std::string& url, std::vector<std::string> headers, std::uint64_t limit) {
        struct Wait {
            std::mutex mutex;
            std::condition_variable done;
            bool finished = false;
            Answer answer;
            bool tooLarge = false;
        };
        auto wait = std::make_shared<Wait>();
        platform::CurlGet get;
        get.url = url;
        get.headers = std::move(headers);
        get.lowSpeedSeconds = kLowSpeedSeconds;
        get.timeoutMs = 60'000;
        get.onHeader = [wait](std::string_view name, std::string_view value) {
            std::lock_guard lock(wait->mutex);
            if (strncasecmp(name.data(), "ETag", name.size()) == 0 && name.size() == 4) wait->answer.etag = value;
            if (name.size() == 13 && strncasecmp(name.data(), "Last-Modified", 13) == 0)
                wait->answer.lastModified = value;
        };
        get.onBody = [wait, limit](std::string_view piece) {
            std::lock_guard lock(wait->mutex);
            if (wait->answer.body.size() + piece.size() > limit) {
                wait->tooLarge = true;
                return false;
            }
            wait->answer.body.append(piece);
            return true;
        };
        get.onDone = [wait](const platform::CurlGetResult& result) {
            std::lock_guard lock(wait->mutex);
            wait->answer.status = result.status;
            wait->answer.error = result.error;
            wait->finished = true;
            wait->done.notify_all();
        };
        Start(std::move(get));
        std::unique_lock lock(wait->mutex);
        wait->done.wait(lock, [&] { return wait->finished; });
        if (wait->tooLarge)
            wait->answer.error = "the answer is larger than the " + std::to_string(limit) + " bytes the app takes";
        return wait->answer;
    }

    std::string FetchVerified(const std::string& what, const std::string& url, const FileRef& ref) {
        Answer a = FetchSmall(url, {}, ref.size);
        if (!a.error.empty()) Fail(what + " " + url + ": " + a.error);
        if (a.status != 200) Fail(what + " " + url + ": the origin answered " + std::to_string(a.status));
        if (a.body.size() != ref.size || platform::Sha256::HexOf(a.body) != ref.sha256)
            Fail(what + " " + url + " does not match its SHA-256 " + ref.sha256);
        return std::move(a.body);
    }

    // Fetches every blob not yet in the store, several at once over the shared multi handle, each
    // into a part file checked against its hash as it streams and renamed when it matches.
    void FetchBlobs(const std::map<std::string, FileRef>& files) {
        const fs::path blobs = store / "blobs";
        std::error_code ec;
        fs::create_directories(blobs, ec);
        if (ec) platform::ThrowFileError(ec.value(), "create folder", blobs);
        std::map<std::string, FileRef> missing;
        for (const auto& [path, ref] : files) {
            struct stat st {};
            const auto blob = blobs / ref.sha256;
            if (::stat(blob.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) == ref.size) continue;
            missing.emplace(ref.sha256, ref);
        }
        // A part file is opened at a transfer's first byte and finished as it ends, on the multi
        // handle's worker, so that only the transfers running at once hold a file open.
        struct Shared {
            std::mutex mutex;
            std::condition_variable changed;
            std::size_t left = 0;
            std::string firstProblem;  // under mutex
            std::atomic<bool> failed{false};
        };
        struct Transfer {
            FileRef ref;
            fs::path part, blob;
            std::string url;
            int fd = -1;
            platform::Sha256 hash;
            std::string problem;

            static std::string WriteProblem(int error, const fs::path& file) {
                return error == ENOSPC || error == EDQUOT
                           ? "Disk full. " + file.string() + " cannot be written"
                           : "cannot be written to " + file.string() + ": " + std::strerror(error);
            }
            bool Open() {
                if (fd >= 0) return true;
                fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0) problem = WriteProblem(errno, part);
                return fd >= 0;
            }
            bool Write(std::string_view piece) {
                if (hash.size() + piece.size() > ref.size) {
                    problem = "is longer than the " + std::to_string(ref.size) + " bytes the index gives";
                    return false;
                }
                if (!Open()) return false;
                hash.Update(piece);
                while (!piece.empty()) {
                    const ssize_t wrote = ::write(fd, piece.data(), piece.size());
                    if (wrote < 0 && errno == EINTR) continue;
                    if (wrote <= 0) {
                        problem = WriteProblem(wrote < 0 ? errno : ENOSPC, part);
                        return false;
                    }
                    piece.remove_prefix(static_cast<std::size_t>(wrote));
                }
                return true;
            }
            // The part file becomes the blob only when every byte matched; else it goes.
            void Finish(const platform::CurlGetResult& result) {
                if (problem.empty() && !result.error.empty()) problem = result.error;
                if (problem.empty() && result.status != 200)
                    problem = "the origin answered " + std::to_string(result.status);
                if (problem.empty()) Open();
                if (problem.empty() && (hash.size() != ref.size || hash.FinishHex() != ref.sha256))
                    problem = "does not match its SHA-256";
                if (fd >= 0 && ::close(fd) != 0 && problem.empty()) problem = WriteProblem(errno, part);
                fd = -1;
                if (problem.empty() && ::rename(part.c_str(), blob.c_str()) != 0)
                    problem = std::string("cannot be moved into place: ") + std::strerror(errno);
                if (!problem.empty()) ::unlink(part.c_str());
            }
        };
        auto shared = std::make_shared<Shared>();
        std::vector<std::unique_ptr<Transfer>> transfers;
        for (const auto& [sha, ref] : missing) {
            auto t = std::make_unique<Transfer>();
            t->ref = ref;
            t->part = blobs / (".part-" + sha);
            t->blob = blobs / sha;
            t->url = BlobUrl(origin.url, sha);
            transfers.push_back(std::move(t));
        }
        shared->left = transfers.size();
        std::size_t started = 0;
        for (auto& owned : transfers) {
            if ((stopRequested && stopRequested->load()) || shared->failed) break;
            Transfer* t = owned.get();
            platform::CurlGet get;
            get.url = t->url;
            get.lowSpeedSeconds = kLowSpeedSeconds;
            // Once one blob failed, the generation cannot be made: the others stop at once.
            get.onBody = [t, shared](std::string_view piece) { return !shared->failed && t->Write(piece); };
            get.onDone = [t, shared](const platform::CurlGetResult& result) {
                t->Finish(result);
                std::lock_guard lock(shared->mutex);
                if (!t->problem.empty() && shared->firstProblem.empty() && !shared->failed) {
                    shared->firstProblem = "blob " + t->url + " " + t->problem;
                    shared->failed = true;
                }
                --shared->left;
                shared->changed.notify_all();
            };
            multi.Start(std::move(get));
            ++started;
        }
        std::string firstProblem;
        {
            std::unique_lock lock(shared->mutex);
            shared->left -= transfers.size() - started;
            shared->changed.wait(lock, [&] { return shared->left == 0; });
            firstProblem = shared->firstProblem;
        }
        if (firstProblem.empty() && started < transfers.size())
            firstProblem = "blobs were not fetched: the app is quitting";
        if (!firstProblem.empty()) Fail(firstProblem);
    }

    // Writes the generation under a temporary name and renames it whole.
    fs::path WriteGeneration(const CatalogFile& catalog, const Index& index) {
        const fs::path generations = store / "generations";
        std::error_code ec;
        fs::create_directories(generations, ec);
        if (ec) platform::ThrowFileError(ec.value(), "create folder", generations);
        std::random_device random;
        const std::string name = "v" + std::to_string(catalog.version) + "-" + std::to_string(std::time(nullptr)) +
                                 "-" + std::to_string(random() % 100000);
        const fs::path building = generations / (".new-" + name);
        try {
            for (const auto& [path, ref] : index.files) {
                const fs::path target = building / path;
                fs::create_directories(target.parent_path(), ec);
                if (ec) platform::ThrowFileError(ec.value(), "create folder", target.parent_path());
                fs::create_hard_link(store / "blobs" / ref.sha256, target, ec);
                if (ec) {  // a store on a file system without hard links: copy
                    ec.clear();
                    fs::copy_file(store / "blobs" / ref.sha256, target, ec);
                    if (ec) platform::ThrowFileError(ec.value(), "write", target);
                }
            }
            fs::create_directories(building / "catalog", ec);
            if (ec) platform::ThrowFileError(ec.value(), "create folder", building / "catalog");
            json list;
            list["Addons"] = json::array();
            for (const auto& entry : index.entries) {
                WriteNew(building / "catalog" / entry.file, entry.fields.dump(1) + "\n");
                list["Addons"].push_back(entry.file);
            }
            WriteNew(building / "catalog" / "addons.json", list.dump(1) + "\n");
            json originFile = {{"url", origin.url},
                               {"version", catalog.version},
                               {"expires", catalog.expires},
                               {"mirrors", catalog.mirrors}};
            WriteNew(building / "origin.json", originFile.dump(1) + "\n");
            // Everything of the generation (and the blobs it links) reaches the disk before the
            // switch can name it: one flush of the file system instead of one per file.
            FlushFileSystem(building);
            fs::rename(building, generations / name);
        } catch (...) {
            fs::remove_all(building, ec);
            throw;
        }
        return generations / name;
    }

    void SwitchCurrent(const fs::path& generation) {
        const fs::path link = store / "current";
        const fs::path staged = store / ".current-new";
        std::error_code ec;
        fs::remove(staged, ec);
        fs::create_directory_symlink(fs::path("generations") / generation.filename(), staged, ec);
        if (ec) platform::ThrowFileError(ec.value(), "create link", staged);
        if (::rename(staged.c_str(), link.c_str()) != 0) {
            const int error = errno;
            fs::remove(staged, ec);
            platform::ThrowFileError(error, "switch", link);
        }
    }

    // Keeps the new generation and the one before it; blobs no generation links to go too.
    void Prune(const fs::path& keepNew, const std::string& keepPrevious) {
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(store / "generations", ec)) {
            const auto name = item.path().filename().string();
            if (name == keepNew.filename().string() || name == keepPrevious) continue;
            fs::remove_all(item.path(), ec);
        }
        for (const auto& item : fs::directory_iterator(store / "blobs", ec)) {
            struct stat st {};
            if (::stat(item.path().c_str(), &st) == 0 && st.st_nlink == 1) fs::remove(item.path(), ec);
        }
    }

    void Run() {
        const State state = ReadState(store / "state.json");
        const auto current = CurrentGeneration(store);
        const bool sameOrigin = state.url == origin.url && current.has_value();
        std::vector<std::string> headers;
        if (sameOrigin && !Sendable(state.etag).empty()) headers.push_back("If-None-Match: " + Sendable(state.etag));
        if (sameOrigin && !Sendable(state.lastModified).empty())
            headers.push_back("If-Modified-Since: " + Sendable(state.lastModified));

        const std::string catalogUrl = origin.url + "/catalog.json";
        Answer answer = FetchSmall(catalogUrl, headers, kCatalogLimit);
        if (!answer.error.empty()) Fail(catalogUrl + ": " + answer.error);
        if (answer.status == 304 && sameOrigin) {
            outcome.kind = CatalogSyncOutcome::Kind::Unchanged;
            outcome.generation = *current;
            outcome.version = state.version;
            outcome.infos.push_back("Catalog origin " + origin.url + ": unchanged (version " +
                                    std::to_string(state.version) + ")");
            return;
        }
        if (answer.status != 200) Fail(catalogUrl + ": the origin answered " + std::to_string(answer.status));
        Answer signature = FetchSmall(catalogUrl + ".minisig", {}, kSignatureLimit);
        if (!signature.error.empty()) Fail(catalogUrl + ".minisig: " + signature.error);
        if (signature.status != 200)
            Fail(catalogUrl + ".minisig: the origin answered " + std::to_string(signature.status));
        const auto verdict = platform::VerifyMinisign(answer.body, signature.body, origin.trustedKeys);
        if (!verdict.valid) Fail(catalogUrl + " is not signed by a trusted key: " + verdict.problem);
        const CatalogFile catalog = ParseCatalog(answer.body);
        const std::uint64_t storedVersion = state.url == origin.url ? state.version : 0;
        if (catalog.version < storedVersion)
            Fail(catalogUrl + ": version " + std::to_string(catalog.version) + " is older than the stored version " +
                 std::to_string(storedVersion) + " (a rollback is refused)");
        const auto expires = ParseRfc3339(catalog.expires);
        if (!expires) Fail(catalogUrl + ": expires \"" + catalog.expires + "\" is not an RFC 3339 date");
        if (*expires < std::time(nullptr))
            outcome.infos.push_back("Catalog origin " + origin.url + ": version " + std::to_string(catalog.version) +
                                    " expired on " + catalog.expires + "; it is still used");

        const std::string indexBytes = FetchVerified("index", origin.url + "/" + catalog.indexPath, catalog.index);
        const Index index = ParseIndex(indexBytes);
        FetchBlobs(index.files);
        const fs::path generation = WriteGeneration(catalog, index);
        const std::string previous = current ? current->filename().string() : std::string();
        try {
            SwitchCurrent(generation);
        } catch (...) {
            std::error_code ec;
            fs::remove_all(generation, ec);
            throw;
        }
        json newState = {{"url", origin.url},
                         {"version", catalog.version},
                         {"etag", answer.etag},
                         {"lastModified", answer.lastModified},
                         {"generation", generation.filename().string()}};
        try {
            platform::ReplaceFileAtomically(store / "state.json", newState.dump(1) + "\n");
        } catch (const std::exception& e) {
            // The switch stands; the next start revalidates without the ETag.
            outcome.errors.push_back(std::string("Catalog origin: the sync state cannot be saved: ") + e.what());
        }
        Prune(generation, previous);
        outcome.kind = CatalogSyncOutcome::Kind::Switched;
        outcome.generation = generation;
        outcome.version = catalog.version;
        outcome.infos.push_back("Catalog origin " + origin.url + ": version " + std::to_string(catalog.version) + ", " +
                                std::to_string(index.entries.size()) + " add-ons, now current");
    }
};

CatalogSync::CatalogSync(CatalogOrigin origin, std::filesystem::path storeDir, platform::CurlMulti& multi,
                         const std::atomic<bool>* stopRequested)
    : origin_(std::move(origin)), storeDir_(std::move(storeDir)), multi_(multi), stopRequested_(stopRequested) {
    while (!origin_.url.empty() && origin_.url.back() == '/') origin_.url.pop_back();
}

CatalogSyncOutcome CatalogSync::Run() {
    Impl impl{origin_, storeDir_, multi_, stopRequested_, {}};
    try {
        impl.Run();
    } catch (const std::exception& e) {
        impl.outcome.kind = CatalogSyncOutcome::Kind::Failed;
        const auto current = CurrentGeneration(storeDir_);
        impl.outcome.generation = current.value_or(fs::path());
        impl.outcome.errors.push_back("Catalog origin " + origin_.url + ": " + e.what() + "; the app goes on with " +
                                      (current ? "the last good copy " + current->string() : "the bundled catalog"));
    }
    return impl.outcome;
}

std::optional<std::filesystem::path> CatalogSync::CurrentGeneration(const std::filesystem::path& storeDir) {
    std::error_code ec;
    const auto link = storeDir / "current";
    if (!fs::is_symlink(link, ec)) return std::nullopt;
    const auto target = fs::read_symlink(link, ec);
    if (ec || target.is_absolute() || *target.begin() != "generations") return std::nullopt;
    const auto generation = storeDir / target;
    if (!fs::is_regular_file(generation / "catalog" / "addons.json", ec)) return std::nullopt;
    return generation;
}

std::string CatalogSync::BlobUrl(const std::string& originUrl, const std::string& sha256) {
    if (!platform::Sha256::IsHexDigest(sha256))
        throw std::invalid_argument("\"" + sha256 + "\" is not a SHA-256 of a catalog file");
    return originUrl + "/blobs/" + sha256;
}

}  // namespace catalog
