#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

bool TakesPart(const SceneObject& child) {
    if (!child.activeSelf() || !child.rectTransform()) return false;
    auto* le = child.GetComponent<LayoutElement>();
    return !(le && le->ignoreLayout);
}

Vec2 AlignmentFactors(render::TextAlign a) {
    using A = render::TextAlign;
    switch (a) {
        case A::UpperLeft: return {0, 0};
        case A::UpperCenter: return {0.5f, 0};
        case A::UpperRight: return {1, 0};
        case A::MiddleLeft: return {0, 0.5f};
        case A::MiddleCenter: return {0.5f, 0.5f};
        case A::MiddleRight: return {1, 0.5f};
        case A::LowerLeft: return {0, 1};
        case A::LowerCenter: return {0.5f, 1};
        case A::LowerRight: return {1, 1};
    }
    return {0, 0};
}

Vec2 GroupPreferred(const SceneObject& object, const LayoutGroup& g) {
    float main = 0, cross = 0;
    int n = 0;
    for (auto& c : object.children()) {
        if (!TakesPart(*c)) continue;
        Vec2 s = PreferredSize(*c);
        main += g.vertical() ? s.y : s.x;
        cross = std::max(cross, g.vertical() ? s.x : s.y);
        ++n;
    }
    if (n > 1) main += g.spacing * static_cast<float>(n - 1);
    const float padMain = g.vertical() ? g.padding.top + g.padding.bottom : g.padding.left + g.padding.right;
    const float padCross = g.vertical() ? g.padding.left + g.padding.right : g.padding.top + g.padding.bottom;
    return g.vertical() ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void PlaceChildren(SceneObject& object, const LayoutGroup& g) {
    const Vec2 own = object.rectTransform()->size();
    const Vec2 align = AlignmentFactors(g.childAlignment);
    const float innerW = own.x - g.padding.left - g.padding.right;
    const float innerH = own.y - g.padding.top - g.padding.bottom;
    float cursor = g.vertical() ? g.padding.top : g.padding.left;
    for (auto& c : object.children()) {
        if (!TakesPart(*c)) continue;
        RectTransform& rt = *c->rectTransform();
        const Vec2 pref = PreferredSize(*c);
        const Vec2 cur = rt.size();
        float w = g.childControlWidth ? pref.x : cur.x;
        float h = g.childControlHeight ? pref.y : cur.y;
        if (g.vertical() && g.childControlWidth && g.childForceExpandWidth) w = innerW;
        if (!g.vertical() && g.childControlHeight && g.childForceExpandHeight) h = innerH;
        float x, y;  // top-left corner, measured from the parent's top-left, y downwards
        if (g.vertical()) {
            x = g.padding.left + (innerW - w) * align.x;
            y = cursor;
            cursor += h + g.spacing;
        } else {
            x = cursor;
            y = g.padding.top + (innerH - h) * align.y;
            cursor += w + g.spacing;
        }
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.sizeDelta = {w, h};
        rt.anchoredPosition = {x + rt.pivot.x * w, -(y + (1 - rt.pivot.y) * h)};
    }
}

}  // namespace

Vec2 PreferredSize(const SceneObject& object) {
    const RectTransform* rt = object.rectTransform();
    Vec2 size = rt ? rt->size() : Vec2{};
    if (auto* g = object.GetComponent<LayoutGroup>()) {
        size = GroupPreferred(object, *g);
    } else if (auto* t = object.GetComponent<Text>()) {
        const Vec2 p = t->PreferredSize(size.x);
        size.y = p.y;
    }
    if (auto* le = object.GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
        if (le->minWidth >= 0) size.x = std::max(size.x, le->minWidth);
        if (le->minHeight >= 0) size.y = std::max(size.y, le->minHeight);
    }
    return size;
}

void RebuildLayout(SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    if (RectTransform* rt = object.rectTransform()) {
        if (auto* f = object.GetComponent<ContentSizeFitter>(); f && f->enabled()) {
            const Vec2 p = PreferredSize(object);
            if (f->horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, p.x);
            if (f->verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Vertical, p.y);
        }
        if (auto* g = object.GetComponent<LayoutGroup>(); g && g->enabled()) PlaceChildren(object, *g);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) RebuildLayout(object.child(i));
}

}  // namespace engine::ui
