/*
 * Awake takes the object's own rectangle; Start measures it and hands the padding to the layout
 * group, or does nothing further when no group is set.
 */
#include "catalog/ResponsiveScreenshotsLayoutPadding.h"

namespace catalog {

void ResponsiveScreenshotsLayoutPadding::Awake() { _screenshotsViewZone = sceneObject().rectTransform(); }

void ResponsiveScreenshotsLayoutPadding::Start() {
    auto* zone = _screenshotsViewZone.get();
    if (!zone)
        throw engine::NullReferenceError("ResponsiveScreenshotsLayoutPadding on '" + sceneObject().name() +
                                         "' has no rectangle");
    // A zone 1379.01 wide has 402 left beside a 977.01 screenshot; a quarter is 100.5, and the
    // cast makes it 100.
    SetPadding(static_cast<int>((zone->rect().width - _screenshotWidth) * 0.25f));
}

void ResponsiveScreenshotsLayoutPadding::SetPadding(int padding) {
    if (auto* group = _screenshotsLayoutGroup.get()) {
        const float p = static_cast<float>(padding);
        group->SetPadding(engine::ui::Padding{p, p, 0, 0});
    }
}

}  // namespace catalog
