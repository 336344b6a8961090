#pragma once
// Toast: a short notice over everything the app draws, for failures the user can do something
// about (an install that ran out of disk space, an add-on no app opens). It takes no input and
// blocks nothing; it disappears after `_duration` seconds of real time, so that a paused game time
// (a full-screen ad) does not keep it up. A new notice replaces the one on screen.
//
// Notices are given by their key in the "Toast" string table and shown in the current language.
// Made through the DI container, it takes platform::Localization when one is bound; without it
// the key itself is shown.
//
// Main thread only.
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}
namespace platform {
class Localization;
}

namespace app {

class Toast final : public engine::Component {
public:
    // Authored fields: the visible part (hidden while there is no notice), its text, and how long a
    // notice stays up (seconds of real time).
    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::ui::Text> _text;
    float _duration = 3.5f;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void Update() override;

    void Show(std::string_view key);
    // With the notice's named placeholders filled in ("{path}").
    void Show(std::string_view key, const std::map<std::string, std::string>& args);
    bool IsShown() const;
    const std::string& shownKey() const { return key_; }

private:
    platform::Localization* _localization = nullptr;
    std::string key_;
    double shownFor_ = 0;
};

}  // namespace app
