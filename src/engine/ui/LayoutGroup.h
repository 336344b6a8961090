#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

// Lays out the active children one after another, from the top (vertical) or the left
// (horizontal), with padding and spacing. Controlled sizes come from each child's preferred size.
class LayoutGroup : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::LayoutGroup;
    std::uint32_t kindBits() const override { return kKindBit; }
    Padding padding() const { return padding_; }
    float spacing() const { return spacing_; }
    render::TextAlign childAlignment() const { return childAlignment_; }
    bool childControlWidth() const { return childControlWidth_; }
    bool childControlHeight() const { return childControlHeight_; }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetPadding(Padding value) { SetLayoutInput(padding_, value); }
    void SetSpacing(float value) { SetLayoutInput(spacing_, value); }
    void SetChildAlignment(render::TextAlign value) { SetLayoutInput(childAlignment_, value); }
    void SetChildControlWidth(bool value) { SetLayoutInput(childControlWidth_, value); }
    void SetChildControlHeight(bool value) { SetLayoutInput(childControlHeight_, value); }
    void SetChildForceExpandWidth(bool value) { SetLayoutInput(childForceExpandWidth_, value); }
    void SetChildForceExpandHeight(bool value) { SetLayoutInput(childForceExpandHeight_, value); }
    virtual bool vertical() const = 0;

    // Set by the layout pass: every active child took part and was placed one after the other
    // without overlap, unscaled and unrotated, so their rectangles follow the order of cells(), the
    // indices of those children (a painter may search them instead of visiting each; the children
    // left out are inactive and draw nothing). False again once children come or go.
    bool childrenInOrder() const { return childrenInOrder_ && cellsOf_ == sceneObject().childCount(); }
    const std::vector<std::uint32_t>& cells() const { return cells_; }

private:
    friend struct LayoutPass;

    Padding padding_;
    float spacing_ = 0;
    render::TextAlign childAlignment_ = render::TextAlign::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = false;
    bool childForceExpandHeight_ = false;
    bool childrenInOrder_ = false;
    std::size_t cellsOf_ = 0;  // the child count the cells were listed for
    std::vector<std::uint32_t> cells_;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    bool vertical() const override { return true; }
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    bool vertical() const override { return false; }
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its own object to the preferred size of its content.
class ContentSizeFitter final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::ContentSizeFitter;
    std::uint32_t kindBits() const override { return kKindBit; }
    FitMode horizontalFit() const { return horizontalFit_; }
    FitMode verticalFit() const { return verticalFit_; }
    void SetHorizontalFit(FitMode mode) { SetLayoutInput(horizontalFit_, mode); }
    void SetVerticalFit(FitMode mode) { SetLayoutInput(verticalFit_, mode); }

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

// The layout pass: sizes fitted objects and places the children of layout groups, from the root
// down. Runs once per frame before painting, and on demand. Work follows change: the setters of
// what the layout reads (rectangles, activity, texts, layout settings) flag the object and the
// path to it, and the pass walks only flagged paths, so a frame in which nothing changed costs
// nothing. A flagged object is laid out again only when what it reads of itself and its children
// (and the parent's size) differs from the last time. Gives the number of rectangles it sized or
// placed.
std::size_t RebuildLayout(SceneObject& root);
// What a layout group would give the object, in canvas units.
Vec2 PreferredSize(const SceneObject& object);

}  // namespace engine::ui
