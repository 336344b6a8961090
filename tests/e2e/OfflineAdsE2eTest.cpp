// No ad is asked for while the network cannot be reached; once it is back, every kind is.
#include <gtest/gtest.h>

#include "Walk.h"

namespace {

using namespace testing_support;

json State(AppProcess& app) { return app.Send({{"cmd", "ads"}, {"action", "state"}}); }

// Answers the consent form and waits until both networks have started; false when they never do.
bool StartAds(AppProcess& app) {
    for (int i = 0; i < 100; ++i) {
        const json state = State(app);
        if (state["firstInitialized"] == true && state["secondInitialized"] == true) return true;
        if (state["consentFormShown"] == true) app.Send({{"cmd", "tap"}, {"name", "ConsentAcceptButton"}});
        app.Send({{"cmd", "wait"}, {"seconds", 0.1}});
    }
    return false;
}

TEST(OfflineAdsE2e, OfflineNoNetworkIsAskedForAnyAdAndBackOnlineEveryKindIsAskedForAndTheListShowsTheBanner) {
    AppProcess app({"--offline"});
    ASSERT_TRUE(StartAds(app));
    app.Send({{"cmd", "wait"}, {"seconds", 40}});
    const json offline = State(app)["requests"];
    ASSERT_EQ(offline["first"].size(), 5u) << offline.dump();
    ASSERT_EQ(offline["second"].size(), 3u) << offline.dump();
    for (const auto& [network, kinds] : offline.items())
        for (const auto& [kind, count] : kinds.items()) EXPECT_EQ(count, 0) << network << " " << kind;
    EXPECT_FALSE(Find(app, "Banner")["found"].get<bool>());

    app.Send({{"cmd", "network"}, {"reachable", true}});
    app.Send({{"cmd", "wait"}, {"seconds", 3}});
    const json online = State(app)["requests"];
    ASSERT_EQ(online.size(), 2u) << online.dump();
    for (const auto& [network, kinds] : online.items())
        for (const auto& [kind, count] : kinds.items()) EXPECT_GE(count, 1) << network << " " << kind;
    app.Tap("ReloadButton");
    OpenList(app);
    EXPECT_TRUE(Find(app, "Banner")["found"].get<bool>()) << "the list shows the banner that loaded";
}

}  // namespace
