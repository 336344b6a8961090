#include <gtest/gtest.h>

#include "OpenerFakes.h"
#include "loading/AddonOpener.h"

namespace loading {
namespace {

using namespace testing_support;

class AddonOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = android::ClassRegistry::Shared();
        // Registration has to come before the first Open, since a class missing from the registry
        // turns into an Unknown result. MissingPlatformClassIsAnUnexpectedFailure takes this entry
        // out again to show that.
        registry.Register(std::string(android::ContentOpenerClassName), opener);
        registry.Register(std::string(android::PlayerClassName), player);
    }

    AddonOpenResult Open(const std::string& path) { return AddonOpener::OpenAddon(path, log, analytics); }

    // Members are built in this order and destroyed in reverse, so the bridge scope is in place
    // before the fakes exist and outlives them.
    BridgeScope bridge;
    TempDir dir;
    RecordingLogger log;
    RecordingAnalytics analytics;
    std::shared_ptr<FakeContentOpener> opener = std::make_shared<FakeContentOpener>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
};

TEST_F(AddonOpenerTest, ExistingFileIsHandedOverWithTheActivityThenThePath) {
    const auto path = dir.Write("addons/vehicles/truck.mcaddon", "PK").string();
    EXPECT_EQ(Open(path), AddonOpenResult::Success);

    // An ASSERT stops the test here, so calls[0] is not read from an empty list.
    ASSERT_EQ(opener->calls.size(), 1u);
    const auto& call = opener->calls[0];
    EXPECT_EQ(call.method, "OpenContent");
    ASSERT_EQ(call.args.size(), 2u);
    // get_if gives null when the argument holds another type, so a swapped argument order fails at
    // the next line and nothing is dereferenced.
    const auto* activity = std::get_if<android::AndroidJavaObject>(&call.args[0]);
    ASSERT_TRUE(activity);
    EXPECT_TRUE(SameObject(*activity, player->activity));
    EXPECT_EQ(std::get<std::string>(call.args[1]), path);
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
    EXPECT_TRUE(analytics.unhandled().empty());
}

TEST_F(AddonOpenerTest, MissingFileIsDeletedBeforeAnyBridgeCall) {
    // A file that was not written, a folder that does exist, and an empty path: existing is not
    // enough, the path has to name a file.
    for (const std::string& path : {(dir.path() / "gone.mcaddon").string(), dir.path().string(), std::string()}) {
        EXPECT_EQ(Open(path), AddonOpenResult::Deleted) << path;
    }
    EXPECT_TRUE(opener->calls.empty());
    EXPECT_EQ(bridge.Counts(android::ContentOpenerClassName).made, 0);
    EXPECT_EQ(bridge.Counts(android::PlayerClassName).made, 0);
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

struct FailureCase {
    // Becomes the suffix of the test name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    // Run by the fake content opener when it is called; it throws the failure under test.
    std::function<void()> fail;
    AddonOpenResult expected;
    bool unexpected;  // logged as an exception and reported as unhandled
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in place of the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AddonOpenerFailureTest : public AddonOpenerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AddonOpenerFailureTest, FailureBecomesItsResult) {
    opener->fail = GetParam().fail;
    EXPECT_EQ(Open(dir.Write("a.mcaddon", "PK").string()), GetParam().expected);
    // Used for three checks. With 1, the exception line must be the sole line in the log; with 0,
    // the log must be empty altogether.
    const std::size_t unexpected = GetParam().unexpected ? 1 : 0;
    EXPECT_EQ(log.Count("exception"), unexpected) << log.Dump();
    EXPECT_EQ(log.lines.size(), unexpected) << log.Dump();
    EXPECT_EQ(analytics.unhandled().size(), unexpected);
    EXPECT_TRUE(analytics.errors().empty() && analytics.events().empty());
}

// Both the Java class name and the message can lead to NotInstalled, and the match respects case.
// The last row throws an int, which no handler for std::exception would catch, and it still has to
// come back as Unknown.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddonOpenerFailureTest,
    ::testing::Values(
        FailureCase{"NoAppForTheFile",
                    [] {
                        throw engine::AndroidJavaException("android.content.ActivityNotFoundException",
                                                           "No Activity found to handle Intent");
                    },
                    AddonOpenResult::NotInstalled, false},
        FailureCase{"NoAppNamedOnlyInTheMessage",
                    [] {
                        // The class name here is a general one, so the message text alone decides
                        // the result.
                        throw engine::AndroidJavaException("java.lang.RuntimeException",
                                                           "caused by android.content.ActivityNotFoundException");
                    },
                    AddonOpenResult::NotInstalled, false},
        FailureCase{"OtherPlatformFailure",
                    [] { throw engine::AndroidJavaException("java.lang.SecurityException", "permission denied"); },
                    AddonOpenResult::Unknown, true},
        FailureCase{
            "MessageTestIsCaseSensitive",
            [] { throw engine::AndroidJavaException("java.lang.RuntimeException", "activitynotfoundexception"); },
            AddonOpenResult::Unknown, true},
        FailureCase{"NotSupported", [] { throw engine::NotSupportedError("no content opener here"); },
                    AddonOpenResult::NotSuported, false},
        FailureCase{"AnyOtherFailure", [] { throw engine::IoError("disk unplugged"); }, AddonOpenResult::Unknown, true},
        FailureCase{"NotEvenAnException", [] { throw 42; }, AddonOpenResult::Unknown, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddonOpenerTest, HandlesAreMadeOnceForTheWholeRun) {
    const auto path = dir.Write("a.mcaddon", "PK").string();
    EXPECT_EQ(Open(path), AddonOpenResult::Success);
    EXPECT_EQ(Open(path), AddonOpenResult::Success);
    // The third call fails inside the content opener. It still counts as a call, and the failure
    // must not cause the cached handle to be dropped or made again.
    opener->fail = [] { throw engine::AndroidJavaException("android.content.ActivityNotFoundException", "none"); };
    EXPECT_EQ(Open(path), AddonOpenResult::NotInstalled);

    EXPECT_EQ(opener->calls.size(), 3u);
    EXPECT_EQ(bridge.Counts(android::ContentOpenerClassName).made, 1);
    EXPECT_EQ(bridge.Counts(android::ContentOpenerClassName).released, 0);
    // Three opens share one read, so the activity is kept after the first success.
    EXPECT_EQ(player->reads, 1);
    // The player handle is only held for the one read of the activity.
    EXPECT_EQ(bridge.Counts(android::PlayerClassName).made, 1);
    EXPECT_EQ(bridge.Counts(android::PlayerClassName).released, 1);
}

// The player handle must be released even when the read throws, and the failure must not be
// remembered: the second Open reads again, giving two reads but a single call to the content
// opener.
TEST_F(AddonOpenerTest, FailedActivityReadReleasesThePlayerAndIsTriedAgainNextTime) {
    const auto path = dir.Write("a.mcaddon", "PK").string();
    player->failReads = true;
    EXPECT_EQ(Open(path), AddonOpenResult::Unknown);
    EXPECT_TRUE(opener->calls.empty());
    EXPECT_EQ(bridge.Counts(android::PlayerClassName).made, 1);
    EXPECT_EQ(bridge.Counts(android::PlayerClassName).released, 1);
    EXPECT_EQ(log.Count("exception"), 1u) << log.Dump();
    EXPECT_TRUE(log.Contains("exception", "no activity yet")) << log.Dump();
    EXPECT_EQ(analytics.unhandled().size(), 1u);

    player->failReads = false;
    EXPECT_EQ(Open(path), AddonOpenResult::Success);
    EXPECT_EQ(player->reads, 2);
    EXPECT_EQ(opener->calls.size(), 1u);
}

TEST_F(AddonOpenerTest, MissingPlatformClassIsAnUnexpectedFailure) {
    android::ClassRegistry::Shared().Unregister(android::ContentOpenerClassName);
    EXPECT_EQ(Open(dir.Write("a.mcaddon", "PK").string()), AddonOpenResult::Unknown);
    // This name does not contain ActivityNotFoundException, so the failure counts as unexpected
    // and is not taken for a missing app.
    EXPECT_TRUE(log.Contains("exception", "ClassNotFoundException")) << log.Dump();
    EXPECT_EQ(analytics.unhandled().size(), 1u);
}

}  // namespace
}  // namespace loading
