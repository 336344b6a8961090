// The open button in a real headless scene: pressed like a finger would, through the event system.
// The platform call runs on a thread of its own, so the tests step frames until its answer is in.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "OpenerFakes.h"
#include "app/Toast.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/DiContainer.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "loading/AddonOpenerButton.h"
#include "support/Harness.h"

namespace loading {
namespace {

using namespace testing_support;

// The tests tap a real button in a small scene, with fakes registered in place of the platform's
// Java classes. A tap takes the path from CurrentAddonPathToFileContainer and hands it to the fake
// opener on another thread; the answer is taken up while frames run and shows as a toast, a log
// line or neither. A test sets the path and the fake's behaviour before the tap, then calls
// Answered before it looks at the outcome.
class AddonOpenerButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The container is static and outlives the fixture, so a path left by one test would
        // otherwise reach the next.
        catalog::CurrentAddonPathToFileContainer::Reset();
        auto& registry = android::ClassRegistry::Shared();
        registry.Register(std::string(android::ContentOpenerClassName), opener);
        registry.Register(std::string(android::PlayerClassName), std::make_shared<FakePlayer>());
        harness.loop().RegisterScene("test", [this](engine::Scene& scene, engine::DiContainer& container) {
            container.BindInstance<platform::Analytics>(analytics);
            auto& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            auto& button = canvas.AddChild("OpenButton");
            auto& rect = button.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({400, 150});
            button.AddComponent<engine::ui::Image>();
            button.AddComponent<engine::ui::Button>();
            button.AddComponent<AddonOpenerButton>();
            auto& toast = canvas.AddComponent<app::Toast>();
            auto& panel = canvas.AddChild("Toast");
            panel.AddComponent<engine::RectTransform>();
            // The scene is built in code, so the toast gets its panel by hand.
            toast._panel = &panel;
            container.BindFromHierarchy<app::Toast>();
        });
        harness.loop().RegisterScene("elsewhere", [](engine::Scene&, engine::DiContainer&) {});
        harness.loop().LoadScene("test");
        harness.Frame();
    }
    void TearDown() override {
        // The opening's thread uses the shared bridge: it must be done before the bridge goes.
        EXPECT_TRUE(Answered());
        catalog::CurrentAddonPathToFileContainer::Reset();
    }

    // Dereferences the search result directly, so it may be called only while the "test" scene is
    // loaded; Answered does its own search and copes with a missing button.
    AddonOpenerButton& button() {
        return *harness.scene().FindComponent<AddonOpenerButton>(engine::IncludeInactive::Yes);
    }
    app::Toast& toast() { return *harness.scene().FindComponent<app::Toast>(engine::IncludeInactive::Yes); }

    // Steps frames until the opening has answered; bounded in real time, since the platform call
    // runs on a thread of its own.
    // A page that was left has no opening to wait for.
    bool Answered() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto opening = [this] {
            // Searched anew on each call, because a scene change destroys the button and a kept
            // pointer would dangle.
            auto* b = harness.scene().FindComponent<AddonOpenerButton>(engine::IncludeInactive::Yes);
            return b && b->IsOpening();
        };
        while (opening() && std::chrono::steady_clock::now() < deadline) {
            harness.Frame();
            // Frames on the harness take hardly any real time, so the loop gives the opening's
            // thread a chance to run.
            std::this_thread::yield();
        }
        // Asks once more instead of reporting the timeout, so an answer taken up in the very last
        // frame still counts.
        return !opening();
    }

    // Members are destroyed from the bottom up: the harness and its scene go first and the bridge
    // last, so the button never outlives what it uses.
    BridgeScope bridge;
    TempDir dir;
    RecordingAnalytics analytics;
    std::shared_ptr<FakeContentOpener> opener = std::make_shared<FakeContentOpener>();
    testing_support::Harness harness;
};

TEST_F(AddonOpenerButtonTest, APressOpensTheStoredFileWhileTheFramesGoOn) {
    const auto path = dir.Write("addons/bus.mcaddon", "PK").string();
    catalog::CurrentAddonPathToFileContainer::SetPathToFile(path);
    std::promise<void> entered, release;
    // A shared future can be copied, which the lambda needs to fit into a std::function; a plain
    // future can only be moved.
    auto released = release.get_future().share();
    opener->fail = [&entered, released] {
        // A promise takes a value only once, so a second opening that got this far would throw
        // std::future_error.
        entered.set_value();
        released.wait();
    };
    ASSERT_TRUE(harness.Tap("OpenButton"));
    // This wait steps no frames, so the platform call has to get going without their help.
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The handler has the file and has not answered yet: the app's frames still run, and a press
    // meanwhile starts no second opening.
    harness.Frames(30);
    EXPECT_TRUE(button().IsOpening());
    // This tap falls while the first opening is still held, and the single recorded call below
    // shows that it was dropped, not queued.
    ASSERT_TRUE(harness.Tap("OpenButton"));
    release.set_value();
    ASSERT_TRUE(Answered());
    ASSERT_EQ(opener->calls.size(), 1u);
    // The path is the call's second argument, after the activity.
    EXPECT_EQ(std::get<std::string>(opener->calls[0].args[1]), path);
    EXPECT_FALSE(toast().IsShown()) << "a success needs no notice";
    EXPECT_TRUE(harness.log().lines.empty()) << harness.log().Dump();
}

TEST_F(AddonOpenerButtonTest, LeavingThePageWaitsForTheRunningHandlerToEnd) {
    catalog::CurrentAddonPathToFileContainer::SetPathToFile(dir.Write("addons/bus.mcaddon", "PK").string());
    std::promise<void> entered, leaving, release;
    auto released = release.get_future().share();
    // Atomic because the opening's thread writes it and the test's thread reads it.
    std::atomic<bool> handlerEnded = false;
    opener->fail = [&entered, &handlerEnded, released] {
        entered.set_value();
        released.wait();
        // Set after the wait, so true means that the handler was released and has got past it.
        handlerEnded = true;
    };
    ASSERT_TRUE(harness.Tap("OpenButton"));
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The handler ends only once the page is being left: the page must not be gone before it.
    std::thread handler([leavingNow = leaving.get_future(), &release]() mutable {
        leavingNow.wait();
        release.set_value();
    });
    // Signalled before LoadScene, which is expected to block until the handler ends. Signalled
    // after it, the release would never come, and that is also why a helper thread gives it.
    leaving.set_value();
    harness.loop().LoadScene("elsewhere");
    // Checked straight after LoadScene, before further frames could give the handler time to end.
    EXPECT_TRUE(handlerEnded) << "the page went while its opening was still inside the platform call";
    // A std::thread that is destroyed while still joinable ends the process, so the join is needed
    // on this path.
    handler.join();
    // Two more frames let a late answer show itself; it must neither log nor touch the page that
    // has gone.
    harness.Frames(2);
    EXPECT_EQ(opener->calls.size(), 1u);
    EXPECT_TRUE(harness.log().lines.empty()) << harness.log().Dump();
}

TEST_F(AddonOpenerButtonTest, AFailedOpeningIsToldWithItsNotice) {
    // A row sets what the platform call throws, or that the file is missing, and names the notice
    // expected. Only "logged" rows may leave the "boom" line: a missing handler gives NoAppToOpen
    // and stays out of the log, while the RuntimeException gives OpenFailed and is logged.
    struct Case {
        const char* name;
        std::function<void()> fail;
        bool deleted;
        const char* notice;
        bool logged;
    };
    const Case cases[] = {
        {"deleted", nullptr, true, "AddonDeleted", false},
        {"no handler",
         [] { throw engine::AndroidJavaException("android.content.ActivityNotFoundException", "No Activity found"); },
         false, "NoAppToOpen", false},
        {"not supported", [] { throw engine::NotSupportedError("no bridge here"); }, false, "OpenNotSupported", false},
        {"broken", [] { throw engine::AndroidJavaException("java.lang.RuntimeException", "boom"); }, false,
         "OpenFailed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so a line left by one row must not answer for the next.
        harness.log().lines.clear();
        opener->fail = c.fail;
        // The deleted case points at a name that was never written; the other rows write a real
        // file first.
        catalog::CurrentAddonPathToFileContainer::SetPathToFile(c.deleted ? (dir.path() / "gone.mcaddon").string()
                                                                          : dir.Write("addon.mcaddon", "PK").string());
        ASSERT_TRUE(harness.Tap("OpenButton"));
        ASSERT_TRUE(Answered());
        EXPECT_TRUE(toast().IsShown());
        // The toast may still be up from the row before, so the key is what shows that this row's
        // notice came.
        EXPECT_EQ(toast().shownKey(), c.notice);
        EXPECT_EQ(harness.log().Contains("exception", "boom"), c.logged) << harness.log().Dump();
    }
}

TEST_F(AddonOpenerButtonTest, PressWithoutStoredPathOpensNothingAndLogsOneError) {
    catalog::CurrentAddonPathToFileContainer::SetPathToFile("");
    ASSERT_TRUE(harness.Tap("OpenButton"));
    // Checked right after the tap, without stepping frames: the press fails before any opening is
    // under way.
    EXPECT_FALSE(button().IsOpening());
    EXPECT_TRUE(opener->calls.empty());
    ASSERT_EQ(harness.log().lines.size(), 1u) << harness.log().Dump();
    EXPECT_TRUE(harness.log().Contains("exception", "NullReferenceError")) << harness.log().Dump();
    // The app goes on: a later press with a path works.
    catalog::CurrentAddonPathToFileContainer::SetPathToFile(dir.Write("later.mcaddon", "PK").string());
    ASSERT_TRUE(harness.Tap("OpenButton"));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(opener->calls.size(), 1u);
}

}  // namespace
}  // namespace loading
