// The ads controller on the real network adapters and the simulated SDKs, as the app runs it:
// consent first, then a banner, full-screen ads that freeze the app until they end, and an app-open
// ad on every return to the foreground.
#include <gtest/gtest.h>

#include <optional>

#include "ads/AdsController.h"
#include "ads/SimNetworkFactory.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/sim/SimWorld.h"
#include "support/RecordingAnalytics.h"

namespace {

using namespace ads_sim_test;
using ads::AdsController;
using ads::AdsResult;

struct AppWorld {
    explicit AppWorld(bool consentRequired = false)
        : w(Settings(consentRequired), 1, [this](engine::Scene& s) { Build(s); }) {
        w.h.Frame();
    }

    static platform::sim::AdSimulationSettings Settings(bool consentRequired) {
        auto s = QuietSettings();
        s.consent.formRequired = consentRequired;
        return s;
    }
    void Build(engine::Scene& s) {
        auto& canvas = s.CreateRoot("AppCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& block = canvas.AddChild("Blocker");
        block.AddComponent<engine::RectTransform>().Stretch();
        blocker = &block.AddComponent<engine::ui::CanvasGroup>();
        blocker->blocksRaycasts = false;
        auto& controller = s.CreateRoot("Ads").AddComponent<AdsController>();
        controller._adSettings.IsTestAds = true;
        controller._adSettings.AdCoolDown = 5;
        controller._adSettings.UnityAdsSettings.GameId = "1000001";
        controller._blockingImage = blocker;
        controller._networkFactory =
            std::make_unique<ads::SimNetworkFactory>(w.sim.first(), w.sim.second(), w.sim.consent(), analytics);
    }
    AdsController& controller() { return *AdsController::Instance(); }
    float timeScale() { return w.h.loop().time().timeScale; }
    bool Frozen() { return controller().isAdsShowing() && timeScale() == 0 && blocker->blocksRaycasts; }
    bool Idle() { return !controller().isAdsShowing() && timeScale() == 1 && !blocker->blocksRaycasts; }
    bool AllLoaded() {
        auto* first = controller().AdmobController();
        return first && first->interAd().IsLoaded() && first->rewardAd().IsLoaded() && first->appOpenAd().IsLoaded();
    }

    testing_support::RecordingAnalytics analytics;
    engine::ui::CanvasGroup* blocker = nullptr;
    SimWorld w;
};

TEST(AdsControllerOnSimTest, ConsentThenBannerThenAnInterstitialThatFreezesUntilItIsClosed) {
    AppWorld app(true);
    ASSERT_TRUE(app.w.Until([&] { return app.w.Shown("ConsentForm"); }));
    app.w.Frames(10);
    EXPECT_FALSE(app.w.Shown("Banner")) << "no ad before consent";
    EXPECT_TRUE(app.w.sim.first().requests().empty());
    app.w.h.Tap("ConsentAcceptButton");
    ASSERT_TRUE(app.w.Until([&] { return app.w.Shown("Banner") && app.AllLoaded(); }));

    std::optional<AdsResult> answer;
    app.controller().ShowInterAd([&](AdsResult r) { answer = r; });
    EXPECT_TRUE(app.w.Shown("AdOverlay"));
    EXPECT_TRUE(app.Frozen());
    app.w.Seconds(3.1);  // the close button's countdown runs on real time while the app stands
    EXPECT_TRUE(app.Frozen());
    EXPECT_TRUE(app.w.h.Tap("AdCloseButton"));
    ASSERT_TRUE(app.w.Until([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, AdsResult::Watched);
    EXPECT_TRUE(app.Idle());

    std::optional<AdsResult> again;
    app.controller().ShowInterAd([&](AdsResult r) { again = r; });
    EXPECT_EQ(again, AdsResult::NotReady) << "the cooldown runs";
}

TEST(AdsControllerOnSimTest, ARewardedAdClosedWithoutTheRewardLeavesTheAppRunning) {
    AppWorld app;
    ASSERT_TRUE(app.w.Until([&] { return app.AllLoaded(); }));
    std::vector<AdsResult> answers;
    app.controller().ShowRewardAd([&](AdsResult r) { answers.push_back(r); });
    ASSERT_TRUE(app.Frozen());
    app.w.sim.CloseAd();  // before the countdown: no reward
    ASSERT_TRUE(app.w.Until([&] { return !answers.empty(); }));
    app.w.Frames(10);
    EXPECT_EQ(answers, std::vector<AdsResult>{AdsResult::NotWatched});
    EXPECT_TRUE(app.Idle());
    std::optional<AdsResult> next;
    app.controller().ShowInterAd([&](AdsResult r) { next = r; });
    EXPECT_FALSE(next.has_value()) << "no cooldown after an ad that was not watched: the interstitial shows";
    EXPECT_TRUE(app.w.Shown("AdOverlay"));
}

TEST(AdsControllerOnSimTest, ReturningToTheForegroundShowsTheAppOpenAdOnlyThroughTheGate) {
    AppWorld app;
    ASSERT_TRUE(app.w.Until([&] { return app.AllLoaded(); }));

    // While an interstitial is on screen the foreground brings no app-open ad.
    app.controller().ShowInterAd(nullptr);
    app.w.sim.SendToBackground();
    app.w.sim.ReturnToForeground();
    app.w.Frames(3);
    EXPECT_EQ(app.w.sim.first().adOnScreen()->kind(), AdKind::Interstitial);
    app.w.sim.CloseAd();
    ASSERT_TRUE(app.w.Until([&] { return app.Idle(); }));

    // During the cooldown neither.
    app.w.sim.ReturnToForeground();
    app.w.Frames(3);
    EXPECT_FALSE(app.w.Shown("AdOverlay"));

    app.w.Seconds(5.1);
    app.w.sim.ReturnToForeground();
    ASSERT_TRUE(app.w.Until([&] { return app.w.Shown("AdOverlay"); }));
    EXPECT_EQ(app.w.sim.first().adOnScreen()->kind(), AdKind::AppOpen);
    EXPECT_TRUE(app.Frozen());
    app.w.sim.CloseAd();
    EXPECT_TRUE(app.w.Until([&] { return app.Idle(); }));
}

}  // namespace
