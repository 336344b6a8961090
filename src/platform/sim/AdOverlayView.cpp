/*
 * Runs the countdown of a full-screen ad and its closing. Awake sets up the button and the time,
 * Update counts down, and EndCountdown and Close each take effect once, guarded by their own flag.
 */
#include "platform/sim/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform::sim {

void AdOverlayView::Awake() {
    remaining_ = countdownSeconds;
    if (auto* b = closeButton.get()) {
        b->interactable = false;
        b->AddClickHandler([this] { Close(); });
    }
    if (remaining_ <= 0) EndCountdown();
    ShowRemaining();
}

void AdOverlayView::Update() {
    if (ended_) return;
    remaining_ -= time().unscaledDeltaTime;
    if (remaining_ <= 0) EndCountdown();
    ShowRemaining();
}

void AdOverlayView::EndCountdown() {
    if (ended_) return;
    // Set before the callback runs, so a callback that calls EndCountdown again returns at once.
    ended_ = true;
    remaining_ = 0;
    if (auto* b = closeButton.get()) b->interactable = true;
    ShowRemaining();
    if (auto done = std::move(onCountdownEnded)) done();
}

void AdOverlayView::Close() {
    if (closed_) return;
    closed_ = true;
    // Tells the receiver whether the ad was closed early or after its countdown.
    const CountdownState state = ended_ ? CountdownState::Ended : CountdownState::Running;
    scene().Destroy(sceneObject());
    if (auto closed = std::move(onClosed)) closed(state);
}

void AdOverlayView::ShowRemaining() {
    auto* t = countdownText.get();
    if (!t) return;
    // Rounding up keeps a running countdown from showing 0: 2.3 seconds left reads "3", and 0.1
    // reads "1".
    t->SetText(ended_ ? std::string() : std::to_string(static_cast<int>(std::ceil(remaining_))));
}

}  // namespace platform::sim
