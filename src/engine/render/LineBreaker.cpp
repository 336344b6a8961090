/*
 * Walks a UTF-8 text with two ICU iterators, one for line breaks and one for characters. SetText
 * points both at the text and rewinds; Next then moves the line iterator forward until `done`.
 * NextCharacter moves only the character iterator, so it can be called between Next calls without
 * losing their place.
 */
#include "engine/render/LineBreaker.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <cstdint>
#include <string>

#include "engine/Errors.h"

namespace engine::render {

struct LineBreaker::Impl {
    UBreakIterator* lines = nullptr;
    UBreakIterator* characters = nullptr;
    UText text = UTEXT_INITIALIZER;
    std::size_t size = 0;
    bool done = true;

    // Either iterator may still be null here: when Open throws in the constructor, the Impl
    // already made is destroyed.
    ~Impl() {
        if (lines) ubrk_close(lines);
        if (characters) ubrk_close(characters);
        utext_close(&text);
    }
};

namespace {
UBreakIterator* Open(UBreakIteratorType type) {
    UErrorCode status = U_ZERO_ERROR;
    // The root rules: line breaking differs by language only for Chinese and Japanese strictness.
    UBreakIterator* iterator = ubrk_open(type, "", nullptr, 0, &status);
    if (U_FAILURE(status) || !iterator)
        throw NotSupportedError(std::string("Cannot start ICU's break iterator: ") + u_errorName(status));
    return iterator;
}
}  // namespace

LineBreaker::LineBreaker() : impl_(std::make_unique<Impl>()) {
    impl_->lines = Open(UBRK_LINE);
    impl_->characters = Open(UBRK_CHARACTER);
}

LineBreaker::~LineBreaker() = default;

void LineBreaker::SetText(std::string_view text) {
    // ICU reports boundaries as int32_t, so larger offsets could not be returned.
    if (text.size() > static_cast<std::size_t>(INT32_MAX))
        throw ArgumentError("Cannot break a text of " + std::to_string(text.size()) + " bytes into lines");
    // ICU calls do nothing once `status` holds a failure, so one check after all three is enough.
    UErrorCode status = U_ZERO_ERROR;
    utext_openUTF8(&impl_->text, text.data(), static_cast<int64_t>(text.size()), &status);
    ubrk_setUText(impl_->lines, &impl_->text, &status);
    ubrk_setUText(impl_->characters, &impl_->text, &status);
    if (U_FAILURE(status)) throw ArgumentError(std::string("Cannot break text into lines: ") + u_errorName(status));
    impl_->size = text.size();
    impl_->done = text.empty();
    ubrk_first(impl_->lines);
}

std::optional<BreakOpportunity> LineBreaker::Next() {
    if (impl_->done) return std::nullopt;
    const int32_t next = ubrk_next(impl_->lines);
    // The end is given with mandatory false even after a final line break: "a\n" yields {2,
    // false}, then nothing.
    if (next == UBRK_DONE || static_cast<std::size_t>(next) >= impl_->size) {
        impl_->done = true;
        return BreakOpportunity{impl_->size, false};
    }
    return BreakOpportunity{static_cast<std::size_t>(next), ubrk_getRuleStatus(impl_->lines) >= UBRK_LINE_HARD};
}

std::size_t LineBreaker::NextCharacter(std::size_t offset) {
    if (offset >= impl_->size) return impl_->size;
    const int32_t next = ubrk_following(impl_->characters, static_cast<int32_t>(offset));
    return next == UBRK_DONE ? impl_->size : static_cast<std::size_t>(next);
}

}  // namespace engine::render
