#pragma once
// The navigator: the one place where the app changes pages. It keeps one current page, builds
// every page afresh from its template, and drops requests for a short while after each accepted
// one (the opening guard).
#include "app/Page.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class DiContainer;
class RectTransform;
}  // namespace engine
namespace platform {
class Reachability;
}

namespace app {

class PageAnimator;
class PageProvider;

class PageOpener final : public engine::Component {
public:
    PageOpener();

    void Open(Page pageName);
    void Return(Page pageName);
    void OpenIfHasConnection(Page page);
    void AndroidBackButtonHandler();
    void ReturnToLastPageFromSettings();

    Page currentPage() const { return _currentPage; }
    Page pageToReturnFromSettings() const { return _pageToReturnFromSettings; }
    bool isOpening() const { return _isOpening; }
    float openingTime() const { return _openingTime; }

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    enum class Direction { Forward, Backward };
    void Change(Page pageName, Direction direction);
    void StopOpening() { _isOpening = false; }

    engine::Ref<PageProvider> _pageProvider;
    engine::Ref<PageAnimator> _pageAnimator;
    engine::DiContainer* _diContainer = nullptr;
    platform::Reachability* _reachability = nullptr;
    engine::Ref<engine::RectTransform> _currentPageRect;
    Page _currentPage = Page::Null;
    Page _pageToReturnFromSettings = Page::Null;
    bool _isOpening = false;
    float _openingTime = 0;
};

}  // namespace app
