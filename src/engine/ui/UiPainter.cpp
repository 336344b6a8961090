#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OrderedCells.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

using render::ScreenRect;

// Where an object sits in the world, carried down the tree so that each object's rectangle costs a
// few operations instead of a walk up to the root. Objects under a rotation fall back to the
// object's own computation.
struct Placement {
    Vec3 position;  // of the object's pivot (for objects without a rectangle: of its origin)
    Vec3 scale{1, 1, 1};
    Vec2 size;  // what children's anchors refer to; zero without a rectangle
    Vec2 pivot;
    bool rotated = false;
};

bool IsIdentity(Quat q) { return q.x == 0 && q.y == 0 && q.z == 0; }

Placement Place(const SceneObject& o, const Placement& parent, bool hasParent) {
    Placement p;
    const RectTransform* rt = o.rectTransform();
    p.rotated = parent.rotated || !IsIdentity(o.localRotation());
    const Vec3 ls = o.localScale();
    p.scale = hasParent ? Vec3{parent.scale.x * ls.x, parent.scale.y * ls.y, parent.scale.z * ls.z} : ls;
    Vec3 local;
    if (rt) {
        p.size = rt->SizeIn(parent.size);
        p.pivot = rt->pivot();
        // The anchors' reference point in the parent's space (origin at the parent's pivot).
        const Vec2 origin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
        const float ax = Lerp(origin.x + rt->anchorMin().x * parent.size.x,
                              origin.x + rt->anchorMax().x * parent.size.x, rt->pivot().x);
        const float ay = Lerp(origin.y + rt->anchorMin().y * parent.size.y,
                              origin.y + rt->anchorMax().y * parent.size.y, rt->pivot().y);
        local = {ax + rt->anchoredPosition().x, ay + rt->anchoredPosition().y,
                 0};  // depth plays no part in a rectangle
        if (!hasParent || !o.parent()->rectTransform()) local = o.localPosition();
    } else {
        local = o.localPosition();
    }
    p.position = hasParent
                     ? Vec3{parent.position.x + local.x * parent.scale.x, parent.position.y + local.y * parent.scale.y,
                            parent.position.z + local.z * parent.scale.z}
                     : local;
    if (p.rotated) p.position = o.position();
    return p;
}

struct Painter {
    render::DrawList& out;
    float scale;
    float screenHeight;
    ScreenRect screenArea;

    ScreenRect ToScreen(Rect r) const {
        return {r.x * scale, screenHeight - r.yMax() * scale, r.width * scale, r.height * scale};
    }

    static ScreenRect Intersect(const ScreenRect& a, ScreenRect b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static std::optional<ScreenRect> Intersect(const std::optional<ScreenRect>& a, ScreenRect b) {
        if (!a) return b;
        return Intersect(*a, b);
    }
    // Whether any part of the rectangle can show: on the screen and inside the enclosing masks.
    bool Shows(const ScreenRect& r, const std::optional<ScreenRect>& clip) const {
        const ScreenRect area = clip ? Intersect(screenArea, *clip) : screenArea;
        return r.x < area.x + area.width && r.x + r.width > area.x && r.y < area.y + area.height &&
               r.y + r.height > area.y;
    }

    void Visit(const SceneObject& o, float alpha, std::optional<ScreenRect> clip, const Placement& parent,
               bool hasParent, bool laidOutCell) {
        if (!o.activeInHierarchy() || o.IsMarkedForDestroy()) return;
        if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
        if (alpha <= 0) return;
        const Placement here = Place(o, parent, hasParent);
        RectTransform* rt = o.rectTransform();
        auto* mask = o.GetComponent<Mask>();
        if (rt) {
            Rect world;
            if (here.rotated) {
                world = rt->worldRect();
            } else {
                const float w = here.size.x * here.scale.x, h = here.size.y * here.scale.y;
                world = {here.position.x - here.pivot.x * w, here.position.y - here.pivot.y * h, w, h};
            }
            const ScreenRect screen = ToScreen(world);
            const bool shows = Shows(screen, clip);
            // A cell of a layout group that lies wholly outside its mask is left out with its content:
            // cells hold their content inside them, and long lists are made of cells.
            if (!shows && laidOutCell && clip) return;
            if (shows) Emit(o, screen, alpha, clip, mask);
            if (mask && mask->enabled()) clip = Intersect(clip, screen);
        }
        const auto* group = o.GetComponent<LayoutGroup>();
        if (group && clip && group->childrenInOrder() && !here.rotated) {
            const auto& cells = group->cells();
            const auto [first, last] = VisibleCells(o, *group, here, *clip);
            for (std::size_t k = first; k < last; ++k) Visit(o.child(cells[k]), alpha, clip, here, true, true);
            return;
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) Visit(o.child(i), alpha, clip, here, true, group != nullptr);
    }

    // Cells placed one after the other: the ones that can show are a run of them, found by halving
    // instead of visiting thousands of list entries.
    std::pair<std::size_t, std::size_t> VisibleCells(const SceneObject& o, const LayoutGroup& g, const Placement& here,
                                                     const ScreenRect& clip) const {
        const ScreenRect area = Intersect(screenArea, clip);
        const auto& cells = g.cells();
        const auto span = [&](std::size_t k) {  // start and end of a cell along the group's axis, on screen
            const Placement p = Place(o.child(cells[k]), here, true);
            const float w = p.size.x * p.scale.x, h = p.size.y * p.scale.y;
            const ScreenRect r = ToScreen({p.position.x - p.pivot.x * w, p.position.y - p.pivot.y * h, w, h});
            return g.vertical() ? std::pair{r.y, r.y + r.height} : std::pair{r.x, r.x + r.width};
        };
        const float from = g.vertical() ? area.y : area.x, to = from + (g.vertical() ? area.height : area.width);
        return CellsOverlapping(cells.size(), from, to, span);
    }

    // A button's picture under the pointer or held down.
    static Color Tinted(Color c, Button::Look look) {
        switch (look) {
            case Button::Look::Normal:
                return c;
            case Button::Look::Hovered:
                return {c.r + (1 - c.r) * Button::kHoverTint, c.g + (1 - c.g) * Button::kHoverTint,
                        c.b + (1 - c.b) * Button::kHoverTint, c.a};
            case Button::Look::Pressed:
                return {c.r * Button::kPressedTint, c.g * Button::kPressedTint, c.b * Button::kPressedTint, c.a};
        }
        return c;
    }

    void Emit(const SceneObject& o, const ScreenRect& screen, float alpha, const std::optional<ScreenRect>& clip,
              const Mask* mask) {
        // Controls that cannot be pressed are shown dimmed.
        float dim = 1;
        const Button* button = o.GetComponent<Button>();
        if (button && !button->IsInteractable()) dim = 0.5f;
        if (auto* img = o.GetComponent<Image>(); img && img->enabled() && !(mask && !mask->showMaskGraphic)) {
            render::DrawCommand cmd;
            cmd.rect = screen;
            cmd.clip = clip;
            cmd.color = img->color;
            cmd.color.a *= alpha * dim;
            if (button && dim == 1) cmd.color = Tinted(cmd.color, button->look());
            cmd.fillAmount = img->type == ImageType::Filled ? img->fillAmount : 1.0f;
            if (img->sprite && img->sprite->texture) {
                cmd.kind = render::DrawCommand::Kind::Sprite;
                cmd.texture = img->sprite->texture;
                const Rect& s = img->sprite->rect;
                cmd.source = {s.x, static_cast<float>(img->sprite->texture->height) - s.yMax(), s.width, s.height};
                cmd.preserveAspect = img->preserveAspect;
            }
            if (cmd.color.a > 0) out.commands.push_back(std::move(cmd));
        }
        if (auto* t = o.GetComponent<Text>(); t && t->enabled() && !t->text().empty()) {
            render::DrawCommand cmd;
            cmd.kind = render::DrawCommand::Kind::Text;
            cmd.rect = screen;
            cmd.clip = clip;
            cmd.color = t->color;
            cmd.color.a *= alpha * dim;
            cmd.text = t->text();
            cmd.fontSize = t->FittedFontSize({screen.width / scale, screen.height / scale}) * scale;
            cmd.align = t->alignment();
            cmd.wrap = t->wrap();
            cmd.bold = t->bold();
            // Texts that fit themselves to their box (names, labels) or keep to one line stay in it.
            cmd.cutToBox = t->shrinkToFit() || !t->wrap();
            if (cmd.color.a > 0) out.commands.push_back(std::move(cmd));
        }
    }
};

}  // namespace

render::DrawList PaintScene(Scene& scene, float screenWidth, float screenHeight) {
    render::DrawList list;
    for (Canvas* canvas : SortedCanvases(scene)) {
        Painter p{list, canvas->scaleFactor(), screenHeight, {0, 0, screenWidth, screenHeight}};
        p.Visit(canvas->sceneObject(), 1.0f, std::nullopt, {}, false, false);
    }
    return list;
}

}  // namespace engine::ui
