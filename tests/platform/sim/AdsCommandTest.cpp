// The automation command that scripts the simulated networks.
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "platform/sim/AdsCommand.h"
#include "support/SimWorld.h"

namespace {

using namespace testing_support;
using nlohmann::json;

// Sends JSON commands to HandleAdsCommand in a fresh SimWorld and checks both outcomes: a bad
// command must throw an ArgumentError that says what is wrong, and a good one must change what the
// first network does next. The refusals are table rows run through one parameterized test. The
// accepted commands script an outcome, load or show an ad, then read the result back. Scripted
// outcomes are used up in order, one per load, so the commands have to come before the loads they
// are meant for. Load callbacks run on the network's own thread, hence WaitUntilIdle before a
// result is read.
struct BadCommand {
    const char* json;
    // A fragment that must occur somewhere in the exception's text, so a row giving just `'code'`
    // pins the key that is named and leaves the rest of the wording open.
    const char* says;
};

class AdsCommandBadTest : public testing::TestWithParam<BadCommand> {};

TEST_P(AdsCommandBadTest, IsRefusedSayingWhy) {
    SimWorld w;
    try {
        platform::sim::HandleAdsCommand(w.sim, json::parse(GetParam().json));
        // The check sits in the catch block, so without this line an accepted command would let
        // the test pass.
        FAIL() << "accepted " << GetParam().json;
    } catch (const engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// The failLoad rows tell unknown names from unserved ones: `video` is no kind at all, while
// `native` and `appOpen` are kinds the second network does not serve. For `images`, the text "3"
// and the number 11 get the same message, which therefore covers both type and range.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsCommandBadTest,
    testing::Values(
        BadCommand{R"({"cmd":"ads"})", "'action' is missing"},
        BadCommand{R"({"cmd":"ads","action":7})", "'action' must be a string"},
        BadCommand{R"({"cmd":"ads","action":"explode"})", "unknown action 'explode'"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","kind":"banner"})", "'network' is missing"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","network":"third","kind":"banner"})", "unknown network 'third'"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","network":"first","kind":"video"})", "unknown kind 'video'"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","network":"second","kind":"native"})", "serves no native"},
        BadCommand{R"({"cmd":"ads","action":"nativeAd","images":"3"})", "'images' must be a whole number"},
        BadCommand{R"({"cmd":"ads","action":"nativeAd","images":11})", "'images' must be a whole number"},
        BadCommand{R"({"cmd":"ads","action":"nativeAd","icon":"no"})", "'icon' must be true or false"},
        BadCommand{R"({"cmd":"ads","action":"nativeAd","headline":5})", "'headline' must be a string"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","network":"second","kind":"appOpen"})", "serves no appOpen"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","network":"first","kind":"banner","code":"3"})", "'code'"},
        BadCommand{R"({"cmd":"ads","action":"failShow","network":"first","kind":"banner"})", "no full-screen banner"},
        BadCommand{R"({"cmd":"ads","action":"close"})", "no full-screen ad is on screen"},
        BadCommand{R"({"cmd":"ads","action":"earnReward"})", "no full-screen ad is on screen"},
        BadCommand{R"({"cmd":"ads","action":"consent","required":"yes"})", "'required'"},
        BadCommand{R"({"cmd":"ads","action":"consent","failForm":""})", "needs the error's message"},
        BadCommand{R"(["ads"])", "JSON object"}));

TEST(AdsCommandTest, ScriptsLoadsShowsAndTheScreen) {
    SimWorld w;
    auto run = [&](const char* text) { return platform::sim::HandleAdsCommand(w.sim, json::parse(text)); };
    // Loads nothing yet: the failure waits for the next interstitial load. The first load() below
    // gets code 3 and the second gets an ad, so one command covers one load.
    EXPECT_EQ(run(R"({"cmd":"ads","action":"failLoad","network":"first","kind":"interstitial","code":3})"),
              json({{"ok", true}}));
    std::optional<platform::sim::LoadAdError> error;
    std::shared_ptr<platform::sim::FullScreenAd> ad;
    // Clears both results first, so that a value left by the previous load cannot satisfy the
    // checks. A failed ASSERT in here leaves only the lambda, which is why the test asserts on
    // `error` and `ad` again after each call.
    auto load = [&] {
        error.reset();
        ad.reset();
        bool done = false;
        w.sim.first().LoadInterstitial(
            "id", {}, [&](std::shared_ptr<platform::sim::FullScreenAd> a, std::optional<platform::sim::LoadAdError> e) {
                ad = a;
                error = e;
                done = true;
            });
        ASSERT_TRUE(w.sim.WaitUntilIdle());
        ASSERT_TRUE(done);
    };
    load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 3);
    load();
    ASSERT_TRUE(ad);

    ad->Show();
    // No frame is stepped after Show, so the ad has to count as on screen as soon as Show returns;
    // the close below likewise takes effect without a frame.
    json state = run(R"({"cmd":"ads","action":"state"})");
    EXPECT_EQ(state["adOnScreen"], true);
    EXPECT_EQ(run(R"({"cmd":"ads","action":"close"})")["ok"], true);
    EXPECT_EQ(run(R"({"cmd":"ads","action":"state"})")["adOnScreen"], false);

    int foreground = 0;
    w.sim.first().AppStateChanged().Subscribe(
        [&](platform::sim::AppState s) { foreground += s == platform::sim::AppState::Foreground; });
    run(R"({"cmd":"ads","action":"background"})");
    run(R"({"cmd":"ads","action":"foreground"})");
    // The count is read after a frame, so the event need not be raised inside the command itself.
    // Background adds 0 and foreground 1.
    w.h.Frame();
    EXPECT_EQ(foreground, 1);
}

TEST(AdsCommandTest, ScriptedNativeAdsCarryTheGivenAssetsInOrderThenSampleOnesAgain) {
    SimWorld w;
    auto run = [&](const char* text) { return platform::sim::HandleAdsCommand(w.sim, json::parse(text)); };
    // The two scripts queue up: the first load gets this ad, the second gets "Three", and the
    // third, with no script left, gets the sample ad.
    run(R"({"action":"nativeAd","headline":"Only a headline","icon":false,"adChoicesLogo":false,"images":0})");
    run(R"({"action":"nativeAd","headline":"Three","callToAction":"Get","images":3})");
    std::vector<std::shared_ptr<platform::sim::NativeAd>> ads;
    // The callbacks append from the SDK's thread while the test thread owns the vector.
    std::mutex mutex;
    for (int i = 0; i < 3; ++i)
        w.sim.first().LoadNative("unit", {},
                                 [&](std::shared_ptr<platform::sim::NativeAd> ad) {
                                     std::lock_guard lock(mutex);
                                     ads.push_back(std::move(ad));
                                 },
                                 {});
    ASSERT_TRUE(w.sim.WaitUntilIdle());
    std::lock_guard lock(mutex);
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0]->GetHeadlineText(), "Only a headline");
    EXPECT_TRUE(ads[0]->GetCallToActionText().empty());
    EXPECT_TRUE(ads[0]->GetBodyText().empty());
    EXPECT_FALSE(ads[0]->GetIconTexture());
    EXPECT_FALSE(ads[0]->GetAdChoicesLogoTexture());
    EXPECT_TRUE(ads[0]->GetImageTextures().empty());
    EXPECT_EQ(ads[1]->GetCallToActionText(), "Get");
    EXPECT_EQ(ads[1]->GetImageTextures().size(), 3u);
    // The second script does not mention an icon and still has one, whereas a text left out, such
    // as the first ad's body, comes back empty.
    EXPECT_TRUE(ads[1]->GetIconTexture());
    for (const auto& text :
         {ads[2]->GetHeadlineText(), ads[2]->GetBodyText(), ads[2]->GetCallToActionText(), ads[2]->GetAdvertiserText()})
        EXPECT_FALSE(text.empty());
    EXPECT_EQ(ads[2]->GetImageTextures().size(), 1u);
    EXPECT_EQ(ads[2]->adUnitId(), "unit");
}

}  // namespace
