#include "loading/FileKey.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/Errors.h"

namespace loading {
namespace {

// The key as it can be shown in a log line: control characters written as \xNN.
std::string Printable(std::string_view key) {
    std::string out;
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02X}", c);
        else
            out += ch;
    }
    return out;
}

[[noreturn]] void Refuse(std::string_view key, std::string_view why) {
    throw engine::ArgumentError(fmt::format("The file key \"{}\" {}", Printable(key), why));
}

}  // namespace

void ValidateFileKey(std::string_view key) {
    if (key.empty()) Refuse(key, "is empty");
    for (const char ch : key) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) Refuse(key, "holds a control character");
    }
    // Keys may be written on any system, so a backslash separates folders here as well.
    std::string path(key);
    for (char& ch : path)
        if (ch == '\\') ch = '/';
    if (path.front() == '/') Refuse(key, "is an absolute path");
    if (path.size() >= 2 && path[1] == ':') Refuse(key, "is an absolute path");
    if (path.back() == '/') Refuse(key, "names a folder, not a file");

    bool namesFile = false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") Refuse(key, "leads out of its folder");
        namesFile = !part.empty() && part != ".";
        start = end + 1;
    }
    if (!namesFile) Refuse(key, "names a folder, not a file");
}

}  // namespace loading
