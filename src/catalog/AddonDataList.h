#pragma once
#include <memory>
#include <vector>

#include "catalog/AddonData.h"

namespace catalog {

// The catalog in the order of the list page.
struct AddonDataList {
    std::vector<std::shared_ptr<const AddonData>> Addons;
};

}  // namespace catalog
