#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Keys the app reads. Escape is the phone's back key. Backspace is the back key too, except while a
// text field takes typing, where it erases (see Input).
enum class Key { Back, Space, Enter, P, L, W, A, S, D, Left, Right, Up, Down, Shift, Backspace, C };

std::optional<Key> KeyFromName(std::string_view name);  // "back", "space", "p", "c", "left", ...

}  // namespace engine
