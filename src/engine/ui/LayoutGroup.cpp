#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cassert>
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
    return !(le && le->ignoreLayout());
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

Vec2 PreferredSizeIn(const SceneObject& object, Vec2 parentSize);

// `own` is the object's size now: what its children's anchors refer to.
Vec2 GroupPreferred(const SceneObject& object, const LayoutGroup& g, Vec2 own) {
    float main = 0, cross = 0;
    int n = 0;
    for (auto& c : object.children()) {
        if (!TakesPart(*c)) continue;
        Vec2 s = PreferredSizeIn(*c, own);
        main += g.vertical() ? s.y : s.x;
        cross = std::max(cross, g.vertical() ? s.x : s.y);
        ++n;
    }
    if (n > 1) main += g.spacing() * static_cast<float>(n - 1);
    const Padding pad = g.padding();
    const float padMain = g.vertical() ? pad.top + pad.bottom : pad.left + pad.right;
    const float padCross = g.vertical() ? pad.left + pad.right : pad.top + pad.bottom;
    return g.vertical() ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

// PreferredSize with the parent's size known: a long list's children do not each work out the
// sizes of every rectangle above them again.
Vec2 PreferredSizeIn(const SceneObject& object, Vec2 parentSize) {
    const RectTransform* rt = object.rectTransform();
    Vec2 size = rt ? rt->SizeIn(parentSize) : Vec2{};
    if (auto* g = object.GetComponent<LayoutGroup>()) {
        size = GroupPreferred(object, *g, size);
    } else if (auto* t = object.GetComponent<Text>()) {
        const Vec2 p = t->PreferredSize(size.x);
        size.y = p.y;
    }
    if (auto* le = object.GetComponent<LayoutElement>()) {
        if (le->preferredWidth() >= 0) size.x = le->preferredWidth();
        if (le->preferredHeight() >= 0) size.y = le->preferredHeight();
        if (le->minWidth() >= 0) size.x = std::max(size.x, le->minWidth());
        if (le->minHeight() >= 0) size.y = std::max(size.y, le->minHeight());
    }
    return size;
}

}  // namespace

Vec2 PreferredSize(const SceneObject& object) {
    const RectTransform* rt = object.rectTransform();
    return PreferredSizeIn(object, rt ? rt->parentSize() : Vec2{});
}

namespace {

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
    for (Vec2 v : {rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.anchoredPosition(), rt.sizeDelta()}) f.Add(v);
}

// What PreferredSize reads of an object, apart from the size of its parent.
void AddPreferredInputs(Fingerprint& f, const SceneObject& object);

// A group's own settings, before what it reads of each child.
void AddGroupSettings(Fingerprint& f, const SceneObject& object, const LayoutGroup& g) {
    const Padding pad = g.padding();
    f.Add(g.enabled());
    f.Add(g.vertical());
    f.Add(pad.left);
    f.Add(pad.right);
    f.Add(pad.top);
    f.Add(pad.bottom);
    f.Add(g.spacing());
    f.Add(static_cast<std::uint64_t>(g.childAlignment()));
    f.Add(g.childControlWidth());
    f.Add(g.childControlHeight());
    f.Add(g.childForceExpandWidth());
    f.Add(g.childForceExpandHeight());
    f.Add(static_cast<std::uint64_t>(object.childCount()));
}

// What a group reads of one of its children.
void AddChildInputs(Fingerprint& f, const SceneObject& c) {
    // Which child it is: children alike in every other way that swap places are placed again.
    f.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&c)));
    f.Add(c.activeSelf());
    // Not read by the placement, but by what the pass tells about the order of the children.
    const Vec3 scale = c.localScale();
    const Quat turn = c.localRotation();
    f.Add(Vec2{scale.x, scale.y});
    f.Add(turn.x == 0 && turn.y == 0 && turn.z == 0);
    if (const RectTransform* rt = c.rectTransform()) {
        AddRect(f, *rt);
        AddPreferredInputs(f, c);
    }
}

void AddGroupInputs(Fingerprint& f, const SceneObject& object, const LayoutGroup& g) {
    AddGroupSettings(f, object, g);
    for (auto& c : object.children()) AddChildInputs(f, *c);
}

void AddElementInputs(Fingerprint& f, const LayoutElement& le) {
    f.Add(le.ignoreLayout());
    f.Add(le.preferredWidth());
    f.Add(le.preferredHeight());
    f.Add(le.minWidth());
    f.Add(le.minHeight());
}

void AddPreferredInputs(Fingerprint& f, const SceneObject& object) {
    if (!(object.kinds() & (kind::LayoutElement | kind::LayoutGroup | kind::Text))) return;
    if (auto* le = object.GetComponent<LayoutElement>()) AddElementInputs(f, *le);
    if (auto* g = object.GetComponent<LayoutGroup>()) {
        AddGroupInputs(f, object, *g);
    } else if (auto* t = object.GetComponent<Text>()) {
        f.Add(static_cast<std::uint64_t>(std::hash<std::string>{}(t->text())));
        f.Add(t->fontSize());
        f.Add(t->wrap());
        f.Add(t->bold());
    }
}

// What an object's own layout reads of itself and its parent.
void AddOwnInputs(Fingerprint& f, const SceneObject& object, const ContentSizeFitter* fitter, bool grouped,
                  Vec2 parentSize) {
    f.Add(parentSize);
    if (fitter) {
        f.Add(static_cast<std::uint64_t>(fitter->horizontalFit()));
        f.Add(static_cast<std::uint64_t>(fitter->verticalFit()));
    }
    f.Add(grouped);
    const RectTransform& rt = *object.rectTransform();
    f.Add(rt.anchorMin());
    f.Add(rt.anchorMax());
    f.Add(rt.sizeDelta());
}

// An object's own layout reads its size, not where it sits: moving a list (scrolling it) does not
// lay out its entries again.
std::uint64_t LayoutFingerprint(const SceneObject& object, const ContentSizeFitter* fitter, const LayoutGroup* group,
                                Vec2 parentSize) {
    Fingerprint f;
    AddOwnInputs(f, object, fitter, group != nullptr, parentSize);
    AddPreferredInputs(f, object);  // a group's own settings and children are part of it
    return f.value;
}

// LayoutFingerprint of a group's object up to its children, which the caller adds one by one.
Fingerprint GroupFingerprintHead(const SceneObject& object, const ContentSizeFitter* fitter, const LayoutGroup& group,
                                 Vec2 parentSize) {
    Fingerprint f;
    AddOwnInputs(f, object, fitter, true, parentSize);
    if (auto* le = object.GetComponent<LayoutElement>()) AddElementInputs(f, *le);
    AddGroupSettings(f, object, group);
    return f;
}

}  // namespace

// The pass's access to the bookkeeping of objects, rectangles and groups. Its own writes do not go
// through the setters: it knows what it changed and flags only what a later pass must look at.
struct LayoutPass {
    std::size_t laidOut = 0;

    static void SetInOrder(LayoutGroup& g, bool inOrder, std::vector<std::uint32_t> cells) {
        g.childrenInOrder_ = inOrder;
        g.cellsOf_ = g.sceneObject().childCount();
        g.cells_ = inOrder ? std::move(cells) : std::vector<std::uint32_t>{};
    }

    static bool Flagged(const SceneObject& o) { return o.layoutDirty_ || o.layoutBelowDirty_ || o.layoutFullCheck_; }

    // Places one child; tells whether its size changed (what the groups above size by).
    static bool Place(RectTransform& rt, Vec2 parentSize, Vec2 size, Vec2 topLeft) {
        const bool resized = rt.SizeIn(parentSize) != size;
        const Vec2 at{topLeft.x + rt.pivot_.x * size.x, -(topLeft.y + (1 - rt.pivot_.y) * size.y)};
        if (rt.anchorMin_ != Vec2{0, 1} || rt.anchorMax_ != Vec2{0, 1} || rt.sizeDelta_ != size ||
            rt.anchoredPosition_ != at)
            rt.sceneObject().MarkPoseChanged();
        rt.anchorMin_ = rt.anchorMax_ = {0, 1};
        rt.sizeDelta_ = size;
        rt.anchoredPosition_ = at;
        return resized;
    }

    struct Placement {
        bool resized = false;  // a child's size changed
        bool inOrder = true;   // the placed children follow each other along the group's axis
        std::vector<std::uint32_t> cells;
        std::size_t placed = 0;
        // The children whose own layout may have to be done again: those given a new size, and
        // those the group leaves where their anchors put them. The others' layouts read nothing
        // that the placement changed (a layout reads an object's size, not where it sits).
        std::vector<bool> recheck;
    };

    // Places the children and, in the same walk over them, adds to `after` what the group reads
    // of each as placed: a long list is walked once for both.
    static Placement PlaceChildren(SceneObject& object, const LayoutGroup& g, Fingerprint& after) {
        const Vec2 own = object.rectTransform()->size();
        const Vec2 align = AlignmentFactors(g.childAlignment());
        const Padding pad = g.padding();
        const float innerW = own.x - pad.left - pad.right;
        const float innerH = own.y - pad.top - pad.bottom;
        float cursor = g.vertical() ? pad.top : pad.left;
        Placement p;
        p.inOrder = g.spacing() >= 0;
        p.recheck.assign(object.childCount(), true);
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            SceneObject& c = object.child(i);
            if (TakesPart(c)) {
                RectTransform& rt = *c.rectTransform();
                const Vec2 pref = PreferredSizeIn(c, own);
                const Vec2 cur = rt.SizeIn(own);
                float w = g.childControlWidth() ? pref.x : cur.x;
                float h = g.childControlHeight() ? pref.y : cur.y;
                if (g.vertical() && g.childControlWidth() && g.childForceExpandWidth()) w = innerW;
                if (!g.vertical() && g.childControlHeight() && g.childForceExpandHeight()) h = innerH;
                Vec2 topLeft;  // measured from the parent's top-left, y downwards
                if (g.vertical()) {
                    topLeft = {pad.left + (innerW - w) * align.x, cursor};
                    cursor += h + g.spacing();
                } else {
                    topLeft = {cursor, pad.top + (innerH - h) * align.y};
                    cursor += w + g.spacing();
                }
                const bool resized = Place(rt, own, {w, h}, topLeft);
                p.resized = resized || p.resized;
                p.recheck[i] = resized || rt.laidOutSize_ != Vec2{w, h};
                ++p.placed;
                p.cells.push_back(static_cast<std::uint32_t>(i));
                const Vec3 scale = c.localScale();
                const Quat turn = c.localRotation();
                p.inOrder = p.inOrder && scale.x == 1 && scale.y == 1 && turn.x == 0 && turn.y == 0 && turn.z == 0;
            } else {
                // An inactive child draws nothing; an active one left out may lie anywhere.
                p.inOrder = p.inOrder && !c.activeSelf();
            }
            AddChildInputs(after, c);  // placing a child changes only that child
        }
        return p;
    }

    static bool Fit(RectTransform& rt, const ContentSizeFitter& f, Vec2 preferred, Vec2 parentSize) {
        const Vec2 before = rt.sizeDelta_;
        if (f.horizontalFit() == FitMode::PreferredSize)
            rt.sizeDelta_.x = preferred.x - parentSize.x * (rt.anchorMax_.x - rt.anchorMin_.x);
        if (f.verticalFit() == FitMode::PreferredSize)
            rt.sizeDelta_.y = preferred.y - parentSize.y * (rt.anchorMax_.y - rt.anchorMin_.y);
        if (before == rt.sizeDelta_) return false;
        rt.sceneObject().MarkPoseChanged();
        return true;
    }

    // Lays out the object if `check` asks to look at it and what it reads changed, then visits the
    // children that are flagged, or all of them when the object's size or their places changed.
    void Rebuild(SceneObject& object, Vec2 parentSize, bool check, bool full) {
        // Flags go before the work: what this pass itself changes flags objects for the next one.
        // A group flagged by a setter has a change to lay out: looking whether it has one first
        // would cost a walk over all its children for nothing.
        const bool changed = object.layoutDirty_;
        full = full || object.layoutFullCheck_;
        check = check || full || object.layoutDirty_;
        object.layoutDirty_ = object.layoutBelowDirty_ = object.layoutFullCheck_ = false;
        // An inactive subtree waits: activating it asks for a full check.
        if (!object.activeInHierarchy()) return;
        bool childrenCheck = full;
        std::vector<bool> recheck;  // children to check when not all of them are
        Vec2 own{0, 0};             // what children's anchors refer to; a rectangle-less object gives them zero
        if (RectTransform* rt = object.rectTransform()) {
            auto* f = object.GetComponent<ContentSizeFitter>();
            if (f && !f->enabled()) f = nullptr;
            auto* g = object.GetComponent<LayoutGroup>();
            if (g && !g->enabled()) {
                SetInOrder(*g, false, {});
                g = nullptr;
            }
            if (check && (f || g)) {
                // Children added or taken away (a list growing) change what the group reads: a walk
                // over them all to see that is not needed.
                const bool recounted = g && g->cellsOf_ != object.childCount();
                if (recounted || (g && changed) ||
                    LayoutFingerprint(object, f, g, parentSize) != rt->layoutFingerprint_) {
                    bool sizedBy = false;  // something the groups above size by changed
                    if (f) {
                        sizedBy = Fit(*rt, *f, PreferredSize(object), parentSize);
                        ++laidOut;
                    }
                    // What the next pass compares with is the state this one leaves.
                    std::uint64_t left = 0;
                    if (g) {
                        Fingerprint after = GroupFingerprintHead(object, f, *g, parentSize);
                        Placement placement = PlaceChildren(object, *g, after);
                        sizedBy = placement.resized || sizedBy;
                        laidOut += placement.placed;
                        SetInOrder(*g, placement.inOrder, std::move(placement.cells));
                        recheck = std::move(placement.recheck);
                        left = after.value;
                        assert(left == LayoutFingerprint(object, f, g, parentSize));
                    } else {
                        left = LayoutFingerprint(object, f, g, parentSize);
                    }
                    // The groups above were laid out before this one in this pass: the next pass
                    // looks at them again.
                    if (sizedBy) object.MarkEnclosingGroupsChanged();
                    rt->layoutFingerprint_ = left;
                }
            }
            own = rt->SizeIn(parentSize);
            if (own != rt->laidOutSize_) {
                rt->laidOutSize_ = own;
                // Children the group has just placed have the sizes it gave them, whatever its own.
                if (recheck.empty()) childrenCheck = true;
            }
        }
        if (!(object.descendantKinds() & kind::Layout)) return;
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            SceneObject& child = object.child(i);
            if (!((child.descendantKinds() | child.kinds()) & kind::Layout)) continue;
            const bool look = childrenCheck || (i < recheck.size() && recheck[i]);
            if (look || Flagged(child)) Rebuild(child, own, look, full);
        }
    }
};

std::size_t RebuildLayout(SceneObject& root) {
    const RectTransform* rt = root.rectTransform();
    LayoutPass pass;
    pass.Rebuild(root, rt ? rt->parentSize() : Vec2{}, false, false);
    return pass.laidOut;
}

}  // namespace engine::ui
