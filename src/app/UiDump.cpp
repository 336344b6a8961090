#include "app/UiDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Light.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualRows.h"

namespace app {

using nlohmann::json;

namespace {

// Adding 0 turns a negative zero into a plain one.
double Round(float v) { return std::round(static_cast<double>(v) * 100) / 100 + 0.0; }

json Rect(const engine::SceneObject& o);

// The text, and where its letters are drawn (its "ink", in the rect's terms) at which font size,
// so that a check can tell a text that runs out of its box or into another.
json TextOf(const engine::SceneObject& o, const engine::ui::Text& t) {
    json text = {{"text", t.text()}};
    const json rect = Rect(o);
    const engine::Vec2 box{rect[2].get<float>(), rect[3].get<float>()};
    if (t.text().empty() || box.x <= 0 || box.y <= 0) return text;
    const engine::Vec2 drawn = t.DrawnSize(box);
    const int align = static_cast<int>(t.alignment());
    const float across = static_cast<float>(align % 3) / 2, down = static_cast<float>(align / 3) / 2;
    const float x = rect[0].get<float>() + (box.x - drawn.x) * across;
    const float y = rect[1].get<float>() + (box.y - drawn.y) * down;
    text["fontSize"] = Round(t.FittedFontSize(box));
    text["ink"] = {Round(x), Round(y), Round(drawn.x), Round(drawn.y)};
    return text;
}

json Components(const engine::SceneObject& o) {
    json c = json::object();
    if (auto* t = o.GetComponent<engine::ui::Text>(); t && t->enabled()) c["Text"] = TextOf(o, *t);
    if (auto* i = o.GetComponent<engine::ui::Image>(); i && i->enabled())
        c["Image"] = {{"fill", Round(i->fillAmount)},
                      {"color", {Round(i->color.r), Round(i->color.g), Round(i->color.b), Round(i->color.a)}},
                      {"sprite", i->spriteName()}};
    // A mask hides what lies outside it: a check of what is on screen needs to know.
    if (o.GetComponent<engine::ui::Mask>()) c["Mask"] = json::object();
    if (auto* b = o.GetComponent<engine::ui::Button>()) c["Button"] = {{"interactable", b->IsInteractable()}};
    if (auto* g = o.GetComponent<engine::ui::CanvasGroup>())
        c["CanvasGroup"] = {{"alpha", Round(g->alpha)}, {"blocksRaycasts", g->blocksRaycasts}};
    if (auto* s = o.GetComponent<engine::ui::Slider>()) c["Slider"] = {{"value", Round(s->value())}};
    if (auto* l = o.GetComponent<engine::Light>())
        c["Light"] = {{"enabled", l->enabled()}, {"intensity", Round(l->intensity)}};
    if (auto* a = o.GetComponent<engine::audio::AudioSource>(); a && a->clip >= 0)
        c["AudioSource"] = {{"playing", a->isPlaying()}, {"loop", a->loop}, {"pitch", Round(a->pitch())}};
    return c;
}

json Rect(const engine::SceneObject& o) {
    auto* rt = o.rectTransform();
    // Objects without a rectangle still report four numbers, so readers find the same shape on
    // every node.
    if (!rt) return {0, 0, 0, 0};
    const engine::Rect r = rt->worldRect();
    auto* canvas = o.GetComponentInParent<engine::ui::Canvas>();
    const float height = canvas ? canvas->canvasSize().y : 0;
    // Flips the y axis, since world rectangles grow upwards: on a canvas 1920 high, a top edge at
    // 1800 is reported as 120. Without a canvas the height is 0 and the result is the negated top
    // edge.
    return {Round(r.x), Round(height - r.yMax()), Round(r.width), Round(r.height)};
}

}  // namespace

json DumpObject(const engine::SceneObject& o) {
    json children = json::array();
    for (auto& c : o.children())
        if (c->activeInHierarchy() && !c->IsMarkedForDestroy()) children.push_back(DumpObject(*c));
    json node = {{"name", o.name()}, {"active", true}, {"rect", Rect(o)}, {"components", Components(o)}};
    // Objects of a 3D scene (one with physics) tell where they are and how they are turned.
    if (!o.rectTransform() && o.scene().physics()) {
        const engine::Vec3 p = o.position(), r = o.eulerAngles();
        node["position"] = {Round(p.x), Round(p.y), Round(p.z)};
        node["rotation"] = {Round(r.x), Round(r.y), Round(r.z)};
        if (auto* rb = o.GetComponent<engine::physics::Rigidbody>()) {
            const engine::Vec3 v = rb->velocity();
            node["velocity"] = {Round(v.x), Round(v.y), Round(v.z)};
        }
    }
    // A list that makes only the rows near its viewport says which of its rows exist.
    if (o.kinds() & engine::kind::LayoutGroup)
        for (auto& c : o.components())
            if (auto* rows = dynamic_cast<const engine::ui::VirtualRows*>(c.get()); rows && c->IsAlive())
                node["rows"] = {{"first", rows->firstMadeRow()}, {"end", rows->madeRowEnd()}, {"of", rows->rowCount()}};
    node["children"] = std::move(children);
    return node;
}

json DumpScene(engine::Scene& scene) {
    json objects = json::array();
    // Canvases in drawing order first, then the objects that are not drawn.
    auto canvases = engine::ui::SortedCanvases(scene);
    for (auto* c : canvases) objects.push_back(DumpObject(c->sceneObject()));
    // Roots that carry a Canvas are left to the loop above, so this one does not list them again.
    for (auto& root : scene.roots())
        if (root->activeInHierarchy() && !root->GetComponent<engine::ui::Canvas>())
            objects.push_back(DumpObject(*root));
    return objects;
}

}  // namespace app
