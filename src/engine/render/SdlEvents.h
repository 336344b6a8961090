#pragma once
// Turns SDL's events into the platform events the frame loop reads.
//
// Threading: used on the thread that polls SDL's events (the main thread).
#include <SDL.h>

#include <optional>

#include "engine/Keys.h"
#include "engine/render/PlatformEvent.h"

namespace engine::render {

std::optional<Key> KeyFromSdl(SDL_Keycode key);

class SdlEventTranslator {
public:
    // windowWidth and windowHeight scale touch positions, which SDL gives as fractions of the window.
    // Events the app has no use for give nothing.
    std::optional<PlatformEvent> Translate(const SDL_Event& event, int windowWidth, int windowHeight);

private:
    // Only the first finger down acts as the pointer until it lifts; the app has a single pointer.
    std::optional<SDL_FingerID> finger_;
};

}  // namespace engine::render
