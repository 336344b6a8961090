#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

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
        case A::UpperLeft:
            return {0, 0};
        case A::UpperCenter:
            return {0.5f, 0};
        case A::UpperRight:
            return {1, 0};
        case A::MiddleLeft:
            return {0, 0.5f};
        case A::MiddleCenter:
            return {0.5f, 0.5f};
        case A::MiddleRight:
            return {1, 0.5f};
        case A::LowerLeft:
            return {0, 1};
        case A::LowerCenter:
            return {0.5f, 1};
        case A::LowerRight:
            return {1, 1};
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

namespace {

constexpr std::uint32_t kLayoutKinds = kind::LayoutGroup | kind::ContentSizeFitter;

// A 64-bit running hash of the values the layout reads.
struct Fingerprint {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void Add(std::uint64_t v) {
        value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
        value *= 0x100000001b3ull;
    }
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(bool b) { Add(static_cast<std::uint64_t>(b ? 1 : 2)); }
};

void AddRect(Fingerprint& f, const RectTransform& rt) {
    // Ten floats, hashed as five words: this runs for every child of every group each frame.
    const Vec2 fields[5] = {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
    std::uint64_t words[5];
    static_assert(sizeof fields == sizeof words);
    std::memcpy(words, fields, sizeof words);
    for (std::uint64_t w : words) f.Add(w);
}

// What PreferredSize reads of an object, apart from the size of its parent.
void AddPreferredInputs(Fingerprint& f, const SceneObject& object);

void AddGroupInputs(Fingerprint& f, const SceneObject& object, const LayoutGroup& g) {
    f.Add(g.enabled());
    f.Add(g.vertical());
    f.Add(g.padding.left);
    f.Add(g.padding.right);
    f.Add(g.padding.top);
    f.Add(g.padding.bottom);
    f.Add(g.spacing);
    f.Add(static_cast<std::uint64_t>(g.childAlignment));
    f.Add(g.childControlWidth);
    f.Add(g.childControlHeight);
    f.Add(g.childForceExpandWidth);
    f.Add(g.childForceExpandHeight);
    f.Add(static_cast<std::uint64_t>(object.childCount()));
    for (auto& c : object.children()) {
        f.Add(c->activeSelf());
        // Not read by the placement, but by what the pass tells about the order of the children.
        const Vec3 scale = c->localScale();
        const Quat turn = c->localRotation();
        f.Add(Vec2{scale.x, scale.y});
        f.Add(turn.x == 0 && turn.y == 0 && turn.z == 0);
        if (c->rectTransform()) AddPreferredInputs(f, *c);
    }
}

void AddPreferredInputs(Fingerprint& f, const SceneObject& object) {
    const RectTransform* rt = object.rectTransform();
    if (rt) AddRect(f, *rt);
    if (!(object.kinds() & (kind::LayoutElement | kind::LayoutGroup | kind::Text))) return;
    if (auto* le = object.GetComponent<LayoutElement>()) {
        f.Add(le->ignoreLayout);
        f.Add(le->preferredWidth);
        f.Add(le->preferredHeight);
        f.Add(le->minWidth);
        f.Add(le->minHeight);
    }
    if (auto* g = object.GetComponent<LayoutGroup>()) {
        AddGroupInputs(f, object, *g);
    } else if (auto* t = object.GetComponent<Text>()) {
        f.Add(static_cast<std::uint64_t>(std::hash<std::string>{}(t->text)));
        f.Add(t->fontSize);
        f.Add(t->wrap);
        f.Add(t->bold);
    }
}

std::uint64_t LayoutFingerprint(const SceneObject& object, const ContentSizeFitter* fitter, const LayoutGroup* group,
                                Vec2 parentSize) {
    Fingerprint f;
    f.Add(parentSize);
    if (fitter) {
        f.Add(static_cast<std::uint64_t>(fitter->horizontalFit));
        f.Add(static_cast<std::uint64_t>(fitter->verticalFit));
    }
    f.Add(group != nullptr);
    AddPreferredInputs(f, object);  // a group's own settings and children are part of it
    return f.value;
}

}  // namespace

struct LayoutPass {
    static void SetInOrder(LayoutGroup& g, bool inOrder) { g.childrenInOrder_ = inOrder; }
};

namespace {

std::size_t Rebuild(SceneObject& object, Vec2 parentSize) {
    if (!object.activeInHierarchy()) return 0;
    std::size_t laidOut = 0;
    Vec2 own = parentSize;  // what children's anchors refer to; a rectangle-less object gives them zero
    if (RectTransform* rt = object.rectTransform()) {
        auto* f = object.GetComponent<ContentSizeFitter>();
        if (f && !f->enabled()) f = nullptr;
        auto* g = object.GetComponent<LayoutGroup>();
        if (g && !g->enabled()) {
            LayoutPass::SetInOrder(*g, false);
            g = nullptr;
        }
        if ((f || g) && LayoutFingerprint(object, f, g, parentSize) != rt->layoutFingerprint) {
            if (f) {
                const Vec2 p = PreferredSize(object);
                if (f->horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, p.x);
                if (f->verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Vertical, p.y);
                ++laidOut;
            }
            if (g) {
                PlaceChildren(object, *g);
                bool inOrder = g->spacing >= 0;
                for (auto& c : object.children()) {
                    const bool placed = TakesPart(*c);
                    laidOut += placed ? 1 : 0;
                    const Vec3 scale = c->localScale();
                    const Quat turn = c->localRotation();
                    inOrder =
                        inOrder && placed && scale.x == 1 && scale.y == 1 && turn.x == 0 && turn.y == 0 && turn.z == 0;
                }
                LayoutPass::SetInOrder(*g, inOrder);
            }
            // What the next pass compares with is the state this one left.
            rt->layoutFingerprint = LayoutFingerprint(object, f, g, parentSize);
        }
        own = {parentSize.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
               parentSize.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
    } else {
        own = {0, 0};
    }
    if (!(object.descendantKinds() & kLayoutKinds)) return laidOut;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        if ((child.descendantKinds() | child.kinds()) & kLayoutKinds) laidOut += Rebuild(child, own);
    }
    return laidOut;
}

}  // namespace

std::size_t RebuildLayout(SceneObject& root) {
    const RectTransform* rt = root.rectTransform();
    return Rebuild(root, rt ? rt->parentSize() : Vec2{});
}

}  // namespace engine::ui
