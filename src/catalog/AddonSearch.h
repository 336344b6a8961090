#pragma once
// Finding add-ons by what the user types. An add-on matches a query when every word of the query
// is found at the start of some word of its localized name or description, so "drag ca" finds
// "Dragon castle" and "castle" does not find "sandcastle". Case and accents do not count: both
// sides are folded the same way ("ÉCOLE" finds "école" and "ecole", "STRASSE" finds "Straße").
// Letters of other scripts are not transliterated: "sneg" does not find "снег".
//
// Main thread only (the index is built and searched by the list page), but nothing in it is
// tied to a thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

// The form both sides of a search are compared in: compatibility-decomposed, accents and other
// combining marks dropped, case-folded, as UTF-8. Text that is not valid UTF-8 folds as if each
// bad byte were a replacement character.
std::string FoldForSearch(std::string_view text);

// The words of a text as the search sees them: its runs of letters and digits, folded.
std::vector<std::string> SearchWords(std::string_view text);

// The searchable texts of a list of add-ons, folded once so that each keystroke only compares.
class AddonSearchIndex {
public:
    // Appends the next add-on; its index is the number of add-ons added before it.
    void Add(std::string_view name, std::string_view description);
    std::size_t size() const { return texts_.size(); }

    // Whether add-on `index` matches the query's (already folded) words.
    bool Matches(std::size_t index, const std::vector<std::string>& queryWords) const;
    // The indices of the add-ons that match `query`, in the order they were added. A query
    // without words (empty, or only spaces and punctuation) matches every add-on.
    std::vector<std::size_t> Match(std::string_view query) const;

private:
    // Each add-on's words, each preceded by one space: a query word is at the start of a word
    // exactly where " " + word occurs.
    std::vector<std::string> texts_;
};

}  // namespace catalog
