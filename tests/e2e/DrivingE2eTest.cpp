// The driving scene through the automation interface: drive, steer, brake, park, lights, the HUD,
// the engine sound, and the finish screen at the destination and back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "AppProcess.h"

namespace {

using nlohmann::json;
using testing_support::AppProcess;

json Object(AppProcess& app, const std::string& name) {
    const json answer = app.Send({{"cmd", "find"}, {"name", name}});
    EXPECT_TRUE(answer["found"].get<bool>()) << name;
    return answer["object"];
}
std::string TextOf(AppProcess& app, const std::string& name) {
    return Object(app, name)["components"]["Text"]["text"].get<std::string>();
}
json Key(AppProcess& app, const std::string& key, int frames = 0) {
    json cmd = {{"cmd", "key"}, {"key", key}};
    if (frames > 0) cmd["frames"] = frames;
    return app.Send(cmd);
}
float Axis(const json& v, int i) { return v[i].get<float>(); }

}  // namespace

TEST(DrivingE2e, DriveSteerBrakeParkAndReadTheHud) {
    AppProcess app({"--scene", "driving", "--seed", "5"});
    app.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(TextOf(app, "DistanceText"), "Distance: 800 meters");
    EXPECT_EQ(TextOf(app, "SpeedText"), "Speed: 0 km/h");
    EXPECT_EQ(TextOf(app, "HealthText"), "Vehicle Health: 100%");
    EXPECT_EQ(TextOf(app, "PenaltyText"), "");
    const json sound = Object(app, "Truck")["components"]["AudioSource"];
    EXPECT_TRUE(sound["playing"].get<bool>());
    EXPECT_EQ(sound["pitch"].get<float>(), 1.0f);

    // One second of throttle: 20 units along the road, the readout counts down.
    ASSERT_TRUE(Key(app, "w", 60)["ok"].get<bool>());
    json truck = Object(app, "Truck");
    EXPECT_NEAR(Axis(truck["position"], 2), 20, 0.5f);
    EXPECT_EQ(TextOf(app, "DistanceText"), "Distance: 780 meters");
    // The readout and the engine follow how fast it goes, though the throttle moves the truck
    // rather than its rigid body.
    EXPECT_EQ(TextOf(app, "SpeedText"), "Speed: 20 km/h");
    EXPECT_NEAR(truck["components"]["AudioSource"]["pitch"].get<float>(), 1.4f, 0.01f);

    // Steering turns it right, the front wheels with it.
    Key(app, "d", 120);
    truck = Object(app, "Truck");
    EXPECT_NEAR(Axis(truck["rotation"], 1), 10, 0.2f);
    EXPECT_NEAR(Axis(Object(app, "WheelFrontLeft")["rotation"], 1), 30, 0.5f) << "10 turn + 20 of its own steering";

    // Braking leaves a standing truck standing.
    Key(app, "space", 30);
    EXPECT_EQ(TextOf(app, "SpeedText"), "Speed: 0 km/h");

    // The headlights and the left indicator come on.
    Key(app, "l");
    Key(app, "left");
    EXPECT_TRUE(Object(app, "Headlights")["components"]["Light"]["enabled"].get<bool>());
    EXPECT_TRUE(Object(app, "LeftIndicator")["components"]["Light"]["enabled"].get<bool>());
    EXPECT_FALSE(Object(app, "RightIndicator")["components"]["Light"]["enabled"].get<bool>());

    // Parking drives it to the bay on its own and says so.
    Key(app, "p");
    for (int i = 0; i < 60 && app.DebugLog().find("Truck Parked!") == std::string::npos; ++i)
        app.Send({{"cmd", "frames"}, {"n", 60}});
    EXPECT_NE(app.DebugLog().find("Truck Parked!"), std::string::npos) << app.DebugLog();
    const json bay = Object(app, "ParkingSpot")["position"];
    truck = Object(app, "Truck");
    const float dx = Axis(truck["position"], 0) - Axis(bay, 0), dz = Axis(truck["position"], 2) - Axis(bay, 2);
    EXPECT_LE(std::hypot(dx, dz), 1.1f);
    EXPECT_LT(Object(app, "FuelSlider")["components"]["Slider"]["value"].get<float>(), 100);

    // The mouse looks around while the right button is held (what "mouse" does unless its
    // "button" is "none"), never up into the sky, and C recentres the view; a picture can be taken.
    const json rest = Object(app, "MainCamera")["rotation"];
    const auto turnedBy = [&](int axis) {
        return std::fmod(Axis(Object(app, "MainCamera")["rotation"], axis) - Axis(rest, axis) + 540, 360) - 180;
    };
    ASSERT_TRUE(app.Send({{"cmd", "mouse"}, {"dx", 400}, {"dy", -300}, {"button", "none"}})["ok"].get<bool>());
    EXPECT_NEAR(turnedBy(1), 0, 0.01f) << "the pointer crossing the window";
    EXPECT_NEAR(turnedBy(0), 0, 0.01f);
    ASSERT_TRUE(app.Send({{"cmd", "mouse"}, {"dx", 20}, {"dy", 0}})["ok"].get<bool>());
    EXPECT_NEAR(turnedBy(1), 10, 0.01f);
    for (int i = 0; i < 5; ++i) app.Send({{"cmd", "mouse"}, {"dx", 0}, {"dy", -300}, {"button", "right"}});
    EXPECT_NEAR(turnedBy(0), -35, 0.01f) << "tilted up as far as it goes";
    Key(app, "c");
    EXPECT_NEAR(turnedBy(0), 0, 0.01f);
    EXPECT_NEAR(turnedBy(1), 0, 0.01f);
    EXPECT_NE(TextOf(app, "ControlsText").find("C recentre"), std::string::npos) << TextOf(app, "ControlsText");
    const auto shot = app.dir() / "driving.png";
    ASSERT_TRUE(app.Send({{"cmd", "screenshot"}, {"file", shot.string()}})["ok"].get<bool>());
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

TEST(DrivingE2e, TheDestinationOpensTheFinishScreenAndItsButtonDrivesAgain) {
    AppProcess app({"--scene", "driving", "--seed", "5"});
    bool finished = false;
    for (int i = 0; i < 80 && !finished; ++i) {
        Key(app, "w", 60);
        finished = app.Send({{"cmd", "find"}, {"name", "FinishTitle"}})["found"].get<bool>();
    }
    ASSERT_TRUE(finished) << "the truck did not reach the destination";
    ASSERT_TRUE(app.Tap("DriveAgainButton")["ok"].get<bool>());
    app.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(TextOf(app, "DistanceText"), "Distance: 800 meters");
}

TEST(DrivingE2e, BadKeyAndMouseArgumentsAreRefusedByName) {
    AppProcess app({"--scene", "driving"});
    const json cases[] = {
        {{"cmd", "key"}, {"key", "w"}, {"frames", 0}},
        {{"cmd", "key"}, {"key", "w"}, {"frames", "ten"}},
        {{"cmd", "key"}, {"key", "jump"}},
        {{"cmd", "mouse"}, {"dx", 5}},
        {{"cmd", "mouse"}, {"dx", "left"}, {"dy", 0}},
        {{"cmd", "mouse"}, {"dx", 1e9}, {"dy", 0}},
        {{"cmd", "mouse"}, {"dx", 1}, {"dy", 0}, {"button", "left"}},
        {{"cmd", "mouse"}, {"dx", 1}, {"dy", 0}, {"button", true}},
    };
    for (const json& c : cases) {
        const json answer = app.Send(c);
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.dump();
        EXPECT_FALSE(answer.value("error", "").empty()) << c.dump();
    }
    EXPECT_TRUE(app.Send({{"cmd", "frames"}, {"n", 1}})["ok"].get<bool>()) << "the run goes on";
}
