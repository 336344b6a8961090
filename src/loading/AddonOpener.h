#pragma once
// Opens a stored add-on file with the app that handles it, through the platform's ContentOpener.
// Never fails: every failure becomes an AddonOpenResult. Failures nobody expects are written to
// the debug log as exceptions and reported to analytics as unhandled.
//
// The platform call may take long (the desktop's opener waits for its handler), so it can run on
// another thread: Attempt makes the call and keeps its failure, Classify turns that into the result.
//
// Threading:
// 1. Attempt may run on any thread, one call at a time (it takes a lock for that): the bridge's
//    handles are shared.
// 2. Classify and OpenAddon run on the main thread: they write to the debug log and analytics.
#include <exception>
#include <string>

#include "engine/Logger.h"
#include "loading/AddonOpenResult.h"
#include "platform/Analytics.h"

namespace loading {

class AddonOpener {
public:
    AddonOpener() = delete;

    // What the platform call did: Success or Deleted, or the failure it raised.
    struct Attempt {
        AddonOpenResult result = AddonOpenResult::Unknown;
        std::exception_ptr failure;
    };

    static AddonOpenResult OpenAddon(const std::string& pathToAddon, engine::Logger& log,
                                     platform::Analytics& analytics);
    static Attempt TryOpen(const std::string& pathToAddon);
    static AddonOpenResult Classify(const Attempt& attempt, engine::Logger& log, platform::Analytics& analytics);
};

}  // namespace loading
