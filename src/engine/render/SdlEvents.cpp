#include "engine/render/SdlEvents.h"

#include <string>

namespace engine::render {
namespace {

PlatformEvent Pointer(PlatformEvent::Kind kind, float x, float y) {
    PlatformEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

// The other fields keep their defaults, and the default key is Back, so a caller making a key
// event must set the key itself.
PlatformEvent Simple(PlatformEvent::Kind kind) {
    PlatformEvent event;
    event.kind = kind;
    return event;
}

PlatformEvent Typed(PlatformEvent::Kind kind, std::string text) {
    PlatformEvent event = Simple(kind);
    event.text = std::move(text);
    return event;
}

// What Ctrl+V pastes: the desktop clipboard's text, if it holds any.
std::string ClipboardText() {
    std::string text;
    if (char* clip = SDL_GetClipboardText()) {
        text = clip;
        SDL_free(clip);
    }
    return text;
}

}  // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_p:
            return Key::P;
        case SDLK_l:
            return Key::L;
        case SDLK_c:
            return Key::C;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return std::nullopt;
    }
}

std::optional<PlatformEvent> SdlEventTranslator::Translate(const SDL_Event& event, int windowWidth, int windowHeight) {
    using Kind = PlatformEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            return Simple(Kind::Quit);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports each touch as a mouse click; the finger events below stand for those.
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            if (event.button.button == SDL_BUTTON_RIGHT)
                return Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::SecondaryDown : Kind::SecondaryUp,
                               static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Pointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                           static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            PlatformEvent move =
                Pointer(Kind::PointerMove, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            move.dx = static_cast<float>(event.motion.xrel);
            move.dy = static_cast<float>(event.motion.yrel);
            return move;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            if (event.type == SDL_FINGERDOWN && !finger_) finger_ = touch.fingerId;
            if (!finger_ || *finger_ != touch.fingerId) return std::nullopt;
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                           : Kind::PointerMove;
            if (kind == Kind::PointerUp) finger_.reset();
            PlatformEvent pointer =
                Pointer(kind, touch.x * static_cast<float>(windowWidth), touch.y * static_cast<float>(windowHeight));
            if (kind == Kind::PointerMove) {
                pointer.dx = touch.dx * static_cast<float>(windowWidth);
                pointer.dy = touch.dy * static_cast<float>(windowHeight);
            }
            return pointer;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press.
            if (event.key.repeat) return std::nullopt;
            // Ctrl+Q quits, as desktop programs do.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL))
                return Simple(Kind::Quit);
            // Ctrl+V pastes: SDL gives no text event for it.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
                std::string pasted = ClipboardText();
                if (pasted.empty()) return std::nullopt;
                return Typed(Kind::Text, std::move(pasted));
            }
            const auto key = KeyFromSdl(event.key.keysym.sym);
            if (!key) return std::nullopt;
            PlatformEvent translated = Simple(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
            translated.key = *key;
            return translated;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return Simple(Kind::Background);
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return Simple(Kind::Foreground);
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    PlatformEvent resized = Simple(Kind::Resized);
                    resized.width = event.window.data1;
                    resized.height = event.window.data2;
                    return resized;
                }
                default:
                    return std::nullopt;
            }
        case SDL_APP_DIDENTERBACKGROUND:
            return Simple(Kind::Background);
        case SDL_APP_DIDENTERFOREGROUND:
            return Simple(Kind::Foreground);
        case SDL_TEXTINPUT:
            return Typed(Kind::Text, event.text.text);
        case SDL_TEXTEDITING:
            return Typed(Kind::Composition, event.edit.text);
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // SDL counts away from the user as positive; the app counts towards the user.
            float notches = -event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) return std::nullopt;
            PlatformEvent wheel =
                Pointer(Kind::Wheel, static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
            wheel.notches = notches;
            return wheel;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine::render
