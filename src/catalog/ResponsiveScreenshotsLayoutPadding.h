#pragma once
// Pads a horizontal row of screenshots by a quarter of the room the view zone has beside one
// screenshot, once, before the zone's first frame. A zone narrower than a screenshot gets a
// negative padding.
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace catalog {

class ResponsiveScreenshotsLayoutPadding final : public engine::Component {
public:
    // Authored.
    float _screenshotWidth = 977.01f;
    engine::Ref<engine::ui::HorizontalLayoutGroup> _screenshotsLayoutGroup;

    void Awake() override;
    void Start() override;

private:
    void SetPadding(int padding);

    engine::Ref<engine::RectTransform> _screenshotsViewZone;
};

}  // namespace catalog
