#pragma once
// CatalogSync: keeps a copy of a catalog origin's catalog (scripts/publish-catalog) in the data
// folder, so that the catalog loader reads it as it reads the bundled asset folder.
//
// Store layout (`storeDir`, the data folder's "origin" folder):
//   state.json           what the last good sync saw: URL, version, ETag, Last-Modified
//   blobs/<sha256>       every picture and string table checked against its hash
//   generations/<name>/  one asset-like tree per accepted catalog: catalog/addons.json and an entry
//                        file per add-on (with the Sha256 and Size of its add-on file), images/ and
//                        strings/ linked to the blobs, and origin.json (where add-on files come from)
//   current              a symbolic link to the generation the loader reads, switched by rename
// A generation is written under a temporary name and renamed whole, so the loader never meets a
// half-written one; the previous generation stays until the next switch succeeds.
//
// What the origin sends is outside input: catalog.json is used only when its minisign signature
// verifies against a trusted key and its version is not lower than the stored one; the index and
// every file are fetched by hash and checked against it while they stream, with their sizes
// capped; every path the index names is checked before anything is written. Any failure (origin
// down, a bad signature, a mismatched file, a full disk) leaves `current` as it was and says what
// failed.
//
// Threading:
// 1. Run() blocks: it is called on a worker, never on the main thread. CurrentGeneration may be
//    called on any thread.
// 2. The sync shares only the CurlMulti (thread-safe) with other threads; everything else it
//    touches is its own or on disk.
// 3. It returns its outcome to the caller's thread; CatalogSyncWork hands it to the main thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/CurlMulti.h"
#include "platform/Minisign.h"

namespace catalog {

struct CatalogOrigin {
    // The origin's base URL (http:// or https://), without a trailing slash.
    std::string url;
    std::vector<platform::MinisignPublicKey> trustedKeys;
};

struct CatalogSyncOutcome {
    enum class Kind { Unchanged, Switched, Failed };
    Kind kind = Kind::Failed;
    // The generation now current (empty when there is none).
    std::filesystem::path generation;
    std::uint64_t version = 0;
    // Lines for the debug log: what was done, or what failed and what the app goes on with.
    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

class CatalogSync {
public:
    // Caps on what the origin may send; a larger answer is refused as it streams.
    static constexpr std::uint64_t kCatalogLimit = 64 << 10;
    static constexpr std::uint64_t kSignatureLimit = 4 << 10;
    static constexpr std::uint64_t kIndexLimit = 64ull << 20;
    static constexpr std::uint64_t kFileLimit = 64ull << 20;

    // `stopRequested`, when given, is checked before each transfer starts: set it, then cancel the
    // multi handle's transfers, and Run ends soon with a failure.
    CatalogSync(CatalogOrigin origin, std::filesystem::path storeDir, platform::CurlMulti& multi,
                const std::atomic<bool>* stopRequested = nullptr);

    CatalogSyncOutcome Run();

    // The generation `current` names, when it is there and holds a catalog list; nullopt sends
    // the reader to the bundled folder.
    static std::optional<std::filesystem::path> CurrentGeneration(const std::filesystem::path& storeDir);

    // The URL of an add-on file of a synced catalog: the origin's blob of that hash.
    static std::string BlobUrl(const std::string& originUrl, const std::string& sha256);

private:
    struct Impl;
    CatalogOrigin origin_;
    std::filesystem::path storeDir_;
    platform::CurlMulti& multi_;
    const std::atomic<bool>* stopRequested_;
};

}  // namespace catalog
