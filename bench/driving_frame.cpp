// Cost of one frame of the driving scene after its spawners have run for 10 simulated minutes,
// with their intervals set so that they place N objects in that time (they never remove any):
// the frame loop's passes with the physics step (BM_DrivingFrame), the 3D view and the HUD as a
// draw list (BM_DrivingPaint), and a headless software render of that list (BM_DrivingRender).
#include <benchmark/benchmark.h>

#include <random>

#include "QuietLog.h"
#include "content/DrivingScene.h"
#include "driving/RoadObjectsSpawner.h"
#include "driving/RoadObstaclesSpawner.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Logger.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessBackend.h"

namespace {

using bench::QuietLog;

constexpr double kMinutes = 10;

struct Drive {
    engine::ManualClock clock;
    QuietLog log;
    engine::audio::NullAudioBackend audio;
    std::mt19937 random{1};
    engine::FrameLoop loop{clock, log};

    explicit Drive(int placed) {
        content::DrivingServices services{audio, ADDON_DEFAULT_ASSETS, random, log};
        loop.RegisterScene("driving", [&](engine::Scene& s, engine::DiContainer& di) {
            content::ComposeDrivingScene(s, di, services);
            // Half the objects from each spawner within the ten minutes.
            const float interval = static_cast<float>(kMinutes * 60 / (placed / 2.0));
            s.FindComponent<driving::RoadObjectsSpawner>()->spawnInterval = interval;
            s.FindComponent<driving::RoadObstaclesSpawner>()->spawnInterval = interval;
        });
        loop.RegisterScene("NextScene", content::ComposeNextScene);
        loop.LoadScene("driving");
        // Ten simulated minutes in frames of 1/20 s, the truck standing.
        for (int i = 0; i < kMinutes * 60 * 20; ++i) Frame(1.0 / 20);
    }
    void Frame(double dt = 1.0 / 60) {
        clock.Advance(dt);
        loop.RunFrame();
    }
};

void BM_DrivingFrame(benchmark::State& state) {
    Drive drive(static_cast<int>(state.range(0)));
    for (auto _ : state) drive.Frame();
    state.counters["bodies"] = static_cast<double>(engine::physics::PhysicsWorld::Of(drive.loop.scene()).bodyCount());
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

}  // namespace

BENCHMARK(BM_DrivingFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrivingRender)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
