#include "engine/Input.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Errors.h"
#include "engine/Logger.h"

namespace engine {

float Input::GetAxis(bool horizontal) const {
    float v = 0;
    if (horizontal) {
        // Opposite keys cancel out to 0, and holding both an arrow and its letter still counts
        // once.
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

float Input::GetAxis(std::string_view name) const {
    if (name == "Vertical") return GetAxis(false);
    if (name == "Horizontal") return GetAxis(true);
    if (name == "Mouse X") return mouse_.x * kMouseAxisPerPixel;
    // Screen y grows downwards, hence the sign: a motion of -20 pixels (up) gives +2.
    if (name == "Mouse Y") return -mouse_.y * kMouseAxisPerPixel;
    throw ArgumentError("there is no input axis named '" + std::string(name) + "'");
}

void Input::HoldKeyForFrames(Key key, int frames) {
    queuedDown_.push_back(key);
    // A repeated call replaces the remaining count instead of adding to it.
    timedHolds_[key] = std::max(frames, 1);
}

void Input::QueueKeyDown(Key key) {
    if (key == Key::Backspace)
        queuedEdits_.push_back({TextEdit::Kind::Erase, {}});
    else
        queuedDown_.push_back(key);
}

void Input::QueueText(std::string text) {
    if (!text.empty()) queuedEdits_.push_back({TextEdit::Kind::Insert, std::move(text)});
}

std::vector<PointerEvent> Input::BeginFrame() {
    down_.clear();
    down_.insert(queuedDown_.begin(), queuedDown_.end());
    queuedDown_.clear();
    edits_.clear();
    if (textInputActive()) {
        edits_ = std::exchange(queuedEdits_, {});
    } else {
        // No field takes typing: Backspace is the back key, and typed text has nowhere to go.
        for (const auto& edit : queuedEdits_)
            if (edit.kind == TextEdit::Kind::Erase) down_.insert(Key::Back);
        queuedEdits_.clear();
        composition_.clear();
    }
    timedHeld_.clear();
    for (auto it = timedHolds_.begin(); it != timedHolds_.end();) {
        timedHeld_.insert(it->first);
        it = --it->second > 0 ? std::next(it) : timedHolds_.erase(it);
    }
    mouse_ = std::exchange(queuedMouse_, {});
    return std::exchange(queuedPointer_, {});
}

void Input::AddModalKeyHandler(Lifetime owner, ModalKeyHandler handler) {
    modals_.push_back({std::move(owner), std::move(handler)});
}

void Input::AddPressTaker(Lifetime owner, PressTaker taker) { takers_.push_back({std::move(owner), std::move(taker)}); }

Input::TapAction Input::OfferPress(Vec2 screen, float screenHeight, Logger& log) {
    // Dropping null owners here lets the loop below dereference them unchecked.
    std::erase_if(takers_, [](const Taker& t) { return !t.owner || !t.owner->alive; });
    const auto takers = takers_;  // a taker may add takers
    for (auto it = takers.rbegin(); it != takers.rend(); ++it) {
        // An earlier taker in this pass may have ended this one's owner.
        if (!it->owner->alive) continue;
        try {
            if (TapAction action = it->taker(screen, screenHeight)) return action;
        } catch (...) {
            log.Exception(std::current_exception(), "press taker");
        }
    }
    return {};
}

void Input::OfferKeysToModals(Logger& log) {
    std::erase_if(modals_, [](const Modal& m) { return !m.owner || !m.owner->alive; });
    if (modals_.empty() || down_.empty()) return;
    // A handler may add handlers or end its owner: the pass works on a copy.
    const auto modals = modals_;
    // Taken keys are erased from down_ during the loop, which would invalidate an iterator over
    // the set itself.
    const auto keys = down_;
    for (Key key : keys) {
        for (auto it = modals.rbegin(); it != modals.rend(); ++it) {
            if (!it->owner->alive) continue;
            bool taken = false;
            try {
                taken = it->handler(key);
            } catch (...) {
                log.Exception(std::current_exception(), "modal key handler");
            }
            if (taken) {
                down_.erase(key);
                break;
            }
        }
    }
}

}  // namespace engine
