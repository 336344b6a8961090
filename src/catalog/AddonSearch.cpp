#include "catalog/AddonSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/Errors.h"

namespace catalog {
namespace {

const icu::Normalizer2& Decomposer() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status) || !nfkd)
        throw engine::NotSupportedError(std::string("the search cannot fold text: ICU has no NFKD data (") +
                                        u_errorName(status) + ")");
    return *nfkd;
}

// Decomposes, drops the combining marks that carry accents, and folds case. Folding can itself
// give decomposable letters, so the order is decompose, fold, decompose again, then drop marks.
icu::UnicodeString Fold(std::string_view text) {
    const icu::Normalizer2& nfkd = Decomposer();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString decomposed = nfkd.normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
    decomposed.foldCase(U_FOLD_CASE_DEFAULT);
    decomposed = nfkd.normalize(decomposed, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString folded;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        const int8_t type = u_charType(c);
        if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK) continue;
        folded.append(c);
    }
    return folded;
}

bool IsWordChar(UChar32 c) { return u_isalnum(c) != 0; }

// Calls `sink` with each word of folded text (a run of letters and digits), in order.
template <typename Sink>
void ForEachWord(const icu::UnicodeString& folded, Sink&& sink) {
    std::string word;
    icu::UnicodeString current;
    for (int32_t i = 0; i <= folded.length();) {
        const UChar32 c = i < folded.length() ? folded.char32At(i) : U_SENTINEL;
        i += c == U_SENTINEL ? 1 : U16_LENGTH(c);
        if (c != U_SENTINEL && IsWordChar(c)) {
            current.append(c);
            continue;
        }
        if (current.isEmpty()) continue;
        word.clear();
        current.toUTF8String(word);
        sink(word);
        current.remove();
    }
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
    std::string out;
    Fold(text).toUTF8String(out);
    return out;
}

std::vector<std::string> SearchWords(std::string_view text) {
    std::vector<std::string> words;
    ForEachWord(Fold(text), [&](const std::string& word) { words.push_back(word); });
    return words;
}

void AddonSearchIndex::Add(std::string_view name, std::string_view description) {
    std::string text;
    const auto append = [&](const std::string& word) {
        text += ' ';
        text += word;
    };
    ForEachWord(Fold(name), append);
    ForEachWord(Fold(description), append);
    texts_.push_back(std::move(text));
}

bool AddonSearchIndex::Matches(std::size_t index, const std::vector<std::string>& queryWords) const {
    if (index >= texts_.size()) return false;
    const std::string& text = texts_[index];
    for (const auto& word : queryWords) {
        // The words were kept with their leading space: find " word" without building it.
        bool found = false;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            if (at > 0 && text[at - 1] == ' ') {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

std::vector<std::size_t> AddonSearchIndex::Match(std::string_view query) const {
    const std::vector<std::string> words = SearchWords(query);
    std::vector<std::size_t> found;
    found.reserve(texts_.size());
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (words.empty() || Matches(i, words)) found.push_back(i);
    return found;
}

}  // namespace catalog
