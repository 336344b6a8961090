#pragma once
// Turns a scroll view into a paged one: a swipe longer than a fifteenth of the screen's width, or
// the next/previous button, moves the content by one page step with a tween; a shorter swipe
// brings the content back to the current page. Pages are counted once, before the first frame.
#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace catalog {

class ScrollViewSwipeController final : public engine::Component {
public:
    // Authored.
    engine::Vec3 _pageStep{};
    engine::Ref<engine::RectTransform> _contentRect;
    float _moveTime = 0.3f;
    engine::Ease _easeType = engine::Ease::OutCubic;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<engine::ui::Button> _previousButton;

    void Awake() override;
    void Start() override;

    // The end of a drag on this scroll view (the ScrollRect beside it forwards it).
    void OnEndDrag(const engine::ui::PointerEventData& eventData);

    int maxPage() const { return _maxPage; }
    int currentPage() const { return _currentPage; }
    float dragThreshould() const { return _dragThreshould; }

private:
    void Next();
    void Previous();
    void Move();

    int _maxPage = 0;
    int _currentPage = 1;
    engine::Vec3 _targetPosition{};
    float _dragThreshould = 0;  // screen pixels
    engine::TweenHandle move_;
};

}  // namespace catalog
