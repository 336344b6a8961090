/*
 * Builds the screenshot template and the two containers that screenshots can be placed in. Both
 * container functions return the rectangle that takes the screenshots, and the caller fills it. In
 * the paged gallery a masked zone stays still while a row inside it slides; the scroll view, the
 * padding component and the swipe controller all work on that one row, so slot width, spacing and
 * page step must agree.
 */
#include "content/Gallery.h"

#include "catalog/AddonInfoLoader.h"
#include "catalog/ResponsiveScreenshotsLayoutPadding.h"
#include "catalog/Screenshot.h"
#include "catalog/ScrollViewSwipeController.h"
#include "content/Widgets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace content {

using catalog::Screenshot;
using engine::SceneObject;

// The slot has a fixed size that the layout can rely on, while the picture is a separate child, so
// its rectangle can change without shifting its neighbours.
engine::Template ScreenshotTemplate() {
    return {"Screenshot", [](SceneObject& root) {
                auto& slot = root.AddComponent<engine::RectTransform>();
                slot.SetSizeDelta({Screenshot::SCREENSHOT_WIDTH, Screenshot::SCREENSHOT_HEIGHT});
                auto& picture = root.AddChild("ScreenshotImage");
                auto& rect = picture.AddComponent<engine::RectTransform>();
                rect.SetSizeDelta({Screenshot::SCREENSHOT_WIDTH, Screenshot::SCREENSHOT_HEIGHT});
                auto& image = picture.AddComponent<engine::ui::Image>();
                // The picture takes no pointer hits, so it does not catch them ahead of the zone
                // behind it.
                image.raycastTarget = false;
                auto& screenshot = root.AddComponent<Screenshot>();
                screenshot._screenshotImage = image;
                screenshot._screenshotRect = rect;
            }};
}

engine::RectTransform& AddScreenshotColumn(SceneObject& parent) {
    // Anchored across the parent's top edge, so the column takes its width from the parent.
    auto& column = AddRect(parent, "ScreenshotsColumn", {0, 1}, {1, 1});
    auto& group = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    group.SetSpacing(catalog::AddonInfoLoader::ScreenshotSpacing);
    group.SetChildAlignment(engine::render::TextAlign::UpperCenter);
    return *column.rectTransform();
}

engine::RectTransform& AddPagedGallery(SceneObject& parent) {
    auto& zone = AddRect(parent, "ScreenshotsGallery", {0, 1}, {1, 1});
    // Hangs from the parent's top edge when no layout places it.
    zone.rectTransform()->SetPivot({0.5f, 1});
    zone.rectTransform()->SetSizeDelta({0, Screenshot::SCREENSHOT_HEIGHT});
    zone.AddComponent<engine::ui::LayoutElement>().SetPreferredHeight(Screenshot::SCREENSHOT_HEIGHT);
    // Fully transparent, and the mask below is told not to show it: the image gives the zone a
    // graphic without painting anything.
    zone.AddComponent<engine::ui::Image>().color = {0, 0, 0, 0};
    zone.AddComponent<engine::ui::Mask>().showMaskGraphic = false;
    auto& scroll = zone.AddComponent<engine::ui::ScrollRect>();
    scroll.vertical = false;

    auto& row = zone.AddChild("ScreenshotsRow");
    auto& rowRect = row.AddComponent<engine::RectTransform>();
    rowRect.SetAnchors({0, 1}, {0, 1});
    // Anchored and pivoted at the top left, the row grows to the right as the fitter widens it to
    // hold its screenshots.
    rowRect.SetPivot({0, 1});
    rowRect.SetSizeDelta({0, Screenshot::SCREENSHOT_HEIGHT});
    auto& group = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    group.SetSpacing(kGallerySpacing);
    group.SetChildAlignment(engine::render::TextAlign::UpperLeft);
    row.AddComponent<engine::ui::ContentSizeFitter>().SetHorizontalFit(engine::ui::FitMode::PreferredSize);
    scroll.content = rowRect;

    auto& padding = zone.AddComponent<catalog::ResponsiveScreenshotsLayoutPadding>();
    padding._screenshotWidth = Screenshot::SCREENSHOT_WIDTH;
    padding._screenshotsLayoutGroup = group;

    const engine::Color arrow = {palette::kBackground.r, palette::kBackground.g, palette::kBackground.b, 0.7f};
    // The arrows are children of the zone, not of the row, so they stay in place while the pages
    // slide.
    auto& previous = AddButton(zone, "GalleryPreviousButton", "‹", {0, 0.5f}, {70, 0}, {110, 110}, {.color = arrow});
    auto& next = AddButton(zone, "GalleryNextButton", "›", {1, 0.5f}, {-70, 0}, {110, 110}, {.color = arrow});

    auto& swipe = zone.AddComponent<catalog::ScrollViewSwipeController>();
    // Negative because the row moves left to show the next page. One step is a slot plus the gap
    // of 40, so two pages on, the row has moved by twice that; changing the spacing alone in the
    // layout would make pages drift.
    swipe._pageStep = {-(Screenshot::SCREENSHOT_WIDTH + kGallerySpacing), 0, 0};
    swipe._contentRect = rowRect;
    swipe._moveTime = 0.3f;
    swipe._easeType = engine::Ease::OutCubic;
    swipe._nextButton = next.GetComponent<engine::ui::Button>();
    swipe._previousButton = previous.GetComponent<engine::ui::Button>();
    return rowRect;
}

}  // namespace content
