// The automation command that scripts the simulated networks.
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "platform/sim/AdsCommand.h"
#include "platform/sim/SimWorld.h"

namespace {

using namespace ads_sim_test;
using nlohmann::json;

struct BadCommand {
    const char* json;
    const char* says;
};

class AdsCommandBadTest : public testing::TestWithParam<BadCommand> {};

TEST_P(AdsCommandBadTest, IsRefusedSayingWhy) {
    SimWorld w;
    try {
        platform::sim::HandleAdsCommand(w.sim, json::parse(GetParam().json));
        FAIL() << "accepted " << GetParam().json;
    } catch (const engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsCommandBadTest,
    testing::Values(
        BadCommand{R"({"cmd":"ads"})", "'action' is missing"},
        BadCommand{R"({"cmd":"ads","action":7})", "'action' must be a string"},
        BadCommand{R"({"cmd":"ads","action":"explode"})", "unknown action 'explode'"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","kind":"banner"})", "'network' is missing"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","network":"third","kind":"banner"})", "unknown network 'third'"},
        BadCommand{R"({"cmd":"ads","action":"failLoad","network":"first","kind":"native"})", "unknown kind 'native'"},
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
    EXPECT_EQ(run(R"({"cmd":"ads","action":"failLoad","network":"first","kind":"interstitial","code":3})"),
              json({{"ok", true}}));
    std::optional<platform::sim::LoadAdError> error;
    std::shared_ptr<platform::sim::FullScreenAd> ad;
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
    json state = run(R"({"cmd":"ads","action":"state"})");
    EXPECT_EQ(state["adOnScreen"], true);
    EXPECT_EQ(run(R"({"cmd":"ads","action":"close"})")["ok"], true);
    EXPECT_EQ(run(R"({"cmd":"ads","action":"state"})")["adOnScreen"], false);

    int foreground = 0;
    w.sim.first().AppStateChanged().Subscribe(
        [&](platform::sim::AppState s) { foreground += s == platform::sim::AppState::Foreground; });
    run(R"({"cmd":"ads","action":"background"})");
    run(R"({"cmd":"ads","action":"foreground"})");
    w.h.Frame();
    EXPECT_EQ(foreground, 1);
}

}  // namespace
