// An enumeration's text table, read both ways.
#include <gtest/gtest.h>

#include "engine/EnumNames.h"

namespace {

enum class Colour { Red, Green, Blue };

// Blue has no row, so a lookup for it yields the caller's fallback text.
constexpr engine::EnumName<Colour> kColours[] = {{Colour::Red, "red"}, {Colour::Green, "green"}};

TEST(EnumNames, ValuesAndTextsMapBothWaysAndWhatIsMissingFallsBack) {
    EXPECT_EQ(engine::NameIn(kColours, Colour::Green, "?"), "green");
    EXPECT_EQ(engine::NameIn(kColours, Colour::Blue, "?"), "?");
    EXPECT_EQ(engine::ValueIn(kColours, "red"), Colour::Red);
    // Matching is case-sensitive, and a text without a row gives an empty optional instead of a
    // default value.
    EXPECT_EQ(engine::ValueIn(kColours, "Red"), std::nullopt);
    static_assert(engine::NameIn(kColours, Colour::Red, "?") == "red", "usable at compile time");
}

}  // namespace
