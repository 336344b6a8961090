#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "DrivingFixture.h"
#include "driving/DistanceDisplay.h"
#include "driving/EngineSoundController.h"
#include "driving/FogController.h"
#include "driving/FuelDisplay.h"
#include "driving/FuelRefill.h"
#include "driving/HeadlightsController.h"
#include "driving/IndicatorController.h"
#include "driving/PenaltySystem.h"
#include "driving/Readout.h"
#include "driving/RoadObjectsSpawner.h"
#include "driving/RoadObstaclesSpawner.h"
#include "driving/SceneChanger.h"
#include "driving/SpeedDisplay.h"
#include "driving/TimeOfDayController.h"
#include "driving/VehicleCondition.h"
#include "driving/WeatherController.h"
#include "engine/ParticleEffect.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;
using namespace engine::physics;
using testing_support::TruckScene;

namespace {

ui::Text& AddText(SceneObject& parent, const char* name) { return parent.AddChild(name).AddComponent<ui::Text>(); }

}  // namespace

TEST(Readouts, RoundHalvesToTheEvenNeighbour) {
    // Ties go to the even side: 12.5 gives 12 where rounding halves up would give 13, while 13.5
    // gives 14 either way. 2.4999 is no tie and simply goes down.
    const std::pair<double, const char*> cases[] = {{12.5, "12"}, {13.5, "14"},  {2.5, "2"},
                                                    {3.5, "4"},   {2.4999, "2"}, {0, "0"},
                                                    {42.7, "43"}, {-2.5, "-2"},  {99.5, "100"}};
    for (auto [v, text] : cases) EXPECT_EQ(driving::WholeNumber(v), text) << v;
}

// The speed is how fast the truck really moves, however it is moved: by code, as the throttle
// does, or by the physics.
TEST(Readouts, SpeedAndDistanceTexts) {
    driving::SpeedDisplay* speed = nullptr;
    driving::DistanceDisplay* distance = nullptr;
    TruckScene t([&](Scene& s, SceneObject& truck) {
        speed = &truck.AddComponent<driving::SpeedDisplay>();
        speed->speedText = &AddText(truck, "SpeedText");
        auto& goal = s.CreateRoot("Destination");
        goal.SetPosition({0, 0, 102.5f});
        distance = &truck.AddComponent<driving::DistanceDisplay>();
        distance->destination = &goal;
        distance->distanceText = &AddText(truck, "DistanceText");
    });
    t.h.Frame();
    EXPECT_EQ(speed->speedText->text(), "Speed: 0 km/h");
    EXPECT_EQ(distance->distanceText->text(), "Distance: 102 meters");
    const std::pair<Vec3, const char*> cases[] = {
        {{0, 0, 12.3f}, "Speed: 12 km/h"}, {{0, 0, 13.7f}, "Speed: 14 km/h"}, {{3, 0, -4}, "Speed: 5 km/h"}};
    for (auto [v, text] : cases) {
        t.rb->isKinematic = true;  // moved by code only
        for (int i = 0; i < 3; ++i) {
            t.truck->SetPosition(t.truck->position() + v * (1.0f / 60));
            t.h.Frame();
        }
        EXPECT_EQ(speed->speedText->text(), text) << "moved by code";
        t.truck->SetPosition({});
        t.h.Frame();
        t.rb->isKinematic = false;
        t.rb->SetVelocity(v);
        t.h.Frames(3);
        EXPECT_EQ(speed->speedText->text(), text) << "moved by its velocity";
        t.rb->SetVelocity({});
        t.h.Frame();
    }
    t.h.Frame();
    EXPECT_EQ(speed->speedText->text(), "Speed: 0 km/h") << "standing again";
}

TEST(Fuel, BurnsDownToZeroAndStationsRefillUpToAHundred) {
    struct Case {
        float fuel;
        int stations;
        float after;
    };
    // A station adds 20: 95 stops at 100 instead of reaching 115, and two stations take 50 to 90.
    // With none, 10 stays 10 although the truck passes the billboard.
    const Case cases[] = {{95, 1, 100}, {50, 1, 70}, {50, 2, 90}, {10, 0, 10}};
    for (auto c : cases) {
        driving::FuelDisplay* fuel = nullptr;
        TruckScene t([&](Scene& s, SceneObject& truck) {
            truck.AddComponent<BoxCollider>();
            fuel = &truck.AddComponent<driving::FuelDisplay>();
            fuel->fuelConsumptionRate = 0;
            fuel->fuelSlider = &truck.AddChild("FuelSlider").AddComponent<ui::Slider>();
            fuel->fuelSlider->maxValue = 100;
            truck.AddComponent<driving::FuelRefill>();
            for (int i = 0; i < c.stations; ++i) {
                auto& station = s.CreateRoot("FuelStation");
                station.tag = "FuelStation";
                station.SetPosition({0, 0, 10.0f + 10 * i});
                station.AddComponent<BoxCollider>().isTrigger = true;
            }
            auto& other = s.CreateRoot("Billboard");  // a trigger with another tag
            other.SetPosition({0, 0, 5});
            other.AddComponent<BoxCollider>().isTrigger = true;
        });
        fuel->fuel = c.fuel;
        // Two seconds at 20 cover 40 units, well past the last station at 20. A refill counts once
        // per entry; one for each frame inside would take the 50 of the second case beyond 70.
        t.rb->SetVelocity({0, 0, 20});
        t.h.Seconds(2);  // through every station, staying in each for several frames
        EXPECT_FLOAT_EQ(fuel->fuel, c.after) << c.fuel << " with " << c.stations;
        EXPECT_FLOAT_EQ(fuel->fuelSlider->value(), c.after);
    }

    driving::FuelDisplay* fuel = nullptr;
    TruckScene t([&](Scene&, SceneObject& truck) {
        fuel = &truck.AddComponent<driving::FuelDisplay>();
        fuel->fuelSlider = &truck.AddChild("FuelSlider").AddComponent<ui::Slider>();
    });
    fuel->fuel = 0.05f;
    // One long frame burns more than the 0.05 left, so fuel and slider must stop at 0 instead of
    // going negative.
    t.h.Frame(1.0);
    EXPECT_EQ(fuel->fuel, 0);
    EXPECT_EQ(fuel->fuelSlider->value(), 0);
}

TEST(Hazards, ObstacleContactsCostHealthAndAddPenalties) {
    struct Case {
        float health;
        int hits;
        const char* healthText;
        const char* penaltyText;
    };
    // A hit costs 10 health and adds 5 points, so three give 70% and 15. From 5 the health stops
    // at 0, not -5. Without a hit the health is still shown, while the penalty text stays empty
    // until there is a penalty.
    const Case cases[] = {{100, 3, "Vehicle Health: 70%", "Penalty Points: 15"},
                          {5, 1, "Vehicle Health: 0%", "Penalty Points: 5"},
                          {100, 0, "Vehicle Health: 100%", ""}};
    for (auto c : cases) {
        driving::VehicleCondition* condition = nullptr;
        driving::PenaltySystem* penalties = nullptr;
        SceneObject* obstacle = nullptr;
        TruckScene t([&](Scene& s, SceneObject& truck) {
            truck.AddComponent<BoxCollider>();
            condition = &truck.AddComponent<driving::VehicleCondition>();
            condition->healthText = &AddText(truck, "HealthText");
            penalties = &truck.AddComponent<driving::PenaltySystem>();
            penalties->penaltyText = &AddText(truck, "PenaltyText");
            obstacle = &s.CreateRoot("Cone");
            obstacle->tag = "Obstacle";
            obstacle->SetPosition({0, 0, 50});
            obstacle->AddComponent<BoxCollider>();
            auto& kerb = s.CreateRoot("Kerb");  // untagged: no cost
            kerb.SetPosition({0, 0, -50});
            kerb.AddComponent<BoxCollider>();
        });
        condition->vehicleHealth = c.health;
        t.h.Frame();
        for (int i = 0; i < c.hits; ++i) {
            // The truck has to leave the cone before the next round, or the contact would go on
            // and not count as a new one. The three frames at each place give contacts time to
            // begin and end.
            t.truck->SetPosition({0, 0, 49.5f});  // into the obstacle
            t.h.Frames(3);
            t.truck->SetPosition({0, 0, -49.5f});  // away, onto the kerb
            t.h.Frames(3);
            t.truck->SetPosition({});
            t.h.Frames(3);
        }
        EXPECT_EQ(condition->healthText->text(), c.healthText);
        EXPECT_EQ(penalties->penaltyText->text(), c.penaltyText);
    }
}

TEST(EngineSound, PitchFollowsTheSpeedUpToAHundred) {
    audio::NullAudioBackend backend;
    const audio::ClipId clip = backend.LoadClip(std::filesystem::path(ADDON_SOURCE_TREE) / "assets/sounds/engine.wav");
    const std::pair<float, float> cases[] = {{0, 1}, {50, 2}, {100, 3}, {150, 3}};
    for (auto [speed, pitch] : cases) {
        audio::AudioSource* source = nullptr;
        TruckScene t([&](Scene&, SceneObject& truck) {
            source = &truck.AddComponent<audio::AudioSource>();
            source->backend = &backend;
            source->clip = clip;
            source->loop = true;
            truck.AddComponent<driving::EngineSoundController>().engineSound = source;
        });
        t.h.Frame();
        t.rb->isKinematic = true;
        source->Play();
        // Driven as the throttle drives it: the object moved, the body's velocity left alone.
        for (int i = 0; i < 2; ++i) {
            t.truck->SetPosition(t.truck->position() + Vec3{0, 0, speed / 60});
            t.h.Frame();
        }
        EXPECT_NEAR(source->pitch(), pitch, 1e-4f) << speed;
        EXPECT_NEAR(backend.PitchOf(backend.Plays().back().channel), pitch, 1e-4f) << "what would be heard";
    }
}

TEST(Lights, HeadlightsToggleWithLAndIndicatorsCountTheirOwnFlags) {
    Light *head = nullptr, *left = nullptr, *right = nullptr;
    TruckScene t([&](Scene&, SceneObject& truck) {
        head = &truck.AddChild("Headlight").AddComponent<Light>();
        left = &truck.AddChild("LeftIndicator").AddComponent<Light>();
        right = &truck.AddChild("RightIndicator").AddComponent<Light>();
        // Starts dark so that the light agrees with its flag, unlike the left one: the first press
        // lights it and the second puts it out.
        right->SetEnabled(false);
        truck.AddComponent<driving::HeadlightsController>().headlight = head;
        auto& ind = truck.AddComponent<driving::IndicatorController>();
        ind.leftIndicator = left;
        ind.rightIndicator = right;
    });
    struct Step {
        Key key;
        bool head, left, right;
    };
    // The left light starts on while its flag starts off: the first press keeps it on.
    const Step steps[] = {{Key::L, false, true, false},    {Key::L, true, true, false},
                          {Key::Left, true, true, false},  {Key::Left, true, false, false},
                          {Key::Right, true, false, true}, {Key::Right, true, false, false}};
    t.h.Frame();
    // State carries over from row to row, so the order of the rows matters. Comparing all three
    // lights each time shows that a key leaves the other two alone.
    for (auto s : steps) {
        t.input().QueueKeyDown(s.key);
        t.h.Frame();
        EXPECT_EQ(head->enabled(), s.head);
        EXPECT_EQ(left->enabled(), s.left);
        EXPECT_EQ(right->enabled(), s.right);
    }
}

TEST(Environment, TheDayTurnsTheSunAndWraps) {
    driving::TimeOfDayController* day = nullptr;
    Light* sun = nullptr;
    TruckScene t([&](Scene& s, SceneObject&) {
        sun = &s.CreateRoot("Sun").AddComponent<Light>();
        day = &s.CreateRoot("Day").AddComponent<driving::TimeOfDayController>();
        day->sunLight = sun;
    });
    t.h.Frames(15 * 60);  // a quarter day
    EXPECT_NEAR(day->timeOfDay, 0.25f, 1e-3f);
    // 900 frames are 15 s, so a day lasts 60 s. cos(pi / 4) is 0.707, which makes this about
    // 0.854. At 0.75 the same formula would give 0.146, but the check there expects the intensity
    // to be held at 0.5.
    EXPECT_NEAR(sun->intensity, 0.5f + 0.5f * std::cos(0.25f * 3.14159265f), 1e-3f);
    t.h.Frames(15 * 60);
    EXPECT_NEAR(day->timeOfDay, 0.5f, 1e-3f);
    EXPECT_NEAR(Vec3::Angle(sun->sceneObject().Forward(), {0, 0, -1}), 0, 0.1f) << "turned 180 degrees";
    EXPECT_NEAR(sun->intensity, 0.5f, 1e-3f);
    t.h.Frames(15 * 60);
    EXPECT_NEAR(sun->intensity, 0.5f, 1e-3f) << "the second half stays at 0.5";
    // The wrap shows as timeOfDay falling back below 0.5. One frame advances it by 1/3600, which
    // is the most it may hold right after restarting from 0.
    t.h.RunUntil([&] { return day->timeOfDay < 0.5f; }, 16 * 60);
    EXPECT_LT(day->timeOfDay, 1.0f / 60 / 60 + 1e-4f) << "restarts from 0, the remainder dropped";
    EXPECT_GT(t.h.loop().time().time, 60.0);
    EXPECT_NEAR(sun->intensity, 1.0f, 1e-3f);
}

TEST(Environment, FogComesOnWithItsColourAndDensity) {
    TruckScene t([&](Scene& s, SceneObject&) {
        auto& f = s.CreateRoot("Fog").AddComponent<driving::FogController>();
        f.fogColor = {0.2f, 0.3f, 0.4f, 1};
        f.fogDensity = 0.02f;
    });
    EXPECT_FALSE(t.h.scene().fog.enabled);
    t.h.Frame();
    EXPECT_TRUE(t.h.scene().fog.enabled);
    EXPECT_EQ(t.h.scene().fog.color, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(t.h.scene().fog.density, 0.02f);
}

TEST(Environment, WeatherIsDrawnAtTheStartAndEveryThirtySeconds) {
    // Equal seeds give equal sequences, so the replica foretells what the component draws, as long
    // as both use the same distribution in the same order.
    std::mt19937 random(7), replica(7);
    SceneObject *rain = nullptr, *snow = nullptr;
    TruckScene t([&](Scene& s, SceneObject&) {
        rain = &s.CreateRoot("Rain");
        rain->AddComponent<ParticleEffect>();
        snow = &s.CreateRoot("Snow");
        snow->AddComponent<ParticleEffect>();
        auto& w = s.CreateRoot("Weather").AddComponent<driving::WeatherController>();
        w.rainParticles = rain;
        w.snowParticles = snow;
        w.random = &random;
    });
    // Each call advances the replica by one draw, so it must be called once for each draw of the
    // component. 0 means rain, 1 snow and 2 neither.
    auto expectDraw = [&](const char* when) {
        const int draw = std::uniform_int_distribution<int>(0, 2)(replica);
        EXPECT_EQ(rain->activeSelf(), draw == 0) << when;
        EXPECT_EQ(snow->activeSelf(), draw == 1) << when;
    };
    t.h.Frame();
    expectDraw("at the start");
    // A copy of the generator's whole state: comparing it later reveals a draw in between even if
    // that draw picked the same weather again.
    const auto state = random;
    t.h.Seconds(29.9);
    EXPECT_TRUE(random == state) << "no draw before 30 s";
    t.h.Seconds(0.2);
    expectDraw("at 30 s");
    t.h.Seconds(30);
    expectDraw("at 60 s");
}

TEST(Environment, SpawnersPlaceAheadOnTheirSchedules) {
    std::mt19937 random(3);
    driving::RoadObjectsSpawner* objects = nullptr;
    driving::RoadObstaclesSpawner* obstacles = nullptr;
    TruckScene t([&](Scene& s, SceneObject&) {
        auto& spawners = s.CreateRoot("Spawners");
        spawners.SetPosition({0, 0, 30});
        objects = &spawners.AddComponent<driving::RoadObjectsSpawner>();
        objects->roadObjects = {{"Tree", [](SceneObject&) {}}, {"Sign", [](SceneObject&) {}}};
        objects->random = &random;
        obstacles = &spawners.AddComponent<driving::RoadObstaclesSpawner>();
        obstacles->obstacles = {{"Barrier", [](SceneObject& o) { o.tag = "Obstacle"; }}};
        obstacles->random = &random;
    });
    struct Step {
        double at;
        std::size_t objects, obstacles;
    };
    // Objects come at 2 s and then every 5 s (2, 7, 12, 17, 22), obstacles at 2 s and then every
    // 10 s (2, 12, 22). Most rows lie 0.05 s before or after a due time, so a placement that is
    // early or late shows.
    const Step steps[] = {{1.95, 0, 0},  {2.05, 1, 1},  {6.95, 1, 1}, {7.05, 2, 1},
                          {11.95, 2, 1}, {12.05, 3, 2}, {22.05, 5, 3}};
    for (auto s : steps) {
        t.h.RunUntil([&] { return t.h.loop().time().time >= s.at; });
        EXPECT_EQ(objects->placedCount(), s.objects) << s.at;
        EXPECT_EQ(obstacles->placedCount(), s.obstacles) << s.at;
    }
    int placed = 0;
    for (auto& root : t.h.scene().roots()) {
        const auto& n = root->name();
        if (n != "Tree" && n != "Sign" && n != "Barrier") continue;
        ++placed;
        // The spawner stands at z 30 and places 50 units ahead. x is a whole number from -10 to 9,
        // so 10 itself is left out of the range.
        const Vec3 p = root->position();
        EXPECT_GE(p.x, -10);
        EXPECT_LE(p.x, 9);
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, 80);
        EXPECT_EQ(n == "Barrier", root->tag == "Obstacle");
    }
    // The five objects and three obstacles of the last step; the truck and the spawner itself were
    // passed over by name.
    EXPECT_EQ(placed, 8);
}

TEST(Environment, TheSceneChangesCloserThanTenUnits) {
    const std::pair<float, bool> cases[] = {{10.0f, false}, {9.9f, true}};
    for (auto [distance, changes] : cases) {
        TruckScene t([&](Scene& s, SceneObject& truck) {
            auto& target = s.CreateRoot("Target");
            target.SetPosition({0, 0, distance});
            truck.AddComponent<driving::SceneChanger>().targetPoint = &target;
        });
        // Registered before the first frame runs, because at 9.9 the truck starts within reach and
        // the change needs to find the scene by its name. Exactly 10 is not close enough.
        t.h.loop().RegisterScene("NextScene", [](Scene& s, DiContainer&) { s.CreateRoot("Finish"); });
        t.rb->isKinematic = true;
        t.h.Frames(2);
        EXPECT_EQ(t.h.scene().name(), changes ? "NextScene" : "test") << distance;
    }
}
