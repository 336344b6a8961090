#pragma once
// Input of the current frame: keys pressed in it and pointer events to dispatch. The frame loop
// fills it in step 1; components read keys in Update.
#include <set>
#include <vector>

#include "engine/Keys.h"
#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 screen;  // pixels, top-left origin
};

class Input {
public:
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

private:
    std::set<Key> down_;
    std::set<Key> held_;
    std::vector<Key> queuedDown_;
    std::vector<PointerEvent> queuedPointer_;
};

}  // namespace engine
