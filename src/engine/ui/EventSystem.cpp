#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OrderedCells.h"

namespace engine::ui {

// Back to front, as they are drawn; hit tests walk the result backwards. Only canvases on root
// objects count, and equal sorting orders keep the order of the roots.
std::vector<Canvas*> SortedCanvases(Scene& scene) {
    std::vector<Canvas*> canvases;
    for (auto& root : scene.roots())
        if (auto* c = root->GetComponent<Canvas>(); c && root->activeInHierarchy() && c->enabled())
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

namespace {

// Screen y grows downwards and canvas y upwards. At scale 2 and height 1920, screen (200, 1720)
// becomes (100, 100); ScreenCenterOf goes the other way.
Vec2 ToCanvas(const Canvas& canvas, Vec2 screen, float screenHeight) {
    const float s = canvas.scaleFactor();
    return {screen.x / s, (screenHeight - screen.y) / s};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && a.xMax() > b.x && a.y < b.yMax() && a.yMax() > b.y;
}

// Rectangles that do not meet give a size of zero, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A turned list no longer runs along a world axis, so HitIn falls back to looking at every child.
bool Unturned(const SceneObject& o) {
    const Quat q = o.rotation();
    return q.x == 0 && q.y == 0 && q.z == 0;
}

// What the painter leaves out cannot be hit: a cell of a layout group wholly outside its mask
// (with its content), and in a list whose cells follow one another only the run of cells inside
// the mask is looked at, so a tap costs the same with 10 entries or 10,000.
SceneObject* HitIn(SceneObject& o, Vec2 p, const std::optional<Rect>& outerClip, bool laidOutCell) {
    if (!o.activeInHierarchy() || o.IsMarkedForDestroy()) return nullptr;
    // Leaves out the whole subtree, whatever groups further down say.
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return nullptr;
    RectTransform* rt = o.rectTransform();
    std::optional<Rect> clip = outerClip;
    if (rt && laidOutCell && clip && !Overlaps(rt->worldRect(), *clip)) return nullptr;
    if (auto* m = o.GetComponent<Mask>(); m && m->enabled() && rt) {
        const Rect r = rt->worldRect();
        // Content outside the mask is not visible, so a point outside it rules out the children
        // too; nested masks narrow the clip further.
        if (!r.Contains(p)) return nullptr;
        clip = clip ? Intersect(*clip, r) : r;
    }
    const auto* group = o.GetComponent<LayoutGroup>();
    if (group && clip && group->childrenInOrder() && Unturned(o)) {
        const auto& cells = group->cells();
        // Along the list's axis, growing with the cells: x to the right, y downwards.
        const auto span = [&](std::size_t k) {
            const SceneObject& cell = o.child(cells[k]);
            const Vec3 at = cell.position();  // an object added since the layout pass may have no rectangle yet
            const Rect r = cell.rectTransform() ? cell.rectTransform()->worldRect() : Rect{at.x, at.y, 0, 0};
            // Negated for a vertical list, so that spans rise from cell to cell as the search
            // needs: cells at y 100 to 150 and then 50 to 100 become (-150, -100) and (-100, -50).
            return group->vertical() ? std::pair{-r.yMax(), -r.y} : std::pair{r.x, r.xMax()};
        };
        const auto [first, last] = group->vertical() ? CellsOverlapping(cells.size(), -clip->yMax(), -clip->y, span)
                                                     : CellsOverlapping(cells.size(), clip->x, clip->xMax(), span);
        // Later cells are drawn over earlier ones, so they are asked first.
        for (std::size_t k = last; k-- > first;)
            if (auto* hit = HitIn(o.child(cells[k]), p, clip, true)) return hit;
    } else {
        for (std::size_t i = o.childCount(); i-- > 0;)
            if (auto* hit = HitIn(o.child(i), p, clip, group != nullptr)) return hit;
    }
    // The object comes after its children, because they are drawn on top of it.
    if (rt) {
        auto* g = o.GetComponent<Graphic>();
        if (g && g->enabled() && g->raycastTarget && rt->worldRect().Contains(p)) return &o;
    }
    return nullptr;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Returns the component rather than the handler interface, so that callers can hold it as a
// component and compare it. A null start, as after a raycast that hit nothing, gives null.
template <class Handler>
Component* FindHandler(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->IsAlive() && dynamic_cast<Handler*>(c.get())) return c.get();
    return nullptr;
}

template <class F>
void Safely(Scene& scene, const char* where, F&& f) {
    try {
        f();
    } catch (...) {
        scene.log().Exception(std::current_exception(), where);
    }
}

// Every active UI object with this name under `o`, the one drawn last first.
void NamedTopMostFirst(SceneObject& o, std::string_view name, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy() || o.IsMarkedForDestroy()) return;
    // Children before their parent and the last child first, the same order in which HitIn looks
    // for a hit.
    for (std::size_t i = o.childCount(); i-- > 0;) NamedTopMostFirst(o.child(i), name, out);
    if (o.name() == name && o.rectTransform()) out.push_back(&o);
}

bool IsSelfOrDescendant(const SceneObject* o, const SceneObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

SceneObject* TopMostNamed(SceneObject& o, std::string_view name) {
    if (!o.activeInHierarchy() || o.IsMarkedForDestroy()) return nullptr;
    for (std::size_t i = o.childCount(); i-- > 0;)
        if (auto* hit = TopMostNamed(o.child(i), name)) return hit;
    return o.name() == name && o.rectTransform() ? &o : nullptr;
}

}  // namespace

// Takes the topmost object of that name even if something covers it; FindReachableByName also
// checks that a press would get there.
SceneObject* FindTopMostByName(Scene& scene, std::string_view name) {
    auto canvases = SortedCanvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (auto* o = TopMostNamed((*it)->sceneObject(), name)) return o;
    return nullptr;
}

SceneObject* FindReachableByName(Scene& scene, std::string_view name, Vec2 screenSize) {
    auto canvases = SortedCanvases(scene);
    std::vector<SceneObject*> named;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) NamedTopMostFirst((*it)->sceneObject(), name, named);
    for (SceneObject* o : named) {
        const Vec2 c = ScreenCenterOf(*o, screenSize.y);
        // Written as a negated test so that a centre that is not a number is skipped as well.
        if (!(c.x >= 0 && c.y >= 0 && c.x < screenSize.x && c.y < screenSize.y)) continue;
        // A hit on a descendant counts, such as a label lying over the middle of its button.
        if (IsSelfOrDescendant(EventSystem::Raycast(scene, c, screenSize.y).object, *o)) return o;
    }
    return nullptr;
}

// The object must have a RectTransform. Without a canvas above it, its units are taken as pixels.
Vec2 ScreenCenterOf(const SceneObject& object, float screenHeight) {
    const Rect r = object.rectTransform()->worldRect();
    auto* canvas = object.GetComponentInParent<Canvas>();
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    const Vec2 c = r.center();
    return {c.x * s, screenHeight - c.y * s};
}

RaycastHit EventSystem::Raycast(Scene& scene, Vec2 screen, float screenHeight) {
    auto canvases = SortedCanvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Vec2 p = ToCanvas(**it, screen, screenHeight);
        if (auto* hit = HitIn((*it)->sceneObject(), p, std::nullopt, false)) return {hit, *it, p};
    }
    return {};
}

void EventSystem::UpdateLook(Scene& scene, Vec2 screen, float screenHeight) {
    Button* button = nullptr;
    Button::Look look = Button::Look::Hovered;
    if (pressed_) {
        // The button held down looks pressed while the pointer stays on it; a drag presses nothing.
        button = dragging_ ? nullptr : dynamic_cast<Button*>(clickTarget_.get());
        const RaycastHit hit = Raycast(scene, screen, screenHeight);
        if (button && FindHandler<PointerClickHandler>(hit.object) != button) button = nullptr;
        look = Button::Look::Pressed;
    } else {
        const RaycastHit hit = Raycast(scene, screen, screenHeight);
        button = dynamic_cast<Button*>(FindHandler<PointerClickHandler>(hit.object));
    }
    auto* before = dynamic_cast<Button*>(lookTarget_.get());
    if (before && before != button) before->SetLook(Button::Look::Normal);
    if (button) button->SetLook(look);
    lookTarget_ = button;
}

void EventSystem::Dispatch(Scene& scene, const std::vector<PointerEvent>& events, float screenHeight) {
    for (const auto& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                Down(scene, e.screen, screenHeight);
                break;
            case PointerEvent::Kind::Move:
                Move(scene, e.screen, screenHeight);
                break;
            case PointerEvent::Kind::Up:
                Up(scene, e.screen, screenHeight);
                break;
            case PointerEvent::Kind::Wheel:
                Wheel(scene, e.screen, e.notches, screenHeight);
                break;
        }
        if (e.kind != PointerEvent::Kind::Wheel) UpdateLook(scene, e.screen, screenHeight);
    }
}

void EventSystem::Down(Scene& scene, Vec2 screen, float screenHeight) {
    const RaycastHit hit = Raycast(scene, screen, screenHeight);
    pressed_ = true;
    dragging_ = false;
    pressScreen_ = screen;
    pressCanvasComponent_ = hit.canvas;
    pressCanvas_ = lastCanvas_ = hit.canvasPoint;
    takenTap_ = scene.input().OfferPress(screen, screenHeight, scene.log());
    // A taken press has no click target, but the drag target is still looked up, so a swipe that
    // starts there can drag.
    clickTarget_ = takenTap_ ? nullptr : FindHandler<PointerClickHandler>(hit.object);
    dragTarget_ = FindHandler<DragHandler>(hit.object);
}

void EventSystem::Move(Scene& scene, Vec2 screen, float screenHeight) {
    // A taken press that travels is a swipe, not a tap on what took it.
    if (pressed_ && takenTap_ && Distance(screen, pressScreen_) >= dragThreshold) takenTap_ = nullptr;
    // The canvas or the target may have gone since the press, so both are fetched anew for each
    // event.
    Canvas* canvas = pressCanvasComponent_.get();
    if (!pressed_ || !canvas) return;
    const Vec2 p = ToCanvas(*canvas, screen, screenHeight);
    PointerEventData data{p, pressCanvas_, p - lastCanvas_};
    // Kept up to date below the threshold too, so the first drag step carries only the latest
    // movement and not the whole way from the press.
    lastCanvas_ = p;
    auto* drag = dragTarget_.get() ? dynamic_cast<DragHandler*>(dragTarget_.get()) : nullptr;
    if (!drag) return;
    if (!dragging_) {
        // Measured in screen pixels, so the canvas scale does not change how far a finger must
        // travel.
        if (Distance(screen, pressScreen_) < dragThreshold) return;
        dragging_ = true;
        Safely(scene, "begin-drag handler", [&] { drag->OnBeginDrag(data); });
    }
    // Asked again because the begin-drag handler may have destroyed the target.
    if (dragTarget_) Safely(scene, "drag handler", [&] { drag->OnDrag(data); });
}

void EventSystem::Up(Scene& scene, Vec2 screen, float screenHeight) {
    if (!pressed_) return;
    // Delivers the release position first: it may start a drag, move it on, or cancel a taken tap.
    Move(scene, screen, screenHeight);
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        if (auto* drag = dragTarget_.get() ? dynamic_cast<DragHandler*>(dragTarget_.get()) : nullptr) {
            PointerEventData data{lastCanvas_, pressCanvas_, {}};
            Safely(scene, "drag-end handler", [&] { drag->OnEndDrag(data); });
        }
        // A press that became a drag never clicks as well.
        return;
    }
    // Cleared before it runs, so one press cannot fire the tap twice.
    if (auto tap = std::exchange(takenTap_, nullptr)) {
        Safely(scene, "press taker's tap", tap);
        return;
    }
    Component* pressed = clickTarget_.get();
    if (!pressed) return;
    const RaycastHit hit = Raycast(scene, screen, screenHeight);
    // The release has to lead to the same handler as the press; sliding off a button before
    // letting go cancels the click.
    if (FindHandler<PointerClickHandler>(hit.object) != pressed) return;
    PointerEventData data{hit.canvasPoint, pressCanvas_, {}};
    Safely(scene, "click handler", [&] { dynamic_cast<PointerClickHandler*>(pressed)->OnPointerClick(data); });
}

void EventSystem::Wheel(Scene& scene, Vec2 screen, float notches, float screenHeight) {
    const RaycastHit hit = Raycast(scene, screen, screenHeight);
    auto* target = dynamic_cast<ScrollHandler*>(FindHandler<ScrollHandler>(hit.object));
    if (!target) return;
    // A wheel turn needs no press, so the pointer's own position also stands in as the press point
    // and the movement is zero.
    PointerEventData data{hit.canvasPoint, hit.canvasPoint, {}};
    Safely(scene, "scroll handler", [&] { target->OnScroll(data, notches); });
}

}  // namespace engine::ui
