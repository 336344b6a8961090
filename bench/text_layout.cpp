// Cost of laying out a text the first time it is shown (nothing cached), by length: lines of
// version numbers wrapped to a phone's text column, and the same unwrapped; and of painting the
// screen's worth of it from a long text in a scroll view.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/HeadlessBackend.h"

namespace {

std::string Versions(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "1.20.0 - 1.20.80\n";
    text.resize(bytes);
    return text;
}

engine::render::Fonts& SharedFonts() {
    static engine::render::Fonts fonts;
    return fonts;
}

void BM_FirstLayout(benchmark::State& state) {
    auto& fonts = SharedFonts();
    const std::string text = Versions(static_cast<std::size_t>(state.range(0)));
    const float wrap = static_cast<float>(state.range(1));
    std::size_t lines = 0;
    int round = 0;
    for (auto _ : state) {
        // A text never laid out before: each round's starts with its own number.
        const std::string fresh = std::to_string(round++) + text;
        lines = fonts.Layout(fresh, 44, wrap).lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FirstLayout)
    ->ArgsProduct({{1024, 56 * 1024, 112 * 1024, 2 * 1024 * 1024}, {960, 0}})
    ->Unit(benchmark::kMillisecond);

// One frame of a scroll view showing part of a long text, scrolled a little every frame.
void BM_PaintScrolledText(benchmark::State& state) {
    auto fonts = std::shared_ptr<engine::render::Fonts>(&SharedFonts(), [](engine::render::Fonts*) {});
    engine::render::HeadlessBackend backend(1080, 1920, fonts);
    engine::render::DrawList list;
    engine::render::DrawCommand command;
    command.kind = engine::render::DrawCommand::Kind::Text;
    command.text = Versions(static_cast<std::size_t>(state.range(0)));
    command.fontSize = 44;
    command.align = engine::render::TextAlign::UpperLeft;
    command.rect = {60, 0, 960, 200000};
    command.clip = engine::render::ScreenRect{0, 200, 1080, 1500};
    float scrolled = 0;
    for (auto _ : state) {
        command.rect.y = -scrolled;
        scrolled = scrolled > 50000 ? 0 : scrolled + 12;
        list.commands = {command};
        backend.Render(list);
    }
}
BENCHMARK(BM_PaintScrolledText)->Arg(56 * 1024)->Arg(2 * 1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
