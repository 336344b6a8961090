#pragma once
// Toast: a short notice over everything the app draws, for failures the user can do something
// about (an install that ran out of disk space, an add-on no app opens). It takes no input and
// blocks nothing; it disappears after `Duration` seconds of real time, so that a paused game time
// (a full-screen ad) does not keep it up. A new notice replaces the one on screen.
//
// Notices are given by their key in the "Toast" string table and shown in the current language.
// Made through the DI container, it takes platform::Localization when one is bound; without it
// the key itself is shown.
//
// Threading: main thread only.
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
    // Authored fields: the visible part (hidden while there is no notice) and its text.
    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::ui::Text> _text;
    float Duration = 3.5f;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;
    void Update() override;

    void Show(std::string_view key);
    // With the notice's named placeholders filled in ("{path}").
    void Show(std::string_view key, const std::map<std::string, std::string>& args);
    bool IsShown() const;
    const std::string& shownKey() const { return _key; }

private:
    platform::Localization* _localization = nullptr;
    std::string _key;
    double shownFor_ = 0;
};

}  // namespace app
