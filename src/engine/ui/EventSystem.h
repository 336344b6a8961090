#pragma once
// EventSystem: turns pointer events into clicks and drags on the top-most thing under the pointer.
//
// Rules:
// 1. The hit is the top-most active, enabled graphic with raycastTarget under the pointer:
//    canvases by sorting order (then root order), then drawing order (later siblings and
//    children above). Canvas groups with blocksRaycasts off and masks that clip the point take
//    their subtree out.
// 2. A press goes to the nearest click handler and drag handler at or above the hit. Moving more
//    than dragThreshold pixels while pressed starts a drag; a drag ends on release, and a
//    release that ended a drag is no click.
// 3. A click needs the release to hit the same click handler as the press.
// 4. A wheel turn goes to the nearest scroll handler at or above what is under the pointer.
// 5. Before the hit test, the scene input's press takers are offered the press (see Input): a
//    claimed press clicks nothing of the UI; it runs the taker's action when it ends as a tap and
//    still drags like any other press.
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Scene;
class SceneObject;
class Component;
}  // namespace engine

namespace engine::ui {

class Canvas;

struct RaycastHit {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPoint;
};

class EventSystem {
public:
    float dragThreshold = 10;  // pixels

    // screenHeight in pixels: pointer positions come with a top-left origin.
    void Dispatch(Scene& scene, const std::vector<PointerEvent>& events, float screenHeight);
    static RaycastHit Raycast(Scene& scene, Vec2 screen, float screenHeight);

private:
    void Down(Scene& scene, Vec2 screen, float screenHeight);
    void Move(Scene& scene, Vec2 screen, float screenHeight);
    void Up(Scene& scene, Vec2 screen, float screenHeight);
    void Wheel(Scene& scene, Vec2 screen, float notches, float screenHeight);
    // Marks the button under the pointer hovered, or pressed while it is held down on it.
    void UpdateLook(Scene& scene, Vec2 screen, float screenHeight);

    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressScreen_{};
    Vec2 pressCanvas_{};
    Vec2 lastCanvas_{};
    Ref<Canvas> pressCanvasComponent_;
    Ref<Component> clickTarget_;
    Ref<Component> lookTarget_;  // the button shown hovered or pressed
    Ref<Component> dragTarget_;
    Input::TapAction takenTap_;
};

// Canvases of the scene's roots, lowest sorting order first (ties: root order).
std::vector<Canvas*> SortedCanvases(Scene& scene);
// The top-most active UI object with this name (the one drawn last), or nullptr.
SceneObject* FindTopMostByName(Scene& scene, std::string_view name);
// The top-most active UI object with this name that a press at its centre would reach: the centre
// is on the screen (`screenSize` in pixels) and what a press there hits is the object or a part of
// it, not something covering it, and no mask clips it away. nullptr when no such object is.
SceneObject* FindReachableByName(Scene& scene, std::string_view name, Vec2 screenSize);
// Centre of a UI object's rectangle in screen pixels (top-left origin).
Vec2 ScreenCenterOf(const SceneObject& object, float screenHeight);

}  // namespace engine::ui
