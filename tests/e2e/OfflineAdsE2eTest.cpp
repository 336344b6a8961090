// No ad is asked for while the network cannot be reached; once it is back, every kind is.
#include <gtest/gtest.h>

#include "Walk.h"

namespace {

using namespace testing_support;

json Requests(AppProcess& app) { return app.Send({{"cmd", "ads"}, {"action", "state"}})["requests"]; }

TEST(OfflineAdsE2e, OfflineNoNetworkIsAskedForAnyAdAndBackOnlineEveryKindIsAskedForAndTheListShowsTheBanner) {
    AppProcess app({"--offline"});
    app.Settle();  // the consent form is answered as a user would
    app.Send({{"cmd", "wait"}, {"seconds", 40}});
    const json offline = Requests(app);
    ASSERT_EQ(offline["first"].size(), 5u) << offline.dump();
    ASSERT_EQ(offline["second"].size(), 3u) << offline.dump();
    for (const auto& [network, kinds] : offline.items())
        for (const auto& [kind, count] : kinds.items()) EXPECT_EQ(count, 0) << network << " " << kind;
    EXPECT_FALSE(Find(app, "Banner")["found"].get<bool>());

    app.Send({{"cmd", "network"}, {"reachable", true}});
    app.Send({{"cmd", "wait"}, {"seconds", 3}});
    for (const auto& [network, kinds] : Requests(app).items())
        for (const auto& [kind, count] : kinds.items()) EXPECT_GE(count, 1) << network << " " << kind;
    app.Tap("ReloadButton");
    OpenList(app);
    EXPECT_TRUE(Find(app, "Banner")["found"].get<bool>()) << "the list shows the banner that loaded";
}

}  // namespace
