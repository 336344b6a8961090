#pragma once
// One add-on of the catalog as authored in its data file. Read-only once loaded: code holds it
// through std::shared_ptr<const AddonData>.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace catalog {

struct AddonData {
    // The add-on's identifier and the stem of its localization entry keys.
    std::string Key;
    // Supported game versions, possibly several lines, shown as they stand. Empty means all.
    std::string Versions;
    engine::Sprite Icon;
    // In display order; may be empty.
    std::vector<engine::Sprite> Screenshots;
    // Relative file name of the add-on's file, both in the asset folder and in storage.
    std::string FileKey;
    // For a catalog synced from its origin: the SHA-256 (64 lowercase hexadecimal digits) and size of
    // the add-on's file, by which the origin serves it. Empty and 0 for the bundled catalog.
    std::string Sha256;
    std::uint64_t Size = 0;
};

}  // namespace catalog
