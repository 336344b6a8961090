#pragma once
// The sound switch of the settings page. Each press turns the app's click sounds on or off at
// once, keeps the choice in the preference "VolumeValue" (1 on, 0 off) and animates the switch:
// the background colour eases to its new colour and the knob moves linearly to its end, both in
// 0.5 s of game time. It does not touch any volume: off only silences the click-sound player.
//
// The switch always shows the state the app is in: when the choice cannot be kept (a full disk,
// something in the preference file's place), the sound still changes for this run, and the user
// is told so by a toast; the failure is logged once.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace app {
class Toast;
}
namespace platform {
class PreferenceStore;
}

namespace shell {

class SoundVolumeControllerButton final : public engine::Component {
public:
    static constexpr const char* VolumeValue = "VolumeValue";

    // Authored. The slider is the knob: 1 is the on position, 0 the off position.
    engine::Ref<engine::ui::Slider> _soundSlider;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Color _offColor;
    engine::Color _onColor;
    engine::Ref<engine::ui::Button> _soundVolumeButton;
    // The row's speaker: it shows the state too, a speaker with waves when on, crossed out when
    // off (at once, without animating). Optional.
    engine::Ref<engine::ui::Image> _soundIcon;
    std::optional<engine::Sprite> _soundOnSprite;
    std::optional<engine::Sprite> _soundOffSprite;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    enum class Animate { No, Yes };
    void Toggle();
    void SetVolumeView(Animate animate);
    void SavePlayerPref();
    void ShowState(engine::Color color, float knob, Animate animate);

    static constexpr float _animationTime = 0.5f;
    bool _isSoundEnabled = true;
    platform::PreferenceStore* _preferences = nullptr;
    engine::Ref<app::Toast> _toast;  // when the scene has one
    engine::TweenHandle colorTween_, knobTween_;
};

}  // namespace shell
