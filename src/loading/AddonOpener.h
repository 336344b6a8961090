#pragma once
// Opens a stored add-on file with the app that handles it, through the platform's ContentOpener.
// Never fails: every failure becomes an AddonOpenResult. Failures nobody expects are written to
// the debug log as exceptions and reported to analytics as unhandled.
//
// Threading:
// 1. Main thread only; the platform call is synchronous.
#include <string>

#include "engine/Logger.h"
#include "loading/AddonOpenResult.h"
#include "platform/Analytics.h"

namespace loading {

class AddonOpener {
public:
    AddonOpener() = delete;

    static AddonOpenResult OpenAddon(const std::string& pathToAddon, engine::Logger& log,
                                     platform::Analytics& analytics);
};

}  // namespace loading
