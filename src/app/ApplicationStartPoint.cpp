/*
 * Prepares app-wide settings in Awake, then opens the first page in Start; Construct must run
 * before both to supply their references.
 */
#include "app/ApplicationStartPoint.h"

#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "platform/PreferenceStore.h"

namespace app {

void ApplicationStartPoint::Construct(engine::DiContainer& container) {
    _pageOpener = &container.Resolve<PageOpener>();
    _preferences = &container.Resolve<platform::PreferenceStore>();
}

void ApplicationStartPoint::Awake() {
    scene().mutableTime().targetFrameRate = 60;
    // A missing preference reads as 1, sound on; any stored value other than 1 means off.
    IsSoundEnabled = _preferences->GetInt(VolumeValue, 1) == 1;
}

void ApplicationStartPoint::Start() { _pageOpener->OpenIfHasConnection(Page::StartLoading); }

}  // namespace app
