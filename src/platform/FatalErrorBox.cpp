#include "platform/FatalErrorBox.h"

#include <SDL.h>

namespace platform {

bool ShowFatalErrorBox(const std::string& title, const std::string& message) {
    // SDL shows this box without SDL_Init; without a display it fails and returns non-zero.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace platform
