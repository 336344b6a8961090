// What one entry of the add-on list and one of its native ad views cost: the heap bytes and
// allocations each takes, counted by replacing the global allocation functions (bytes as the
// allocator hands them out, with its per-block overhead), and the time to build N of them as the
// list page does (entries through the DI container, ad views plainly, left in their loading look
// as they stand until an ad fills them), followed by the frame that lays them out. Prints the sizes
// of the engine's parts first.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "QuietLog.h"
#include "ads/native/BoxColliderSizeFitterToTransformSize.h"
#include "ads/native/NativeAdBoxColliderDisabler.h"
#include "ads/native/NativeComponentsContainer.h"
#include "catalog/AddonData.h"
#include "catalog/AddonDataView.h"
#include "content/CatalogPages.h"
#include "engine/Clock.h"
#include "engine/DiContainer.h"
#include "engine/FrameLoop.h"
#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "platform/Localization.h"

namespace {

std::atomic<long long> liveBytes{0}, allocations{0};

// glibc keeps a size word before each block.
constexpr long long kBlockOverhead = sizeof(std::size_t);

void* Allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(p)) + kBlockOverhead;
    ++allocations;
    return p;
}

void Free(void* p) {
    if (!p) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p)) + kBlockOverhead;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace {

using bench::QuietLog;

struct World {
    engine::ManualClock clock;
    QuietLog log;
    platform::Localization localization{ADDON_DEFAULT_ASSETS "/strings", log, std::string("en")};
    engine::FrameLoop loop{clock, log};
    engine::SceneObject* list = nullptr;
    std::vector<std::shared_ptr<const catalog::AddonData>> addons;

    explicit World(int count) {
        localization.Load();
        for (int i = 0; i < count; ++i) {
            auto addon = std::make_shared<catalog::AddonData>();
            addon->Key = "addon" + std::to_string(i);
            addon->Icon.texture = engine::Texture::Solid(1, 1, {1, 1, 1, 1}, addon->Key + "_icon");
            addon->Icon.rect = {0, 0, 1, 1};
            addons.push_back(std::move(addon));
        }
        loop.RegisterScene("bench", [this](engine::Scene& s, engine::DiContainer& di) {
            di.BindInstance(localization);
            auto& canvas = s.CreateRoot("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            auto& content = canvas.AddChild("AddonsList");
            auto& rt = content.AddComponent<engine::RectTransform>();
            rt.SetAnchors({0, 1}, {1, 1});
            rt.SetPivot({0.5f, 1});
            rt.SetSizeDelta({0, 0});
            auto& group = content.AddComponent<engine::ui::VerticalLayoutGroup>();
            group.SetSpacing(30);
            group.SetChildControlWidth(true);
            group.SetChildForceExpandWidth(true);
            group.SetChildControlHeight(true);
            content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(engine::ui::FitMode::PreferredSize);
            list = &content;
        });
        loop.LoadScene("bench");
        Frame();
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    // As the list page builds its entries.
    void Build() {
        const auto templ = content::AddonEntryTemplate(localization);
        for (const auto& addon : addons) {
            auto& entry = loop.container().Instantiate(templ, *list);
            entry.GetComponent<catalog::AddonDataView>()->Initalize(addon, [] {});
        }
    }
    // As the list's ad spawner builds its native ad views.
    void BuildAdViews() {
        const auto templ = content::NativeAdTemplate();
        for (std::size_t i = 0; i < addons.size(); ++i) engine::Instantiate(templ, *list);
    }
    void Clear() {
        for (auto& entry : list->children()) loop.scene().Destroy(*entry);
        Frame();
    }
};

void PrintSizes() {
    std::printf(
        "sizeof: SceneObject %zu, Component %zu, RectTransform %zu, Image %zu, Text %zu, Button %zu, "
        "LayoutElement %zu, AddonDataView %zu, std::string %zu, std::function %zu\n",
        sizeof(engine::SceneObject), sizeof(engine::Component), sizeof(engine::RectTransform),
        sizeof(engine::ui::Image), sizeof(engine::ui::Text), sizeof(engine::ui::Button),
        sizeof(engine::ui::LayoutElement), sizeof(catalog::AddonDataView), sizeof(std::string),
        sizeof(std::function<void()>));
    std::printf(
        "sizeof: CanvasGroup %zu, BoxCollider %zu, Rigidbody %zu, NativeComponentsContainer %zu, "
        "NativeAdBoxColliderDisabler %zu, BoxColliderSizeFitterToTransformSize %zu\n",
        sizeof(engine::ui::CanvasGroup), sizeof(engine::physics::BoxCollider), sizeof(engine::physics::Rigidbody),
        sizeof(ads::native::NativeComponentsContainer), sizeof(ads::native::NativeAdBoxColliderDisabler),
        sizeof(ads::native::BoxColliderSizeFitterToTransformSize));
}

// Heap bytes and allocations per built thing while they stand (after their first frame), and the
// time to build them and run that frame.
template <class Build>
void MeasureBuild(benchmark::State& state, Build build, const char* unit) {
    const int count = static_cast<int>(state.range(0));
    World w(count);
    long long bytes = 0, allocs = 0;
    for (auto _ : state) {
        const long long before = liveBytes, allocsBefore = allocations;
        build(w);
        w.Frame();
        bytes = liveBytes - before;
        allocs = allocations - allocsBefore;
        state.PauseTiming();
        w.Clear();
        state.ResumeTiming();
    }
    state.counters[std::string("bytes_per_") + unit] = static_cast<double>(bytes) / count;
    state.counters[std::string("allocs_per_") + unit] = static_cast<double>(allocs) / count;
}

void BM_BuildEntries(benchmark::State& state) {
    MeasureBuild(
        state, [](World& w) { w.Build(); }, "entry");
}
BENCHMARK(BM_BuildEntries)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A list of 10,000 add-ons holds 3,334 of these.
void BM_BuildAdViews(benchmark::State& state) {
    MeasureBuild(
        state, [](World& w) { w.BuildAdViews(); }, "view");
}
BENCHMARK(BM_BuildAdViews)->Arg(1000)->Arg(3334)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    PrintSizes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
