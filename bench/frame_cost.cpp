// Cost of one frame of the engine for a page of N UI objects (each an image, a text and a button):
// input dispatch, updates, tweens, destroy and layout without rendering, then with a headless
// render; and the cost of one page change.
#include <benchmark/benchmark.h>

#include "QuietLog.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using bench::QuietLog;

engine::Template Page(int objects) {
    return {"Page", [objects](engine::SceneObject& root) {
                root.AddComponent<engine::RectTransform>().Stretch();
                for (int i = 0; i < objects; ++i) {
                    auto& o = root.AddChild("Entry");
                    auto& rt = o.AddComponent<engine::RectTransform>();
                    rt.SetAnchoredPosition(
                        {static_cast<float>(i % 10) * 100 - 450, static_cast<float>(i / 10 % 19) * 100 - 900});
                    rt.SetSizeDelta({90, 90});
                    o.AddComponent<engine::ui::Image>();
                    o.AddComponent<engine::ui::Button>().AddClickHandler([] {});
                    auto& label = o.AddChild("Label");
                    label.AddComponent<engine::RectTransform>().Stretch();
                    label.AddComponent<engine::ui::Text>().SetText("Item " + std::to_string(i));
                }
            }};
}

struct World {
    engine::ManualClock clock;
    QuietLog log;
    engine::FrameLoop loop{clock, log};
    explicit World(int objects) {
        loop.RegisterScene("bench", [objects](engine::Scene& s, engine::DiContainer& di) {
            auto& canvas = s.CreateRoot("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            di.Instantiate(Page(objects), canvas);
        });
        loop.LoadScene("bench");
        Frame();
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        // A tap every frame so that the event system's hit test is part of the cost.
        loop.input().QueuePointer({engine::PointerEvent::Kind::Down, {540, 960}});
        loop.input().QueuePointer({engine::PointerEvent::Kind::Up, {540, 960}});
        loop.RunFrame();
    }
};

void BM_Frame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.Frame();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_FrameWithHeadlessRender(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    engine::render::HeadlessBackend backend(1080, 1920);
    for (auto _ : state) {
        w.Frame();
        backend.Render(w.loop.Paint());
    }
}
BENCHMARK(BM_FrameWithHeadlessRender)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Building a page of N objects through the container and removing the old one.
void BM_PageChange(benchmark::State& state) {
    World w(0);
    auto& canvas = *w.loop.scene().Find("Canvas");
    const auto page = Page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto& p = w.loop.container().Instantiate(page, canvas);
        w.loop.scene().Destroy(p);
        w.Frame();
    }
}
BENCHMARK(BM_PageChange)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
