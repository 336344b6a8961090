// The opener through the desktop's platform classes: ContentOpener runs the opener program with
// the file as its one argument and turns the program's outcome into the phone's failures.
#include <gtest/gtest.h>

#include "OpenerFakes.h"
#include "loading/AddonOpener.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/DesktopBridge.h"
#include "platform/android/DesktopContentOpener.h"

namespace loading {
namespace {

using namespace testing_support;
using Outcome = android::LaunchResult::Outcome;

// The tests follow a program's outcome up through the desktop classes: the launcher returns a
// LaunchResult, the content opener turns it into success or a Java exception, and AddonOpener
// turns that into an AddonOpenResult, with a log line and an analytics report for unexpected
// failures. OpenAddon returns its result directly, so no frames or waits are needed. Other tests
// call the content opener or the player class on their own, start real programs, or let a child
// process end after an opening.
struct LaunchCase {
    // Also becomes the test's name, so it must be unique and hold only characters that GoogleTest
    // accepts there, with no blanks or dashes.
    const char* name;
    android::LaunchResult launch;
    AddonOpenResult expected;
    const char* logged;  // part of the one exception line, or null for none
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LaunchCase;
// without it a failure would print the raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class DesktopOpenerTest : public ::testing::TestWithParam<LaunchCase> {
protected:
    // Declared first and so destroyed last, after the objects that a test uses with the bridge.
    BridgeScope bridge;
    TempDir dir;
    RecordingLogger log;
    RecordingAnalytics analytics;
};

TEST_P(DesktopOpenerTest, ProgramOutcomeBecomesTheResult) {
    // Gives back the row's outcome and records the argument list, so no program has to be
    // installed.
    auto launcher = std::make_shared<RecordingLauncher>(GetParam().launch);
    android::RegisterDesktopClasses(android::ClassRegistry::Shared(),
                                    {.launcher = launcher, .openerProgram = "xdg-open"});
    const auto path = dir.Write("addons/maps/castle.mcworld", "PK").string();

    EXPECT_EQ(AddonOpener::OpenAddon(path, log, analytics), GetParam().expected);

    ASSERT_EQ(launcher->runs.size(), 1u);
    // The whole list is compared: the path arrives as one unchanged argument, with nothing added
    // before or after it.
    EXPECT_EQ(launcher->runs[0], (std::vector<std::string>{"xdg-open", path}));
    if (GetParam().logged) {
        // The log line and the analytics report go together: an unexpected failure gives one of
        // each, an expected outcome gives neither.
        ASSERT_EQ(log.lines.size(), 1u) << log.Dump();
        EXPECT_TRUE(log.Contains("exception", GetParam().logged)) << log.Dump();
        EXPECT_EQ(analytics.unhandled().size(), 1u);
    } else {
        EXPECT_TRUE(log.lines.empty()) << log.Dump();
        EXPECT_TRUE(analytics.unhandled().empty());
    }
}

// The status is the second field and the signal the third, as in the Killed row, whose 9 comes
// back as "signal 9".
android::LaunchResult Exited(int status) { return {Outcome::Exited, status, 0, 0}; }

// Status 0 and a program still running count as success. Statuses 3 and 4 and a missing program
// become NotInstalled without a log line. Statuses 1 and 2 become Unknown with an exception of
// their own, and one without a meaning here, such as 9, is logged by its number. The last lambda
// makes names such as XdgOpen/DesktopOpenerTest.ProgramOutcomeBecomesTheResult/Opened.
INSTANTIATE_TEST_SUITE_P(
    XdgOpen, DesktopOpenerTest,
    ::testing::Values(LaunchCase{"Opened", Exited(0), AddonOpenResult::Success, nullptr},
                      LaunchCase{"HandlerStillOpen", {Outcome::StillRunning}, AddonOpenResult::Success, nullptr},
                      LaunchCase{"NoHandler", Exited(3), AddonOpenResult::NotInstalled, nullptr},
                      LaunchCase{"HandlerFailed", Exited(4), AddonOpenResult::NotInstalled, nullptr},
                      LaunchCase{
                          "NoXdgOpen", {Outcome::ProgramNotFound, 0, 0, 2}, AddonOpenResult::NotInstalled, nullptr},
                      LaunchCase{"FileVanished", Exited(2), AddonOpenResult::Unknown, "FileNotFoundException"},
                      LaunchCase{"BadArguments", Exited(1), AddonOpenResult::Unknown, "IllegalArgumentException"},
                      LaunchCase{"OddStatus", Exited(9), AddonOpenResult::Unknown, "status 9"},
                      LaunchCase{"Killed", {Outcome::Killed, 0, 9, 0}, AddonOpenResult::Unknown, "signal 9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopContentOpener, PassesAnAbsolutePathSoItIsNeverTakenForAnOption) {
    auto launcher = std::make_shared<RecordingLauncher>();
    android::DesktopContentOpener opener(launcher, "opener");
    android::AndroidJavaObject activity(std::string(android::ActivityClassName), android::DesktopActivity{"a"});
    std::vector<android::JavaValue> args{activity, std::string("--help")};
    opener.CallStatic("OpenContent", args);
    ASSERT_EQ(launcher->runs.size(), 1u);
    ASSERT_EQ(launcher->runs[0].size(), 2u);
    EXPECT_EQ(launcher->runs[0][0], "opener");
    // A relative name is resolved against the working directory: in /tmp/run, "--help" becomes
    // /tmp/run/--help, which starts with a slash and so cannot be read as an option.
    EXPECT_EQ(launcher->runs[0][1], (std::filesystem::current_path() / "--help").string());
}

TEST(DesktopContentOpener, RefusesWrongArgumentsWithoutRunningAnything) {
    auto launcher = std::make_shared<RecordingLauncher>();
    android::DesktopContentOpener opener(launcher);
    android::AndroidJavaObject activity(std::string(android::ActivityClassName), android::DesktopActivity{"a"});
    // In turn: no arguments, no activity, both in the wrong order, an empty object as the
    // activity, an empty path, and a path with a NUL inside. The last needs its length of 4
    // spelled out, or the string would end at "/x"; a program's argument would be cut at the same
    // place and name another file.
    const std::vector<std::vector<android::JavaValue>> bad = {
        {},
        {std::string("/x")},
        {std::string("/x"), activity},
        {android::AndroidJavaObject(), std::string("/x")},
        {activity, std::string()},
        {activity, std::string("/x\0y", 4)},
    };
    for (const auto& args : bad) {
        // Caught by hand because the Java class name is checked too, which EXPECT_THROW alone
        // cannot do.
        try {
            opener.CallStatic("OpenContent", args);
            ADD_FAILURE() << "accepted " << args.size() << " arguments";
        } catch (const engine::AndroidJavaException& e) {
            EXPECT_EQ(e.javaClass(), "java.lang.IllegalArgumentException") << e.what();
        }
    }
    // An unknown method name is refused with the same C++ exception type as bad arguments.
    EXPECT_THROW(opener.CallStatic("Open", {}), engine::AndroidJavaException);
    EXPECT_TRUE(launcher->runs.empty());
}

// The real posix_spawn path, with harmless programs standing in for xdg-open.
TEST(DesktopContentOpener, RunsTheRealProgram) {
    struct Case {
        const char* program;
        AddonOpenResult expected;
    };
    // The bare "true" has to be found through the search path. /bin/false exits with 1, which the
    // opener reads as bad arguments and so gives Unknown, and a path that does not exist gives
    // NotInstalled.
    for (const Case& c :
         {Case{"/bin/true", AddonOpenResult::Success}, Case{"true", AddonOpenResult::Success},
          Case{"/bin/false", AddonOpenResult::Unknown}, Case{"/nonexistent/xdg-open", AddonOpenResult::NotInstalled}}) {
        // Made inside the loop, so each program gets its own bridge, folder and log.
        BridgeScope bridge;
        TempDir dir;
        RecordingLogger log;
        RecordingAnalytics analytics;
        // With no launcher given, the classes start the program for real.
        android::RegisterDesktopClasses(android::ClassRegistry::Shared(),
                                        {.launcher = nullptr, .openerProgram = c.program});
        EXPECT_EQ(AddonOpener::OpenAddon(dir.Write("a.mcpack", "PK").string(), log, analytics), c.expected)
            << c.program << "\n"
            << log.Dump();
    }
}

TEST(DesktopPlayer, HoldsTheActivityInItsStaticField) {
    BridgeScope bridge;
    android::RegisterDesktopClasses(android::ClassRegistry::Shared(),
                                    {.launcher = nullptr, .openerProgram = "xdg-open", .activityName = "catalog"});
    android::AndroidJavaClass player{std::string(android::PlayerClassName)};
    auto activity = player.GetStatic<android::AndroidJavaObject>(android::CurrentActivityField);
    EXPECT_EQ(activity.className(), android::ActivityClassName);
    // Asserted before the next line, which reads through the pointer.
    ASSERT_TRUE(activity.As<android::DesktopActivity>());
    EXPECT_EQ(activity.As<android::DesktopActivity>()->name, "catalog");
    // The field holds an object, so asking for a string is a Java-side failure, unlike the use
    // after Dispose below, which throws InvalidOperationError.
    EXPECT_THROW(player.GetStatic<std::string>(android::CurrentActivityField), engine::AndroidJavaException);
    player.Dispose();
    EXPECT_THROW(player.GetStatic<android::AndroidJavaObject>(android::CurrentActivityField),
                 engine::InvalidOperationError);
}

// The opener keeps its class handle for the rest of the run, so the handle is released while the
// process ends; the registry it reports to must still be there then, whatever the order in which
// the process's static objects go.
TEST(AddonOpenerDeathTest, TheProcessEndsCleanlyAfterAnOpening) {
    // The block runs in a child process, since it has to end one. std::exit runs the destructors
    // of static objects, which is the step under test, and a crash there would spoil the exit
    // code. Code 3 tells an opening that failed from a bad ending. The Reset at the start drops a
    // handle kept from an earlier test, so that this opening makes its own.
    EXPECT_EXIT(
        {
            AndroidContentOpenerWrapper::Reset();
            TempDir dir;
            RecordingLogger log;
            RecordingAnalytics analytics;
            android::RegisterDesktopClasses(
                android::ClassRegistry::Shared(),
                {.launcher = std::make_shared<RecordingLauncher>(), .openerProgram = "xdg-open"});
            const bool opened = AddonOpener::OpenAddon(dir.Write("a.mcpack", "PK").string(), log, analytics) ==
                                AddonOpenResult::Success;
            std::exit(opened ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace loading
