#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "ads/AdmobKeys.h"
#include "ads/AdmobParameters.h"
#include "ads/GeneralAdSettings.h"
#include "engine/Errors.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(AdSettings, TheShippedFilesLoad) {
    // Reads the real file from the source tree, so a bad edit to the shipped settings fails here.
    const auto settings =
        ads::GeneralAdSettings::Load(fs::path(ADDON_SOURCE_TREE) / "assets/settings/general_ads.json");
    // The bound includes 0, which is a legal cooldown.
    EXPECT_GE(settings.AdCoolDown, 0);
    EXPECT_FALSE(settings.UnityAdsSettings.GameId.empty());
    EXPECT_FALSE(settings.AdmobSettings.Keys.InterstitialAdId.empty());
}

TEST(AdmobKeys, TestKeysAreTheNetworksSampleIds) {
    // The expected ids are written out as literals, so a changed digit in TestKeys shows up as a
    // failure.
    const auto& k = ads::AdmobKeys::TestKeys;
    EXPECT_EQ(k.BannerAdId, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(k.InterstitialAdId, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(k.RewardedAdId, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(k.NativeAdId, "ca-app-pub-3940256099942544/2247696110");
    EXPECT_EQ(k.AppOpenAdId, "ca-app-pub-3940256099942544/9257395921");
}

TEST(AdmobParameters, TestModeTakesEveryIdFromTheSampleKeysNeverMixed) {
    ads::AdmobParameters p;
    p.Keys.InterstitialAdId = "configured-inter";  // the others are left empty
    // Compares addresses, not values: test mode has to hand out the TestKeys object itself, which
    // leaves no room for a configured id among the sample ones.
    EXPECT_EQ(&p.ChooseKeys(ads::TestAds::Yes), &ads::AdmobKeys::TestKeys);
    const auto& live = p.ChooseKeys(ads::TestAds::No);
    EXPECT_EQ(live.InterstitialAdId, "configured-inter");
    EXPECT_EQ(live.BannerAdId, "");  // an empty id switches the kind off; no sample id fills it
}

// A settings folder written fresh for each case, with every file valid unless a case spoils one.
class AdSettingsFiles : public ::testing::Test {
protected:
    testing_support::TempDir dir{"ads-settings"};
    // Keys are file names inside dir, values their text. The set includes edge values that must
    // load: an empty InterstitialAdId, and a NativeDisablerLayer of 4294967295, which is 2^32 - 1,
    // the largest number 32 unsigned bits can hold.
    std::map<std::string, std::string> files{
        {"general_ads.json",
         R"({"IsTestAds": false, "AdCoolDown": 7.5, "AdmobSettings": "admob.json",
             "UnityAdsSettings": "unity_ads.json", "ApplovinSettings": "applovin.json"})"},
        {"admob.json",
         R"({"Keys": {"BannerAdId": "b", "InterstitialAdId": "", "RewardedAdId": "r", "NativeAdId": "n",
                      "AppOpenAdId": "a"}, "NativePoolSize": 2, "NativeDisablerLayer": 4294967295})"},
        {"unity_ads.json", R"({"GameId": "42"})"},
        {"applovin.json",
         R"({"SdkKey": "k", "BannerAdUnitId": "", "InterstitialAdUnitId": "", "RewardedAdUnitId": "",
             "AppOpenAdUnitId": ""})"},
    };

    ads::GeneralAdSettings Load() {
        for (auto& [name, text] : files) dir.Write(name, text);
        return ads::GeneralAdSettings::Load(dir / "general_ads.json");
    }
};

TEST_F(AdSettingsFiles, ReadsEveryFieldOfEveryFile) {
    const auto s = Load();
    EXPECT_FALSE(s.IsTestAds);
    EXPECT_FLOAT_EQ(s.AdCoolDown, 7.5f);
    EXPECT_EQ(s.AdmobSettings.Keys.BannerAdId, "b");
    EXPECT_EQ(s.AdmobSettings.Keys.InterstitialAdId, "");
    EXPECT_EQ(s.AdmobSettings.Keys.AppOpenAdId, "a");
    EXPECT_EQ(s.AdmobSettings.NativePoolSize, 2);
    // 0xFFFFFFFF is the 4294967295 of the fixture; a reader that went through a signed 32-bit
    // number could not hold it.
    EXPECT_EQ(s.AdmobSettings.NativeDisablerLayer, 0xFFFFFFFFu);
    EXPECT_EQ(s.UnityAdsSettings.GameId, "42");
    EXPECT_EQ(s.ApplovinSettings.SdkKey, "k");
}

TEST_F(AdSettingsFiles, ACoolDownLeftOutIsFiveSeconds) {
    // The three file names stay and AdCoolDown alone is dropped. The fixture's own value is 7.5,
    // so a result of 5 cannot come from the text this replaces.
    files["general_ads.json"] = R"({"IsTestAds": true, "AdmobSettings": "admob.json",
        "UnityAdsSettings": "unity_ads.json", "ApplovinSettings": "applovin.json"})";
    EXPECT_FLOAT_EQ(Load().AdCoolDown, 5.0f);
}

struct BadFile {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* file;      // the file that is spoilt
    const char* contents;  // nullptr: the file is missing
    const char* what;      // part of the message that says what is wrong
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class AdSettingsBadFile : public AdSettingsFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AdSettingsBadFile, IsReportedWithItsNameAndWhatIsWrong) {
    const auto& c = GetParam();
    if (c.contents)
        files[c.file] = c.contents;
    else
        files.erase(c.file);
    // FAIL returns from the test without throwing, so the handler below does not swallow it. An
    // exception of another type is not caught here and is reported by GoogleTest as a failure.
    try {
        Load();
        FAIL() << "no error for " << c.name;
    } catch (const engine::ArgumentError& e) {
        const std::string message = e.what();
        // The path has to be that of the spoilt file, so a fault in admob.json may not be reported
        // against general_ads.json alone.
        EXPECT_NE(message.find((dir / c.file).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << message;
    }
}

// A case that spoils a network file leaves general_ads.json valid, so loading gets as far as the
// spoilt one. Two cases sit at numeric limits: 1e999 is beyond the range of a double and counts as
// invalid JSON, and 4294967296 is 2^32, one more than the layer mask can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsBadFile,
    ::testing::Values(
        BadFile{"GeneralMissing", "general_ads.json", nullptr, "missing"},
        BadFile{"GeneralNotJson", "general_ads.json", "{\"IsTestAds\": tru", "not valid JSON"},
        BadFile{"GeneralNumberTooLarge", "general_ads.json", "{\"AdCoolDown\": 1e999}", "not valid JSON"},
        BadFile{"GeneralNotObject", "general_ads.json", "[1, 2]", "must be a JSON object"},
        BadFile{"TestSwitchNotBool", "general_ads.json",
                R"({"IsTestAds": "yes", "AdmobSettings": "admob.json", "UnityAdsSettings": "unity_ads.json",
                    "ApplovinSettings": "applovin.json"})",
                "\"IsTestAds\" must be true or false"},
        BadFile{"NegativeCoolDown", "general_ads.json",
                R"({"IsTestAds": true, "AdCoolDown": -1, "AdmobSettings": "admob.json",
                    "UnityAdsSettings": "unity_ads.json", "ApplovinSettings": "applovin.json"})",
                "\"AdCoolDown\" must be 0 or more"},
        BadFile{"MisspeltField", "general_ads.json",
                R"({"IsTestAd": true, "AdmobSettings": "admob.json", "UnityAdsSettings": "unity_ads.json",
                    "ApplovinSettings": "applovin.json"})",
                "unknown field \"IsTestAd\""},
        BadFile{"NetworkFileOutsideTheFolder", "general_ads.json",
                R"({"IsTestAds": true, "AdmobSettings": "../admob.json", "UnityAdsSettings": "unity_ads.json",
                    "ApplovinSettings": "applovin.json"})",
                "must not climb out"},
        BadFile{"NetworkFileAbsolute", "general_ads.json",
                R"({"IsTestAds": true, "AdmobSettings": "/etc/passwd", "UnityAdsSettings": "unity_ads.json",
                    "ApplovinSettings": "applovin.json"})",
                "absolute path"},
        BadFile{"AdmobMissing", "admob.json", nullptr, "missing"},
        BadFile{"AdmobKeyMissing", "admob.json",
                R"({"Keys": {"BannerAdId": "b", "InterstitialAdId": "", "RewardedAdId": "r", "NativeAdId": "n"},
                    "NativePoolSize": 2, "NativeDisablerLayer": 0})",
                "\"Keys.AppOpenAdId\" is missing"},
        BadFile{"AdmobKeyNotString", "admob.json",
                R"({"Keys": {"BannerAdId": 5, "InterstitialAdId": "", "RewardedAdId": "r", "NativeAdId": "n",
                    "AppOpenAdId": "a"}, "NativePoolSize": 2, "NativeDisablerLayer": 0})",
                "\"Keys.BannerAdId\" must be a string"},
        BadFile{"PoolSizeNotWhole", "admob.json",
                R"({"Keys": {"BannerAdId": "b", "InterstitialAdId": "", "RewardedAdId": "r", "NativeAdId": "n",
                    "AppOpenAdId": "a"}, "NativePoolSize": 1.5, "NativeDisablerLayer": 0})",
                "\"NativePoolSize\" must be a whole number"},
        BadFile{"LayerMaskTooWide", "admob.json",
                R"({"Keys": {"BannerAdId": "b", "InterstitialAdId": "", "RewardedAdId": "r", "NativeAdId": "n",
                    "AppOpenAdId": "a"}, "NativePoolSize": 2, "NativeDisablerLayer": 4294967296})",
                "\"NativeDisablerLayer\" must be"},
        BadFile{"UnityAdsMissing", "unity_ads.json", nullptr, "missing"},
        BadFile{"GameIdNotString", "unity_ads.json", R"({"GameId": 42})", "\"GameId\" must be a string"},
        BadFile{"ApplovinFieldMissing", "applovin.json", R"({"SdkKey": ""})", "\"BannerAdUnitId\" is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
