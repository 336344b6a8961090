// The ads controller on the real networks: the app's factory, both network controllers and the
// consent flow over the simulated SDKs, driven through the screen as a user would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ads/AdsController.h"
#include "ads/SimNetworkFactory.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "platform/Analytics.h"
#include "platform/sim/AdSimulation.h"
#include "platform/sim/AdSimulationDriver.h"
#include "support/Harness.h"
#include "support/RecordingAnalytics.h"

using ads::AdsController;
using ads::AdsResult;
using testing_support::Harness;

namespace {

// A countdown of 0.5 s keeps the wait for the close button short, and requiring the form makes the
// test go through the consent flow before any ad.
platform::sim::AdSimulationSettings QuickAds() {
    platform::sim::AdSimulationSettings s;
    s.closeCountdown = 0.5;
    s.consent.formRequired = true;
    return s;
}

class AdsControllerSimulated : public ::testing::Test {
protected:
    // The scene is given references to analytics and simulation, so both are declared before h and
    // outlive it.
    testing_support::RecordingAnalytics analytics;
    platform::sim::AdSimulation simulation{QuickAds(), 7};
    engine::ui::CanvasGroup* blocker = nullptr;
    std::unique_ptr<Harness> h;

    void SetUp() override {
        h = std::make_unique<Harness>([&](engine::Scene& s, engine::DiContainer&) {
            s.CreateRoot("AdSimulation").AddComponent<platform::sim::AdSimulationDriver>(simulation);
            auto& top = s.CreateRoot("BlockingCanvas");
            top.AddComponent<engine::RectTransform>();
            top.AddComponent<engine::ui::Canvas>().sortingOrder = 50;
            auto& blocking = top.AddChild("BlockingImage");
            auto& rt = blocking.AddComponent<engine::RectTransform>();
            // Anchors at (0,0) and (1,1) tie the image to its parent's corners, so it covers the
            // whole canvas.
            rt.SetAnchorMin({0, 0});
            rt.SetAnchorMax({1, 1});
            blocking.AddComponent<engine::ui::Image>();
            blocker = &blocking.AddComponent<engine::ui::CanvasGroup>();
            auto& controller = s.CreateRoot("AdsController").AddComponent<AdsController>();
            controller._adSettings.IsTestAds = true;
            controller._adSettings.AdCoolDown = 5;
            controller._adSettings.UnityAdsSettings.GameId = "1000001";
            controller._blockingImage = blocker;
            // The factory is put in place while the scene is still being built, before the first
            // frame runs.
            controller._networkFactory = std::make_unique<ads::SimNetworkFactory>(
                simulation.first(), simulation.second(), simulation.consent(), analytics);
        });
    }
    // Takes the scene down first, while the simulation it refers to still exists.
    void TearDown() override { h.reset(); }

    // Frames until `done`, letting the first network's thread finish what is due between them.
    bool Until(const std::function<bool()>& done, int frames = 2000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            // Waiting before the frame means that what the network's thread had due is ready for
            // this frame to pick up. The outcome then depends on the number of frames and not on
            // how fast that thread happens to run.
            simulation.WaitUntilIdle();
            h->Frame();
        }
        // Asked once more because the last frame may be the one that met the condition; the loop
        // itself checks before a frame, not after it.
        return done();
    }
    // True when an object of that name is found on screen, which is how the test sees the form,
    // the banner and the overlay.
    bool Shown(const char* name) { return engine::ui::FindTopMostByName(h->scene(), name) != nullptr; }
};

TEST_F(AdsControllerSimulated, ConsentThenBannerThenAnInterstitialThatFreezesUntilClosed) {
    ASSERT_TRUE(Until([&] { return Shown("ConsentForm"); }));
    ASSERT_TRUE(h->Tap("ConsentAcceptButton"));
    ASSERT_TRUE(Until([&] { return Shown("Banner"); }));

    auto& controller = *AdsController::Instance();
    std::optional<AdsResult> answer;
    // Wait until the interstitial has loaded: until then the answer is NotReady.
    ASSERT_TRUE(Until([&] { return controller.AdmobController()->interAd().IsLoaded(); }));
    controller.ShowInterAd([&](AdsResult r) { answer = r; });
    ASSERT_TRUE(Until([&] { return Shown("AdOverlay"); }));
    // Game time stops and the blocker takes input as long as the ad is up; the same two are
    // checked again after the answer.
    EXPECT_EQ(h->scene().time().timeScale, 0);
    EXPECT_TRUE(blocker->blocksRaycasts);

    // 0.6 s is just over the 0.5 s countdown set in QuickAds. It has to pass although the game's
    // time scale is 0.
    h->Seconds(0.6);  // the close button's countdown runs in real time
    ASSERT_TRUE(h->Tap("AdCloseButton"));
    ASSERT_TRUE(Until([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, AdsResult::Watched);
    EXPECT_EQ(h->scene().time().timeScale, 1);
    EXPECT_FALSE(blocker->blocksRaycasts);
    EXPECT_FALSE(controller.timer()->IsTimerEnd());  // the cooldown started
}

}  // namespace
