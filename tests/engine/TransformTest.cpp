/*
 * Checks how a scene object's pose is stored, composed and converted, in a y-up space where a yaw
 * of 90 degrees turns forward from +z to +x. The scene tests build a small tree through Harness,
 * look objects up by name, write one view of the pose (local, world or Euler) and read it back
 * through another. None of them runs a frame, so a write must be readable at once through the
 * parent chain.
 */
#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "support/Harness.h"
#include "support/VectorNear.h"

using namespace engine;
using testing_support::ExpectNear;
using testing_support::Harness;

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    // Angles come back in the range 0 to 360, so the cases use 300 and 350 rather than -60 and
    // -10. Pitch keeps away from 90 and 270, where yaw and roll turn about the same axis and many
    // triples describe one rotation.
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 350}, {80, 45, 10}, {300, 10, 20}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(Quat::FromEuler(e).ToEuler(), e, 0.01f);
    }
}

TEST(Transform, AxesFollowTheRotation) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("O"); });
    SceneObject& o = *h.scene().Find("O");
    o.SetEulerAngles({0, 90, 0});  // a right turn
    ExpectNear(o.Forward(), {1, 0, 0});
    ExpectNear(o.Right(), {0, 0, -1});
    ExpectNear(o.Up(), {0, 1, 0});
    o.SetEulerAngles({-90, 0, 0});  // nose up
    ExpectNear(o.Forward(), {0, 1, 0});
}

TEST(Transform, ChildWorldValuesComposeWithItsParent) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("Parent").AddChild("Child"); });
    SceneObject& parent = *h.scene().Find("Parent");
    SceneObject& child = *h.scene().Find("Child");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    // The parent's forward is world +x after its yaw, so 2 along the child's local z lands at x 10
    // + 2 = 12.
    child.SetLocalPosition({0, 0, 2});
    ExpectNear(child.position(), {12, 0, 0});
    // The inverse way: the offset from the parent is (0, 5, -3), and the parent's right is world
    // -z, so -3 in z becomes 3 in local x and nothing is left for local z.
    child.SetPosition({10, 5, -3});
    ExpectNear(child.localPosition(), {3, 5, 0});
    child.SetEulerAngles({0, 180, 0});
    // A world yaw of 180 less the parent's 90 leaves 90 as the local yaw.
    ExpectNear(child.localEulerAngles(), {0, 90, 0}, 0.01f);
    child.Translate({0, 0, 1});  // along its own forward, world -z
    ExpectNear(child.position(), {10, 5, -4});
    child.Translate({1, 0, 0}, Space::World);
    ExpectNear(child.position(), {11, 5, -4});
}

// A UI object's local position is its rectangle's; only the depth is its own, and it can go back
// to the canvas plane.
TEST(Transform, UiObjectPositionMovesItsRectangleAndKeepsADepth) {
    Harness h([](Scene& s, DiContainer&) {
        auto& canvas = s.CreateRoot("Canvas");
        canvas.AddComponent<RectTransform>().SetSizeDelta({1000, 1000});
        canvas.AddChild("Box").AddComponent<RectTransform>().SetSizeDelta({100, 50});
    });
    SceneObject& box = *h.scene().Find("Box");
    auto& rect = *box.rectTransform();
    box.SetLocalPosition({30, -20, 5});
    ExpectNear(box.localPosition(), {30, -20, 5});
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{30, -20}));
    rect.SetAnchoredPosition({7, 8});
    ExpectNear(box.localPosition(), {7, 8, 5});
    box.SetLocalPosition({1, 2, 0});
    ExpectNear(box.localPosition(), {1, 2, 0});
    ExpectNear(box.position(), {1, 2, 0});
}

TEST(Transform, LookAtPointsForwardAtTheTargetWithWorldUp) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("Eye"); });
    SceneObject& eye = *h.scene().Find("Eye");
    const Vec3 targets[] = {{0, 0, 10}, {5, -5, 0}, {-3, 2, -8}, {0, 0, -1}};
    for (Vec3 t : targets) {
        eye.SetPosition({0, 5, -10});
        eye.LookAt(t);
        ExpectNear(eye.Forward(), (t - eye.position()).Normalized());
        EXPECT_NEAR(eye.Right().y, 0.0f, 1e-4f) << "no roll";
        EXPECT_GT(eye.Up().y, 0.0f);
    }
    // Forward is parallel to world up here, so there is no single right axis to expect and only
    // the forward direction is checked.
    eye.LookAt(eye.position() + Vec3{0, 10, 0});  // straight up still gives a whole rotation
    ExpectNear(eye.Forward(), {0, 1, 0});
}

TEST(Transform, RotateTurnsInOwnOrWorldAxes) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("O"); });
    SceneObject& o = *h.scene().Find("O");
    o.SetEulerAngles({0, 0, 90});  // rolled onto its side: own up is world -x
    o.Rotate({0, 90, 0});          // about its own up
    // The own-axis turn applies before the roll: yaw takes +z to +x, then the roll takes +x to +y.
    // In the world case below the roll leaves +z alone and the yaw then takes it to +x.
    ExpectNear(o.Forward(), {0, 1, 0});
    o.SetEulerAngles({0, 0, 90});
    o.Rotate({0, 90, 0}, Space::World);  // about the world's up
    ExpectNear(o.Forward(), {1, 0, 0});
}

TEST(Transform, PingPongIsATriangleWave) {
    // With length 1 the wave repeats every 2: 2.75 wraps to 0.75 on the rising half, while 3.5
    // wraps to 1.5 and falls back to 2 - 1.5 = 0.5.
    const std::pair<float, float> cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1},      {1.5f, 0.5f},
                                             {2, 0}, {2.75f, 0.75f}, {3.5f, 0.5f}};
    for (auto [t, v] : cases) EXPECT_NEAR(PingPong(t, 1), v, 1e-5f) << t;
}
