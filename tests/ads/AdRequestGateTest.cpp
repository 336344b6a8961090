#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdRequestGate.h"
#include "engine/Scene.h"
#include "engine/WeakFactory.h"
#include "support/FakeReachability.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct GateWorld {
    testing_support::FakeReachability network;
    Harness h{[](engine::Scene&, engine::DiContainer&) {}};
    ads::AdRequestGate gate{&network, h.scene().scheduler()};
    std::vector<std::string> made;

    // What a load does at the gate: passes and is made, or waits and asks again when let out.
    void Load(const engine::WeakFactory& owner, const std::string& name) {
        if (gate.Pass(owner.GetLifetime(), [this, &owner, name] { Load(owner, name); })) made.push_back(name);
    }
};

TEST(AdRequestGateTest, OnlineALoadPassesAtOnce) {
    GateWorld g;
    engine::WeakFactory owner;
    g.Load(owner, "a");
    EXPECT_EQ(g.made, std::vector<std::string>{"a"});
    EXPECT_EQ(g.gate.heldCount(), 0u);
    ads::AdRequestGate ungated(nullptr, g.h.scene().scheduler());
    EXPECT_TRUE(ungated.Pass(owner.GetLifetime(), [] {})) << "without a reachability the network counts as there";
}

// Offline, loads wait on the real clock (also while the game time stands still), one per owner in
// the place it first took, and are made in that order once the network is back; the load of an
// owner that has gone is dropped.
TEST(AdRequestGateTest, OfflineLoadsWaitOnePerOwnerAndAreMadeInOrderWhenTheNetworkIsBack) {
    GateWorld g;
    g.h.loop().time().timeScale = 0;
    g.network.reachable = false;
    engine::WeakFactory first, second;
    auto gone = std::make_unique<engine::WeakFactory>();
    g.Load(first, "first");
    g.Load(*gone, "gone");
    g.Load(second, "second");
    g.Load(first, "first again");
    EXPECT_TRUE(g.made.empty());
    EXPECT_EQ(g.gate.heldCount(), 3u);
    gone.reset();

    g.h.Seconds(30);
    EXPECT_TRUE(g.made.empty()) << "nothing goes out while offline";
    EXPECT_EQ(g.gate.heldCount(), 3u);

    g.network.reachable = true;
    g.h.Seconds(ads::AdRequestGate::kRecheckSeconds + 0.05);
    EXPECT_EQ(g.made, (std::vector<std::string>{"first again", "second"}));
    EXPECT_EQ(g.gate.heldCount(), 0u);

    // Offline again: the gate watches anew.
    g.network.reachable = false;
    g.Load(second, "third");
    g.h.Seconds(5);
    g.network.reachable = true;
    g.h.Seconds(ads::AdRequestGate::kRecheckSeconds + 0.05);
    EXPECT_EQ(g.made.back(), "third");
}

TEST(AdRequestGateTest, AGateThatGoesWhileLoadsWaitMakesNone) {
    GateWorld g;
    g.network.reachable = false;
    engine::WeakFactory owner;
    bool made = false;
    {
        ads::AdRequestGate shortLived(&g.network, g.h.scene().scheduler());
        EXPECT_FALSE(shortLived.Pass(owner.GetLifetime(), [&] { made = true; }));
    }
    g.network.reachable = true;
    g.h.Seconds(3);
    EXPECT_FALSE(made);
}

}  // namespace
