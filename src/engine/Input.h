#pragma once
// Input of the current frame: keys pressed in it and pointer events to dispatch. The frame loop
// fills it in step 1; components read keys in Update.
//
// Modal overlays (a consent form over the app) see the frame's key presses before anything else:
// a modal key handler that takes a key hides it from GetKeyDown for the rest of the frame, so that
// the page below does not act on it too. The newest handler whose owner is alive is asked first.
//
// Threading: main thread only.
#include <functional>
#include <set>
#include <vector>

#include "engine/Keys.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Logger;

struct PointerEvent {
    enum class Kind { Down, Move, Up, Wheel };
    Kind kind;
    Vec2 screen;        // pixels, top-left origin
    float notches = 0;  // Wheel: > 0 further down the content
};

class Input {
public:
    // True when the key handler took the key.
    using ModalKeyHandler = std::function<bool(Key)>;

    bool GetKeyDown(Key key) const { return down_.contains(key); }
    bool GetKey(Key key) const { return held_.contains(key); }
    // -1, 0 or 1 from the arrow keys and WASD.
    float GetAxis(bool horizontal) const;

    // Called by the frame loop and the automation interface.
    void QueueKeyDown(Key key) { queuedDown_.push_back(key); }
    void SetKeyHeld(Key key, bool held);
    void QueuePointer(PointerEvent e) { queuedPointer_.push_back(e); }
    // Step 1: this frame's keys become current; returns the pointer events to dispatch.
    std::vector<PointerEvent> BeginFrame();

    // The handler lives as long as `owner`.
    void AddModalKeyHandler(Lifetime owner, ModalKeyHandler handler);
    // Step 1, after BeginFrame: offers each key pressed in this frame to the modal handlers. A
    // handler's failure goes to the log and counts as not taking the key.
    void OfferKeysToModals(Logger& log);

private:
    struct Modal {
        Lifetime owner;
        ModalKeyHandler handler;
    };

    std::set<Key> down_;
    std::set<Key> held_;
    std::vector<Key> queuedDown_;
    std::vector<PointerEvent> queuedPointer_;
    std::vector<Modal> modals_;
};

}  // namespace engine
