#pragma once
// A small fixture for the loader tests: temporary asset and data
// folders, a headless frame loop with a manual clock, and the loader services wired to both.
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "loading/LoaderServices.h"
#include "platform/Analytics.h"
#include "platform/AppFolders.h"
#include "support/Files.h"
#include "support/Harness.h"
#include "support/RecordingAnalytics.h"
#include "support/TempDir.h"
#include "support/WebRequestTestServer.h"

namespace testing_support {

namespace fs = std::filesystem;

inline std::vector<std::string> LogLevels(const testing_support::RecordingLogger& log) {
    std::vector<std::string> out;
    for (auto& l : log.lines) out.push_back(l.level);
    return out;
}

// Names of the entries of a folder, recursively, relative to it.
inline std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_directory()) out.push_back(fs::relative(it->path(), folder).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class LoaderFixture {
public:
    LoaderFixture() : harness([](engine::Scene&, engine::DiContainer&) {}) {}

    loading::LoaderServices Services() {
        loading::LoaderServices services{harness.scene().scheduler(), harness.log(), analytics};
        services.requestOptions.onFinished = [this] { finished.Notify(); };
        return services;
    }
    loading::LoaderFolders FileFolders() const { return {platform::AppFolders::FileUrl(assets), data}; }

    // Steps frames until `done`. While `transferRunning` says a request is in flight after a
    // frame, waits (with a deadline) for its worker thread to finish before stepping on, since
    // frames on a manual clock take no time at all. Fails after `limit` frames.
    bool StepUntil(const std::function<bool()>& done, const std::function<bool()>& transferRunning = {},
                   int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            harness.Frame();
            if (transferRunning && transferRunning() && !done()) {
                if (!finished.WaitFor(seenFinished_ + 1)) return false;
                seenFinished_ = finished.count();
            }
        }
        return done();
    }

    TempDir root;
    fs::path assets = root.path() / "assets";
    fs::path data = root.path() / "data";
    testing_support::Harness harness;
    RecordingAnalytics analytics;
    testing_support::FinishCounter finished;

private:
    int seenFinished_ = 0;
};

}  // namespace testing_support
