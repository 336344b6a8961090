#include "engine/Keys.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<Key, std::string_view>, 14> kNames{{
    {Key::Back, "back"}, {Key::Space, "space"}, {Key::Enter, "enter"}, {Key::P, "p"}, {Key::L, "l"},
    {Key::W, "w"}, {Key::A, "a"}, {Key::S, "s"}, {Key::D, "d"}, {Key::Left, "left"}, {Key::Right, "right"},
    {Key::Up, "up"}, {Key::Down, "down"}, {Key::Shift, "shift"},
}};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (auto& [key, n] : kNames)
        if (n == name) return key;
    if (name == "escape") return Key::Back;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (auto& [k, n] : kNames)
        if (k == key) return n;
    return "?";
}

}  // namespace engine
