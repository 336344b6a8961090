#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

void Clipboard::SetText(const std::string& text) {
    text_ = text;
    // Without a video subsystem (headless) there is no desktop clipboard to reach.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace platform
