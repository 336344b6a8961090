/*
 * Holds the chosen add-on and the download flag in static storage, so both outlive the pages that
 * use them; choosing another add-on leaves the flag as it was.
 */
#include "catalog/CurrentAddonContainer.h"

namespace catalog {

std::shared_ptr<const AddonData> CurrentAddonContainer::_currentAddon;
bool CurrentAddonContainer::_isDownloaded = false;

const std::shared_ptr<const AddonData>& CurrentAddonContainer::CurrentAddon() { return _currentAddon; }

void CurrentAddonContainer::SetCurrentAddon(std::shared_ptr<const AddonData> addon) {
    if (!addon) return;
    // Shared ownership keeps the add-on alive here even if its other owners let go.
    _currentAddon = std::move(addon);
}

bool CurrentAddonContainer::IsDownloaded() { return _isDownloaded; }

void CurrentAddonContainer::SetIsDownloaded(bool isDownloaded) { _isDownloaded = isDownloaded; }

void CurrentAddonContainer::Reset() {
    _currentAddon.reset();
    _isDownloaded = false;
}

}  // namespace catalog
