#include "catalog/AddonListLoader.h"

#include <algorithm>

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

void AddonListLoader::Update() {
    if (!started_) return;                         // Load failed before it began: there is nothing to go on with
    if (time().frameCount == startFrame_) return;  // the first entries are this frame's share
    if (built_ < addonCount()) BuildUpTo(built_ + kEntriesPerFrame);
    if (isComplete()) Component::Update();  // done: leaves the update pass
}

void AddonListLoader::Load() {
    if (!_diContainer)
        throw engine::NullReferenceError("AddonListLoader on '" + sceneObject().name() +
                                         "' was not injected: build the list page through the DI container");
    if (!_addonsData) throw engine::NullReferenceError("AddonListLoader has no catalog");
    if (auto* spawner = _nativeSpawner.get())
        spawner->SetAdPositionsInList(static_cast<int>(_addonsData->Addons.size()));
    started_ = true;
    startFrame_ = time().frameCount;
    BuildUpTo(kFirstEntries);
}

void AddonListLoader::BuildUpTo(std::size_t end) {
    auto* spawner = _nativeSpawner.get();
    end = std::min(end, addonCount());
    try {
        while (built_ < end) {
            const auto& addon = _addonsData->Addons[built_];
            const int number = static_cast<int>(++built_);
            auto& entry = _diContainer->Instantiate(_addonViewPrefab, sceneObject());
            auto* view = entry.GetComponentInChildren<AddonDataView>(engine::IncludeInactive::Yes);
            if (!view)
                throw engine::NullReferenceError("the add-on entry template '" + _addonViewPrefab.name +
                                                 "' has no AddonDataView");
            view->Initalize(addon, [this] { ShowChoosenAddonPopUp(); });
            if (spawner) spawner->AddAdToList(number);
        }
    } catch (...) {
        // A failure stops the list where it happened, once, as when it was built in one go.
        built_ = addonCount();
        throw;
    }
}

void AddonListLoader::ShowChoosenAddonPopUp() {
    if (_instantiatedPopUp) return;
    auto* parent = _popUpParent.get();
    if (!parent) throw engine::NullReferenceError("AddonListLoader has no parent for the chosen-add-on pop-up");
    _instantiatedPopUp = &_diContainer->Instantiate(_choosenAddonPopUp, *parent);
}

}  // namespace catalog
