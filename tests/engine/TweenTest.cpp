/*
 * Checks the life of a position tween from creation to completion. A tween made through the
 * scene's tweens does nothing until a frame advances it; that first advance reads the start value,
 * later ones move the target along the ease, and the end fires the completion callback once.
 * Callbacks and eases can therefore still be set on the returned handle before the next frame.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

TEST(Tweens, MoveAlongTheDefaultCurveAndCompleteOnce) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    SceneObject& o = *h.scene().Find("o");
    int completions = 0;
    auto t = h.scene().tweens().LocalMove(o, {100, 0, 0}, 1.0f);
    t->OnComplete([&] { ++completions; });
    EXPECT_EQ(t->ease(), kDefaultEase);
    h.Seconds(0.5);
    // Ease-out: past the middle at half time.
    EXPECT_GT(o.localPosition().x, 50.0f);
    EXPECT_LT(o.localPosition().x, 100.0f);
    // 1.1 seconds have now passed, beyond the duration of 1, and the value must be the exact
    // target, not an overshoot.
    h.Seconds(0.6);
    EXPECT_FLOAT_EQ(o.localPosition().x, 100.0f);
    // Further frames after the end show that the callback is not repeated.
    h.Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST(Tweens, ZeroDurationCompletesOnFirstAdvance) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    SceneObject& o = *h.scene().Find("o");
    bool done = false;
    h.scene().tweens().LocalMove(o, {5, 6, 0}, 0)->OnComplete([&] { done = true; });
    // Even with no duration the work waits for a frame, which is what lets the callback be
    // attached after the tween is made.
    EXPECT_FALSE(done);
    h.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(o.localPosition(), (Vec3{5, 6, 0}));
}

TEST(Tweens, StartValueIsReadOnFirstAdvance) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    SceneObject& o = *h.scene().Find("o");
    h.scene().tweens().LocalMove(o, {0, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    o.SetLocalPosition({100, 0, 0});  // moved after the tween was made, before its first frame
    h.Frame(0.5);
    // Half of a linear way from 100 to 0 is 50. A start value read at creation would have been 0
    // and the object would sit at 0.
    EXPECT_NEAR(o.localPosition().x, 50.0f, 0.01f);
}

TEST(Tweens, DestroyedTargetStopsSilentlyAndStandsStillAtTimeScaleZero) {
    Harness h([](Scene& s, DiContainer&) {
        s.CreateRoot("a");
        s.CreateRoot("b");
    });
    bool completed = false;
    h.scene().tweens().LocalMove(*h.scene().Find("a"), {10, 0, 0}, 0.5f)->OnComplete([&] { completed = true; });
    auto frozen = h.scene().tweens().LocalMove(*h.scene().Find("b"), {10, 0, 0}, 0.5f);
    h.scene().Destroy(*h.scene().Find("a"));
    h.loop().time().timeScale = 0;
    h.Seconds(1);
    // A target that is gone is neither reported as a completion nor allowed to raise an error in
    // the log.
    EXPECT_FALSE(completed);
    // A full second passes against a duration of 0.5, yet no scaled time does, so this tween is
    // still waiting to run.
    EXPECT_TRUE(frozen->IsActive());
    EXPECT_EQ(h.log().Count("exception"), 0u);
}
