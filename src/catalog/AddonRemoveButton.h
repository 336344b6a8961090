#pragma once
// The way to take an installed add-on off the device, on its info page: a "RemoveButton" shown
// only while the chosen add-on is installed, which opens a pop-up that asks first (at most one at
// a time). Confirming deletes the add-on's file and its record (InstalledAddons); the button then
// goes, and the list's entry loses its badge. A file that cannot be deleted is told in a toast
// with the reason, and the add-on stays installed.
#include <functional>

#include "catalog/AddonData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {
class Localization;
}
namespace app {
class Toast;
}

namespace catalog {

class InstalledAddons;

class AddonRemoveButton final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Button> _removeButton;
    engine::Template _removePopUpPrefab;  // carries a RemoveAddonPopUp
    engine::Ref<engine::SceneObject> _popUpParent;

    void Construct(engine::DiContainer& container) override;
    void Start() override;

    engine::Ref<engine::SceneObject> instantiatedPopUp() const { return popUp_; }

private:
    void ShowRemovePopUp();
    void Refresh();

    engine::DiContainer* _diContainer = nullptr;
    engine::Ref<InstalledAddons> _installedAddons;
    engine::Ref<engine::SceneObject> popUp_;
};

// The pop-up's question and its "RemoveConfirmButton"; its other way out is its close button.
class RemoveAddonPopUp final : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Text> _questionText;
    engine::Ref<engine::ui::Button> _removeConfirmButton;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

    // Run after the add-on was removed.
    std::function<void()> onRemoved;

private:
    void Remove();

    platform::Localization* _localization = nullptr;
    engine::Ref<InstalledAddons> _installedAddons;
    engine::Ref<app::Toast> _toast;
};

}  // namespace catalog
