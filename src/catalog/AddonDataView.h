#pragma once
// One entry of the add-on list: icon, localized name and the button that chooses it, with an
// "Installed" or "Update" badge when the add-on is installed (catalog::InstalledAddons, when the
// scene keeps that record). The list
// recycles entries as it scrolls, so an entry may be filled again with another add-on.
#include <functional>
#include <memory>

#include "catalog/AddonData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
class Localization;
}

namespace catalog {

class InstalledAddons;

class AddonDataView final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Image> _addonIcon;
    engine::Ref<engine::ui::Text> _addonNameText;
    engine::Ref<engine::ui::Button> _openAddonInfoButton;
    engine::Ref<engine::SceneObject> _installedBadge;  // optional
    engine::Ref<engine::SceneObject> _updateBadge;     // optional

    void Construct(engine::DiContainer& container) override;

    // Fills the entry; each press of its button makes `addonData` the chosen add-on, then runs
    // `onClick`. Filled again, the entry shows and chooses the new add-on only.
    void Initalize(std::shared_ptr<const AddonData> addonData, std::function<void()> onClick);

    const std::shared_ptr<const AddonData>& addonData() const { return addonData_; }

private:
    platform::Localization* _localization = nullptr;
    engine::Ref<InstalledAddons> _installedAddons;
    std::shared_ptr<const AddonData> addonData_;
    std::function<void()> onClick_;
    bool handlerAdded_ = false;
};

}  // namespace catalog
