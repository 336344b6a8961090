#pragma once
#include "engine/Component.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lays out the active children one after another, from the top (vertical) or the left
// (horizontal), with padding and spacing. Controlled sizes come from each child's preferred size.
class LayoutGroup : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::LayoutGroup;
    std::uint32_t kindBits() const override { return kKindBit; }
    Padding padding;
    float spacing = 0;
    render::TextAlign childAlignment = render::TextAlign::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    virtual bool vertical() const = 0;

    // Set by the layout pass: every child took part and was placed one after the other without
    // overlap, unscaled and unrotated, so their rectangles follow the children's order (a painter
    // may search them instead of visiting each).
    bool childrenInOrder() const { return childrenInOrder_; }

private:
    friend struct LayoutPass;
    bool childrenInOrder_ = false;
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
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// The layout pass: sizes fitted objects and places the children of layout groups, from the root
// down. Runs once per frame before painting, and on demand. Work follows change: an object is laid
// out again only when something the layout reads of it or of its children (rectangles, activity,
// texts, layout settings, the parent's size) differs from the last time, and subtrees without any
// layout component are not visited. Gives the number of rectangles it sized or placed.
std::size_t RebuildLayout(SceneObject& root);
// What a layout group would give the object, in canvas units.
Vec2 PreferredSize(const SceneObject& object);

}  // namespace engine::ui
