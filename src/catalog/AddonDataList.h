#pragma once
#include <memory>
#include <string>
#include <vector>

#include "catalog/AddonData.h"

namespace catalog {

// The catalog in the order of the list page.
struct AddonDataList {
    std::vector<std::shared_ptr<const AddonData>> Addons;
    // The catalog origin the list was synced from (its base URL), whose blobs hold the add-on files;
    // empty when the list is the bundled one, whose files are in the asset folder.
    std::string OriginUrl;
    // Other places that serve the same tree (base URLs), in the catalog's order.
    std::vector<std::string> Mirrors;
};

}  // namespace catalog
