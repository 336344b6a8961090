#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <optional>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

using render::ScreenRect;

struct Painter {
    render::DrawList& out;
    float scale;
    float screenHeight;

    ScreenRect ToScreen(Rect r) const { return {r.x * scale, screenHeight - r.yMax() * scale, r.width * scale, r.height * scale}; }

    static std::optional<ScreenRect> Intersect(const std::optional<ScreenRect>& a, ScreenRect b) {
        if (!a) return b;
        const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
        const float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
        return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    void Visit(const SceneObject& o, float alpha, std::optional<ScreenRect> clip) {
        if (!o.activeInHierarchy() || o.IsMarkedForDestroy()) return;
        if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
        if (alpha <= 0) return;
        RectTransform* rt = o.rectTransform();
        auto* mask = o.GetComponent<Mask>();
        if (rt) {
            const ScreenRect screen = ToScreen(rt->worldRect());
            // Controls that cannot be pressed are shown dimmed.
            float dim = 1;
            if (auto* b = o.GetComponent<Button>(); b && !b->IsInteractable()) dim = 0.5f;
            if (auto* img = o.GetComponent<Image>(); img && img->enabled() && !(mask && !mask->showMaskGraphic)) {
                render::DrawCommand cmd;
                cmd.rect = screen;
                cmd.clip = clip;
                cmd.color = img->color;
                cmd.color.a *= alpha * dim;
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
            if (auto* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
                render::DrawCommand cmd;
                cmd.kind = render::DrawCommand::Kind::Text;
                cmd.rect = screen;
                cmd.clip = clip;
                cmd.color = t->color;
                cmd.color.a *= alpha * dim;
                cmd.text = t->text;
                cmd.fontSize = t->fontSize * scale;
                cmd.align = t->alignment;
                cmd.wrap = t->wrap;
                cmd.bold = t->bold;
                if (cmd.color.a > 0) out.commands.push_back(std::move(cmd));
            }
            if (mask && mask->enabled()) clip = Intersect(clip, screen);
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) Visit(o.child(i), alpha, clip);
    }
};

}  // namespace

render::DrawList PaintScene(Scene& scene, float, float screenHeight) {
    render::DrawList list;
    for (Canvas* canvas : SortedCanvases(scene)) {
        Painter p{list, canvas->scaleFactor(), screenHeight};
        p.Visit(canvas->sceneObject(), 1.0f, std::nullopt);
    }
    return list;
}

}  // namespace engine::ui
