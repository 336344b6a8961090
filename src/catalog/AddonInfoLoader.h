#pragma once
// Fills the add-on info page with the chosen add-on, once, when the page is created: icon,
// localized name and description, and one screenshot per picture in a column whose height is
// fitted to them.
#include <string_view>

#include "catalog/AddonLocalizationKeys.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
class Localization;
}

namespace catalog {

struct AddonData;

class AddonInfoLoader final : public engine::Component {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;
    static constexpr std::string_view Description = AddonLocalizationKeys::Description;
    // Space between two screenshots of the column.
    static constexpr float ScreenshotSpacing = 25.0f;

    // Authored.
    engine::Ref<engine::ui::Image> _addonIcon;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::RectTransform> _screenshotsParent;
    engine::Ref<engine::ui::Text> _decriptionText;
    // Carries a Screenshot; its rectangle's authored height is the height of one screenshot.
    engine::Template _screenshotPrefab;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

    // Height of a column of `count` screenshots of `screenshotHeight`, spaced without an outer
    // margin. No screenshots make an empty column, not a negative one.
    static float ScreenshotsContentHeight(int count, float screenshotHeight);

private:
    void Load();
    void SetLocalizedAddonName(const AddonData& addon);
    void SetLocalizedAddonDescription(const AddonData& addon);
    void SetScreenshotsContentHeight(int count, float screenshotHeight);

    platform::Localization* _localization = nullptr;
};

}  // namespace catalog
