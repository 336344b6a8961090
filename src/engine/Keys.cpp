#include "engine/Keys.h"

#include "engine/EnumNames.h"

namespace engine {

namespace {
constexpr EnumName<Key> kNames[] = {
    {Key::Back, "back"}, {Key::Space, "space"}, {Key::Enter, "enter"},
    {Key::P, "p"},       {Key::L, "l"},         {Key::W, "w"},
    {Key::A, "a"},       {Key::S, "s"},         {Key::D, "d"},
    {Key::Left, "left"}, {Key::Right, "right"}, {Key::Up, "up"},
    {Key::Down, "down"}, {Key::Shift, "shift"}, {Key::Backspace, "backspace"},
    {Key::C, "c"},
};
}

std::optional<Key> KeyFromName(std::string_view name) {
    // An alias kept outside the table, so that Back has just one name there; an unlisted name is
    // left to ValueIn.
    if (name == "escape") return Key::Back;
    return ValueIn(kNames, name);
}

}  // namespace engine
