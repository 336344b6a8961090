/*
 * Copies the chosen add-on onto the page's widgets in one pass. Awake runs Load, which needs the
 * Localization resolved by Construct, so injection has to come first. Load measures each
 * screenshot copy before its Screenshot component takes the sprite, then sizes the parent from the
 * number of pictures and the last measured height. Unset icon and text references are skipped, but
 * a missing screenshots parent throws.
 */
#include "catalog/AddonInfoLoader.h"

#include "catalog/ChosenAddon.h"
#include "catalog/Screenshot.h"
#include "engine/DiContainer.h"
#include "platform/Localization.h"

namespace catalog {

void AddonInfoLoader::Construct(engine::DiContainer& container) {
    _localization = &container.Resolve<platform::Localization>();
}

void AddonInfoLoader::Awake() { Load(); }

void AddonInfoLoader::Load() {
    const AddonData& addon = RequireChosenAddon("Текущий мод не сохранился!");
    if (!_localization)
        throw engine::NullReferenceError(
            "AddonInfoLoader was not injected: build the info page through the DI container");
    if (auto* icon = _addonIcon.get()) icon->sprite = addon.Icon;
    SetLocalizedAddonName(addon);
    SetLocalizedAddonDescription(addon);

    auto* parent = _screenshotsParent.get();
    if (!parent) throw engine::NullReferenceError("AddonInfoLoader has no screenshots parent");
    // Each copy overwrites this, so the last one with a rectangle decides. It stays 0 when there
    // are no pictures.
    float screenshotHeight = 0;
    for (const auto& sprite : addon.Screenshots) {
        auto& copy = engine::Instantiate(_screenshotPrefab, parent->sceneObject());
        // The copy's rectangle is still as authored here; Initialize resizes it.
        if (auto* rect = copy.rectTransform()) screenshotHeight = rect->rect().height;
        // Inactive children are searched too, so the component is found even on an object authored
        // as switched off.
        auto* screenshot = copy.GetComponentInChildren<Screenshot>(engine::IncludeInactive::Yes);
        if (!screenshot)
            throw engine::NullReferenceError("the screenshot template '" + _screenshotPrefab.name +
                                             "' has no Screenshot");
        screenshot->Initialize(sprite);
    }
    SetScreenshotsContentHeight(static_cast<int>(addon.Screenshots.size()), screenshotHeight);
}

void AddonInfoLoader::SetLocalizedAddonName(const AddonData& addon) {
    if (auto* text = _nameText.get()) text->SetText(LocalizedAddonName(*_localization, addon));
}

void AddonInfoLoader::SetLocalizedAddonDescription(const AddonData& addon) {
    if (auto* text = _decriptionText.get())
        text->SetText(_localization->GetString(AddonLocalizationKeys::AddonDataTable,
                                               AddonLocalizationKeys::DescriptionEntry(addon.Key)));
}

float AddonInfoLoader::ScreenshotsContentHeight(int count, float screenshotHeight) {
    if (count <= 0) return 0;
    const float n = static_cast<float>(count);
    // There is one gap fewer than screenshots: 3 of height 200 give 600 + (75 - 25) = 650, and a
    // single one gives exactly 200.
    return screenshotHeight * n + (ScreenshotSpacing * n - ScreenshotSpacing);
}

void AddonInfoLoader::SetScreenshotsContentHeight(int count, float screenshotHeight) {
    if (auto* parent = _screenshotsParent.get())
        parent->SetSizeWithCurrentAnchors(engine::Axis::Vertical, ScreenshotsContentHeight(count, screenshotHeight));
}

}  // namespace catalog
