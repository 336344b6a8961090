#pragma once
// The pop-ups of the shell and the frame every pop-up of the app is built in: a dimmed backdrop
// that takes the touches, a canvas group for the fades and a rounded card. Pop-ups fade in with
// the banner hidden (ShowPopUpOnStart) and their "CloseButton" fades them out and removes them
// (HidePopUpButton). Pop-ups lie on the native ads' disabler layer.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Template.h"
#include "engine/Texture.h"

namespace app {
class Toast;
}
namespace engine {
class DiContainer;
class Scene;
class SceneObject;
}  // namespace engine
namespace platform {
class Localization;
}

namespace content {

// The layer of every pop-up: the one the first network's "NativeDisablerLayer" mask names
// (assets/settings/admob.json, 32 = layer 5).
inline constexpr int kPopUpLayer = 5;

// Makes `root` a pop-up over its parent and returns its card of `cardSize` units.
engine::SceneObject& AddPopUpFrame(engine::SceneObject& root, engine::Vec2 cardSize);
// The fade in when shown, and the fade out through `closeButton`.
void AddPopUpFades(engine::SceneObject& root, engine::SceneObject& closeButton);

// "ExitPopUp": the question, "ExitButton" (quits the app) and "CloseButton".
engine::Template ExitPopUpTemplate(platform::Localization& localization);
// "LanguagePopUp": the flag carousel (PreviousLocaleButton, PreviousLocaleFlag, CurrentLocaleFlag,
// NextLocaleFlag, NextLocaleButton) and "CloseButton". `flags` follow the locale list.
engine::Template LanguagePopUpTemplate(platform::Localization& localization, std::vector<engine::Sprite> flags);
// "ShareSheet": the shared text ("SharedText"), a note that it is on the clipboard, and
// "ShareSheetCloseButton". Drawn on a canvas of its own above the pages.
engine::Template ShareSheetTemplate(platform::Localization& localization, const std::string& text);

// "ToastCanvas": the app's notices (app::Toast, its "Toast" card and "ToastText") over everything,
// the consent form and the ads included; bound in `container` for the components that notify.
app::Toast& AddToastOverlay(engine::Scene& scene, engine::DiContainer& container);

}  // namespace content
