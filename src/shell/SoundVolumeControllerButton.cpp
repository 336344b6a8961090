#include "shell/SoundVolumeControllerButton.h"

#include "app/ApplicationStartPoint.h"
#include "app/Toast.h"
#include "engine/DiContainer.h"
#include "engine/Errors.h"
#include "engine/Logger.h"
#include "engine/Scene.h"
#include "platform/PreferenceStore.h"

namespace shell {

namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}

}  // namespace

void SoundVolumeControllerButton::Construct(engine::DiContainer& container) {
    _preferences = &container.Resolve<platform::PreferenceStore>();
    if (container.HasBinding<app::Toast>()) _toast = &container.Resolve<app::Toast>();
}

void SoundVolumeControllerButton::Awake() {
    if (auto* button = _soundVolumeButton.get()) button->AddClickHandler([this] { Toggle(); });
    _isSoundEnabled = app::ApplicationStartPoint::IsSoundEnabled;
    SetVolumeView(Animate::No);
}

void SoundVolumeControllerButton::Toggle() {
    _isSoundEnabled = !_isSoundEnabled;
    app::ApplicationStartPoint::IsSoundEnabled = _isSoundEnabled;
    // The view follows the state before the save, which may fail: the sound has changed either way.
    SetVolumeView(Animate::Yes);
    SavePlayerPref();
}

void SoundVolumeControllerButton::SavePlayerPref() {
    if (!_preferences) return;
    const char* notice = "SettingNotSaved";
    try {
        _preferences->SetInt(VolumeValue, _isSoundEnabled ? 1 : 0);
        return;
    } catch (const engine::DiskFullError& e) {
        notice = "DiskIsFull";
        scene().log().Error(std::string("The sound setting was not saved: ") + e.what());
    } catch (const engine::EngineError& e) {  // no permission, a folder in the file's place, ...
        scene().log().Error(std::string("The sound setting was not saved: ") + e.what());
    }
    if (auto* toast = _toast.get()) toast->Show(notice);
}

void SoundVolumeControllerButton::SetVolumeView(Animate animate) {
    if (auto* icon = _soundIcon.get()) {
        const auto& sprite = _isSoundEnabled ? _soundOnSprite : _soundOffSprite;
        if (sprite) icon->sprite = sprite;
    }
    if (_isSoundEnabled)
        ShowState(_onColor, 1, animate);
    else
        ShowState(_offColor, 0, animate);
}

void SoundVolumeControllerButton::ShowState(engine::Color color, float knob, Animate animate) {
    auto* image = _backgroundImage.get();
    auto* slider = _soundSlider.get();
    if (animate == Animate::No) {
        if (image) image->color = color;
        if (slider) slider->SetValue(knob);
        return;
    }
    // A press during an animation takes over from it.
    for (auto* tween : {colorTween_.get(), knobTween_.get()})
        if (tween) tween->Kill();
    if (image) {
        auto from = std::make_shared<engine::Color>();
        // Both callbacks share this colour: the first fills it with what the image shows when it
        // is called, the second blends from it, so a press in the middle of a fade carries on from
        // the colour on screen.
        colorTween_ = scene().tweens().Start(
            image->lifetime(), _animationTime,
            [from, target = engine::Ref<engine::ui::Image>(image)] {
                if (auto* i = target.get()) *from = i->color;
            },
            [from, color, target = engine::Ref<engine::ui::Image>(image)](float t) {
                if (auto* i = target.get()) i->color = Mix(*from, color, t);
            });
    }
    if (slider) {
        // The knob starts from the other end, whatever its position.
        const float start = 1 - knob;
        // Turning on gives knob 1 and runs 0 to 1; turning off gives knob 0 and runs 1 to 0.
        knobTween_ = scene().tweens().Value(slider->lifetime(), start, knob, _animationTime,
                                            [target = engine::Ref<engine::ui::Slider>(slider)](float v) {
                                                if (auto* s = target.get()) s->SetValue(v);
                                            });
        knobTween_->SetEase(engine::Ease::Linear);
    }
}

}  // namespace shell
