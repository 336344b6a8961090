#include "catalog/ChosenAddon.h"

#include "app/PageOpener.h"
#include "catalog/AddonLocalizationKeys.h"
#include "catalog/CatalogAds.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "platform/Localization.h"

namespace catalog {

const AddonData& RequireChosenAddon(const std::string& message) {
    const auto& addon = CurrentAddonContainer::CurrentAddon();
    if (!addon) throw engine::NullReferenceError(message);
    return *addon;
}

std::string LocalizedAddonName(const platform::Localization& localization, const AddonData& addon) {
    return localization.GetString(AddonLocalizationKeys::AddonDataTable, AddonLocalizationKeys::NameEntry(addon.Key));
}

std::string QuestionAboutChosenAddon(const platform::Localization* localization, std::string_view table,
                                     std::string_view entry, const std::string& className,
                                     const std::string& description) {
    if (!localization)
        throw engine::NullReferenceError(className + " was not injected: build the pop-up through the DI container");
    const auto& addon = RequireChosenAddon(description + " opened with no add-on chosen");
    const std::string name = LocalizedAddonName(*localization, addon);
    return localization->GetString(table, entry, AddonLocalizationKeys::AddonNameArgs(name));
}

void ConfirmPopUp(engine::Component& popUp, app::PageOpener& pageOpener, app::Page page) {
    CatalogAds::ShowBanner();
    CatalogAds::RequestInterstitial();
    pageOpener.Open(page);
    popUp.scene().Destroy(popUp.sceneObject());
}

}  // namespace catalog
