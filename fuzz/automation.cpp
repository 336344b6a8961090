// Automation command lines, answered by the real automation interface over a small scene (a canvas
// with a button, a text and a scroll list). Every line gets one answer: a JSON object whose "ok"
// says whether the command was taken. Screenshots are left out: a fuzzed file name must not write
// over files of this machine.
#include "app/Automation.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiBoxes.h"

namespace {

// A box with an image, so that taps can land on it.
engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, engine::Rect r) {
    auto& o = testing_support::PlacedBox(parent, name, r);
    o.AddComponent<engine::ui::Image>();
    return o;
}

struct App {
    engine::ManualClock clock;
    fuzz::NullLogger log;
    engine::FrameLoop loop{clock, log};
    engine::render::HeadlessBackend renderer{108, 192};
    app::Automation automation{loop, clock, renderer, {[] { return std::string("Fuzz"); }, [](bool) {}}};

    App() {
        loop.SetScreenSize({108, 192});
        loop.RegisterScene("fuzz", [](engine::Scene& scene, engine::DiContainer&) {
            auto& root = testing_support::CanvasRoot(scene, "Canvas");
            Box(root, "Button", {100, 100, 400, 200}).AddComponent<engine::ui::Button>();
            Box(root, "Label", {100, 400, 800, 100}).AddComponent<engine::ui::Text>().SetText("label");
        });
        loop.LoadScene("fuzz");
        automation.Register("screenshot", [](const nlohmann::json&, nlohmann::json&) {});
    }
};

// A script may well ask for a million frames; running them explores nothing new and only trips
// the fuzzer's timeout. Commands within the allowed range but longer than this are left out.
bool AsksForALongRun(const std::string& line) {
    const auto command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_object()) return false;
    for (const auto& [key, limit] : {std::pair{"n", 600.0}, std::pair{"frames", 600.0}, std::pair{"seconds", 10.0}}) {
        const auto it = command.find(key);
        if (it != command.end() && it->is_number() && it->get<double>() > limit && it->get<double>() <= 1e9)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static App app;  // one app for the whole run, as a script drives one process
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (AsksForALongRun(line)) return 0;
    const auto answer = nlohmann::json::parse(app.automation.Handle(line), nullptr, false);
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
        throw std::logic_error("a command line got no answer of the documented shape");
    return 0;
}
