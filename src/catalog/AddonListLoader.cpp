#include "catalog/AddonListLoader.h"

#include <algorithm>

#include "app/PageAnimator.h"
#include "catalog/AddonDataView.h"
#include "catalog/NativeAdSpawnerOnAddonsList.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutGroup.h"

namespace catalog {

AddonListLoader::AddonListLoader() {
    RegisterMethod(app::PageAnimator::kPageClosingMessage, [this] {
        if (closing_) return;
        closing_ = true;
        // The entries keep their places: with the group and its size fitter off, taking entries
        // away moves nothing and costs no layout of the thousands left.
        if (auto* group = GetComponent<engine::ui::VerticalLayoutGroup>()) group->SetEnabled(false);
        if (auto* fitter = GetComponent<engine::ui::ContentSizeFitter>()) fitter->SetEnabled(false);
        TakeDown().Forget();
    });
}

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
    if (closing_) return;                          // the page is leaving: nothing more is built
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

engine::Task<> AddonListLoader::TakeDown() {
    // Destroyed children leave the list at the end of the frame; the next batch looks anew.
    while (TakeDownBatch(kTakenDownPerFrame) > 0) co_await NextFrame();
}

std::size_t AddonListLoader::TakeDownBatch(std::size_t budget) {
    engine::SceneObject& list = sceneObject();
    const engine::SceneObject* viewport = list.parent();
    if (!viewport || !viewport->rectTransform()) return 0;
    // What may show, in world units: the viewport and a screen's height of it either way, for a
    // list still gliding from a fling.
    const engine::Rect shown = viewport->rectTransform()->worldRect();
    const float keepBottom = shown.y - shown.height, keepTop = shown.yMax() + shown.height;
    // A hidden child shows nothing wherever it is.
    const auto away = [&](const engine::SceneObject& o) {
        if (!o.activeSelf() || !o.rectTransform()) return true;
        const engine::Rect r = o.rectTransform()->worldRect();
        return r.yMax() < keepBottom || r.y > keepTop;
    };
    auto& scene = this->scene();
    std::size_t destroyed = 0, first = 0, end = list.childCount();
    while (destroyed < budget && end > first && away(list.child(end - 1))) {
        scene.Destroy(list.child(--end));
        ++destroyed;
    }
    while (destroyed < budget && first < end && away(list.child(first))) {
        scene.Destroy(list.child(first++));
        ++destroyed;
    }
    return destroyed;
}

void AddonListLoader::ShowChoosenAddonPopUp() {
    if (_instantiatedPopUp) return;
    auto* parent = _popUpParent.get();
    if (!parent) throw engine::NullReferenceError("AddonListLoader has no parent for the chosen-add-on pop-up");
    _instantiatedPopUp = &_diContainer->Instantiate(_choosenAddonPopUp, *parent);
}

}  // namespace catalog
