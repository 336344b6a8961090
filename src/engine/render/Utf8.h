#pragma once
// The UTF-8 rules the text layout keeps to: which bytes a text is drawn from, where it may be cut,
// and where its characters and trailing spaces begin. Byte offsets throughout.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::render {

// The text with every malformed UTF-8 sequence (overlong, surrogate, past U+10FFFF, cut short)
// replaced by U+FFFD and NULs left out, so that the line breaker, the glyph advances and SDL_ttf
// all read the same characters.
std::string CleanUtf8(std::string_view text);

// The longest prefix of at most `limit` bytes that does not end inside a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t limit);

// Bytes of `segment` without the spaces and line breaks that end it (U+0085, U+2028 and U+2029
// among them).
std::size_t VisibleLength(std::string_view segment);

// The start of the UTF-8 character that ends before `end`.
std::size_t PreviousCharacter(std::string_view text, std::size_t end);

}  // namespace engine::render
