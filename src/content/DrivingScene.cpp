#include "content/DrivingScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Widgets.h"
#include "driving/AutoPark.h"
#include "driving/BrakeController.h"
#include "driving/CameraFollow.h"
#include "driving/CollisionSpeedControl.h"
#include "driving/DistanceDisplay.h"
#include "driving/EngineSoundController.h"
#include "driving/FogController.h"
#include "driving/FuelDisplay.h"
#include "driving/FuelRefill.h"
#include "driving/HeadlightsController.h"
#include "driving/IndicatorController.h"
#include "driving/MouseCameraControl.h"
#include "driving/PenaltySystem.h"
#include "driving/RoadObjectsSpawner.h"
#include "driving/RoadObstaclesSpawner.h"
#include "driving/SceneChanger.h"
#include "driving/SlopeSpeedControl.h"
#include "driving/SpeedDisplay.h"
#include "driving/SuspensionController.h"
#include "driving/TimeOfDayController.h"
#include "driving/TransmissionController.h"
#include "driving/TruckController.h"
#include "driving/VehicleCondition.h"
#include "driving/WeatherController.h"
#include "driving/WheelRotation.h"
#include "engine/BoxRenderer.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Logger.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kRoadWidth = 24;
constexpr float kRoadLength = 2000;
constexpr float kRoadStart = -100;  // z of the road's near end
constexpr float kGroundWidth = 400;

// Makes `o` a visible box, optionally solid.
SceneObject& MakeBox(SceneObject& o, Vec3 size, Color color, bool solid) {
    auto& r = o.AddComponent<engine::BoxRenderer>();
    r.size = size;
    r.color = color;
    if (solid) o.AddComponent<engine::physics::BoxCollider>().size = size;
    return o;
}

// The position is relative to the parent, so the box moves with it. Boxes are not solid by
// default, which keeps the truck's visible parts from adding colliders of their own beside its
// hull.
SceneObject& AddBox(SceneObject& parent, const std::string& name, Vec3 at, Vec3 size, Color color, bool solid = false) {
    auto& o = parent.AddChild(name);
    o.SetLocalPosition(at);
    return MakeBox(o, size, color, solid);
}

// Same as AddBox but without a parent, so `at` is a world position.
SceneObject& AddRootBox(engine::Scene& scene, const std::string& name, Vec3 at, Vec3 size, Color color,
                        bool solid = false) {
    auto& o = scene.CreateRoot(name);
    o.SetPosition(at);
    return MakeBox(o, size, color, solid);
}

// Templates of what the spawners place; each stands on y = 0 at its root.
std::vector<engine::Template> RoadObjectTemplates() {
    // None of these boxes is solid, so the truck meets no collider on a sign, puddle or bush. Each
    // centre is raised to stand the object on its root: the post, 2 high and centred at 1, spans 0
    // to 2, and the board spans 1.8 to 2.6, overlapping the top of the post.
    return {
        {"RoadSign",
         [](SceneObject& root) {
             AddBox(root, "Post", {0, 1, 0}, {0.15f, 2, 0.15f}, Color::FromRgb(0x9e9e9e));
             AddBox(root, "Board", {0, 2.2f, 0}, {1.2f, 0.8f, 0.1f}, Color::FromRgb(0x1e88e5));
         }},
        {"Puddle",
         [](SceneObject& root) {
             AddBox(root, "Water", {0, 0.02f, 0}, {2.5f, 0.04f, 1.8f}, Color::FromRgb(0x4f6f8f));
         }},
        {"Bush",
         [](SceneObject& root) {
             AddBox(root, "Leaves", {0, 0.5f, 0}, {1.2f, 1, 1.2f}, Color::FromRgb(0x2e7d32));
         }},
    };
}

engine::Template Obstacle(const char* name, Vec3 size, Color color) {
    return {name, [size, color](SceneObject& root) {
                root.tag = "Obstacle";
                auto& r = root.AddComponent<engine::BoxRenderer>();
                r.size = size;
                r.center = {0, size.y / 2, 0};
                r.color = color;
                auto& c = root.AddComponent<engine::physics::BoxCollider>();
                c.size = size;
                c.center = {0, size.y / 2, 0};
            }};
}

std::vector<engine::Template> ObstacleTemplates() {
    return {Obstacle("Cone", {0.7f, 1, 0.7f}, Color::FromRgb(0xff6d00)),
            Obstacle("Barrier", {3, 1.2f, 0.5f}, Color::FromRgb(0xd32f2f)),
            Obstacle("Rock", {1.6f, 1.1f, 1.4f}, Color::FromRgb(0x6d4c41))};
}

// The road, the grass either side and the kerbs between them are all solid: off the road the
// truck drives on over the kerb and the grass. Fences at the ground's edge stop it there; their
// colliders are thick, since the controls move the truck by a step a frame and a thin wall could
// be stepped through.
void BuildRoad(engine::Scene& scene) {
    const float middle = kRoadStart + kRoadLength / 2;
    AddRootBox(scene, "Road", {0, -0.5f, middle}, {kRoadWidth, 1, kRoadLength}, Color::FromRgb(0x555a60), true);
    AddRootBox(scene, "Grass", {0, -0.6f, middle}, {kGroundWidth, 1, kRoadLength}, Color::FromRgb(0x5b8c3a), true);
    auto& marks = scene.CreateRoot("LaneMarks");
    for (int i = 0; i < 100; ++i)
        AddBox(marks, "LaneMark", {0, 0.01f, static_cast<float>(i) * 10 - 20}, {0.3f, 0.02f, 4},
               Color::FromRgb(0xf5f5f5));
    for (float side : {-1.0f, 1.0f})
        AddRootBox(scene, side < 0 ? "LeftKerb" : "RightKerb", {side * (kRoadWidth / 2 + 0.3f), 0.15f, middle},
                   {0.6f, 0.3f, kRoadLength}, Color::FromRgb(0xbdbdbd), true);

    constexpr float kThick = 20, kHigh = 10;
    auto fence = [&](const char* name, Vec3 at, Vec3 size, Vec3 outwards) {
        auto& o = AddRootBox(scene, name, at, size, Color::FromRgb(0x8d6e63));
        // The collider keeps the fence's inner face and reaches kThick outwards and kHigh up.
        auto& wall = o.AddComponent<engine::physics::BoxCollider>();
        wall.size = {size.x + std::fabs(outwards.x) * kThick, kHigh, size.z + std::fabs(outwards.z) * kThick};
        wall.center = outwards * (kThick / 2) + Vec3{0, (kHigh - size.y) / 2, 0};
    };
    const float half = kGroundWidth / 2;
    fence("LeftFence", {-half, 0.6f, middle}, {0.4f, 1.2f, kRoadLength}, {-1, 0, 0});
    fence("RightFence", {half, 0.6f, middle}, {0.4f, 1.2f, kRoadLength}, {1, 0, 0});
    fence("NearFence", {0, 0.6f, kRoadStart}, {kGroundWidth, 1.2f, 0.4f}, {0, 0, -1});
    fence("FarFence", {0, 0.6f, kRoadStart + kRoadLength}, {kGroundWidth, 1.2f, 0.4f}, {0, 0, 1});
}

void BuildFuelStations(engine::Scene& scene) {
    int n = 0;
    for (float z : {150.0f, 400.0f, 650.0f}) {
        auto& station = scene.CreateRoot("FuelStation");
        station.tag = "FuelStation";
        station.SetPosition({0, 2, z});
        auto& volume = station.AddComponent<engine::physics::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {kRoadWidth, 4, 2};
        const Color frame = Color::FromRgb(0xfdd835);
        AddBox(station, "LeftPillar", {-kRoadWidth / 2 + 0.3f, 1, 0}, {0.6f, 6, 0.6f}, frame);
        AddBox(station, "RightPillar", {kRoadWidth / 2 - 0.3f, 1, 0}, {0.6f, 6, 0.6f}, frame);
        AddBox(station, "Roof", {0, 4.2f, 0}, {kRoadWidth, 0.5f, 3}, Color::FromRgb(0x43a047));
        ++n;
    }
}

void BuildDestination(engine::Scene& scene) {
    // This root, in the middle of the finish line, is the point handed to the distance display and
    // the scene changer. BuildTruck looks it up by name, so the string must match there.
    auto& goal = scene.CreateRoot("Destination");
    goal.SetPosition({0, 0, kDestinationDistance});
    AddBox(goal, "FlagPole", {-6, 3, 0}, {0.3f, 6, 0.3f}, Color::FromRgb(0xeeeeee));
    AddBox(goal, "Flag", {-5, 5.3f, 0}, {2, 1.2f, 0.1f}, Color::FromRgb(0xe53935));
    AddBox(goal, "FinishLine", {0, 0.02f, 0}, {kRoadWidth, 0.03f, 1.5f}, Color::FromRgb(0xffffff));

    auto& bay = scene.CreateRoot("ParkingSpot");
    // The height equals the truck's starting height, so a truck whose root is at this point has
    // its wheels on the road. The mark is lowered by 1.03 to lie at 0.02, just above the surface.
    bay.SetPosition({8, 1.05f, 60});
    AddBox(bay, "BayMark", {0, -1.03f, 0}, {4, 0.03f, 7}, Color::FromRgb(0x90caf9));
}

// Returns the light itself so that a caller can set what only some lights need, such as the spot
// angle, and hand its address to a controller.
engine::Light& AddLight(SceneObject& parent, const std::string& name, Vec3 at, engine::Light::Type type, Color color,
                        float intensity, float range) {
    auto& o = parent.AddChild(name);
    o.SetLocalPosition(at);
    auto& l = o.AddComponent<engine::Light>();
    l.type = type;
    l.color = color;
    l.intensity = intensity;
    l.range = range;
    return l;
}

// Borrowed pointers to components that the scene's objects hold. BuildHud fills them in and
// BuildTruck passes them on to the truck's displays.
struct Hud {
    engine::ui::Text* speed;
    engine::ui::Text* distance;
    engine::ui::Text* health;
    engine::ui::Text* penalty;
    engine::ui::Slider* fuel;
};

Hud BuildHud(engine::Scene& scene) {
    auto& canvas = scene.CreateRoot("HUD");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>().sortingOrder = 10;
    auto& panel = AddPanel(canvas, "HudPanel", {0, 1}, {1, 1}, {0, 0, 0, 0.45f});
    panel.rectTransform()->SetSizeDelta({0, 330});
    panel.rectTransform()->SetPivot({0.5f, 1});
    panel.rectTransform()->SetAnchoredPosition({0, 0});
    TextStyle left{44, engine::render::TextAlign::MiddleLeft, {1, 1, 1, 1}, true};
    auto text = [&](const char* name, float top, const char* initial) -> engine::ui::Text* {
        auto& t = AddText(panel, name, initial, left, {0.04f, 1 - top - 0.2f}, {0.96f, 1 - top});
        return t.GetComponent<engine::ui::Text>();
    };
    Hud hud{};
    hud.speed = text("SpeedText", 0.04f, "Speed: 0 km/h");
    hud.distance = text("DistanceText", 0.26f, "Distance: 0 meters");
    hud.health = text("HealthText", 0.48f, "Vehicle Health: 100%");
    hud.penalty = text("PenaltyText", 0.70f, "");
    AddText(panel, "FuelLabel", "Fuel", {40, engine::render::TextAlign::MiddleRight, {1, 1, 1, 1}, true}, {0.5f, 0.78f},
            {0.62f, 0.96f});
    auto& gauge = AddPanel(panel, "FuelSlider", {0.64f, 0.8f}, {0.96f, 0.94f}, {0.15f, 0.15f, 0.15f, 0.9f});
    auto& fill = AddPanel(gauge, "Fill", {0, 0}, {1, 1}, Color::FromRgb(0xfbc02d));
    auto& slider = gauge.AddComponent<engine::ui::Slider>();
    slider.maxValue = 100;
    slider.interactable = false;
    // The fuel runs down a little every frame: the gauge shows it as the fill of its bar, which
    // costs the layout nothing, rather than by resizing the bar. The HUD is laid out again only
    // when one of its texts changes.
    auto* bar = fill.GetComponent<engine::ui::Image>();
    bar->type = engine::ui::ImageType::Filled;
    slider.AddValueChangedHandler([bar = engine::Ref<engine::ui::Image>(bar), &slider](float) {
        if (bar) bar->SetFillAmount(slider.normalizedValue());
    });
    slider.SetValue(100);
    hud.fuel = &slider;
    AddText(canvas, "ControlsText",
            "W/S drive  A/D steer  Space brake  P park  L lights  \u2190/\u2192 indicators\n"
            "hold the right mouse button to look around  C recentre the camera",
            {30, engine::render::TextAlign::MiddleCenter, {1, 1, 1, 0.85f}, false}, {0, 0}, {1, 0.06f});
    return hud;
}

void BuildTruck(engine::Scene& scene, const DrivingServices& services, const Hud& hud) {
    auto& truck = scene.CreateRoot("Truck");
    truck.SetPosition({0, 1.05f, 0});
    auto& rb = truck.AddComponent<engine::physics::Rigidbody>();
    rb.mass = 1200;
    // Upright whatever it hits: the slope control reads the tilt, and a toppled truck is no drive.
    rb.constraints = engine::physics::RigidbodyConstraints::FreezeRotation;
    auto& hull = truck.AddComponent<engine::physics::BoxCollider>();
    hull.size = {2.4f, 2, 5.6f};

    AddBox(truck, "Cab", {0, 0.45f, 1.9f}, {2.3f, 1.9f, 1.6f}, Color::FromRgb(0x1565c0));
    AddBox(truck, "Windscreen", {0, 0.9f, 2.71f}, {2.0f, 0.7f, 0.05f}, Color::FromRgb(0xb3e5fc));
    AddBox(truck, "Cargo", {0, 0.6f, -0.9f}, {2.4f, 2.2f, 3.8f}, Color::FromRgb(0xeceff1));
    AddBox(truck, "Chassis", {0, -0.55f, 0}, {2.2f, 0.3f, 5.6f}, Color::FromRgb(0x263238));
    const Color tyre = Color::FromRgb(0x212121);
    for (auto [name, x, z, steers] :
         {std::tuple{"WheelFrontLeft", -1.2f, 1.8f, true}, std::tuple{"WheelFrontRight", 1.2f, 1.8f, true},
          std::tuple{"WheelRearLeft", -1.2f, -1.7f, false}, std::tuple{"WheelRearRight", 1.2f, -1.7f, false}}) {
        auto& wheel = AddBox(truck, name, {x, -0.6f, z}, {0.5f, 0.9f, 0.9f}, tyre);
        if (steers) wheel.AddComponent<driving::WheelRotation>();
    }
    // The suspension points: small dampers on the cargo bed that bounce as the truck rolls.
    auto& suspension = truck.AddComponent<driving::SuspensionController>();
    suspension.suspensionStrength = 1.5f;
    for (auto [name, x] : {std::pair{"SuspensionLeft", -0.9f}, std::pair{"SuspensionRight", 0.9f}}) {
        auto& point = truck.AddChild(name);
        point.SetLocalPosition({x, 0, -2.9f});
        AddBox(point, "Damper", {0, 0.6f, 0}, {0.25f, 0.3f, 0.25f}, Color::FromRgb(0xffca28));
        suspension.suspensionPoints.push_back(&point);
    }

    auto& headlight =
        AddLight(truck, "Headlights", {0, 0, 2.9f}, engine::Light::Type::Spot, {1, 0.95f, 0.8f, 1}, 2.2f, 45);
    headlight.spotAngle = 50;
    headlight.SetEnabled(false);
    auto& left = AddLight(truck, "LeftIndicator", {-1.15f, 0.2f, 2.8f}, engine::Light::Type::Point,
                          Color::FromRgb(0xffa000), 1.6f, 5);
    left.SetEnabled(false);
    auto& right = AddLight(truck, "RightIndicator", {1.15f, 0.2f, 2.8f}, engine::Light::Type::Point,
                           Color::FromRgb(0xffa000), 1.6f, 5);
    right.SetEnabled(false);

    truck.AddComponent<driving::TruckController>();
    truck.AddComponent<driving::BrakeController>();
    auto& gears = truck.AddComponent<driving::TransmissionController>();
    // The ratio applies in every frame, so anything but 1 compounds: 1 in first gear keeps what
    // the physics gives, and slightly below 1 in the higher gears sheds speed gently instead of
    // running away.
    gears.gearRatios = {1.0f, 0.995f, 0.99f};
    truck.AddComponent<driving::SlopeSpeedControl>();
    // A factor below 1: hitting an obstacle slows the truck, as the field's name says.
    truck.AddComponent<driving::CollisionSpeedControl>().speedReduction = kObstacleSpeedFactor;
    truck.AddComponent<driving::SpeedDisplay>().speedText = hud.speed;
    auto& distance = truck.AddComponent<driving::DistanceDisplay>();
    distance.destination = scene.Find("Destination");
    distance.distanceText = hud.distance;
    truck.AddComponent<driving::FuelDisplay>().fuelSlider = hud.fuel;
    truck.AddComponent<driving::FuelRefill>();
    truck.AddComponent<driving::VehicleCondition>().healthText = hud.health;
    truck.AddComponent<driving::PenaltySystem>().penaltyText = hud.penalty;

    auto& sound = truck.AddComponent<engine::audio::AudioSource>();
    sound.backend = &services.audio;
    try {
        sound.clip = services.audio.LoadClip(services.assetDir / "sounds" / "engine.wav");
    } catch (const std::exception& e) {
        services.log.Error(std::string("the engine sound is missing: ") + e.what());
    }
    sound.loop = true;
    sound.playOnAwake = true;
    sound.volume = 0.5f;
    truck.AddComponent<driving::EngineSoundController>().engineSound = &sound;
    truck.AddComponent<driving::HeadlightsController>().headlight = &headlight;
    auto& indicators = truck.AddComponent<driving::IndicatorController>();
    indicators.leftIndicator = &left;
    indicators.rightIndicator = &right;
    truck.AddComponent<driving::AutoPark>().parkingSpot = scene.Find("ParkingSpot");
    truck.AddComponent<driving::SceneChanger>().targetPoint = scene.Find("Destination");

    // The spawners ride with the truck, so that what they place appears ahead of it.
    auto& spawners = truck.AddChild("Spawners");
    // What they placed goes once it is well behind the truck (the fog hides it long before), and
    // a truck standing still keeps a few minutes' worth: a drive of any length holds what is near.
    // Obstacles keep off the first five seconds of full throttle from the start.
    auto& objects = spawners.AddComponent<driving::RoadObjectsSpawner>();
    objects.roadObjects = RoadObjectTemplates();
    objects.random = &services.random;
    objects.keepWithin = kKeepPlacedWithin;
    objects.maxPlaced = kMaxPlaced;
    auto& obstacles = spawners.AddComponent<driving::RoadObstaclesSpawner>();
    obstacles.obstacles = ObstacleTemplates();
    obstacles.random = &services.random;
    obstacles.keepWithin = kKeepPlacedWithin;
    obstacles.maxPlaced = kMaxPlaced;
    obstacles.clearOfStart = truck.GetComponent<driving::TruckController>()->speed * 5;
}

void BuildSky(engine::Scene& scene, const DrivingServices& services) {
    auto& sun = scene.CreateRoot("Sun").AddComponent<engine::Light>();
    sun.type = engine::Light::Type::Directional;
    sun.color = {1, 0.97f, 0.9f, 1};
    auto& day = scene.CreateRoot("DayCycle").AddComponent<driving::TimeOfDayController>();
    day.sunLight = &sun;
    day.dayDuration = 120;

    auto& fog = scene.CreateRoot("Fog").AddComponent<driving::FogController>();
    fog.fogColor = {0.72f, 0.76f, 0.8f, 1};
    fog.fogDensity = 0.008f;

    // Rain and snow use the same effect and differ in their settings: rain is tall 3 by 28 streaks
    // falling at 1.6, snow is 9 by 9 flakes falling at 0.25 with sideways drift.
    auto& rain = scene.CreateRoot("Rain");
    auto& drops = rain.AddComponent<engine::ParticleEffect>();
    drops.color = {0.7f, 0.8f, 1, 0.7f};
    drops.count = 260;
    drops.fallSpeed = 1.6f;
    drops.particleSize = {3, 28};
    auto& snow = scene.CreateRoot("Snow");
    auto& flakes = snow.AddComponent<engine::ParticleEffect>();
    flakes.color = {1, 1, 1, 0.9f};
    flakes.count = 200;
    flakes.fallSpeed = 0.25f;
    flakes.drift = 1;
    flakes.particleSize = {9, 9};
    auto& weather = scene.CreateRoot("Weather").AddComponent<driving::WeatherController>();
    // The controller receives the objects that hold the effects, not the effect components
    // themselves.
    weather.rainParticles = &rain;
    weather.snowParticles = &snow;
    weather.random = &services.random;
}

void BuildCamera(engine::Scene& scene) {
    // The rig follows the truck and looks at it; the camera inside it turns with the mouse on
    // top of that, so a look around lasts instead of being undone by the next follow.
    auto& rig = scene.CreateRoot("CameraRig");
    auto& follow = rig.AddComponent<driving::CameraFollow>();
    // Found by name, so the truck must exist by now. The negative z of the offset lies behind the
    // truck, whose front faces +z.
    follow.target = scene.Find("Truck");
    follow.offset = {0, 6, -13};
    auto& camera = rig.AddChild("MainCamera");
    camera.AddComponent<engine::Camera>().fieldOfView = 60;
    camera.AddComponent<driving::MouseCameraControl>().sensitivity = 5;
}

}  // namespace

// The container parameter is unnamed because nothing here resolves from it; what the builders need
// from outside arrives in `services`.
void ComposeDrivingScene(engine::Scene& scene, engine::DiContainer&, const DrivingServices& services) {
    BuildRoad(scene);
    BuildFuelStations(scene);
    BuildDestination(scene);
    BuildSky(scene, services);
    const Hud hud = BuildHud(scene);
    BuildTruck(scene, services, hud);
    BuildCamera(scene);
}

void ComposeNextScene(engine::Scene& scene, engine::DiContainer&) {
    auto& canvas = scene.CreateRoot("FinishCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    auto& page = AddPanel(canvas, "FinishPage", {0, 0}, {1, 1}, Color::FromRgb(0x1b2631));
    AddText(page, "FinishTitle", "Destination reached",
            {80, engine::render::TextAlign::MiddleCenter, {1, 1, 1, 1}, true}, {0, 0.55f}, {1, 0.7f});
    AddText(page, "FinishText", "The delivery is done.",
            {48, engine::render::TextAlign::MiddleCenter, {0.85f, 0.9f, 1, 1}}, {0, 0.47f}, {1, 0.55f});
    auto& again = AddButton(page, "DriveAgainButton", "Drive again", kMiddle, {0, -200}, kWideButton);
    // The click handler outlives this function, so it keeps a pointer to the scene. The button
    // belongs to that same scene, and a click asks it to load the driving scene by name.
    engine::Scene* s = &scene;
    again.GetComponent<engine::ui::Button>()->AddClickHandler([s] { s->LoadScene(kDrivingSceneName); });
}

}  // namespace content
