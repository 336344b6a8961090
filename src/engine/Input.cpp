#include <utility>

#include "engine/Input.h"

namespace engine {

float Input::GetAxis(bool horizontal) const {
    float v = 0;
    if (horizontal) {
        if (GetKey(Key::Right) || GetKey(Key::D)) v += 1;
        if (GetKey(Key::Left) || GetKey(Key::A)) v -= 1;
    } else {
        if (GetKey(Key::Up) || GetKey(Key::W)) v += 1;
        if (GetKey(Key::Down) || GetKey(Key::S)) v -= 1;
    }
    return v;
}

void Input::SetKeyHeld(Key key, bool held) {
    if (held)
        held_.insert(key);
    else
        held_.erase(key);
}

std::vector<PointerEvent> Input::BeginFrame() {
    down_.clear();
    down_.insert(queuedDown_.begin(), queuedDown_.end());
    queuedDown_.clear();
    return std::exchange(queuedPointer_, {});
}

}  // namespace engine
