/*
 * Checks where LineBreaker allows a line to start and how it steps over whole characters. SetText
 * loads a text, then Next walks its breaks in order while NextCharacter answers for a given
 * offset. Offsets count bytes of UTF-8, not characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineBreaker.h"

namespace engine::render {
namespace {

// The pieces between the places where a line may start; "|" marks a mandatory break.
std::vector<std::string> Pieces(LineBreaker& breaker, const std::string& text) {
    breaker.SetText(text);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The end of a text is reported as its last break, so the final piece needs no extra step. For
    // "1.20.x\n1.19.x" the breaks are 7, mandatory, and 13. An empty text has none.
    while (auto next = breaker.Next()) {
        pieces.push_back(text.substr(start, next->offset - start) + (next->mandatory ? "|" : ""));
        start = next->offset;
    }
    return pieces;
}

TEST(LineBreakerTest, BreaksOnlyAtWordBoundariesInEnglishRussianAndGermanNames) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"Heavy Truck", {"Heavy ", "Truck"}},
        {"Medieval Castle", {"Medieval ", "Castle"}},
        {"Зомби-апокалипсис", {"Зомби-", "апокалипсис"}},
        {"Тяжёлый грузовик", {"Тяжёлый ", "грузовик"}},
        {"Город: «Новый»", {"Город: ", "«Новый»"}},
        {"Mittelalterliche Burg", {"Mittelalterliche ", "Burg"}},
        {"Straßenbahn-Depot (2.0)", {"Straßenbahn-", "Depot ", "(2.0)"}},
        {"Schwerer Lastwagen", {"Schwerer ", "Lastwagen"}},
        {"1.20.x\n1.19.x", {"1.20.x\n|", "1.19.x"}},
        {"a  b", {"a  ", "b"}},
        {"", {}},
    };
    // One breaker serves every case, so SetText also has to discard the position in the text
    // before.
    LineBreaker breaker;
    for (const Case& c : cases) EXPECT_EQ(Pieces(breaker, c.text), c.pieces) << c.text;
}

TEST(LineBreakerTest, CharactersAreWholeAndMalformedBytesDoNotStopTheWalk) {
    LineBreaker breaker;
    const std::string text = "e\u0301ж!";  // e + combining acute is one character
    breaker.SetText(text);
    // The e takes 1 byte, its accent 2, ж 2 and the exclamation mark 1, giving 3, 5 and 6. At the
    // end the offset stays put.
    EXPECT_EQ(breaker.NextCharacter(0), 3u);
    EXPECT_EQ(breaker.NextCharacter(3), 5u);
    EXPECT_EQ(breaker.NextCharacter(5), 6u);
    EXPECT_EQ(breaker.NextCharacter(6), 6u);

    const std::string bad = "ab\xff\xfe cd";
    const auto pieces = Pieces(breaker, bad);
    ASSERT_FALSE(pieces.empty());
    std::string joined;
    for (const auto& piece : pieces) joined += piece;
    EXPECT_EQ(joined, bad) << "every byte belongs to a piece";
}

}  // namespace
}  // namespace engine::render
