#pragma once
// CatalogUpdates: a catalog synced while the app runs waits here, and takes the place of the
// scene's catalog only when the list page opens next (the list's loader asks for it as it is
// built), so that entries never change under the user's finger.
//
// Main thread only.
#include <optional>

#include "catalog/AddonDataList.h"

namespace catalog {

class CatalogUpdates {
public:
    // `live` is the scene's catalog (the one bound in the container).
    explicit CatalogUpdates(AddonDataList& live) : live_(live) {}

    // Keeps `list` for the next opening of the list page; a newer offer replaces an older one.
    void Offer(AddonDataList list) { pending_ = std::move(list); }
    bool hasPending() const { return pending_.has_value(); }

    // Puts the waiting catalog in place of the live one; false when none was waiting.
    bool ApplyPending();

private:
    AddonDataList& live_;
    std::optional<AddonDataList> pending_;
};

}  // namespace catalog
