#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DrivingFixture.h"
#include "driving/AutoPark.h"
#include "driving/BrakeController.h"
#include "driving/CameraFollow.h"
#include "driving/CollisionSpeedControl.h"
#include "driving/MouseCameraControl.h"
#include "driving/SlopeSpeedControl.h"
#include "driving/SuspensionController.h"
#include "driving/TransmissionController.h"
#include "driving/TruckController.h"
#include "driving/WheelRotation.h"
#include "engine/physics/BoxCollider.h"
#include "support/VectorNear.h"

using namespace engine;
using namespace engine::physics;
using testing_support::ExpectNear;
using testing_support::TruckScene;

// The keys are held one after the other, since turning with W down would bend the path away from
// +z. The last 30 frames run with no key, to show that neither truck nor wheel swings back.
TEST(TruckMotion, ThrottleAndSteeringMoveTheTruckAndNothingMovesWithoutInput) {
    TruckScene t([](Scene&, SceneObject& truck) {
        truck.AddComponent<driving::TruckController>();
        truck.AddChild("Wheel").AddComponent<driving::WheelRotation>();
    });
    auto* wheel = t.truck->Find("Wheel")->GetComponent<driving::WheelRotation>();
    t.h.Seconds(1);
    ExpectNear(t.truck->position(), {});
    EXPECT_EQ(wheel->currentTurnAngle, 0);

    t.input().SetKeyHeld(Key::W, true);
    t.h.Frames(60);
    ExpectNear(t.truck->position(), {0, 0, 20}, 0.01f);
    EXPECT_EQ(t.rb->velocity(), Vec3{}) << "the move leaves the velocity alone";

    t.input().SetKeyHeld(Key::W, false);
    t.input().SetKeyHeld(Key::D, true);
    t.h.Frames(60);
    t.input().SetKeyHeld(Key::D, false);
    t.h.Frames(30);
    EXPECT_NEAR(t.truck->eulerAngles().y, 5, 0.01f);
    EXPECT_NEAR(wheel->currentTurnAngle, 10, 0.01f) << "the wheel keeps the last angle";
    EXPECT_NEAR(wheel->sceneObject().localEulerAngles().y, 10, 0.01f);
}

TEST(TruckMotion, BrakingEasesTheVelocityTowardsZero) {
    struct Case {
        bool space;
        double dt;
        float after;
    };
    // The values fit an easing by 50 * dt per frame, capped at 1. At 1/60 s that is 5/6, so 12
    // drops to 2; at 0.02 s it is 1 and the truck stops; at 0.1 s it would be 5, and the cap keeps
    // the velocity from overshooting into reverse.
    const Case cases[] = {{false, 1.0 / 60, 12}, {true, 1.0 / 60, 2}, {true, 0.02, 0}, {true, 0.1, 0}};
    for (auto c : cases) {
        TruckScene t([](Scene&, SceneObject& truck) { truck.AddComponent<driving::BrakeController>(); });
        t.h.Frame();
        t.rb->SetVelocity({0, 0, 12});
        t.input().SetKeyHeld(Key::Space, c.space);
        t.h.Frame(c.dt);
        EXPECT_NEAR(t.rb->velocity().Length(), c.after, 1e-4f) << c.space << " " << c.dt;
    }
}

TEST(TruckMotion, TheTransmissionShiftsOneGearAtATimeAndAppliesItsRatio) {
    struct Case {
        int gear;
        float speed;
        int expected;
    };
    // Shifting up needs more than 10 and down less than 5, so exactly 10 and exactly 5 leave gear
    // 1 alone. Gear 2 is the last of the three ratios and stays at 12; gear 0 has nothing below it
    // at 2.
    const Case cases[] = {{0, 12, 1}, {1, 12, 2}, {2, 12, 2},   {1, 10, 1},
                          {1, 5, 1},  {1, 7, 1},  {2, 4.9f, 1}, {0, 2, 0}};
    for (auto c : cases) {
        driving::TransmissionController* tc = nullptr;
        TruckScene t([&](Scene&, SceneObject& truck) {
            tc = &truck.AddComponent<driving::TransmissionController>();
            tc->gearRatios = {1, 1, 0.5f};
        });
        t.truck->SetEulerAngles({0, 90, 0});  // facing +x
        tc->currentGear = c.gear;
        t.rb->SetVelocity({0, 0, c.speed});  // sideways: the gear turns it forward
        t.h.Frame();
        EXPECT_EQ(tc->currentGear, c.expected) << c.gear << " at " << c.speed;
        // The speed is measured before the ratio is applied: from gear 1 at 12 it reads 12, while
        // the velocity ends at 6 with the 0.5 of gear 2, the gear after the shift.
        EXPECT_NEAR(tc->speed, c.speed, 1e-4f);
        ExpectNear(t.rb->velocity(), Vec3{1, 0, 0} * (c.speed * tc->gearRatios[static_cast<std::size_t>(c.expected)]));
    }
}

// Each frame multiplies the velocity the last one left, so 8 becomes 4, 2 and then 1. A single
// ratio leaves no other gear to shift to.
TEST(TruckMotion, TheGearRatioCompoundsFromFrameToFrame) {
    driving::TransmissionController* tc = nullptr;
    TruckScene t([&](Scene&, SceneObject& truck) {
        tc = &truck.AddComponent<driving::TransmissionController>();
        tc->gearRatios = {0.5f};
    });
    t.h.Frame();
    t.rb->SetVelocity({0, 0, 8});
    t.h.Frames(3);
    EXPECT_NEAR(t.rb->velocity().z, 1, 1e-4f);
}

TEST(TruckMotion, SlopesAboveTenDegreesSetTheSlopeSpeed) {
    struct Case {
        float tilt;
        float speed;  // from a standing start
    };
    // The speeds fit 50 * (1 - tilt / 180): 30 degrees give 50 * 5/6 = 41.667 and 90 give 25. The
    // limit is strict, so exactly 10 leaves the truck standing.
    const Case cases[] = {{0, 0}, {10, 0}, {10.5f, 47.083f}, {11, 46.944f}, {30, 41.667f}, {90, 25}};
    for (auto c : cases) {
        TruckScene t([](Scene&, SceneObject& truck) { truck.AddComponent<driving::SlopeSpeedControl>(); });
        t.truck->SetEulerAngles({-c.tilt, 0, 0});  // nose up
        t.h.Frame();
        EXPECT_NEAR(t.rb->velocity().Length(), c.speed, 0.01f) << c.tilt;
        if (c.speed > 0) ExpectNear(t.rb->velocity().Normalized(), t.truck->Forward());
    }
}

TEST(TruckMotion, OnlyObstacleContactsScaleTheVelocity) {
    // The same run into a block, tagged or not: the frame the contact begins, the tagged run's
    // velocity is the untagged one's times the factor (the initial 10), and only in that frame.
    auto run = [](const char* tag) {
        std::vector<Vec3> velocities;
        TruckScene t([&](Scene& s, SceneObject& truck) {
            truck.AddComponent<BoxCollider>();
            truck.AddComponent<driving::CollisionSpeedControl>();
            auto& block = s.CreateRoot("Block");
            block.tag = tag;
            block.SetPosition({0, 0, 3});
            block.AddComponent<BoxCollider>();
        });
        t.h.Frame();
        t.rb->SetVelocity({0, 0, 4});
        for (int i = 0; i < 40; ++i) {
            t.h.Frame();
            velocities.push_back(t.rb->velocity());
        }
        return velocities;
    };
    const auto plain = run("Untagged");
    const auto hit = run("Obstacle");
    int scaled = 0;
    // Frames before the contact are equal in both runs and are skipped. The loop ends at the first
    // difference, because from there on the two trucks move differently and their frames no longer
    // match up.
    for (std::size_t i = 0; i < plain.size() && scaled == 0; ++i) {
        if (plain[i] == hit[i]) continue;
        ExpectNear(hit[i], plain[i] * 10, 1e-3f);
        ++scaled;
    }
    EXPECT_EQ(scaled, 1);
}

TEST(TruckMotion, EachPressOfPStartsOneMoreParkingRun) {
    SceneObject* spot = nullptr;
    TruckScene t([&](Scene& s, SceneObject& truck) {
        spot = &s.CreateRoot("ParkingSpot");
        spot->SetPosition({0, 0, 21});
        truck.AddComponent<driving::AutoPark>().parkingSpot = spot;
    });
    t.h.Frame();
    t.input().QueueKeyDown(Key::P);
    t.h.Frame();
    t.input().QueueKeyDown(Key::P);
    t.h.Frame();
    // Taken after both presses, because the first run was already moving the truck in the frame
    // between them. Each run adds 2 units a second.
    const float z0 = t.truck->position().z;
    t.h.Frames(60);
    EXPECT_NEAR(t.truck->position().z - z0, 4, 0.01f) << "two runs: twice the parking speed";
    // About 17 units are left and the runs stop 1 short, so 16 units at 4 a second take 4 of these
    // 5 seconds. One frame moves 4 / 60 = 0.067 units, which the tolerance of 0.1 allows for.
    t.h.Seconds(5);
    EXPECT_NEAR(Vec3::Distance(t.truck->position(), spot->position()), 1, 0.1f);
    EXPECT_EQ(t.h.log().Count("info"), 2u) << t.h.log().Dump();
    EXPECT_TRUE(t.h.log().Contains("info", "Truck Parked!"));
    t.input().QueueKeyDown(Key::P);  // already there: done at once
    t.h.Frame();
    EXPECT_EQ(t.h.log().Count("info"), 3u);
}

TEST(TruckMotion, SuspensionPointsFollowATriangleWave) {
    driving::SuspensionController* sc = nullptr;
    TruckScene t([&](Scene&, SceneObject& truck) {
        sc = &truck.AddComponent<driving::SuspensionController>();
        for (float x : {-1.0f, 1.0f}) {
            auto& p = truck.AddChild("Spring");
            p.SetLocalPosition({x, 7, 2});
            sc->suspensionPoints.push_back(&p);
        }
    });
    // The height climbs from 0 to 1 in 60 frames and falls back in the next 60, so frame 90 is at
    // 0.5. It replaces the starting height of 7 instead of adding to it.
    const std::pair<int, float> cases[] = {{15, 0.25f}, {45, 0.75f}, {60, 1}, {90, 0.5f}, {120, 0}, {150, 0.5f}};
    int frame = 0;
    for (auto [at, height] : cases) {
        t.h.Frames(at - frame);
        frame = at;
        for (auto& p : sc->suspensionPoints) {
            EXPECT_NEAR(p->localPosition().y, height, 1e-3f) << "frame " << at;
            EXPECT_EQ(p->localPosition().z, 2);
        }
    }
}

TEST(CameraRig, FollowKeepsTheWorldOffsetWhateverTheTargetsTurnAndLooksAtIt) {
    SceneObject* camera = nullptr;
    TruckScene t([&](Scene& s, SceneObject& truck) {
        camera = &s.CreateRoot("Camera");
        auto& follow = camera->AddComponent<driving::CameraFollow>();
        follow.target = &truck;
        follow.offset = {0, 5, -10};
    });
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        t.truck->SetPosition({3, 0, 7});
        t.truck->SetEulerAngles({0, yaw, 0});
        t.h.Frame();
        // This is (3, 0, 7) + (0, 5, -10) for each yaw. An offset that turned with the truck would
        // give (-7, 5, 7) at 90 degrees.
        ExpectNear(camera->position(), {3, 5, -3});
        ExpectNear(camera->Forward(), Vec3{0, -5, 10}.Normalized());
    }
}

// The mouse looks around only while the right button is held, never past the tilt limits and
// never into a roll; C brings the view back to the rig's. Motion without the button (a pointer
// crossing the window, a resize) turns nothing.
TEST(CameraRig, TheMouseLooksAroundWhileTheRightButtonIsHeldWithinTheTiltLimits) {
    SceneObject* camera = nullptr;
    TruckScene t([&](Scene& s, SceneObject&) {
        auto& rig = s.CreateRoot("Rig");
        rig.SetEulerAngles({25, 0, 0});  // looking down on the truck, as the follow rig does
        camera = &rig.AddChild("Camera");
        camera->AddComponent<driving::MouseCameraControl>();
    });
    const auto look = [&](Vec2 pixels, bool held) {
        t.input().SetMouseButtonHeld(MouseButton::Right, held);
        t.input().QueueMouseMotion(pixels);
        t.h.Frame();
        t.input().SetMouseButtonHeld(MouseButton::Right, false);
    };
    const auto expectLook = [&](float pitch, float yaw, const char* what) {
        const Vec3 e = camera->eulerAngles();
        EXPECT_NEAR(std::fmod(e.x - pitch + 720, 360), 0, 0.01f) << what << ": tilt " << e.x;
        EXPECT_NEAR(std::fmod(e.y - yaw + 720 + 180, 360) - 180, 0, 0.01f) << what << ": turn " << e.y;
        EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 0.01f) << what << ": no roll";
    };
    t.h.Frame();
    expectLook(25, 0, "at rest");

    struct Step {
        const char* what;
        Vec2 pixels;
        bool held;
        float pitch, yaw;  // world Euler angles after it
    };
    const Step steps[] = {
        {"moved without the button", {400, 300}, false, 25, 0},
        {"one unit of Mouse X", {10, 0}, true, 25, 5},
        {"0.4 of Mouse Y upwards", {0, -4}, true, 23, 5},
        {"far up: stops 35 above the rig's view", {0, -1000}, true, -10, 5},
        {"far down: stops 30 below it", {0, 2000}, true, 55, 5},
        {"turned on past half a turn", {380, 0}, true, 55, 195},
        {"the motion counts in its frame only", {0, 0}, true, 55, 195},
    };
    for (const Step& s : steps) {
        look(s.pixels, s.held);
        expectLook(s.pitch, s.yaw, s.what);
    }
    t.input().QueueKeyDown(Key::C);
    t.h.Frame();
    expectLook(25, 0, "recentred");
}
