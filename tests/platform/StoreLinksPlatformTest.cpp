// The store settings file and the desktop's link opener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <mutex>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/DesktopLinkOpener.h"
#include "platform/StoreSettings.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using testing_support::RecordingLogger;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(StoreSettingsTest, TheShippedFileLoads) {
    // The root comes from a macro set at build time, so the real asset is found whatever folder
    // the test is started from.
    const auto s = StoreSettings::Load(std::filesystem::path(ADDON_SOURCE_TREE) / "assets" / "settings" / "store.json");
    EXPECT_TRUE(s.storeBaseAddress.starts_with("https://"));
    EXPECT_FALSE(s.appIdentifier.empty());
    EXPECT_FALSE(s.developerId.empty());
}

// The first five cases spoil or omit one field and expect its name in the message. The last two
// are broken as a whole, so there the message describes the defect instead.
TEST(StoreSettingsTest, ValuesThatWouldChangeWhereALinkGoesAreRefusedByName) {
    struct Case {
        const char* json;
        const char* names;
    };
    const Case cases[] = {
        {R"({"storeBaseAddress": "http://store.localhost", "appIdentifier": "a.b", "developerId": "d"})",
         "storeBaseAddress"},
        {R"({"storeBaseAddress": "https://store.localhost/path", "appIdentifier": "a.b", "developerId": "d"})",
         "storeBaseAddress"},
        {R"({"storeBaseAddress": "https://store.localhost", "appIdentifier": "a.b&x=1", "developerId": "d"})",
         "appIdentifier"},
        {R"({"storeBaseAddress": "https://store.localhost", "appIdentifier": "a.b", "developerId": "d e"})",
         "developerId"},
        {R"({"storeBaseAddress": "https://store.localhost", "appIdentifier": "a.b"})", "developerId"},
        {R"([1, 2])", "not an object"},
        {R"({"storeBaseAddress": )", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TempDir dir;
        WriteFile(dir / "store.json", c.json);
        try {
            StoreSettings::Load(dir / "store.json");
            // ADD_FAILURE records the failure without returning, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ArgumentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.names));
            EXPECT_THAT(e.what(), HasSubstr("store.json"));
        }
    }
}

// Runs come on the opener's launch threads.
class RecordingLauncher final : public android::ProcessLauncher {
public:
    android::LaunchResult Run(const std::vector<std::string>& argv) override {
        std::lock_guard lock(mutex);
        runs.push_back(argv);
        return result;
    }
    android::LaunchResult result{android::LaunchResult::Outcome::StillRunning};
    std::vector<std::vector<std::string>> runs;
    std::mutex mutex;
};

TEST(DesktopLinkOpenerTest, AnHttpsLinkGoesToTheHandlerAsOneArgumentAndOthersAreRefused) {
    RecordingLogger log;
    auto launcher = std::make_shared<RecordingLauncher>();
    DesktopLinkOpener opener(launcher, log);
    const std::string link = "https://store.localhost/store/apps/details?id=a.b";
    opener.OpenUrl(link);
    opener.OpenUrl(link);
    for (const char* refused : {"file:///etc/passwd", "--help", "https://x.localhost/a b", "https://"})
        opener.OpenUrl(refused);
    opener.WaitForLaunches();
    EXPECT_TRUE(opener.TakeUnopened().empty());
    EXPECT_EQ(launcher->runs, (std::vector<std::vector<std::string>>{{"xdg-open", link}, {"xdg-open", link}}));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{link, link}));
    EXPECT_EQ(log.Errors().size(), 4u);
}

// With no browser the link would go nowhere without a word: it is told as unopened.
TEST(DesktopLinkOpenerTest, AHandlerThatCannotStartOrFindsNoBrowserLeavesTheLinkUnopened) {
    using Outcome = android::LaunchResult::Outcome;
    const struct {
        const char* name;
        android::LaunchResult result;
        bool unopened;
    } cases[] = {
        {"no xdg-open", {Outcome::ProgramNotFound}, true},
        {"cannot start", {Outcome::StartFailed, 0, 0, EACCES}, true},
        {"no browser (xdg-open exits 3)", {Outcome::Exited, 3}, true},
        {"opened", {Outcome::Exited, 0}, false},
        {"browser stays open", {Outcome::StillRunning}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogger log;
        auto launcher = std::make_shared<RecordingLauncher>();
        launcher->result = c.result;
        DesktopLinkOpener opener(launcher, log);
        opener.OpenUrl("https://store.localhost");
        opener.WaitForLaunches();
        const auto unopened = opener.TakeUnopened();
        EXPECT_EQ(unopened,
                  c.unopened ? std::vector<std::string>{"https://store.localhost"} : std::vector<std::string>{});
        EXPECT_EQ(log.Errors().size(), c.unopened ? 1u : 0u);
        if (c.unopened) {
            EXPECT_THAT(log.Errors()[0].text, HasSubstr("xdg-open"));
        }
        EXPECT_TRUE(opener.TakeUnopened().empty()) << "told once";
    }
}

}  // namespace
}  // namespace platform
