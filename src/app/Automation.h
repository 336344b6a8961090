#pragma once
// The automation interface: one JSON command per line in, one JSON answer per line out. It drives
// the real app through the real event system and a manual clock, like a finger would. Malformed
// commands get {"ok":false,"error":"..."} naming what is wrong, and the run goes on.
//
// Commands are a table of handlers keyed by name; adding a command is one Register call.
// Main thread only.
#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/render/DrawList.h"

namespace engine::render {
class RenderBackend;
}

namespace app {

class Automation {
public:
    struct Hooks {
        std::function<std::string()> pageName;             // for "dump"
        std::function<void(bool reachable)> setReachable;  // for "network"
    };

    // Fills `answer` (which starts as {"ok":true}); throws engine::ArgumentError for a bad command.
    using Handler = std::function<void(const nlohmann::json& command, nlohmann::json& answer)>;

    Automation(engine::FrameLoop& loop, engine::ManualClock& clock, engine::render::RenderBackend& renderer,
               Hooks hooks);

    // Adds a command, or replaces the one of the same name.
    void Register(const std::string& name, Handler handler);

    // Answers one command line.
    std::string Handle(const std::string& line);
    bool quitRequested() const { return quit_; }

    void Frames(int n, double dt);

private:
    void RegisterBuiltIns();
    // Canvas coordinates (origin top left) to screen pixels.
    engine::Vec2 ToScreen(engine::Vec2 canvasPoint);
    void AddClock(nlohmann::json& answer);

    void Frames(const nlohmann::json& command, nlohmann::json& answer);
    void Wait(const nlohmann::json& command, nlohmann::json& answer);
    void Tap(const nlohmann::json& command);
    void Drag(const nlohmann::json& command);
    void Key(const nlohmann::json& command);
    void Type(const nlohmann::json& command, nlohmann::json& answer);
    void Mouse(const nlohmann::json& command);
    void Wheel(const nlohmann::json& command);
    void Dump(nlohmann::json& answer);
    void Find(const nlohmann::json& command, nlohmann::json& answer);
    void Screenshot(const nlohmann::json& command);

    engine::FrameLoop& loop_;
    engine::ManualClock& clock_;
    engine::render::RenderBackend& renderer_;
    Hooks hooks_;
    std::map<std::string, Handler, std::less<>> handlers_;
    bool quit_ = false;
    std::chrono::steady_clock::duration longestFrame_{};  // of the command being answered
    // "paint": true on a command: each of its frames is also painted as the window paints it (the
    // draw list every frame, rendered when it changed), and the answer tells what the frames cost.
    bool painting_ = false;
    std::chrono::steady_clock::duration paintedTotal_{};
    int paintedFrames_ = 0;
    engine::render::DrawList lastPainted_;
};

}  // namespace app
