// The driving scene as a whole, headless on a manual clock: the truck stays in the world, gets out
// of what it is wedged in, meets no obstacle in its first seconds, and a long drive holds only
// what is near it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DrivingSceneFixture.h"
#include "driving/PenaltySystem.h"
#include "driving/RoadObjectsSpawner.h"
#include "driving/RoadObstaclesSpawner.h"
#include "engine/Keys.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DrawList.h"

using namespace engine;
using namespace engine::physics;
using content_tests::DrivingScene;

namespace {

constexpr float kRestHeight = 1.0f;  // the truck's y standing on the road

void StopSpawning(Scene& s) {
    s.FindComponent<driving::RoadObjectsSpawner>()->SetEnabled(false);
    s.FindComponent<driving::RoadObstaclesSpawner>()->SetEnabled(false);
}

SceneObject& AddRock(Scene& s, Vec3 at) {
    auto& rock = s.CreateRoot("Rock");
    rock.tag = "Obstacle";
    rock.SetPosition(at);
    auto& c = rock.AddComponent<BoxCollider>();
    c.size = {3, 1.2f, 1.5f};
    c.center = {0, 0.6f, 0};
    return rock;
}

}  // namespace

// Off the road the truck drives on over the kerb and the grass, and the fence at the ground's edge
// stops it: it neither sinks nor leaves the world, whichever way it goes.
TEST(DrivingScene, TheTruckDrivesOverKerbAndGrassAndTheEdgeStopsIt) {
    struct Case {
        const char* way;
        float heading;
        bool (*atEdge)(Vec3);
    };
    const Case cases[] = {
        {"right", 90, [](Vec3 p) { return p.x > 185 && p.x < 200; }},
        {"left", -90, [](Vec3 p) { return p.x < -185 && p.x > -200; }},
        {"back", 180, [](Vec3 p) { return p.z < -85 && p.z > -100; }},
    };
    for (const Case& c : cases) {
        DrivingScene d([&](Scene& s) {
            StopSpawning(s);
            s.Find("Truck")->SetEulerAngles({0, c.heading, 0});
        });
        d.h.Frames(2);
        float lowest = 100;
        for (int second = 0; second < 14; ++second) {
            d.Hold(Key::W, 60);
            lowest = std::min(lowest, d.truck->position().y);
        }
        const Vec3 at = d.truck->position();
        EXPECT_TRUE(c.atEdge(at)) << c.way << ": at " << at.x << ", " << at.z;
        EXPECT_GT(lowest, kRestHeight - 0.2f) << c.way << ": it sank";
        d.Hold(Key::W, 60);
        EXPECT_LT(Vec3::Distance(d.truck->position(), at), 1.0f) << c.way << ": the edge holds";
    }
}

// A truck caught between two obstacles, touching both or wedged deep into them, drives out either
// way and comes back down onto the road instead of hovering where they lifted it.
TEST(DrivingScene, ATruckWedgedBetweenTwoObstaclesDrivesOut) {
    struct Case {
        float rockX;  // the rocks' centres either side of the truck
        Key key;
        float direction;
    };
    const Case cases[] = {{2.4f, Key::W, 1}, {2.4f, Key::S, -1}, {1.6f, Key::W, 1}, {1.6f, Key::S, -1}};
    for (const Case& c : cases) {
        DrivingScene d([&](Scene& s) {
            StopSpawning(s);
            s.Find("Truck")->SetPosition({0, 1.05f, 30});
            AddRock(s, {-c.rockX, 0, 30});
            AddRock(s, {c.rockX, 0, 30});
        });
        d.h.Frames(2);
        d.Hold(c.key, 60);
        const Vec3 out = d.truck->position();
        EXPECT_GT((out.z - 30) * c.direction, 15) << c.rockX << ": it did not get out";
        d.h.Frames(120);
        EXPECT_NEAR(d.truck->position().y, kRestHeight, 0.1f) << c.rockX << " " << c.direction;
        EXPECT_LT(Vec3::Distance(d.truck->position(), out), 2.0f) << "it stands where it got out";
    }
}

// The first obstacles appear beyond five seconds of full throttle from the start, however long the
// truck stands there.
TEST(DrivingScene, ObstaclesKeepClearOfTheStart) {
    DrivingScene d([](Scene& s) { s.FindComponent<driving::RoadObjectsSpawner>()->SetEnabled(false); });
    d.h.Seconds(60, 1.0 / 20);
    for (auto& root : d.h.scene().roots()) {
        if (root->tag == "Obstacle") ADD_FAILURE() << root->name() << " at z " << root->position().z;
    }
    d.Hold(Key::W, 5 * 60);
    EXPECT_EQ(d.truck->GetComponent<driving::PenaltySystem>()->penaltyPoints, 0);
}

// Placing something every few seconds for as long as the drive lasts, the scene keeps only what is
// near the truck: a truck standing still keeps the newest few, a moving one leaves the rest behind.
TEST(DrivingScene, ALongDriveHoldsOnlyWhatIsNearTheTruck) {
    std::vector<driving::Spawner*> spawners;
    DrivingScene d([&](Scene& s) {
        spawners = {s.FindComponent<driving::RoadObjectsSpawner>(), s.FindComponent<driving::RoadObstaclesSpawner>()};
        for (auto* sp : spawners) sp->spawnInterval = 0.25f;  // a drive of hours in minutes
    });
    d.h.Frames(2);
    const std::size_t before = d.h.scene().roots().size();
    d.h.Seconds(120, 1.0 / 20);
    EXPECT_GT(spawners[0]->placedCount(), 400u);
    EXPECT_EQ(spawners[0]->liveCount(), content::kMaxPlaced) << "the newest road objects";
    EXPECT_EQ(spawners[1]->liveCount(), 0u) << "no obstacle near the start";
    EXPECT_LE(d.h.scene().roots().size(), before + 2 * content::kMaxPlaced) << "standing";

    d.Hold(Key::W, 30 * 60);  // 600 units down the road
    EXPECT_LE(d.h.scene().roots().size(), before + 2 * content::kMaxPlaced) << "driving";
    const Vec3 truck = d.truck->position();
    ASSERT_GT(truck.z, 550);
    for (auto& root : d.h.scene().roots()) {
        const std::string& name = root->name();
        if (name == "Cone" || name == "Barrier" || name == "Rock" || name == "RoadSign" || name == "Bush" ||
            name == "Puddle") {
            EXPECT_LT(Vec3::Distance(root->position(), truck), content::kKeepPlacedWithin + 10) << name;
        }
    }
}

// In a landscape window the 3D view is painted across the whole window, not only the portrait
// strip the HUD keeps to; headless (no window size) it is painted on the screen as before.
TEST(DrivingScene, ALandscapeWindowShowsTheViewAcrossItsWholeWidth) {
    DrivingScene d(StopSpawning);
    d.h.loop().SetScreenSize({608, 1080});
    d.h.Frames(2);
    const auto widest = [](const render::DrawList& list, std::size_t from, std::size_t to) {
        float right = 0;
        for (std::size_t i = from; i < to; ++i)
            right = std::max(right, list.commands[i].rect.x + list.commands[i].rect.width);
        return right;
    };
    const render::DrawList strip = d.h.loop().Paint();
    ASSERT_GT(strip.worldCommands, 0u);
    EXPECT_EQ(strip.worldWidth, 0);
    EXPECT_LE(widest(strip, 0, strip.worldCommands), 609);

    d.h.loop().SetWindowSize({1920, 1080});
    d.h.Frame();
    const render::DrawList wide = d.h.loop().Paint();
    EXPECT_EQ(wide.worldWidth, 1920);
    EXPECT_EQ(wide.worldHeight, 1080);
    EXPECT_GT(widest(wide, 0, wide.worldCommands), 1800) << "the road reaches the window's right edge";
    EXPECT_LE(widest(wide, wide.worldCommands, wide.commands.size()), 609) << "the HUD stays in the strip";
}
