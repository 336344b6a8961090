// The engine's mutating entry points refuse, in debug builds, to run on another thread than the
// frame loop's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/DiContainer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ThreadCheck.h"
#include "support/Harness.h"

namespace engine {
namespace {

class Plain : public Component {};

// Runs `call` on a thread of its own, inside a catch-all like an SDK thread's: the check must end
// the process all the same.
void CallOffMainThread(const std::function<void()>& call) {
    std::thread([&] {
        try {
            call();
        } catch (...) {
        }
    }).join();
}

TEST(ThreadCheckTest, EntryPointsRefuseAnotherThread) {
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are compiled into debug builds only";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts afresh, with no other thread
    testing_support::Harness h([](Scene&, DiContainer&) {});
    Scene& scene = h.scene();
    SceneObject& object = scene.CreateRoot("Object");
    Ref<SceneObject> ref(object);
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"SceneObject::AddComponent", [&] { object.AddComponent<Plain>(); }},
        {"SceneObject::SetActive", [&] { object.SetActive(false); }},
        {"Scene::Destroy", [&] { scene.Destroy(object); }},
        {"Ref::get", [&] { (void)ref.get(); }},
        {"TweenRunner::Start", [&] { scene.tweens().Value(object.lifetime(), 0, 1, 1, [](float) {}); }},
        {"Scheduler::Delay", [&] { (void)scene.scheduler().Delay(1); }},
        {"Scheduler::NextFrame", [&] { (void)scene.scheduler().NextFrame(); }},
        {"TimedCalls::Add",
         [&] {
             scene.timedCalls().Add(
                 object.lifetime(), [] {}, 1);
         }},
        {"TimedCalls::AddRepeating",
         [&] {
             scene.timedCalls().AddRepeating(
                 object.lifetime(), [] {}, 1, 1);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(CallOffMainThread(c.call),
                     std::string(c.what) + " was called off the main thread; post it through the MainThreadQueue");
    }
    // Nothing of it happened: the object is still whole and active, on the main thread too.
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(object.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(ref.get(), &object);
    EXPECT_TRUE(IsMainThread());
}

TEST(ThreadCheckTest, NoThreadIsTheMainThreadBeforeOneIsMarked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where nothing is marked yet
    EXPECT_EXIT(std::exit(IsMainThread() ? 1 : 0), ::testing::ExitedWithCode(0), "");
    MarkMainThread();
    EXPECT_TRUE(IsMainThread());
    bool onWorker = true;
    std::thread([&] { onWorker = IsMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}

}  // namespace
}  // namespace engine
