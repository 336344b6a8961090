#pragma once
// The add-on the user chose, kept for the whole run so that every later page can read it.
//
// Threading:
// 1. Main thread only.
#include <memory>

#include "catalog/AddonData.h"

namespace catalog {

class CurrentAddonContainer {
public:
    CurrentAddonContainer() = delete;

    // The chosen add-on, or null when none has been chosen yet.
    static const std::shared_ptr<const AddonData>& CurrentAddon();
    // A null add-on is ignored: the previous choice stays.
    static void SetCurrentAddon(std::shared_ptr<const AddonData> addon);

    // Set once a download has completed; nothing resets it during a run.
    static bool IsDownloaded();
    static void SetIsDownloaded(bool isDownloaded);

    // Forgets everything, as at the start of a run. Only tests start new runs in one process.
    static void Reset();

private:
    static std::shared_ptr<const AddonData> _currentAddon;
    static bool _isDownloaded;
};

}  // namespace catalog
