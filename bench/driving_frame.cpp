// The driving scene with a fixed number of bodies: its spawners off, N obstacles placed down the
// road once, the truck standing at the start.
//
// - BM_PhysicsStep: the scene's physics step alone (poses taken, Bullet stepped, poses written
//   back, contacts compared), against BM_PlainBullet: a plain Bullet world holding the same boxes
//   at the same poses (the truck the one moving body), stepped the same way and the truck's pose
//   read back, as a program using Bullet directly would, with Bullet's default settings.
//   BM_PlainBulletStillBoundsKept is that loop told not to refresh the bounds of bodies that
//   do not move, which is what the scene's world does.
// - BM_DrivingFrame: a whole frame (every driving component, the step, the layout pass);
//   BM_DrivingPaint adds the 3D view and the HUD as a draw list; BM_DrivingRender renders that
//   list with the headless software renderer.
// After the runs it prints whether the physics step is within 1.3× the plain loop.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "content/DrivingScene.h"
#include "driving/RoadObjectsSpawner.h"
#include "driving/RoadObstaclesSpawner.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Logger.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HeadlessBackend.h"

namespace {

using bench::QuietLog;

constexpr float kStep = 1.0f / 60;

struct Drive {
    engine::ManualClock clock;
    QuietLog log;
    engine::audio::NullAudioBackend audio;
    std::mt19937 random{1};
    engine::FrameLoop loop{clock, log};

    explicit Drive(int obstacles) {
        content::DrivingServices services{audio, ADDON_DEFAULT_ASSETS, random, log};
        loop.RegisterScene("driving", [&](engine::Scene& s, engine::DiContainer& di) {
            content::ComposeDrivingScene(s, di, services);
            s.FindComponent<driving::RoadObjectsSpawner>()->SetEnabled(false);
            auto* spawner = s.FindComponent<driving::RoadObstaclesSpawner>();
            spawner->SetEnabled(false);
            // The obstacles the spawner would place, spread over the road ahead.
            std::uniform_int_distribution<int> x(-10, 9);
            std::uniform_real_distribution<float> z(60, 790);
            for (int i = 0; i < obstacles; ++i) {
                const auto& templ = spawner->obstacles[static_cast<std::size_t>(i) % spawner->obstacles.size()];
                s.InstantiateRoot(templ, nullptr).SetPosition({static_cast<float>(x(random)), 0, z(random)});
            }
        });
        loop.RegisterScene("NextScene", content::ComposeNextScene);
        loop.LoadScene("driving");
        for (int i = 0; i < 120; ++i) Frame();  // settled: the truck standing on the road
    }
    void Frame(double dt = kStep) {
        clock.Advance(dt);
        loop.RunFrame();
    }
    engine::physics::PhysicsWorld& world() { return engine::physics::PhysicsWorld::Of(loop.scene()); }
};

// The same boxes in a Bullet world of their own.
class PlainBullet {
public:
    PlainBullet(engine::Scene& scene, bool refreshStillBounds)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity({0, -9.81f, 0});
        world_.setForceUpdateAllAabbs(refreshStillBounds);
        for (auto& root : scene.roots()) Add(*root);
    }
    ~PlainBullet() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    void Step() {
        world_.stepSimulation(kStep, 0);
        if (truck_) benchmark::DoNotOptimize(truck_->getWorldTransform());
    }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    void Add(engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* c = o.GetComponent<engine::physics::BoxCollider>();
        if (c && c->enabled()) {
            const engine::Vec3 s = o.lossyScale();
            const engine::Vec3 he = c->localHalfExtents();
            auto shape = std::make_unique<btBoxShape>(
                btVector3(std::fabs(he.x * s.x), std::fabs(he.y * s.y), std::fabs(he.z * s.z)));
            const engine::Quat r = o.rotation();
            const engine::Vec3 cc = c->localCenter();
            const engine::Vec3 at = o.position() + r.Rotate({cc.x * s.x, cc.y * s.y, cc.z * s.z});
            auto* rb = o.GetComponent<engine::physics::Rigidbody>();
            const bool moving = rb && rb->enabled() && !rb->isKinematic;
            const float mass = moving ? rb->mass : 0;
            btVector3 inertia(0, 0, 0);
            if (moving) shape->calculateLocalInertia(mass, inertia);
            auto* motion = new btDefaultMotionState(btTransform(btQuaternion(r.x, r.y, r.z, r.w), {at.x, at.y, at.z}));
            motions_.emplace_back(motion);
            btRigidBody::btRigidBodyConstructionInfo info(mass, motion, shape.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            if (c->isTrigger)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (moving) {
                body->setAngularFactor(0);  // the truck keeps upright
                body->setActivationState(DISABLE_DEACTIVATION);
                truck_ = body.get();
            }
            world_.addRigidBody(body.get());
            shapes_.push_back(std::move(shape));
            bodies_.push_back(std::move(body));
        }
        for (auto& child : o.children()) Add(*child);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btMotionState>> motions_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    btRigidBody* truck_ = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
    Drive drive(static_cast<int>(state.range(0)));
    auto& world = drive.world();
    for (auto _ : state) world.Step(kStep);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}

void PlainLoop(benchmark::State& state, bool refreshStillBounds) {
    Drive drive(static_cast<int>(state.range(0)));
    PlainBullet plain(drive.loop.scene(), refreshStillBounds);
    for (int i = 0; i < 120; ++i) plain.Step();
    for (auto _ : state) plain.Step();
    state.counters["bodies"] = static_cast<double>(plain.bodyCount());
}
void BM_PlainBullet(benchmark::State& state) { PlainLoop(state, true); }
void BM_PlainBulletStillBoundsKept(benchmark::State& state) { PlainLoop(state, false); }

void BM_DrivingFrame(benchmark::State& state) {
    Drive drive(static_cast<int>(state.range(0)));
    for (auto _ : state) drive.Frame();
    state.counters["bodies"] = static_cast<double>(drive.world().bodyCount());
}

void BM_DrivingPaint(benchmark::State& state) {
    Drive drive(static_cast<int>(state.range(0)));
    std::size_t commands = 0;
    for (auto _ : state) {
        drive.Frame();
        auto list = drive.loop.Paint();
        commands = list.commands.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(commands);
}

void BM_DrivingRender(benchmark::State& state) {
    Drive drive(static_cast<int>(state.range(0)));
    engine::render::HeadlessBackend renderer(1080, 1920);
    for (auto _ : state) {
        drive.Frame();
        renderer.Render(drive.loop.Paint());
    }
}

// Keeps the time per iteration of every run, to judge the goal after them.
class Recorder final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBullet)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBulletStillBoundsKept)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingPaint)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingRender)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    for (const char* n : {"1000", "5000"}) {
        const auto step = recorder.seconds.find(std::string("BM_PhysicsStep/") + n);
        const auto plain = recorder.seconds.find(std::string("BM_PlainBullet/") + n);
        if (step == recorder.seconds.end() || plain == recorder.seconds.end()) continue;
        const double ratio = step->second / plain->second;
        std::printf("%s: physics step ≤ 1.3× plain Bullet with %s obstacles (%.2f×)\n",
                    ratio <= 1.3 ? "met" : "NOT met", n, ratio);
    }
    benchmark::Shutdown();
    return 0;
}
