#pragma once
// PublishedCatalog: an asset folder published with the real scripts/publish-catalog, signed with
// a throwaway key pair, and served by the real nginx on a free loopback port. For the tests of
// the catalog sync and of installing from the origin.
#include <filesystem>
#include <optional>
#include <string>

#include "support/MinisignKeys.h"
#include "support/NginxOrigin.h"
#include "support/TempDir.h"

namespace testing_support {

class PublishedCatalog {
public:
    // Why it cannot be made here (nginx, minisign or python3 missing).
    static std::optional<std::string> Unavailable();

    // Publishes `assets` (version 1) and serves it.
    explicit PublishedCatalog(const std::filesystem::path& assets);

    // Publishes again (the version grows by one); throws with the script's output when it fails.
    void Publish(const std::filesystem::path& assets);
    // Signs the tree's catalog.json as it now stands, with the same key.
    void SignAgain(const std::string& trustedComment = "re-signed");

    const MinisignKeys& keys() const { return keys_; }
    const std::filesystem::path& tree() const { return tree_.path(); }
    NginxOrigin& origin() { return *origin_; }
    std::string url() const { return origin_->url(); }

private:
    MinisignKeys keys_;
    TempDir tree_{"published-catalog"};
    std::optional<NginxOrigin> origin_;
};

}  // namespace testing_support
