#pragma once
// FrameLoop: runs the current scene one frame at a time, in this fixed order:
// 1) input events are dispatched (clicks, drag ends, key presses of this frame);
// 2) actions handed off from other threads run (after the frame's settle step, when one is set);
// 3) pending Starts, then Updates;
// 4) tasks waiting for the next frame or whose delay has run out resume;
// 5) timed calls that are due run;
// 6) tweens advance;
// 7) the physics step runs and reports contacts;
// 8) objects marked for destruction are removed;
// 9) the layout pass runs; painting is left to the caller (Paint()), headless only on demand.
// Main thread only, except mainThread().Post().
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/DiContainer.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/ScreenInfo.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Logger;

class FrameLoop {
public:
    // Builds a scene's objects and may add bindings to its container before the installers run.
    using SceneBuilder = std::function<void(Scene&, DiContainer&)>;

    FrameLoop(const Clock& clock, Logger& log);
    ~FrameLoop();

    Time& time() { return time_; }
    Input& input() { return input_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Logger& log() { return log_; }
    const Clock& clock() const { return clock_; }
    ui::EventSystem& eventSystem() { return events_; }
    Scene& scene();
    DiContainer& container();
    bool hasScene() const { return static_cast<bool>(scene_); }

    void RegisterScene(std::string name, SceneBuilder builder);
    // Replaces the current scene: at once between frames, at the end of the frame inside one.
    void LoadScene(const std::string& name);
    // Destroys the current scene now, while the services its components use still exist.
    void UnloadScene();

    // A screen without cut-outs of this size, or one with its safe area.
    void SetScreenSize(Vec2 pixels) { SetScreen({pixels.x, pixels.y, 0, 0, pixels.x, pixels.y}); }
    void SetScreen(ScreenInfo screen) {
        screenInfo_ = screen;
        screen_ = {screen.width, screen.height};
    }
    Vec2 screenSize() const { return screen_; }
    // The whole window in pixels when it is wider than the screen the pages get (a landscape
    // window shows them as a portrait strip): the 3D view is painted across all of it. Zero, or
    // the screen's own size, paints it on the screen as the pages are.
    void SetWindowSize(Vec2 pixels) { window_ = pixels; }
    const ScreenInfo& screen() const { return screenInfo_; }

    // Runs once after step 6 of every frame (the physics step of the scene that has one).
    void SetPhysicsStep(std::function<void(float gameDelta)> step) { physicsStep_ = std::move(step); }
    // Runs at the start of every frame, before the handed-off actions: a headless run waits there
    // for workers to finish what is due, so a frame sees the same handoffs however fast they are.
    void SetSettleStep(std::function<void()> settle) { settle_ = std::move(settle); }

    void RunFrame();
    render::DrawList Paint();

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    void SwitchScene(const std::string& name);
    void FitCanvases();

    const Clock& clock_;
    Logger& log_;
    Time time_;
    Input input_;
    MainThreadQueue mainThread_;
    ui::EventSystem events_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<DiContainer> container_;
    std::string pendingScene_;
    std::function<void(float)> physicsStep_;
    std::function<void()> settle_;
    Vec2 screen_{1080, 1920};
    Vec2 window_{};
    ScreenInfo screenInfo_;
    double lastFrame_ = 0;
    long laidOutFrame_ = -1;  // the frame whose layout pass is the latest
    bool inFrame_ = false;
    bool quit_ = false;
};

}  // namespace engine
