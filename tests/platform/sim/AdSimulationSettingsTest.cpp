#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "platform/sim/AdSimulationSettings.h"
#include "support/TempDir.h"

namespace {

using platform::sim::AdKind;
using platform::sim::AdSimulationSettings;

TEST(AdSimulationSettingsTest, TheBundledFileLoads) {
    const auto s =
        AdSimulationSettings::Load(std::filesystem::path(ADDON_SOURCE_TREE) / "assets/settings/ad_simulation.json");
    // Only limits are checked, not exact figures, so the bundled values can be tuned without
    // touching this test.
    EXPECT_GT(s.closeCountdown, 0);
    EXPECT_GT(s.first.Kind(AdKind::AppOpen).fillRate, 0);
    EXPECT_TRUE(s.consent.formRequired);
}

TEST(AdSimulationSettingsTest, ReadsEveryKindOfEachNetwork) {
    // The document is deliberately incomplete: banner has no entry under "first", and "second" has
    // only an initError and one kind, so both given values and defaults are covered.
    const auto s = AdSimulationSettings::Parse(nlohmann::json::parse(R"({
        "closeCountdown": 1.5,
        "consent": {"formRequired": false, "updateError": "offline"},
        "first": {"bannerRefresh": 0, "rewarded": {"fillRate": 0.25, "latency": 2, "errorCode": 3, "noFill": true}},
        "second": {"initError": "bad game", "interstitial": {"errorCode": 4}}})"),
                                               "test.json");
    EXPECT_DOUBLE_EQ(s.closeCountdown, 1.5);
    EXPECT_FALSE(s.consent.formRequired);
    EXPECT_EQ(s.consent.updateError, "offline");
    const auto& r = s.first.Kind(AdKind::Rewarded);
    EXPECT_DOUBLE_EQ(r.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(r.latency, 2);
    EXPECT_EQ(r.errorCode, 3);
    EXPECT_TRUE(r.noFill);
    EXPECT_DOUBLE_EQ(s.first.Kind(AdKind::Banner).fillRate, 1);  // defaults where nothing is said
    EXPECT_EQ(s.second.initError, "bad game");
    EXPECT_EQ(s.second.Kind(AdKind::Interstitial).errorCode, 4);
}

// One document that must be refused, with the dotted path of the key at fault, such as
// first.banner.fillRate.
struct BadCase {
    const char* json;
    const char* named;  // what the message must name
};

class AdSimulationSettingsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(AdSimulationSettingsBadTest, NamesTheFileAndTheKey) {
    try {
        AdSimulationSettings::Parse(nlohmann::json::parse(GetParam().json), "ad_simulation.json");
        // Reached only if nothing was thrown. An exception of another type is not caught below, so
        // it fails the test as well.
        FAIL() << "accepted " << GetParam().json;
    } catch (const engine::ArgumentError& e) {
        const std::string what = e.what();
        // Both names are needed: the file says where to look, and the key says which entry to
        // correct.
        EXPECT_NE(what.find("ad_simulation.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().named), std::string::npos) << what;
    }
}

// Each row breaks one rule: a wrong type, a negative countdown, a fill rate above 1, an error code
// that is not whole, or an unknown key. The second.appOpen row is refused although its object is
// empty, because that kind is not accepted for the second network.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSimulationSettingsBadTest,
    testing::Values(BadCase{"[]", "the document"}, BadCase{R"({"closeCountdown": "3"})", "closeCountdown"},
                    BadCase{R"({"closeCountdown": -1})", "closeCountdown"}, BadCase{R"({"colour": 1})", "colour"},
                    BadCase{R"({"first": {"banner": {"fillRate": 1.5}}})", "first.banner.fillRate"},
                    BadCase{R"({"first": {"interstitial": {"errorCode": 2.5}}})", "first.interstitial.errorCode"},
                    BadCase{R"({"first": {"interstitial": {"noFill": 1}}})", "first.interstitial.noFill"},
                    BadCase{R"({"second": {"appOpen": {}}})", "second.appOpen"},
                    BadCase{R"({"second": {"rewarded": {"fill": 1}}})", "second.rewarded.fill"},
                    BadCase{R"({"consent": {"formRequired": "yes"}})", "consent.formRequired"},
                    BadCase{R"({"consent": []})", "consent"}));

TEST(AdSimulationSettingsTest, MissingAndMalformedFilesAreNamed) {
    const testing_support::TempDir dir("ad-sim-settings");
    const auto missing = dir / "missing.json";
    try {
        AdSimulationSettings::Load(missing);
        FAIL();
    } catch (const engine::FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
    }
    const auto broken = dir / "broken.json";
    dir.Write("broken.json", "{ \"first\": ");
    try {
        AdSimulationSettings::Load(broken);
        FAIL();
    } catch (const engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find(broken.string()), std::string::npos);
    }
}

}  // namespace
