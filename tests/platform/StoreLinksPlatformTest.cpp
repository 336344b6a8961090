// The store settings file and the desktop's link opener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/DesktopLinkOpener.h"
#include "platform/StoreSettings.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using testing::RecordingLogger;
using testing::TempDir;
using testing::WriteFile;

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

// Stands in for the real process launcher: it keeps each argument list and returns a result the
// test has chosen, so no program is started.
class RecordingLauncher final : public android::ProcessLauncher {
public:
    android::LaunchResult Run(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        return result;
    }
    // By default the handler counts as started and still running, which the opener takes as
    // success.
    android::LaunchResult result{android::LaunchResult::Outcome::StillRunning};
    std::vector<std::vector<std::string>> runs;
};

TEST(DesktopLinkOpenerTest, AnHttpsLinkGoesToTheHandlerAsOneArgumentAndOthersAreRefused) {
    RecordingLogger log;
    auto launcher = std::make_shared<RecordingLauncher>();
    DesktopLinkOpener opener(launcher, log);
    const std::string link = "https://store.localhost/store/apps/details?id=a.b";
    opener.OpenUrl(link);
    // The same link again must start the handler again; repeats are not merged.
    opener.OpenUrl(link);
    // In turn: another scheme, a text that xdg-open could read as an option, a link with a space,
    // and one without a host.
    for (const char* refused : {"file:///etc/passwd", "--help", "https://x.localhost/a b", "https://"})
        opener.OpenUrl(refused);
    // The link is one element of its own next to the program name. The refused texts never reached
    // the launcher.
    EXPECT_EQ(launcher->runs, (std::vector<std::vector<std::string>>{{"xdg-open", link}, {"xdg-open", link}}));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{link, link}));
    // One error line for each of the four refused texts, and none for the two that were opened.
    EXPECT_EQ(log.Errors().size(), 4u);
}

TEST(DesktopLinkOpenerTest, AHandlerThatCannotStartIsAnErrorLineAndNoFailure) {
    RecordingLogger log;
    auto launcher = std::make_shared<RecordingLauncher>();
    // Has to be set before OpenUrl, since Run returns the result as it stands at the call.
    launcher->result.outcome = android::LaunchResult::Outcome::ProgramNotFound;
    DesktopLinkOpener opener(launcher, log);
    // No exception may leave this call; a missing handler shows only in the log, where the line
    // names the program.
    opener.OpenUrl("https://store.localhost");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0].text, HasSubstr("xdg-open"));
}

}  // namespace
}  // namespace platform
