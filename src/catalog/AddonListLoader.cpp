#include "catalog/AddonListLoader.h"

#include "catalog/AddonDataView.h"
#include "catalog/NativeAdSpawnerOnAddonsList.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Logger.h"

namespace catalog {

void AddonListLoader::Construct(engine::DiContainer& container) {
    _diContainer = &container;
    if (!_addonsData) _addonsData = &container.Resolve<AddonDataList>();
}

void AddonListLoader::Awake() {
    _nativeSpawner = GetComponent<NativeAdSpawnerOnAddonsList>();
    if (!_nativeSpawner)
        scene().log().Error("AddonListLoader on '" + sceneObject().name() +
                            "' has no NativeAdSpawnerOnAddonsList beside it: the list gets no ads");
}

void AddonListLoader::Start() { Load(); }

void AddonListLoader::Load() {
    if (!_diContainer)
        throw engine::NullReferenceError("AddonListLoader on '" + sceneObject().name() +
                                         "' was not injected: build the list page through the DI container");
    if (!_addonsData) throw engine::NullReferenceError("AddonListLoader has no catalog");
    auto* spawner = _nativeSpawner.get();
    if (spawner) spawner->SetAdPositionsInList(static_cast<int>(_addonsData->Addons.size()));
    int number = 1;
    for (const auto& addon : _addonsData->Addons) {
        auto& entry = _diContainer->Instantiate(_addonViewPrefab, sceneObject());
        auto* view = entry.GetComponentInChildren<AddonDataView>(engine::IncludeInactive::Yes);
        if (!view)
            throw engine::NullReferenceError("the add-on entry template '" + _addonViewPrefab.name +
                                             "' has no AddonDataView");
        view->Initalize(addon, [this] { ShowChoosenAddonPopUp(); });
        if (spawner) spawner->AddAdToList(number);
        ++number;
    }
}

void AddonListLoader::ShowChoosenAddonPopUp() {
    if (_instantiatedPopUp) return;
    auto* parent = _popUpParent.get();
    if (!parent) throw engine::NullReferenceError("AddonListLoader has no parent for the chosen-add-on pop-up");
    _instantiatedPopUp = &_diContainer->Instantiate(_choosenAddonPopUp, *parent);
}

}  // namespace catalog
