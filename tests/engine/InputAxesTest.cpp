/*
 * Drives Input frame by frame and reads back keys and named axes. Held keys and queued mouse
 * motion take effect at BeginFrame, so each check follows one. Axis values come from the key state
 * or from the motion gathered since the previous frame.
 */
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Input.h"

using namespace engine;

TEST(InputAxes, AKeyHeldForFramesIsPressedOnceAndHeldThatLong) {
    Input in;
    in.HoldKeyForFrames(Key::W, 3);
    // A hold of 3 frames reads as held in frames 0 to 2 and released in frame 3, while the press
    // itself shows in frame 0 alone.
    const bool down[] = {true, false, false, false}, held[] = {true, true, true, false};
    for (int f = 0; f < 4; ++f) {
        in.BeginFrame();
        EXPECT_EQ(in.GetKeyDown(Key::W), down[f]) << f;
        EXPECT_EQ(in.GetKey(Key::W), held[f]) << f;
        EXPECT_EQ(in.GetAxis("Vertical"), held[f] ? 1.0f : 0.0f) << f;
    }
}

TEST(InputAxes, NamedAxesReadKeysAndRelativeMouseMotion) {
    struct Case {
        Key key;
        const char* axis;
        float value;
    };
    const Case cases[] = {{Key::W, "Vertical", 1},     {Key::Up, "Vertical", 1},     {Key::S, "Vertical", -1},
                          {Key::Down, "Vertical", -1}, {Key::D, "Horizontal", 1},    {Key::Right, "Horizontal", 1},
                          {Key::A, "Horizontal", -1},  {Key::Left, "Horizontal", -1}};
    for (auto c : cases) {
        Input in;
        in.SetKeyHeld(c.key, true);
        in.BeginFrame();
        EXPECT_EQ(in.GetAxis(c.axis), c.value) << c.axis << " key " << static_cast<int>(c.key);
    }
    Input in;
    in.QueueMouseMotion({6, 4});
    in.QueueMouseMotion({4, -14});  // motion adds up until the frame begins
    in.BeginFrame();
    // The queued motion adds up to (10, -10). A tenth of it is reported with the vertical sign
    // turned round, so both axes read 1.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), 1.0f) << "upwards is positive";
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
    EXPECT_THROW(in.GetAxis("Jump"), ArgumentError);
}
