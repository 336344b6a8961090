#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/AddonSearch.h"

namespace catalog {
namespace {

// A small catalog in the three languages the app ships, names and descriptions as a user sees them.
struct Entry {
    const char* name;
    const char* description;
};
const std::vector<Entry> kCatalog = {
    {"Heavy truck", "A big six-wheeled truck with a trailer."},           // 0
    {"Тяжёлый грузовик", "Большой шестиколёсный грузовик с прицепом."},   // 1
    {"Großer Lastwagen", "Ein Lastwagen für die Straße, mit Anhänger."},  // 2
    {"École de dragons", "Dragon castle for the whole class."},           // 3
    {"Sandcastle", "Build on the beach."},                                // 4
    {"Снежная крепость", "Зимняя карта со снегом."},                      // 5
    {"Police car", "Sirens and lights, version 1.20."},                   // 6
};

AddonSearchIndex IndexOf(const std::vector<Entry>& entries) {
    AddonSearchIndex index;
    for (const auto& e : entries) index.Add(e.name, e.description);
    return index;
}

TEST(AddonSearchTest, AQueryFindsTheAddonsWhoseWordsStartWithEachOfItsWords) {
    const AddonSearchIndex index = IndexOf(kCatalog);
    struct Case {
        const char* query;
        std::vector<std::size_t> found;
    };
    const std::vector<Case> cases = {
        {"tru", {0}},                       // a prefix of a word of the name
        {"trailer", {0}},                   // a word of the description
        {"ruck", {}},                       // inside a word, not at its start
        {"heavy trailer", {0}},             // two words, one from each text
        {"heavy police", {}},               // every word must be found
        {"  HEAVY   truck!  ", {0}},        // spaces, punctuation and case do not count
        {"ecole", {3}},                     // the accent of the name does not count
        {"ÉCOLE", {3}},                     // nor in the query, nor its case
        {"castle", {3}},                    // "Sandcastle" has no word starting with it
        {"грузов", {1}},                    // Cyrillic prefix
        {"ТЯЖЕЛ", {1}},                     // ё is е with its diaeresis dropped, any case
        {"sneg", {}},                       // no transliteration between scripts
        {"снег", {5}},                      // "снегом" in the description
        {"strasse", {2}},                   // ß folds to ss
        {"fur die", {2}},                   // ü without its dots
        {"1.20", {6}},                      // digits are words too
        {"", {0, 1, 2, 3, 4, 5, 6}},        // no words: everything
        {"...", {0, 1, 2, 3, 4, 5, 6}},     // punctuation only: everything
        {"heavytruckwithalongername", {}},  // longer than any word of any add-on
        {"Heavy truck with a much longer query than any name has", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(index.Match(c.query), c.found) << "query '" << c.query << "'";
}

TEST(AddonSearchTest, FoldingDropsCaseAndAccentsAndKeepsOtherScripts) {
    EXPECT_EQ(FoldForSearch("ÉCOLE"), "ecole");
    EXPECT_EQ(FoldForSearch("école"), FoldForSearch("e\u0301cole"));  // composed and decomposed alike
    EXPECT_EQ(FoldForSearch("Ёлка"), "елка");
    EXPECT_EQ(FoldForSearch("ﬁsh"), "fish");  // a ligature is its letters
    EXPECT_EQ(SearchWords("Über-Straße, 2x"), (std::vector<std::string>{"uber", "strasse", "2x"}));
    // Bytes that are not UTF-8 do not stop the fold.
    EXPECT_EQ(SearchWords("ab\xff"
                          "cd"),
              (std::vector<std::string>{"ab", "cd"}));
}

}  // namespace
}  // namespace catalog
