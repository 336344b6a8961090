#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/SdlEvents.h"

namespace engine::render {
namespace {

using Kind = PlatformEvent::Kind;

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT, int dx = 0, int dy = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL reports touch positions as fractions of the window from 0 to 1, not in pixels, so the
// translator needs the window's size to turn them into points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The modifiers stay zero from the initialisation, so the key counts as pressed alone; a repeat
// other than 0 marks the presses SDL generates while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// The meaning of the two numbers depends on the event: width and height for a size change,
// position for a move.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = a;
    event.window.data2 = b;
    return event;
}

SDL_Event Wheel(float y, int atX, int atY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = y;
    // The cast cuts 0.5 down to 0, as whole notches would. The row expecting -0.5 therefore passes
    // only if the translator reads preciseY.
    event.wheel.y = static_cast<Sint32>(y);
    event.wheel.direction = direction;
    event.wheel.mouseX = atX;
    event.wheel.mouseY = atY;
    return event;
}

// Text typed (SDL_TEXTINPUT) or being composed by the input method (SDL_TEXTEDITING).
SDL_Event TextEvent(Uint32 type, const char* utf8) {
    SDL_Event event{};
    event.type = type;
    char* into = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    std::strncpy(into, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return event;
}

// The same key without the modifier is expected to give nothing, so this pair of rows shows that
// Ctrl is what makes it quit.
SDL_Event CtrlKey(SDL_Keycode key) {
    SDL_Event event = KeyEvent(SDL_KEYDOWN, key);
    event.key.keysym.mod = KMOD_LCTRL;
    return event;
}

struct Expected {
    Kind kind;
    float x = 0, y = 0;
    Key key = Key::Back;
    int width = 0, height = 0;
    float notches = 0;
    std::string text = "";
    float dx = 0, dy = 0;
};

TEST(SdlEventsTest, TranslatesTheEventsTheAppUses) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // In order, through one translator: finger state carries from one event to the next.
    const std::vector<std::pair<SDL_Event, std::optional<Expected>>> cases = {
        {quit, Expected{Kind::Quit}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Expected{Kind::PointerDown, 10, 20}},
        {Mouse(SDL_MOUSEMOTION, 11, 21, 0, 0, -3, 4),
         Expected{Kind::PointerMove, 11, 21, Key::Back, 0, 0, 0, "", -3, 4}},
        {Mouse(SDL_MOUSEBUTTONUP, 12, 22), Expected{Kind::PointerUp, 12, 22}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), Expected{Kind::SecondaryDown, 1, 1}},
        {Mouse(SDL_MOUSEBUTTONUP, 2, 3, 0, SDL_BUTTON_RIGHT), Expected{Kind::SecondaryUp, 2, 3}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_MIDDLE), std::nullopt},
        {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), std::nullopt},  // the copy SDL makes of a touch
        {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Expected{Kind::PointerDown, 200, 200}},
        {Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), std::nullopt},  // a second finger
        {Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), Expected{Kind::PointerMove, 300, 400}},
        {Finger(SDL_FINGERUP, 7, 0.75f, 0.5f), Expected{Kind::PointerUp, 300, 400}},
        {Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), std::nullopt},
        {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), Expected{Kind::KeyDown, 0, 0, Key::Back}},
        {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), std::nullopt},  // auto-repeat
        {KeyEvent(SDL_KEYUP, SDLK_w), Expected{Kind::KeyUp, 0, 0, Key::W}},
        {KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT), Expected{Kind::KeyDown, 0, 0, Key::Shift}},
        {KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), Expected{Kind::KeyDown, 0, 0, Key::Enter}},
        {KeyEvent(SDL_KEYDOWN, SDLK_q), std::nullopt},
        {CtrlKey(SDLK_q), Expected{Kind::Quit}},
        // Backspace is its own key: the back key, or an erasure while a field takes typing.
        {KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE), Expected{Kind::KeyDown, 0, 0, Key::Backspace}},
        // Typed text comes as the characters the layout or input method made, not as keys.
        {TextEvent(SDL_TEXTINPUT, "ж"), Expected{Kind::Text, 0, 0, Key::Back, 0, 0, 0, "ж"}},
        {TextEvent(SDL_TEXTEDITING, "にほ"), Expected{Kind::Composition, 0, 0, Key::Back, 0, 0, 0, "にほ"}},
        // Focus comes and goes on a desktop all the time: no change of the app's state.
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
        {Window(SDL_WINDOWEVENT_MINIMIZED), Expected{Kind::Background}},
        {Window(SDL_WINDOWEVENT_RESTORED), Expected{Kind::Foreground}},
        {Window(SDL_WINDOWEVENT_HIDDEN), Expected{Kind::Background}},
        {Window(SDL_WINDOWEVENT_SHOWN), Expected{Kind::Foreground}},
        // A wheel turned towards the user, a touchpad's fraction of a notch, a flipped wheel.
        {Wheel(-1, 30, 40), Expected{Kind::Wheel, 30, 40, Key::Back, 0, 0, 1}},
        {Wheel(0.5f, 1, 2), Expected{Kind::Wheel, 1, 2, Key::Back, 0, 0, -0.5f}},
        {Wheel(-2, 0, 0, SDL_MOUSEWHEEL_FLIPPED), Expected{Kind::Wheel, 0, 0, Key::Back, 0, 0, -2}},
        {Wheel(0, 0, 0), std::nullopt},  // sideways only
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960), Expected{Kind::Resized, 0, 0, Key::Back, 540, 960}},
        {Window(SDL_WINDOWEVENT_MOVED, 5, 5), std::nullopt},
    };
    SdlEventTranslator translator;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [event, expected] = cases[i];
        const auto got = translator.Translate(event, 400, 800);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "case " << i;
        if (!got) continue;
        EXPECT_EQ(got->kind, expected->kind) << "case " << i;
        EXPECT_FLOAT_EQ(got->x, expected->x) << "case " << i;
        EXPECT_FLOAT_EQ(got->y, expected->y) << "case " << i;
        EXPECT_EQ(got->key, expected->key) << "case " << i;
        EXPECT_EQ(got->width, expected->width) << "case " << i;
        EXPECT_EQ(got->height, expected->height) << "case " << i;
        EXPECT_FLOAT_EQ(got->notches, expected->notches) << "case " << i;
        EXPECT_EQ(got->text, expected->text) << "case " << i;
        EXPECT_FLOAT_EQ(got->dx, expected->dx) << "case " << i;
        EXPECT_FLOAT_EQ(got->dy, expected->dy) << "case " << i;
    }
    for (auto [sdl, key] : {std::pair{SDLK_SPACE, Key::Space},
                            {SDLK_p, Key::P},
                            {SDLK_l, Key::L},
                            {SDLK_c, Key::C},
                            {SDLK_a, Key::A},
                            {SDLK_s, Key::S},
                            {SDLK_d, Key::D},
                            {SDLK_LEFT, Key::Left},
                            {SDLK_RIGHT, Key::Right},
                            {SDLK_UP, Key::Up},
                            {SDLK_DOWN, Key::Down},
                            {SDLK_AC_BACK, Key::Back},
                            {SDLK_RETURN, Key::Enter}})
        EXPECT_EQ(KeyFromSdl(sdl), key) << sdl;
}

// Ctrl+V types what the desktop's clipboard holds; with nothing there it types nothing.
TEST(SdlEventsTest, CtrlVPastesTheClipboardsText) {
    // SDL keeps the clipboard itself where the video driver has none: no desktop is needed.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlEventTranslator translator;
    SDL_SetClipboardText("");
    EXPECT_FALSE(translator.Translate(CtrlKey(SDLK_v), 400, 800).has_value());
    SDL_SetClipboardText("Straße 7");
    const auto pasted = translator.Translate(CtrlKey(SDLK_v), 400, 800);
    ASSERT_TRUE(pasted.has_value());
    EXPECT_EQ(pasted->kind, Kind::Text);
    EXPECT_EQ(pasted->text, "Straße 7");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::render
