#pragma once
// Builds the add-on list once, before the page's first frame: one entry per add-on of the
// catalog, in catalog order, each followed by the native ad its running number calls for.
// Pressing an entry opens the chosen-add-on pop-up; at most one exists at a time.
#include "catalog/AddonDataList.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace catalog {

class NativeAdSpawnerOnAddonsList;

class AddonListLoader final : public engine::Component {
public:
    // Authored.
    engine::Template _addonViewPrefab;  // carries an AddonDataView
    // The catalog; when the template leaves it unset, the scene's catalog is taken at injection.
    const AddonDataList* _addonsData = nullptr;
    engine::Template _choosenAddonPopUp;  // carries a ChoosenAddonPopUpView
    engine::Ref<engine::SceneObject> _popUpParent;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;

    engine::Ref<engine::SceneObject> instantiatedPopUp() const { return _instantiatedPopUp; }

private:
    void Load();
    void ShowChoosenAddonPopUp();

    engine::Ref<engine::SceneObject> _instantiatedPopUp;
    engine::DiContainer* _diContainer = nullptr;
    engine::Ref<NativeAdSpawnerOnAddonsList> _nativeSpawner;
};

}  // namespace catalog
