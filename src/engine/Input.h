#pragma once
// Input of the current frame: keys pressed in it and pointer events to dispatch. The frame loop
// fills it in step 1; components read keys in Update.
//
// Modal overlays (a consent form over the app) see the frame's key presses before anything else:
// a modal key handler that takes a key hides it from GetKeyDown for the rest of the frame, so that
// the page below does not act on it too. The newest handler whose owner is alive is asked first.
//
// Press takers (an ad network's click areas, which it finds by its own means, not by the UI's hit
// test) see every press before the UI does. A taker that claims a press returns what a tap there
// does; the event system then runs it when the press ends as a tap, the UI gets no click for that
// press, and a press that becomes a drag still drags (a list scrolls under a finger on an ad).
//
// Typed text arrives as text, not as keys, so that the desktop's keyboard layouts, its input
// method (composing a character from several keys) and pasting all give the characters the user
// meant. A text field takes typing while it holds the text focus (BeginTextInput); each frame it
// reads the edits typed since the last one, in the order typed. While no field holds the focus,
// typed text is dropped, and Backspace is the back key as Escape is.
//
// Main thread only.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Keys.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Logger;

enum class MouseButton { Left, Right };

struct PointerEvent {
    enum class Kind { Down, Move, Up, Wheel };
    Kind kind;
    Vec2 screen;        // pixels, top-left origin
    float notches = 0;  // Wheel: > 0 further down the content
};

// One edit typed into a text field: text to insert (UTF-8, one or several characters) or the
// erasure of the character before the caret.
struct TextEdit {
    enum class Kind { Insert, Erase };
    Kind kind = Kind::Insert;
    std::string text;
    friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

class Input {
public:
    // True when the key handler took the key.
    using ModalKeyHandler = std::function<bool(Key)>;
    // Asked with a press's point in screen pixels (top-left origin) and the screen's height; an
    // empty action leaves the press to the UI.
    using TapAction = std::function<void()>;
    using PressTaker = std::function<TapAction(Vec2 screen, float screenHeight)>;

    bool GetKeyDown(Key key) const { return down_.contains(key); }
    bool GetKey(Key key) const { return held_.contains(key) || timedHeld_.contains(key); }
    // -1, 0 or 1 from the arrow keys and WASD.
    float GetAxis(bool horizontal) const;
    // The named axes: "Vertical" (W/S, Up/Down) and "Horizontal" (A/D, Left/Right), -1..1, and
    // "Mouse X" / "Mouse Y", this frame's relative mouse motion times kMouseAxisPerPixel (right
    // and up are positive). ArgumentError for any other name.
    float GetAxis(std::string_view name) const;
    // Without it a literal name would pick the bool overload.
    float GetAxis(const char* name) const { return GetAxis(std::string_view(name)); }
    static constexpr float kMouseAxisPerPixel = 0.1f;
    // Whether a mouse button is held (the right one, which the driving scene looks around with;
    // the left one's presses reach the UI as pointer events).
    bool GetMouseButton(MouseButton button) const { return button == MouseButton::Right && rightHeld_; }
    void SetMouseButtonHeld(MouseButton button, bool held) {
        if (button == MouseButton::Right) rightHeld_ = held;
    }

    // Called by the frame loop and the automation interface. Backspace goes with the typed text,
    // so that its place among the characters is kept.
    void QueueKeyDown(Key key);
    // Text typed or pasted (UTF-8; the window checks it, the automation interface refuses text
    // that is not UTF-8).
    void QueueText(std::string text);
    // The input method's text being composed, not yet typed; empty when it ends.
    void SetComposition(std::string text) { composition_ = std::move(text); }

    // The text focus: typing goes to `owner`'s field until EndTextInput or the owner's end.
    void BeginTextInput(Lifetime owner) { textFocus_ = std::move(owner); }
    void EndTextInput(const Lifetime& owner) {
        if (textFocus_ == owner) textFocus_ = {};
    }
    bool textInputActive() const { return textFocus_ && textFocus_->alive; }
    // The edits typed for this frame, in order; empty while no field holds the text focus.
    const std::vector<TextEdit>& textEdits() const { return edits_; }
    const std::string& composition() const { return composition_; }

    void SetKeyHeld(Key key, bool held);
    // A press in the next frame, the key then held for `frames` frames (at least that one).
    void HoldKeyForFrames(Key key, int frames);
    // Relative mouse motion in pixels (y grows downwards, as on the screen); it adds up until the
    // next frame begins.
    void QueueMouseMotion(Vec2 pixels) { queuedMouse_ = queuedMouse_ + pixels; }
    Vec2 mouseDelta() const { return mouse_; }
    void QueuePointer(PointerEvent e) { queuedPointer_.push_back(e); }
    // Step 1: this frame's keys become current; returns the pointer events to dispatch.
    std::vector<PointerEvent> BeginFrame();

    // The handler lives as long as `owner`.
    void AddModalKeyHandler(Lifetime owner, ModalKeyHandler handler);
    // Step 1, after BeginFrame: offers each key pressed in this frame to the modal handlers. A
    // handler's failure goes to the log and counts as not taking the key.
    void OfferKeysToModals(Logger& log);

    // The taker lives as long as `owner`.
    void AddPressTaker(Lifetime owner, PressTaker taker);
    // The action of the newest live taker that claims the press, or an empty one. A taker's
    // failure goes to the log and counts as not claiming.
    TapAction OfferPress(Vec2 screen, float screenHeight, Logger& log);

private:
    struct Modal {
        Lifetime owner;
        ModalKeyHandler handler;
    };

    std::set<Key> down_;
    std::set<Key> held_;
    std::vector<Key> queuedDown_;
    std::vector<TextEdit> queuedEdits_, edits_;
    std::string composition_;
    Lifetime textFocus_;
    std::map<Key, int> timedHolds_;  // frames still to hold, counted from the next frame
    std::set<Key> timedHeld_;        // held by those in this frame
    Vec2 queuedMouse_{}, mouse_{};
    bool rightHeld_ = false;
    std::vector<PointerEvent> queuedPointer_;
    std::vector<Modal> modals_;
    struct Taker {
        Lifetime owner;
        PressTaker taker;
    };
    std::vector<Taker> takers_;
};

}  // namespace engine
