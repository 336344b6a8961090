#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "ads/AdsController.h"
#include "engine/Errors.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ThreadCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/FakeAdNetworks.h"
#include "support/Harness.h"

using ads::AdsController;
using ads::AdsResult;
using namespace testing_support;

namespace {

// The anchors at (0,0) and (1,1) stretch the box over its whole parent, so a tap on the page and
// the blocker above it meet at the same spot.
engine::SceneObject& FullScreenBox(engine::SceneObject& parent, const std::string& name) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    o.AddComponent<engine::ui::Image>();
    return o;
}

// A higher order lies on top: the blocker's canvas has 100 and the page's 0.
engine::SceneObject& CanvasRoot(engine::Scene& s, const std::string& name, int order) {
    auto& root = s.CreateRoot(name);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().sortingOrder = order;
    return root;
}

// The pool size and game id are values that a test later looks for in the networks, to show that
// the settings were handed on.
ads::GeneralAdSettings Settings(float coolDown = 5, bool isTestAds = true) {
    ads::GeneralAdSettings s;
    s.AdCoolDown = coolDown;
    s.IsTestAds = isTestAds;
    s.AdmobSettings.NativePoolSize = 2;
    s.UnityAdsSettings.GameId = "1000001";
    return s;
}

// The app in small: a page button under a blocking canvas group, and the ads controller on fake
// networks, in a real headless frame loop with a manual clock.
class AdsControllerTest : public ::testing::Test {
protected:
    // Declared before h so that it outlives the scene, whose fakes write to it through a pointer.
    CallLog calls;
    int pageClicks = 0;
    // Not owned: the controller holds the factory, so this pointer and the networks reached
    // through it last as long as that controller does.
    FakeNetworkFactory* factory = nullptr;
    engine::ui::CanvasGroup* blocker = nullptr;
    std::unique_ptr<Harness> h;

    void Build(ads::GeneralAdSettings settings = Settings(), int controllers = 1) {
        h = std::make_unique<Harness>([&, settings, controllers](engine::Scene& s, engine::DiContainer&) {
            auto& page = CanvasRoot(s, "AppCanvas", 0);
            FullScreenBox(page, "PageButton").AddComponent<engine::ui::Button>().AddClickHandler([&] { ++pageClicks; });
            // The group is left blocking, so when idle() holds after start-up it was the
            // controller that opened it.
            auto& top = CanvasRoot(s, "BlockingCanvas", 100);
            blocker = &FullScreenBox(top, "Blocker").AddComponent<engine::ui::CanvasGroup>();  // blocking at first
            for (int i = 0; i < controllers; ++i) {
                auto& controller = s.CreateRoot("Ads").AddComponent<AdsController>();
                controller._adSettings = settings;
                controller._blockingImage = blocker;
                auto fake = std::make_unique<FakeNetworkFactory>(&calls);
                // Taken before the move below, which leaves fake empty. With several controllers
                // the first one's factory is kept, since that controller becomes the instance.
                if (i == 0) factory = fake.get();
                controller._networkFactory = std::move(fake);
            }
        });
        h->Frame();
    }
    // Consent ends, the networks start, and every full-screen adapter has an ad.
    void StartWithAdsLoaded() {
        // Consent has to end before the first show, because until then the waterfalls hold no
        // adapters. The log is cleared last, so a test sees just the calls that it causes itself.
        Build();
        factory->EndConsent();
        first().inter.loaded = second().inter.loaded = true;
        first().reward.loaded = second().reward.loaded = true;
        first().appOpen.loaded = true;
        calls.clear();
    }

    AdsController& controller() { return *AdsController::Instance(); }
    FakeFirstNetwork& first() { return *factory->first; }
    FakeSecondNetwork& second() { return *factory->second; }
    float timeScale() { return h->scene().time().timeScale; }
    // Each of these two needs the controller, the clock and the blocker to agree, so a state
    // restored by halves satisfies neither.
    bool frozen() { return controller().isAdsShowing() && timeScale() == 0 && blocker->blocksRaycasts; }
    bool idle() { return !controller().isAdsShowing() && timeScale() == 1 && !blocker->blocksRaycasts; }
    // A tap on the page goes through exactly when nothing blocks it.
    bool PageTakesTaps() {
        // Compares with the count before the tap, so it can be asked several times in one test.
        const int before = pageClicks;
        h->Tap("PageButton");
        return pageClicks > before;
    }
};

TEST_F(AdsControllerTest, BuildsBothNetworksAsksForConsentAndStartsOnlyWhenItEnds) {
    Build(Settings(5, true));
    // The whole log is compared: a network started before the end of consent would add an entry
    // and fail.
    EXPECT_EQ(calls, (CallLog{"create.first", "create.second", "consent"}));
    EXPECT_EQ(AdsController::Instance(), h->scene().FindComponent<AdsController>());
    EXPECT_EQ(controller().AdmobController(), factory->first);
    EXPECT_EQ(controller().UnityAdsController(), factory->second);
    EXPECT_EQ(first().testAds, ads::TestAds::Yes);
    EXPECT_EQ(second().parameters().GameId, "1000001");
    EXPECT_EQ(controller().AdmobController()->parameters().NativePoolSize, 2);

    // Before consent the waterfalls are empty, even with ads loaded.
    first().inter.loaded = true;
    std::optional<AdsResult> answer;
    controller().ShowInterAd([&](AdsResult r) { answer = r; });
    EXPECT_EQ(answer, AdsResult::NotReady);
    EXPECT_TRUE(idle());
    controller().HideBanner();  // only recorded until a banner loads

    calls.clear();
    factory->EndConsent();
    factory->EndConsent();  // a second end of the flow must not put the adapters in twice
    EXPECT_EQ(calls, (CallLog{"first.initialize", "second.start"}));
    // The hide asked for earlier takes effect on this first load. Once loaded, the first banner
    // has no subscriber left, while the second, which has not loaded, still has its one.
    first().banner.RaiseLoaded();
    EXPECT_FALSE(first().banner.visible);
    EXPECT_EQ(first().banner.subscriberCount(), 0u);
    EXPECT_EQ(second().banner.subscriberCount(), 1u);
}

TEST_F(AdsControllerTest, EveryWaterfallPutsTheFirstNetworkFirst) {
    StartWithAdsLoaded();
    controller().ShowInterAd({});
    // Error ends the show without starting the cooldown, so the next request can follow at once.
    // The other answers in this test are Error for the same reason.
    first().inter.Answer(AdsResult::Error);
    controller().ShowRewardAd({});
    first().reward.Answer(AdsResult::Error);
    controller().ShowAppOpenAd({});
    first().appOpen.Answer(AdsResult::Error);
    // With the first network's interstitial and rewarded ad gone, the same requests have to fall
    // through to the second network. App-open ads are left out, as the second network is not asked
    // for them here.
    first().inter.loaded = first().reward.loaded = false;
    controller().ShowInterAd({});
    second().inter.Answer(AdsResult::Error);
    controller().ShowRewardAd({});
    second().reward.Answer(AdsResult::Error);
    EXPECT_EQ(calls, (CallLog{"first.inter.show", "first.reward.show", "first.appOpen.show", "second.inter.show",
                              "second.reward.show"}));
}

TEST_F(AdsControllerTest, FreezesGameTimeAndInputWhileAShowRunsAndRestoresBothAfter) {
    StartWithAdsLoaded();
    // Shows that taps get through beforehand; without this, the blocked tap below would prove
    // nothing.
    ASSERT_TRUE(PageTakesTaps());
    std::optional<AdsResult> answer;
    controller().ShowInterAd([&](AdsResult r) { answer = r; });
    EXPECT_TRUE(frozen());
    const double gameTime = h->scene().time().time;
    h->Frames(30);
    // Thirty frames pass and game time has to be exactly the same, not just close.
    EXPECT_EQ(h->scene().time().time, gameTime);
    EXPECT_FALSE(PageTakesTaps());
    EXPECT_FALSE(answer);

    first().inter.Answer(AdsResult::Watched);
    EXPECT_EQ(answer, AdsResult::Watched);
    EXPECT_TRUE(idle());
    EXPECT_TRUE(PageTakesTaps());
    // Frames run again after the answer to show that time really moves, beyond the scale reading
    // 1.
    h->Frames(2);
    EXPECT_GT(h->scene().time().time, gameTime);
}

struct AnswerCase {
    AdsResult result;
    bool startsCooldown;
};

// GoogleTest finds this by argument-dependent lookup and prints the result's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << ads::ToString(c.result); }

class AdsControllerAnswer : public AdsControllerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AdsControllerAnswer, OnlyAWatchedAdStartsTheCooldown) {
    StartWithAdsLoaded();
    std::vector<AdsResult> answers;
    auto record = [&](AdsResult r) { answers.push_back(r); };
    controller().ShowInterAd(record);
    first().inter.Answer(GetParam().result);
    EXPECT_TRUE(idle());

    calls.clear();
    // This second request is the probe for the cooldown. After Watched it is refused inside the
    // call, which gives the list Watched, NotReady. After the other results the ad is shown and
    // stays unanswered, so the list keeps its one entry.
    controller().ShowInterAd(record);
    if (GetParam().startsCooldown) {
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(idle());  // a refused request does not freeze
        EXPECT_EQ(answers, (std::vector<AdsResult>{GetParam().result, AdsResult::NotReady}));
    } else {
        EXPECT_EQ(calls, (CallLog{"first.inter.show"}));
        EXPECT_TRUE(frozen());
        EXPECT_EQ(answers, (std::vector<AdsResult>{GetParam().result}));
    }
}

// One case per result: Watched is the one expected to start the cooldown.
INSTANTIATE_TEST_SUITE_P(Results, AdsControllerAnswer,
                         ::testing::Values(AnswerCase{AdsResult::Watched, true},
                                           AnswerCase{AdsResult::NotWatched, false},
                                           AnswerCase{AdsResult::NotReady, false},
                                           AnswerCase{AdsResult::Error, false}));

TEST_F(AdsControllerTest, TheCooldownRunsOutOnTheRealClockWhileTheGameIsFrozen) {
    StartWithAdsLoaded();
    controller().ShowInterAd({});
    first().inter.Answer(AdsResult::Watched);
    // Set after the answer, because the end of the show puts the time scale back to 1.
    h->loop().time().timeScale = 0;  // the game stands still; the cooldown must not
    std::optional<AdsResult> answer;
    // 4.9 s is inside the 5 s cooldown; the further 0.2 s below makes 5.1 s and is past it. The
    // two checks close in on the limit from both sides.
    h->Seconds(4.9);
    controller().ShowAppOpenAd([&](AdsResult r) { answer = r; });  // the cooldown gates every kind
    EXPECT_EQ(answer, AdsResult::NotReady);
    const double frozenGameTime = h->scene().time().time;
    h->Seconds(0.2);
    // Confirms that game time stood still, so the cooldown can have run out on the real clock
    // alone.
    EXPECT_EQ(h->scene().time().time, frozenGameTime);
    calls.clear();
    controller().ShowInterAd({});
    EXPECT_EQ(calls, (CallLog{"first.inter.show"}));
}

TEST_F(AdsControllerTest, ACooldownOfZeroNeverGates) {
    Build(Settings(0));
    factory->EndConsent();
    first().inter.loaded = true;
    controller().ShowInterAd({});
    // Watched is the answer that starts a cooldown, so this is the case where a length of 0
    // matters. No time passes before the next request, which still has to be shown.
    first().inter.Answer(AdsResult::Watched);
    controller().ShowInterAd({});
    EXPECT_TRUE(first().inter.showing());
}

TEST_F(AdsControllerTest, ARequestFromInsideTheCallbackIsNotReadyBecauseTheShowHasNotEndedYet) {
    StartWithAdsLoaded();
    std::vector<AdsResult> nested;
    bool frozenInCallback = false;
    controller().ShowInterAd([&](AdsResult) {
        // Read inside the callback: the freeze is lifted after the callback returns, not before
        // it.
        frozenInCallback = frozen();
        controller().ShowInterAd([&](AdsResult r) { nested.push_back(r); });
        controller().ShowRewardAd([&](AdsResult r) { nested.push_back(r); });
        controller().ShowAppOpenAd([&](AdsResult r) { nested.push_back(r); });
    });
    // An Error starts no cooldown, so the three refusals can only be due to the show that is still
    // ending.
    first().inter.Answer(AdsResult::Error);
    EXPECT_TRUE(frozenInCallback);
    EXPECT_EQ(nested, (std::vector<AdsResult>(3, AdsResult::NotReady)));
    EXPECT_EQ(calls, (CallLog{"first.inter.show"}));
    EXPECT_TRUE(idle());
}

// A page's callback that fails must not leave the app frozen: the show ends, then the failure
// goes on to whoever delivered the answer (the frame loop, which logs it).
TEST_F(AdsControllerTest, AShowEndsEvenWhenItsCallbackThrows) {
    StartWithAdsLoaded();
    controller().ShowInterAd([](AdsResult) { throw engine::InvalidOperationError("the page broke"); });
    // The fake runs the callback inside Answer, so the exception surfaces here. The state is
    // checked afterwards, to show that the unfreezing happened on the way out.
    EXPECT_THROW(first().inter.Answer(AdsResult::Watched), engine::InvalidOperationError);
    EXPECT_TRUE(idle());
    EXPECT_TRUE(PageTakesTaps());
}

TEST_F(AdsControllerTest, WhileAShowRunsOtherRequestsAreNotReadyAtOnce) {
    StartWithAdsLoaded();
    controller().ShowInterAd({});
    std::vector<AdsResult> answers;
    controller().ShowAppOpenAd([&](AdsResult r) { answers.push_back(r); });
    controller().ShowRewardAd([&](AdsResult r) { answers.push_back(r); });
    first().appOpen.loaded = true;
    // A foreground notice takes the same route as a request but has no callback. It therefore adds
    // no answer to the list, and the call log has to show that it was dropped.
    first().notifier.event.Invoke(ads::AppState::Foreground);
    EXPECT_EQ(answers, (std::vector<AdsResult>(2, AdsResult::NotReady)));
    EXPECT_EQ(calls, (CallLog{"first.inter.show"}));
    EXPECT_TRUE(frozen());
}

TEST_F(AdsControllerTest, NothingLoadedAnswersNotReadyAndLeavesNoFreezeOrCooldown) {
    Build();
    factory->EndConsent();
    std::optional<AdsResult> answer;
    controller().ShowInterAd([&](AdsResult r) { answer = r; });
    EXPECT_EQ(answer, AdsResult::NotReady);
    EXPECT_TRUE(idle());
    // The timer reads as ended, so a request that found no ad costs the user no waiting time.
    EXPECT_TRUE(controller().timer()->IsTimerEnd());
    controller().ShowInterAd({});  // an empty callback is fine as well
    EXPECT_TRUE(idle());
}

TEST_F(AdsControllerTest, AnAnswerFromAnotherThreadIsAppliedOnTheMainThreadInTheNextFrame) {
    StartWithAdsLoaded();
    std::optional<AdsResult> answer;
    bool onMainThread = false;
    controller().ShowInterAd([&](AdsResult r) {
        answer = r;
        onMainThread = engine::IsMainThread();
    });
    auto callback = first().inter.TakeCallback();
    std::thread([&] { std::move(callback).Run(AdsResult::Watched); }).join();
    EXPECT_FALSE(answer);
    EXPECT_TRUE(frozen());
    h->Frame();
    EXPECT_EQ(answer, AdsResult::Watched);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(idle());
}

// The answer is a OnceCallback: an adapter that tries to answer the same show again finds it used up.
TEST_F(AdsControllerTest, ASecondAnswerToTheSameShowCannotCome) {
    StartWithAdsLoaded();
    int answers = 0;
    controller().ShowInterAd([&](AdsResult) { ++answers; });
    auto callback = first().inter.TakeCallback();
    std::move(callback).Run(AdsResult::Error);
    EXPECT_FALSE(callback);
    controller().ShowRewardAd({});                // the next show is running
    std::move(callback).Run(AdsResult::Watched);  // a stale answer must not end it nor start the cooldown
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(frozen());
    first().reward.Answer(AdsResult::Error);
    EXPECT_TRUE(controller().timer()->IsTimerEnd());
}

TEST_F(AdsControllerTest, ReturningToTheForegroundAsksForAnAppOpenAdUnderTheSameGate) {
    StartWithAdsLoaded();
    // Going to the background asks for nothing; the return is what counts.
    first().notifier.event.Invoke(ads::AppState::Background);
    EXPECT_TRUE(calls.empty());
    first().notifier.event.Invoke(ads::AppState::Foreground);
    EXPECT_EQ(calls, (CallLog{"first.appOpen.show"}));
    EXPECT_TRUE(frozen());
    first().appOpen.Answer(AdsResult::Watched);

    // During the cooldown, nothing is shown and nothing is reported.
    calls.clear();
    // The number of log lines is noted to show that a return during the cooldown is refused in
    // silence, since users switch apps often.
    const auto logLines = h->log().lines.size();
    first().notifier.event.Invoke(ads::AppState::Foreground);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(idle());
    EXPECT_EQ(h->log().lines.size(), logLines);

    // The notice may come from the SDK's own thread: it is handled on the main thread.
    h->Seconds(5.1);
    std::thread([&] { first().notifier.event.Invoke(ads::AppState::Foreground); }).join();
    // The other thread has finished, yet nothing was shown from it: the request waits for the next
    // frame.
    EXPECT_TRUE(calls.empty());
    h->Frame();
    EXPECT_EQ(calls, (CallLog{"first.appOpen.show"}));
}

TEST_F(AdsControllerTest, GoingAwayUnsubscribesFromTheAppStateNotifier) {
    FakeAppStateNotifier platformNotifier;  // outlives the controller, as the platform's does
    h = std::make_unique<Harness>([&](engine::Scene& s, engine::DiContainer&) {
        auto& c = s.CreateRoot("Ads").AddComponent<AdsController>();
        c._adSettings = Settings();
        auto fake = std::make_unique<FakeNetworkFactory>(&calls);
        // With this set, the network uses the test's notifier in place of one that would go away
        // with the controller, so the subscription can still be counted afterwards.
        fake->externalNotifier = &platformNotifier;
        factory = fake.get();
        c._networkFactory = std::move(fake);
    });
    h->Frame();
    EXPECT_EQ(platformNotifier.event.subscriberCount(), 1u);
    h->scene().Destroy(*h->scene().Find("Ads"));
    // The destroyed object is gone once this frame has run. The checks then look at both things it
    // has to give back: its subscription and its place as the instance.
    h->Frame();
    EXPECT_EQ(platformNotifier.event.subscriberCount(), 0u);
    EXPECT_EQ(AdsController::Instance(), nullptr);
    platformNotifier.event.Invoke(ads::AppState::Foreground);  // reaches nobody
}

TEST_F(AdsControllerTest, ASecondControllerLeavesTheFirstAsInstanceAndBuildsNothing) {
    Build(Settings(), 2);
    // One set of entries for two controllers: the second neither created networks nor asked for
    // consent.
    EXPECT_EQ(calls, (CallLog{"create.first", "create.second", "consent"}));
    auto controllers = h->scene().FindComponents<AdsController>();
    ASSERT_EQ(controllers.size(), 2u);
    EXPECT_EQ(AdsController::Instance(), controllers[0]);
    EXPECT_TRUE(controllers[1]->isInert());
    EXPECT_EQ(controllers[1]->AdmobController(), nullptr);
    std::optional<AdsResult> answer;
    // An inert controller still answers, and does so at once, so a page that reaches it is not
    // left waiting for its callback.
    controllers[1]->ShowInterAd([&](AdsResult r) { answer = r; });
    EXPECT_EQ(answer, AdsResult::NotReady);
}

}  // namespace
