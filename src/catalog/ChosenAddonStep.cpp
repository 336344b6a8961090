/*
 * Runs the steps that the chosen-add-on pop-ups and page share. Construct fetches the services,
 * Awake wires the derived class's button and lets it show the add-on, and a press runs GoOn, which
 * follows the road passed to the constructor. Injection has to come before Awake, which throws
 * without a localization.
 */
#include "catalog/ChosenAddonStep.h"

#include <string>

#include "app/PageOpener.h"
#include "catalog/AddonLocalizationKeys.h"
#include "catalog/CatalogAds.h"
#include "catalog/ChosenAddon.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "platform/Localization.h"

namespace catalog {

void ChosenAddonStep::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<app::PageOpener>();
    _localization = &container.Resolve<platform::Localization>();
}

void ChosenAddonStep::Awake() {
    if (auto* button = GoOnButton().get()) button->AddClickHandler([this] { GoOn(); });
    const std::string what = road_.shape == Shape::PopUp ? "pop-up" : "page";
    if (!_localization)
        throw engine::NullReferenceError(std::string(road_.className) + " was not injected: build the " + what +
                                         " through the DI container");
    // With nothing chosen this throws before Show is entered, so Show can count on a real add-on.
    Show(RequireChosenAddon(std::string(road_.description) + " opened with no add-on chosen"), *_localization);
}

std::string ChosenAddonStep::Question(const platform::Localization& localization, const AddonData& addon,
                                      std::string_view table, std::string_view entry) {
    return localization.GetString(table, entry,
                                  AddonLocalizationKeys::AddonNameArgs(LocalizedAddonName(localization, addon)));
}

void ChosenAddonStep::GoOn() {
    if (road_.shape == Shape::Page) {
        _pageOpener->Open(road_.next);
        return;
    }
    CatalogAds::ShowBanner();
    CatalogAds::RequestInterstitial();
    _pageOpener->Open(road_.next);
    // Destroying the pop-up comes last, since the steps before it still read this component's
    // members.
    scene().Destroy(sceneObject());
}

}  // namespace catalog
