#pragma once
// Where a text may go onto a new line, by the Unicode line breaking rules (ICU's implementation of
// them): after a space, after a hyphen, between ideographs, never inside a word. Also where a word
// that fits on no line may be cut: between user-perceived characters, never inside one.
//
// Threading: 1) a LineBreaker is used by one thread at a time; it holds its own ICU iterators.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace engine::render {

struct BreakOpportunity {
    std::size_t offset = 0;  // bytes from the start of the text: a line may start here
    bool mandatory = false;  // a line break in the text itself ("\n" and the like)
};

class LineBreaker {
public:
    // NotSupportedError when ICU cannot make its iterators (its data is missing).
    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // Starts over on a UTF-8 text. The text is not copied: it must stay alive and unchanged while
    // this breaker walks it. Malformed bytes count as replacement characters.
    void SetText(std::string_view text);

    // The next place after the previous one where a line may start, the end of the text last;
    // nothing once the end was given.
    std::optional<BreakOpportunity> Next();

    // The end of the user-perceived character that starts at `offset` (the text's end at most).
    std::size_t NextCharacter(std::size_t offset);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
