/*
 * Pages a scroll view by tweening its content towards a target position. Buttons and long drags
 * lead to Next or Previous, which change the page number and the target together before calling
 * Move. Start has to run before them, because it counts the pages and takes the content's position
 * as the target of page 1.
 */
#include "catalog/ScrollViewSwipeController.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace catalog {

void ScrollViewSwipeController::Awake() {
    if (auto* next = _nextButton.get()) next->AddClickHandler([this] { Next(); });
    if (auto* previous = _previousButton.get()) previous->AddClickHandler([this] { Previous(); });
    // Whole-number division: a screen 1000 wide gives a threshold of 66.
    _dragThreshould = static_cast<float>(static_cast<int>(scene().screen().width) / 15);
    if (auto* scroll = GetComponent<engine::ui::ScrollRect>()) {
        // The handler goes through a checked Ref, so a drag that ends after this controller is
        // gone does nothing.
        scroll->AddEndDragHandler(
            [self = engine::Ref<ScrollViewSwipeController>(this)](const engine::ui::PointerEventData& e) {
                if (auto* controller = self.get()) controller->OnEndDrag(e);
            });
    }
}

void ScrollViewSwipeController::Start() {
    auto* content = _contentRect.get();
    if (!content)
        throw engine::NullReferenceError("ScrollViewSwipeController on '" + sceneObject().name() + "' has no content");
    // Each direct child of the content is one page.
    _maxPage = static_cast<int>(content->sceneObject().childCount());
    _currentPage = 1;
    _targetPosition = content->sceneObject().localPosition();
}

void ScrollViewSwipeController::Next() {
    if (_currentPage >= _maxPage) return;
    ++_currentPage;
    // Steps from the target, not from where the content is now, so a press during a tween still
    // lands on a whole page.
    _targetPosition = _targetPosition + _pageStep;
    Move();
}

void ScrollViewSwipeController::Previous() {
    if (_currentPage <= 1) return;
    --_currentPage;
    _targetPosition = _targetPosition - _pageStep;
    Move();
}

void ScrollViewSwipeController::Move() {
    auto* content = _contentRect.get();
    if (!content) return;
    // A page move replaces the one still under way, so two never pull the content apart.
    if (move_) move_->Kill();
    move_ = scene().tweens().LocalMove(content->sceneObject(), _targetPosition, _moveTime);
    move_->SetEase(_easeType).SetSnapping(false);
}

void ScrollViewSwipeController::OnEndDrag(const engine::ui::PointerEventData& eventData) {
    // The event comes in canvas units; the threshold is in screen pixels.
    auto* canvas = sceneObject().GetComponentInParent<engine::ui::Canvas>();
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // At a scale factor of 2, a drag of 40 units counts as 80 pixels.
    const float dx = (eventData.position.x - eventData.pressPosition.x) * pixelsPerUnit;
    if (std::fabs(dx) > _dragThreshould) {
        if (dx > 0)
            Previous();
        else
            Next();
    } else {
        Move();
    }
}

}  // namespace catalog
