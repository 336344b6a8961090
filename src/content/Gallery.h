#pragma once
// The screenshot template and the two ways the info page shows screenshots: a column (all
// screenshots one under another, 25 units apart) and a paged gallery (one screenshot per page,
// swiped or stepped with arrow buttons).
#include "engine/Template.h"

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace content {

// Spacing of the paged gallery's row; a page step is one screenshot slot plus this.
inline constexpr float kGallerySpacing = 40;

// One screenshot: a slot as wide as the widest screenshot and exactly one screenshot high,
// with the picture centred in it and sized by its Screenshot component.
engine::Template ScreenshotTemplate();

// A column that stacks screenshots from the top, centred; the info page fits its height to them.
engine::RectTransform& AddScreenshotColumn(engine::SceneObject& parent);

// A paged gallery under `parent`: a view zone (named "ScreenshotsGallery") with
// GalleryPreviousButton and GalleryNextButton over its sides. Returns the row the screenshots
// go into; its pages are counted before the gallery's first frame.
engine::RectTransform& AddPagedGallery(engine::SceneObject& parent);

}  // namespace content
