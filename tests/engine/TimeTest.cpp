/*
 * Exercises what runs over time in a scene: coroutine tasks that wait for frames or delays, calls
 * timed by method name, and messages broadcast to components. The harness steps simulated frames,
 * so a test starts something, advances the clock to just before and just after the moment it is
 * due, and checks both sides. Time scale, cancellation and destruction are varied to show which
 * waits stop, end early or are dropped.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Task.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

class Invoker : public Component {
public:
    Invoker() {
        RegisterMethod("Tick", [this] { ++ticks; });
    }
    void RegisterMethodForTest(std::string name, std::function<void()> method) {
        RegisterMethod(std::move(name), std::move(method));
    }
    int ticks = 0;
};

Task<int> Answer() { co_return 42; }

// Both parameters are references kept in the coroutine's frame, so the scheduler and the vector
// must outlive the task.
Task<> Steps(Scheduler& s, std::vector<std::string>& out) {
    out.push_back("before");
    co_await s.NextFrame();
    out.push_back("frame");
    co_await s.Delay(1.0f);
    out.push_back("delay");
}

}  // namespace

TEST(Tasks, StartEagerlyAndResumeOnLaterFrames) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    std::vector<std::string> out;
    auto t = Steps(h.scene().scheduler(), out);
    EXPECT_EQ(out, (std::vector<std::string>{"before"})) << "runs up to its first suspension at once";
    h.Frame();
    EXPECT_EQ(out.size(), 2u);
    // Stops short of the one-second delay; the 0.2 that follows takes the total to 1.1 and past
    // it.
    h.Seconds(0.9);
    EXPECT_EQ(out.size(), 2u);
    h.Seconds(0.2);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(Answer().Result(), 42);
}

TEST(Tasks, ScaledWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    auto& sched = h.scene().scheduler();
    h.loop().time().timeScale = 0;
    // A coroutine lambda reaches its captures through the closure object, so the closure must live
    // as long as the task. That is why it is stored in a variable and not called as a temporary.
    auto scaledBody = [&]() -> Task<> { co_await sched.Delay(0.5f); };
    auto realBody = [&]() -> Task<> { co_await sched.DelayRealtime(0.5); };
    auto scaled = scaledBody();
    auto real = realBody();
    h.Seconds(1);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
    h.loop().time().timeScale = 1;
    // Only now does scaled time move: 0.6 seconds cover the full 0.5 second delay, as the second
    // spent at scale zero counted for nothing.
    h.Seconds(0.6);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST(Tasks, CancellationThrowsOperationCanceled) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    std::stop_source stop;
    bool cancelled = false;
    auto tBody = [&]() -> Task<> {
        try {
            // The wait of 100 seconds cannot run out within two frames, so only the stop request
            // can end it.
            co_await h.scene().scheduler().DelayRealtime(100, stop.get_token());
        } catch (const OperationCanceled&) {
            cancelled = true;
        }
    };
    auto t = tBody();
    h.Frame();
    stop.request_stop();
    h.Frame();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(t.IsCompleted());
}

TEST(Tasks, WaitOfADestroyedComponentEndsInsteadOfResumingIntoIt) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o").AddComponent<Invoker>(); });
    auto* c = h.scene().Find("o")->GetComponent<Invoker>();
    bool resumed = false, cancelled = false;
    auto tBody = [&](Component* self) -> Task<> {
        try {
            co_await self->Delay(1);
            resumed = true;
        } catch (const OperationCanceled&) {
            cancelled = true;
        }
    };
    auto t = tBody(c);
    h.scene().Destroy(*h.scene().Find("o"));
    // Runs well past the one-second delay, so a wait that survived its component would have
    // resumed by now.
    h.Seconds(2);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(cancelled);
}

TEST(Tasks, ForgottenTaskFailureGoesToTheLog) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    auto failing = [&]() -> Task<> {
        co_await h.scene().scheduler().NextFrame();
        throw FileNotFoundError("gone.txt");
    };
    // Nobody awaits this task, so its exception has no caller to go to and is written to the log
    // when the next frame resumes it.
    failing().Forget();
    h.Frame();
    EXPECT_TRUE(h.log().Contains("exception", "FileNotFoundError: gone.txt")) << h.log().Dump();
}

TEST(Tasks, AwaitingATaskPassesValueAndFailure) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o"); });
    auto& sched = h.scene().scheduler();
    auto inner = [&]() -> Task<int> {
        co_await sched.NextFrame();
        co_return 7;
    };
    auto failing = [&]() -> Task<int> {
        co_await sched.NextFrame();
        throw NetworkError("down");
    };
    int got = 0;
    std::string failure;
    auto outerBody = [&]() -> Task<> {
        got = co_await inner();
        try {
            co_await failing();
        } catch (const NetworkError& e) {
            failure = e.what();
        }
    };
    auto outer = outerBody();
    h.Frames(3);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(failure, "down");
    // A failure that reaches an awaiting caller is that caller's to handle; it must not be logged
    // as well.
    EXPECT_EQ(h.log().Count("exception"), 0u);
}

TEST(TimedCalls, OnceAndRepeatingByName) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o").AddComponent<Invoker>(); });
    auto* c = h.scene().Find("o")->GetComponent<Invoker>();
    c->Invoke("Tick", 0.5f);
    h.Seconds(0.45);
    EXPECT_EQ(c->ticks, 0);
    h.Seconds(0.1);
    EXPECT_EQ(c->ticks, 1);
    // ticks is already 1 here, so the check for at least 4 needs three or more repeats within the
    // second.
    c->InvokeRepeating("Tick", 0, 0.25f);
    h.Seconds(1.0);
    EXPECT_GE(c->ticks, 4);
    // An unregistered name is refused by the call itself, not when the delay runs out.
    EXPECT_THROW(c->Invoke("Missing", 1), ArgumentError);
}

TEST(TimedCalls, RunOnGameTimeAndDieWithTheirComponent) {
    Harness h([](Scene& s, DiContainer&) { s.CreateRoot("o").AddComponent<Invoker>(); });
    auto* c = h.scene().Find("o")->GetComponent<Invoker>();
    c->Invoke("Tick", 0.2f);
    h.loop().time().timeScale = 0;
    h.Seconds(1);
    EXPECT_EQ(c->ticks, 0);
    h.loop().time().timeScale = 1;
    h.Seconds(0.25);
    EXPECT_EQ(c->ticks, 1);
    c->Invoke("Tick", 0.1f);
    h.scene().Destroy(*h.scene().Find("o"));
    h.Seconds(0.5);
    // The pending call is removed together with its component, not merely skipped when it falls
    // due.
    EXPECT_EQ(h.scene().timedCalls().size(), 0u);
}

// A message reaches the components under the object that registered it, live, active and
// enabled ones only, in the order they were made; the rest of the scene does not hear it.
TEST(Messages, ABroadcastReachesTheLiveActiveComponentsUnderTheObjectInCreationOrder) {
    Invoker *late = nullptr, *first = nullptr, *hidden = nullptr, *off = nullptr, *gone = nullptr, *outside = nullptr;
    SceneObject* page = nullptr;
    Harness h([&](Scene& s, DiContainer&) {
        page = &s.CreateRoot("Page");
        auto& part = page->AddChild("Part");
        first = &part.AddChild("Deep").AddComponent<Invoker>();
        hidden = &part.AddChild("Hidden").AddComponent<Invoker>();
        // Child 1 is "Hidden", as "Deep" was added before it.
        part.child(1).SetActive(false);
        off = &part.AddComponent<Invoker>();
        off->SetEnabled(false);
        gone = &page->AddChild("Gone").AddComponent<Invoker>();
        outside = &s.CreateRoot("Elsewhere").AddComponent<Invoker>();
        // Made last although it sits on the broadcast's root, so creation order and tree order
        // give different results.
        late = &page->AddComponent<Invoker>();
    });
    // No frame runs after this, so the object is only marked for destruction; that alone must keep
    // the message from it.
    h.scene().Destroy(gone->sceneObject());
    std::vector<Invoker*> heard;
    // Registers late before first, so the expected order cannot come from the order of
    // registration.
    for (Invoker* i : {late, first}) i->RegisterMethodForTest("Closing", [&heard, i] { heard.push_back(i); });
    for (Invoker* i : {hidden, off, gone, outside})
        i->RegisterMethodForTest("Closing", [&heard, i] { heard.push_back(i); });
    Component::BroadcastMessage(*page, "Closing");
    EXPECT_EQ(heard, (std::vector<Invoker*>{first, late}));
    Component::BroadcastMessage(*page, "NoSuchMessage");  // nobody registered it: nothing happens
    EXPECT_EQ(heard.size(), 2u);
}
