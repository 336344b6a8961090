/*
 * Carries out page changes: an accepted request starts the guard timer, builds the new page under
 * this object, slides the old one out and the new one in, and then records the new page as
 * current. Forward and backward requests share this path and differ in the slides used and in
 * whether the way back from settings is remembered.
 */
#include "app/PageOpener.h"

#include "app/PageAnimator.h"
#include "app/PageProvider.h"
#include "engine/DiContainer.h"
#include "engine/RectTransform.h"
#include "platform/Reachability.h"

namespace app {

// The name must match the one given to Invoke in Change; this call is what lifts the guard.
PageOpener::PageOpener() { RegisterMethod("StopOpening", [this] { StopOpening(); }); }

void PageOpener::Construct(engine::DiContainer& container) {
    _pageProvider = &container.Resolve<PageProvider>();
    _pageAnimator = &container.Resolve<PageAnimator>();
    _diContainer = &container.Resolve<engine::DiContainer>();
    _reachability = &container.Resolve<platform::Reachability>();
}

// The guard is derived from the slide once, before the first request can come.
void PageOpener::Awake() { _openingTime = 0.75f * _pageAnimator->AnimationDuration; }

void PageOpener::Open(Page pageName) { Change(pageName, Direction::Forward); }

void PageOpener::Return(Page pageName) { Change(pageName, Direction::Backward); }

void PageOpener::Change(Page pageName, Direction direction) {
    if (_isOpening) return;  // dropped, not queued
    _isOpening = true;
    // With a 0.4 s slide the guard lasts 0.3 s, so the next change can be accepted while pages
    // still move. Starting the timer before the steps that can throw means a failed change does
    // not leave the guard on.
    Invoke("StopOpening", _openingTime);

    // An unregistered page throws here, before the current page is touched.
    const engine::Template& templ = _pageProvider->GetPagePrefab(pageName);
    if (!_diContainer) throw engine::NullReferenceError("the navigator has no DI container");
    engine::SceneObject& page = _diContainer->Instantiate(templ, sceneObject());
    engine::RectTransform* rect = page.rectTransform();
    if (!rect) throw engine::InvalidOperationError("page template '" + templ.name + "' has no RectTransform at its root");

    if (auto* current = _currentPageRect.get()) {
        if (direction == Direction::Forward)
            _pageAnimator->Close(*current);
        else
            _pageAnimator->ReturnClose(*current);
    }
    if (direction == Direction::Forward) {
        _pageAnimator->Open(*rect);
        // Needs the old _currentPage, so it runs before the update below. Addons to Settings
        // stores Addons; arriving from Politics or Instruction keeps the stored page, or settings
        // would return to its own subpage.
        if (pageName == Page::Settings && _currentPage != Page::Politics && _currentPage != Page::Instruction)
            _pageToReturnFromSettings = _currentPage;
    } else {
        _pageAnimator->ReturnOpen(*rect);
    }
    _currentPageRect = rect;
    _currentPage = pageName;
}

void PageOpener::OpenIfHasConnection(Page page) {
    // A missing reachability service counts as no connection.
    const bool reachable = _reachability && _reachability->IsReachable();
    Open(reachable ? page : Page::NoConnection);
}

void PageOpener::ReturnToLastPageFromSettings() {
    // Null means no page has been remembered, and the request does nothing.
    if (_pageToReturnFromSettings != Page::Null) Return(_pageToReturnFromSettings);
}

void PageOpener::AndroidBackButtonHandler() {
    switch (_currentPage) {
        case Page::Addons: Return(Page::StartMenu); break;
        case Page::AddonInfo: Return(Page::Addons); break;
        case Page::AddonMoreInfo: Return(Page::AddonInfo); break;
        case Page::AddonInstaller: Return(Page::AddonMoreInfo); break;
        case Page::Settings: ReturnToLastPageFromSettings(); break;
        case Page::Politics:
        case Page::Instruction: Return(Page::Settings); break;
        case Page::Null:
        case Page::StartLoading:
        case Page::StartMenu:
        case Page::NoConnection: break;
    }
}

}  // namespace app
