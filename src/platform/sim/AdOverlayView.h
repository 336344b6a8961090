#pragma once
// AdOverlayView: the behaviour of a full-screen ad on screen. Its close button becomes pressable
// when the countdown has run out; the countdown runs on the real clock, because the app's time
// scale is 0 while an ad shows. Closing destroys the overlay.
// Main thread only.
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace platform::sim {

enum class CountdownState { Running, Ended };

class AdOverlayView final : public engine::Component {
public:
    // Authored by the template.
    double countdownSeconds = 3;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Text> countdownText;
    std::function<void()> onCountdownEnded;
    std::function<void(CountdownState)> onClosed;

    void Awake() override;
    void Update() override;

    // Ends the countdown now (as if it had run out).
    void EndCountdown();
    // Closes the ad as the close button does, also while the countdown runs.
    void Close();
    bool countdownEnded() const { return ended_; }

private:
    void ShowRemaining();

    double remaining_ = 0;
    bool ended_ = false;
    bool closed_ = false;
};

}  // namespace platform::sim
