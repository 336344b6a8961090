#include "engine/FrameLoop.h"

#include "engine/Logger.h"
#include "engine/ThreadCheck.h"
#include "engine/render/WorldPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiPainter.h"

namespace engine {

FrameLoop::FrameLoop(const Clock& clock, Logger& log) : clock_(clock), log_(log), lastFrame_(clock.Now()) {
    MarkMainThread();
    SetUnhandledExceptionLogger(&log_);
}

// The scene goes first because its objects hold references to the time, input, log and queue
// members, which must still exist while they are torn down.
FrameLoop::~FrameLoop() {
    UnloadScene();
    mainThread_.Shutdown();
    SetUnhandledExceptionLogger(nullptr);
}

void FrameLoop::UnloadScene() {
    container_.reset();
    scene_.reset();
}

Scene& FrameLoop::scene() {
    if (!scene_) throw InvalidOperationError("no scene is loaded");
    return *scene_;
}

DiContainer& FrameLoop::container() {
    if (!container_) throw InvalidOperationError("no scene is loaded");
    return *container_;
}

void FrameLoop::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void FrameLoop::LoadScene(const std::string& name) {
    if (!builders_.contains(name)) throw ArgumentError("there is no scene named '" + name + "'");
    if (inFrame_)
        pendingScene_ = name;
    else
        SwitchScene(name);
}

void FrameLoop::SwitchScene(const std::string& name) {
    // The container was built on the scene, so it has to go before it.
    container_.reset();
    scene_.reset();
    // A step set for the old scene must not run against the new one; the builder below may set its
    // own.
    physicsStep_ = nullptr;
    scene_ = std::make_unique<Scene>(SceneServices{time_, clock_, input_, log_, mainThread_, screenInfo_}, name);
    container_ = std::make_unique<DiContainer>(*scene_);
    scene_->SetSceneLoader([this](const std::string& next) { LoadScene(next); });
    auto& builder = builders_.at(name);
    scene_->Compose([&](Scene& s) { builder(s, *container_); }, container_.get());
    // No frame number matches -1, so the next Paint lays out the new scene even within the current
    // frame count.
    laidOutFrame_ = -1;
    FitCanvases();
}

void FrameLoop::FitCanvases() {
    if (!scene_) return;
    for (auto& root : scene_->roots())
        if (auto* c = root->GetComponent<ui::Canvas>()) c->Fit(screen_);
}

void FrameLoop::RunFrame() {
    AssertMainThread("FrameLoop::RunFrame");
    const double now = clock_.Now();
    const float dt = static_cast<float>(now - lastFrame_);
    // Updated even with no scene loaded, so the first frame after a load does not get the whole
    // idle time as its delta.
    lastFrame_ = now;
    time_.unscaledDeltaTime = dt;
    // Game time follows the scale: with a scale of 0.5, a 0.02 s frame advances time by 0.01 s,
    // while unscaledDeltaTime stays 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = now;
    ++time_.frameCount;
    if (!scene_) return;

    inFrame_ = true;
    Scene& scene = *scene_;
    FitCanvases();
    events_.Dispatch(scene, input_.BeginFrame(), screen_.y);  // 1
    input_.OfferKeysToModals(log_);
    if (settle_) settle_();
    mainThread_.Drain(log_);                            // 2
    scene.RunStartsAndUpdates();                        // 3
    scene.scheduler().ResumeReady();                    // 4
    scene.timedCalls().RunDue(time_.time, log_);        // 5
    scene.tweens().Advance(time_.deltaTime, dt, log_);  // 6
    try {                                               // 7
        if (auto* physics = scene.physics()) physics->Step(time_.deltaTime);
        if (physicsStep_) physicsStep_(time_.deltaTime);
    } catch (...) {
        log_.Exception(std::current_exception(), "physics step");
    }
    scene.FlushDestroyed();                                     // 8
    for (auto& root : scene.roots()) ui::RebuildLayout(*root);  // 9
    laidOutFrame_ = time_.frameCount;
    inFrame_ = false;

    // Emptied before the switch, so the request runs once; of several loads asked for in one
    // frame, the last name wins.
    if (!pendingScene_.empty()) SwitchScene(std::exchange(pendingScene_, {}));
}

render::DrawList FrameLoop::Paint() {
    if (!scene_) return {};
    // The frame that just ran has laid the scene out already; lay out again only when painting
    // outside that (before the first frame, or after a scene switch).
    if (laidOutFrame_ != time_.frameCount) {
        FitCanvases();
        for (auto& root : scene_->roots()) ui::RebuildLayout(*root);
        laidOutFrame_ = time_.frameCount;
    }
    render::DrawList list = ui::PaintScene(*scene_, screen_.x, screen_.y);
    const bool wider = window_.x > screen_.x && window_.y > 0;
    const Vec2 world = wider ? window_ : screen_;
    const std::size_t before = list.commands.size();
    render::PaintWorld(*scene_, list, world.x, world.y);  // under the UI
    list.worldCommands = list.commands.size() - before;
    if (wider && list.worldCommands > 0) {
        list.worldWidth = world.x;
        list.worldHeight = world.y;
    }
    return list;
}

}  // namespace engine
