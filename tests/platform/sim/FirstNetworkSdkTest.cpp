// The simulated first network as its adapters rely on it: callbacks on a thread of its own,
// overlays that take all input and count down on real time, banners at the bottom, seeded outcomes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Keys.h"
#include "engine/RectTransform.h"
#include "engine/ThreadCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sim/FirstNetworkSdk.h"
#include "support/FakeReachability.h"
#include "support/SimWorld.h"

namespace {

using namespace testing_support;
using platform::sim::AdRequest;
using platform::sim::FullScreenAd;
using platform::sim::LoadAdError;

// Runs the simulated first network through loading, showing, rewards, failures and banners. Load()
// hides the threading: it passes the answer from the SDK's thread to the main thread and steps
// frames until it has arrived, so tests read the result without locks. Events subscribed to
// directly are counted in atomics, and a test waits for the simulation to be idle before it reads
// them. Countdowns and refreshes advance only with the frames a test steps, 60 to the second. A
// scripted outcome has to be set before the load or show it is meant for.
const std::string kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";

// Loads one ad of `kind` and returns it (or the error).
struct Loaded {
    std::shared_ptr<FullScreenAd> ad;
    std::optional<LoadAdError> error;
    // Set last, so `ad` and `error` can be read once it is true. A null `ad` alone could also mean
    // that the answer has not come yet.
    bool done = false;
};

// Until has to step frames here because the hand-off to the main thread runs only inside one. A
// kind not listed below, such as Banner, starts no load, so the wait would reach its frame limit
// and fail the test.
std::shared_ptr<Loaded> Load(SimWorld& w, AdKind kind, const std::string& id = kTestInterstitial) {
    // Shared with the callback, so an answer that comes after the wait has given up still writes
    // to live memory.
    auto out = std::make_shared<Loaded>();
    auto& sdk = w.sim.first();
    auto cb = [out, &sdk](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
        // Handed to the main thread as an adapter does, so the test reads it there.
        sdk.RunOnMainThread([out, ad, error] {
            out->ad = ad;
            out->error = error;
            out->done = true;
        });
    };
    if (kind == AdKind::Interstitial) sdk.LoadInterstitial(id, AdRequest{}, cb);
    if (kind == AdKind::Rewarded) sdk.LoadRewarded(id, AdRequest{}, cb);
    if (kind == AdKind::AppOpen) sdk.LoadAppOpen(id, AdRequest{}, cb);
    EXPECT_TRUE(w.Until([&] { return out->done; }));
    return out;
}

TEST(FirstNetworkSdkTest, CallbacksComeOnTheSdkThreadAndHandOffsRunInTheNextFrame) {
    SimWorld w;
    std::atomic<bool> onSdkThread{false}, offMain{false}, handedOff{false}, ranOnMain{false};
    w.sim.first().Initialize([&](platform::sim::InitializationStatus) {
        onSdkThread = w.sim.first().OnSdkThread();
        offMain = !engine::IsMainThread();
        w.sim.first().RunOnMainThread([&] {
            ranOnMain = engine::IsMainThread();
            handedOff = true;
        });
    });
    // Lets the callback finish without stepping a frame. That separates the two halves: the
    // callback has run by now, while its hand-off is still queued.
    ASSERT_TRUE(w.sim.WaitUntilIdle());
    EXPECT_TRUE(onSdkThread);
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(w.sim.first().initialized());
    EXPECT_FALSE(handedOff) << "a hand-off runs in a frame, not at once";
    w.h.Frame();
    EXPECT_TRUE(handedOff);
    EXPECT_TRUE(ranOnMain);
}

TEST(FirstNetworkSdkTest, TheOverlayTakesAllInputAndItsCountdownRunsWhileTimeStands) {
    SimWorld w;
    // A page that reads the back key, and an app button right where the ad's face will be.
    struct BackKeyReader final : engine::Component {
        int backs = 0;
        void Update() override { backs += input().GetKeyDown(engine::Key::Back) ? 1 : 0; }
    };
    auto& page = w.h.scene().CreateRoot("Page").AddComponent<BackKeyReader>();
    auto& app = w.h.scene().CreateRoot("App");
    app.AddComponent<engine::RectTransform>();
    app.AddComponent<engine::ui::Canvas>();
    auto& under = app.AddChild("UnderButton");
    // Fills its canvas, so the tap at {540, 960} would click it if the overlay let the touch
    // through.
    under.AddComponent<engine::RectTransform>().Stretch();
    under.AddComponent<engine::ui::Image>();
    int appClicks = 0;
    under.AddComponent<engine::ui::Button>().AddClickHandler([&] { ++appClicks; });

    auto loaded = Load(w, AdKind::Interstitial);
    ASSERT_TRUE(loaded->ad);
    std::atomic<int> closed{0};
    loaded->ad->OnAdFullScreenContentClosed().Subscribe([&] { ++closed; });
    // Stops the game clock before the ad is shown, so a countdown that used game time would never
    // end and the close button would stay locked.
    w.h.loop().time().timeScale = 0;
    loaded->ad->Show();
    EXPECT_FALSE(loaded->ad->CanShowAd()) << "an ad shows once";
    ASSERT_TRUE(w.Shown("AdOverlay"));
    auto* close = w.h.scene().Find("AdCloseButton")->GetComponent<engine::ui::Button>();
    EXPECT_FALSE(close->IsInteractable());

    w.h.TapAt({540, 960});
    EXPECT_EQ(appClicks, 0) << "the overlay must take the touch";
    w.h.loop().input().QueueKeyDown(engine::Key::Back);
    w.Frames(1);
    EXPECT_EQ(page.backs, 0) << "the overlay must take the keys";
    // Tap returns true even though the button is not interactable yet, so the check that counts is
    // the next one, that the overlay stays.
    EXPECT_TRUE(w.h.Tap("AdCloseButton"));
    EXPECT_TRUE(w.Shown("AdOverlay")) << "the close button waits for the countdown";

    // 3.1 * 60 + 0.5 is 186.5, cut to 186 frames, just enough to outlast the countdown.
    w.Seconds(3.1);  // real time; the game clock stands at time scale 0
    EXPECT_TRUE(close->IsInteractable());
    EXPECT_TRUE(w.h.Tap("AdCloseButton"));
    EXPECT_FALSE(w.Shown("AdOverlay"));
    // The overlay is gone at once, but the closed event may still be on its way from the SDK's
    // thread.
    ASSERT_TRUE(w.sim.WaitUntilIdle());
    EXPECT_EQ(closed, 1);
    w.h.TapAt({540, 960});
    EXPECT_EQ(appClicks, 1) << "input reaches the app again once the ad is gone";
    w.h.loop().input().QueueKeyDown(engine::Key::Back);
    w.Frames(1);
    EXPECT_EQ(page.backs, 1);
}

TEST(FirstNetworkSdkTest, TheRewardComesWhenTheCountdownEndsAndNotOnAnEarlyClose) {
    for (bool waitForCountdown : {true, false}) {
        SCOPED_TRACE(waitForCountdown ? "countdown ran out" : "closed early");
        SimWorld w;
        auto loaded = Load(w, AdKind::Rewarded);
        ASSERT_TRUE(loaded->ad);
        std::atomic<int> rewards{0}, closed{0};
        loaded->ad->OnAdFullScreenContentClosed().Subscribe([&] { ++closed; });
        loaded->ad->Show([&](platform::sim::Reward) { ++rewards; });
        // 2.5 seconds are 150 frames, short of the countdown's end. The extra second makes it 210
        // frames, or 3.5 seconds, which is past it.
        w.Seconds(2.5);
        EXPECT_EQ(rewards, 0);
        if (waitForCountdown) w.Seconds(1);
        // Closes the ad even where the countdown is still running, so `closed` is 1 in both runs
        // and only the reward differs.
        w.sim.CloseAd();
        ASSERT_TRUE(w.sim.WaitUntilIdle());
        EXPECT_EQ(rewards, waitForCountdown ? 1 : 0);
        EXPECT_EQ(closed, 1);
    }
}

// A real network cannot fill while the machine is offline; neither does the simulated one.
TEST(FirstNetworkSdkTest, LoadsFailWithTheNetworkErrorWhileTheNetworkIsUnreachable) {
    testing_support::FakeReachability network;
    network.reachable = false;
    SimWorld w;
    // The simulation looks at this object again for each load: setting `reachable` to true below
    // is enough to make loads fill, with no second call here. It is declared before the world so
    // that it outlives it.
    w.sim.UseReachability(network);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
        auto offline = Load(w, kind);
        EXPECT_FALSE(offline->ad);
        ASSERT_TRUE(offline->error);
        EXPECT_EQ(offline->error->code, 2);
    }
    network.reachable = true;
    EXPECT_TRUE(Load(w, AdKind::Interstitial)->ad);
}

TEST(FirstNetworkSdkTest, SampleIdsShowTestAdsAndOthersDoNot) {
    struct Case {
        std::string id;
        bool testAd;
    };
    for (const Case& c : {Case{kTestInterstitial, true}, Case{"ca-app-pub-1111111111111111/2222222222", false}}) {
        SimWorld w;
        auto loaded = Load(w, AdKind::Interstitial, c.id);
        ASSERT_TRUE(loaded->ad);
        loaded->ad->Show();
        // Both ids get an ad, so the label is the only difference. Find returns null when there is
        // none, which is the expected result for the second id.
        auto* label = w.h.scene().Find("TestAdLabel");
        EXPECT_EQ(label != nullptr, c.testAd) << c.id;
        if (label) {
            EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text(), "Test ad");
        }
    }
}

TEST(FirstNetworkSdkTest, ScriptedOutcomesComeFirstAndTheSeedFixesTheRest) {
    // Builds a new world per call, so the random draws start again from the seed. With a fill rate
    // of 0.5, 24 loads give 24 characters, F for an ad and - for none; that length makes it very
    // unlikely that two seeds produce the same string.
    auto sequence = [](unsigned seed) {
        auto settings = QuietSettings();
        settings.first.kinds[AdKind::Interstitial].fillRate = 0.5;
        SimWorld w(settings, seed);
        std::string out;
        for (int i = 0; i < 24; ++i) out += Load(w, AdKind::Interstitial)->ad ? 'F' : '-';
        return out;
    };
    const std::string a = sequence(7);
    EXPECT_EQ(a, sequence(7));
    EXPECT_NE(a, sequence(8));
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);

    SimWorld w;
    // Scripts for one kind queue up rather than replace each other: the first load fails with 3,
    // the second with 0, and the third fills.
    w.sim.FailNextLoad(Network::First, AdKind::Interstitial, 3);
    w.sim.FailNextLoad(Network::First, AdKind::Interstitial, 0);
    auto first = Load(w, AdKind::Interstitial);
    auto second = Load(w, AdKind::Interstitial);
    ASSERT_TRUE(first->error && second->error);
    EXPECT_EQ(first->error->code, 3);
    EXPECT_EQ(first->error->message, "No fill.");
    EXPECT_EQ(second->error->code, 0);
    EXPECT_TRUE(Load(w, AdKind::Interstitial)->ad) << "the script is used up";
    EXPECT_FALSE(Load(w, AdKind::Rewarded)->error) << "scripts are per kind";
}

TEST(FirstNetworkSdkTest, ScriptedDisplayFailuresAndDestroyedAdsAreSilentAfterwards) {
    SimWorld w;
    auto loaded = Load(w, AdKind::AppOpen);
    std::atomic<int> failed{0}, closed{0};
    loaded->ad->OnAdFullScreenContentFailed().Subscribe([&](platform::sim::AdError) { ++failed; });
    loaded->ad->OnAdFullScreenContentClosed().Subscribe([&] { ++closed; });
    // Set after the load has succeeded, because this script applies to the showing of an ad and
    // not to its loading.
    w.sim.FailNextShow(Network::First, AdKind::AppOpen);
    loaded->ad->Show();
    ASSERT_TRUE(w.sim.WaitUntilIdle());
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(w.Shown("AdOverlay"));

    // The first ad's handler also counts into `closed`, so the final 0 covers both ads: the one
    // that failed to display and the one destroyed on screen.
    auto other = Load(w, AdKind::AppOpen);
    other->ad->OnAdFullScreenContentClosed().Subscribe([&] { ++closed; });
    other->ad->Show();
    // Destroyed while it is showing; the CloseAd that follows would otherwise be what raises the
    // closed event.
    other->ad->Destroy();
    w.sim.CloseAd();
    ASSERT_TRUE(w.sim.WaitUntilIdle());
    EXPECT_EQ(closed, 0) << "a destroyed ad raises nothing";
}

TEST(FirstNetworkSdkTest, BannerStripSitsAtTheBottomRefreshesAndGoesWithItsView) {
    auto settings = QuietSettings();
    // One second between refreshes; QuietSettings has 0, which turns them off.
    settings.first.bannerRefresh = 1;
    SimWorld w(settings);
    auto view = w.sim.first().CreateBannerView("b", platform::sim::AdSize::Banner, platform::sim::AdPosition::Bottom);
    std::atomic<int> loaded{0}, failed{0};
    view->OnBannerAdLoaded().Subscribe([&] { ++loaded; });
    view->OnBannerAdLoadFailed().Subscribe([&](LoadAdError) { ++failed; });
    view->LoadAd(AdRequest{});
    ASSERT_TRUE(w.Until([&] { return w.Shown("Banner"); }));
    EXPECT_EQ(loaded, 1);
    // The origin is at the bottom left, so a y near 0 puts the strip on the bottom edge, and a
    // width above 1000 means it spans nearly the whole screen.
    const auto rect = w.h.scene().Find("Banner")->rectTransform()->worldRect();
    EXPECT_NEAR(rect.y, 0, 0.5);
    EXPECT_GT(rect.width, 1000);

    // 66 frames: past the refresh due after 60, well short of the next one at about 120.
    w.Seconds(1.1);
    EXPECT_EQ(loaded, 2) << "one automatic refresh a second";
    w.sim.FailNextLoad(Network::First, AdKind::Banner, 2);
    w.Seconds(1.1);
    EXPECT_EQ(failed, 1) << "a script made meanwhile hits the next refresh";
    // Three seconds would hold about three more refreshes, so unchanged counts show that none was
    // tried, neither a success nor a failure.
    w.Seconds(3);
    EXPECT_EQ(loaded, 2) << "a failed load ends the refreshing";
    EXPECT_EQ(failed, 1);

    view->Hide();
    EXPECT_FALSE(w.Shown("Banner"));
    view->Show();
    EXPECT_TRUE(w.Shown("Banner"));
    view->Destroy();
    w.h.Frame();
    // Shown is false for a hidden banner as well, so Find is used to prove that the object itself
    // has left the scene.
    EXPECT_EQ(w.h.scene().Find("Banner"), nullptr);
}

}  // namespace
