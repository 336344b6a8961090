#include "engine/render/Utf8.h"

namespace engine::render {

std::string_view Utf8Prefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

namespace {

// Whether the text before `end` ends in a space or line break; `length` is its size in bytes.
bool IsSpaceAt(std::string_view text, std::size_t end, std::size_t& length) {
    const unsigned char last = static_cast<unsigned char>(text[end - 1]);
    if (last == ' ' || (last >= '\t' && last <= '\r')) {
        length = 1;
        return true;
    }
    // U+0085, U+2028 and U+2029 end lines as well.
    if (end >= 2 && text.substr(end - 2, 2) == "\xC2\x85") {
        length = 2;
        return true;
    }
    if (end >= 3 && (text.substr(end - 3, 3) == "\u2028" || text.substr(end - 3, 3) == "\u2029")) {
        length = 3;
        return true;
    }
    return false;
}

}  // namespace

std::string CleanUtf8(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            point = point << 6 | (byte(i + k) & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && point >= kSmallest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
        if (!valid) {
            clean += "\uFFFD";
            ++i;
        } else {
            if (point != 0) clean.append(text.substr(i, length));
            i += length;
        }
    }
    return clean;
}

std::size_t VisibleLength(std::string_view segment) {
    std::size_t end = segment.size(), length = 0;
    while (end > 0 && IsSpaceAt(segment, end, length)) end -= length;
    return end;
}

std::size_t PreviousCharacter(std::string_view text, std::size_t end) {
    if (end == 0) return 0;
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace engine::render
