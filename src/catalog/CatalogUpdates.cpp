#include "catalog/CatalogUpdates.h"

#include "engine/ThreadCheck.h"

namespace catalog {

bool CatalogUpdates::ApplyPending() {
    engine::AssertMainThread("CatalogUpdates::ApplyPending");
    if (!pending_) return false;
    live_ = std::move(*pending_);
    pending_.reset();
    return true;
}

}  // namespace catalog
