// Native ads in the add-on list through the automation interface: the list shows them filled as
// the network serves them, a tap on one is the network's, and a tap on a pop-up over one is the
// pop-up's.
#include <gtest/gtest.h>

#include "Walk.h"

namespace {

using namespace testing_support;

// Rectangles as the dump gives them: [x, y, width, height] in canvas units from the top left.
struct Box {
    float x, y, w, h;
    static Box Of(const json& object) {
        const auto& r = object["rect"];
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    float cy() const { return y + h / 2; }
};

const json* Child(const json& object, const std::string& name) {
    for (const auto& child : object["children"]) {
        if (child["name"] == name) return &child;
        if (const json* deeper = Child(child, name)) return deeper;
    }
    return nullptr;
}

std::vector<json> ShownAds(AppProcess& app) {
    std::vector<json> ads;
    const json list = Find(app, "AddonsList");
    for (const auto& child : list["object"]["children"])
        if (child["name"] == "NativeAdView") ads.push_back(child);
    return ads;
}

std::string TextIn(const json& ad, const std::string& name) {
    const json* element = Child(ad, name);
    return element ? (*element)["components"]["Text"]["text"].get<std::string>() : "(hidden)";
}

json AdsState(AppProcess& app) { return app.Send({{"cmd", "ads"}, {"action", "state"}}); }

TEST(NativeAdsE2e, TheListShowsFilledAdsTapsOnThemAreTheNetworksAndTapsOnAPopUpOverThemAreNot) {
    AppProcess app;
    // The first two ads the network serves: a full one, and one without icon and picture.
    app.Send({{"cmd", "ads"},
              {"action", "nativeAd"},
              {"headline", "Dune Buggy Pack"},
              {"body", "Ten buggies for the desert maps."},
              {"callToAction", "Get it"},
              {"advertiser", "Sandbox Games"}});
    app.Send({{"cmd", "ads"},
              {"action", "nativeAd"},
              {"headline", "Snow Plough"},
              {"callToAction", "Try"},
              {"icon", false},
              {"images", 0}});
    OpenList(app);
    ASSERT_TRUE(WaitForListAds(app, 4)) << ListShape(app);

    bool sawFull = false, sawBare = false;
    for (const json& ad : ShownAds(app)) {
        const std::string headline = TextIn(ad, "NativeAdHeadline");
        if (headline == "Dune Buggy Pack") {
            sawFull = true;
            EXPECT_EQ(TextIn(ad, "NativeAdBody"), "Ten buggies for the desert maps.");
            EXPECT_EQ(TextIn(ad, "NativeAdCallToAction"), "Get it");
            EXPECT_EQ(TextIn(ad, "NativeAdAdvertiser"), "Sandbox Games");
            EXPECT_NE(Child(ad, "NativeAdIcon"), nullptr);
            EXPECT_NE(Child(ad, "NativeAdImage"), nullptr);
            EXPECT_NE(Child(ad, "NativeAdChoicesLogo"), nullptr);
        } else if (headline == "Snow Plough") {
            sawBare = true;
            EXPECT_EQ(TextIn(ad, "NativeAdCallToAction"), "Try");
            EXPECT_EQ(Child(ad, "NativeAdIcon"), nullptr) << "no icon: hidden";
            EXPECT_EQ(Child(ad, "NativeAdImage"), nullptr) << "no picture: hidden";
            EXPECT_EQ(Child(ad, "NativeAdBody"), nullptr) << "no body: hidden";
        }
    }
    EXPECT_TRUE(sawFull && sawBare);

    // A tap on an ad's call to action is the network's: counted, and the advertiser's page opens.
    ASSERT_EQ(app.Tap("NativeAdCallToAction")["ok"], true);
    json state = AdsState(app);
    EXPECT_EQ(state["nativeClicks"], 1);
    EXPECT_EQ(state["lastNativeClick"]["asset"], "callToAction");
    EXPECT_EQ(state["advertiserPageShown"], true);
    EXPECT_EQ(app.Page(), "Addons") << "the list did not act on the tap";
    ASSERT_EQ(app.Tap("AdvertiserPageCloseButton")["ok"], true);
    EXPECT_EQ(AdsState(app)["advertiserPageShown"], false);

    // Where the chosen-add-on pop-up's confirm button lies, scroll an ad's call to action under it.
    const auto openPopUp = [&] {
        ASSERT_EQ(app.Tap("OpenAddonInfoButton")["ok"], true);
        app.Settle();
        ASSERT_TRUE(Find(app, "ChoosenAddonPopUp")["found"].get<bool>());
    };
    openPopUp();
    const Box confirm = Box::Of(Find(app, "ConfirmButton")["object"]);
    ASSERT_EQ(app.Tap("CloseButton")["ok"], true);
    app.Settle();
    std::optional<Box> below;
    for (const json& ad : ShownAds(app)) {
        const Box cta = Box::Of(*Child(ad, "NativeAdCallToAction"));
        if (cta.cy() > confirm.cy() && (!below || cta.cy() < below->cy())) below = cta;
    }
    ASSERT_TRUE(below) << "no ad below the pop-up's button";
    const float lift = below->cy() - confirm.cy();
    ASSERT_LT(lift, 1000);
    app.DismissAds();
    app.Send({{"cmd", "drag"}, {"from", {540, 1650}}, {"to", {540, 1650 - lift}}, {"frames", 10}});
    EXPECT_EQ(AdsState(app)["nativeClicks"], 1) << "a swipe that starts on an ad is no click";

    openPopUp();
    std::optional<Box> under;
    for (const json& ad : ShownAds(app)) {
        const Box cta = Box::Of(*Child(ad, "NativeAdCallToAction"));
        if (std::abs(cta.cy() - confirm.cy()) < 20) under = cta;
    }
    ASSERT_TRUE(under) << "the drag did not bring an ad under the pop-up's button";
    const float x = (std::max(under->x, confirm.x) + std::min(under->x + under->w, confirm.x + confirm.w)) / 2;
    app.Send({{"cmd", "tap"}, {"x", x}, {"y", confirm.cy()}});
    EXPECT_EQ(AdsState(app)["nativeClicks"], 1) << "the pop-up switched the ad's click areas off";
    EXPECT_TRUE(app.WaitForPage("AddonInfo")) << "the pop-up's button acted";
}

}  // namespace
