#pragma once
// The automation interface: one JSON command per line in, one JSON answer per line out. It drives
// the real app through the real event system and a manual clock, like a finger would. Malformed
// commands get {"ok":false,"error":"..."} naming what is wrong, and the run goes on.
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Clock.h"
#include "engine/FrameLoop.h"

namespace engine::render {
class RenderBackend;
}

namespace app {

class Automation {
public:
    struct Hooks {
        std::function<std::string()> pageName;             // for "dump"
        std::function<void(bool reachable)> setReachable;  // for "network"
        // Commands beyond the built-in ones (e.g. "ads"): fills the answer and returns true when it
        // knows `name`; throws engine::ArgumentError for a bad one.
        std::function<bool(const std::string& name, const nlohmann::json& command, nlohmann::json& answer)> extension;
    };

    Automation(engine::FrameLoop& loop, engine::ManualClock& clock, engine::render::RenderBackend& renderer,
               Hooks hooks);

    // Answers one command line.
    std::string Handle(const std::string& line);
    bool quitRequested() const { return quit_; }

    void Frames(int n, double dt);

private:
    engine::FrameLoop& loop_;
    engine::ManualClock& clock_;
    engine::render::RenderBackend& renderer_;
    Hooks hooks_;
    bool quit_ = false;
    std::chrono::steady_clock::duration longestFrame_{};  // of the command being answered
};

}  // namespace app
