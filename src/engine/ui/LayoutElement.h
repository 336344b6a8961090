/*
 * Holds the size overrides PreferredSize applies last, over what a group or text worked out; the
 * setters go through SetLayoutInput so that the layout pass notices the change.
 */
#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Overrides the size a layout group gives this object. Negative values mean "not set".
class LayoutElement final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::LayoutElement;
    std::uint32_t kindBits() const override { return kKindBit; }
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    float minWidth() const { return minWidth_; }
    float minHeight() const { return minHeight_; }
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetPreferredWidth(float value) { SetLayoutInput(preferredWidth_, value); }
    void SetPreferredHeight(float value) { SetLayoutInput(preferredHeight_, value); }
    // Applied after the preferred width and wins over it: preferred 50 with minimum 80 gives 80.
    void SetMinWidth(float value) { SetLayoutInput(minWidth_, value); }
    void SetMinHeight(float value) { SetLayoutInput(minHeight_, value); }
    // An ignored child is neither measured nor placed by its group; while active it makes
    // childrenInOrder() false.
    void SetIgnoreLayout(bool value) { SetLayoutInput(ignoreLayout_, value); }

private:
    // Zero counts as set, so unset has to be negative.
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float minWidth_ = -1;
    float minHeight_ = -1;
    bool ignoreLayout_ = false;
};

}  // namespace engine::ui
