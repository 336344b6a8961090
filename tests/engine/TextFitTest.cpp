/*
 * Checks the font size that Text picks to fit a box. Text gets its extents from a measurer
 * installed globally, so the tests set one first and clear it at the end. The fixture measures
 * with real fonts and compares the result with an actual layout; the last test uses made-up width
 * functions and compares the result with a plain search through the sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Fonts.h"
#include "engine/ui/FontMeasurer.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Texts measured by the real fonts, one canvas unit a pixel, as the app does at 1080 wide.
class TextFitTest : public ::testing::Test {
protected:
    // The measurer is shared by all Text objects and is built from fonts_, so TearDown replaces it
    // with an empty one before the fixture's fonts are destroyed.
    void SetUp() override { SetTextMeasurer(MeasureWithFonts(fonts_, 1)); }
    void TearDown() override { SetTextMeasurer({}); }

    render::Fonts fonts_;
};

TEST_F(TextFitTest, LabelsShrinkUntilTheyFitTheirBoxWithEveryWordWhole) {
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
        Vec2 box;
        bool shrinks;
    };
    const Case cases[] = {
        {"fits as it is", "Stadtbus", false, {600, 120}, false},
        {"too wide for one line", "Moderne Stadt", false, {300, 120}, true},
        {"two whole lines fit", "Moderne Stadt", true, {300, 120}, false},
        {"a word wider than the box", "Mittelalterliche Burg", true, {300, 200}, true},
        {"a Russian word wider than the box", "Зомби-апокалипсис", true, {250, 200}, true},
        {"too many lines for the height", "Schwerer Lastwagen mit Anhänger", true, {420, 60}, true},
        {"a long line shrinks far", "Schwerer Lastwagen mit Anhänger", false, {330, 120}, true},
        {"a long text in a low box", "Schwerer Lastwagen mit Anhänger und Kran", true, {900, 40}, true},
    };
    for (const Case& c : cases) {
        Text text;
        text.SetText(c.text);
        text.SetFontSize(48);
        text.SetBold(true);
        text.SetWrap(c.wrap);
        text.SetShrinkToFit(true);
        const float size = text.FittedFontSize(c.box);
        EXPECT_EQ(size < 48, c.shrinks) << c.what << ": " << size;
        EXPECT_GE(size, text.minFontSize()) << c.what;
        // Lays the text out at the chosen size independently of Text. Wrapping uses the box width
        // less 2 units, so a box of 300 wraps at 298; a width of 0 is passed for text on a single
        // line.
        const auto& layout = fonts_.Layout(c.text, size, c.wrap ? c.box.x - 2 : 0, render::FontWeight::Bold);
        EXPECT_LE(layout.width, c.box.x) << c.what;
        EXPECT_LE(layout.height, c.box.y) << c.what;
        EXPECT_FALSE(layout.brokeWords) << c.what;
        if (c.shrinks) {
            // Fitting alone would also accept a size that is far too small. One unit larger must
            // therefore overflow the width, overflow the height or break a word.
            const auto& larger = fonts_.Layout(c.text, size + 1, c.wrap ? c.box.x - 2 : 0, render::FontWeight::Bold);
            EXPECT_TRUE(larger.width > c.box.x - 2 || larger.height > c.box.y || larger.brokeWords)
                << c.what << ": the largest size that fits";
        }
    }
}

TEST_F(TextFitTest, ShrinkingStopsAtTheSmallestSizeAndOnlyWhenAsked) {
    Text text;
    text.SetText("Donaudampfschifffahrtsgesellschaftskapitän");
    text.SetFontSize(48);
    text.SetWrap(false);
    EXPECT_EQ(text.FittedFontSize({100, 100}), 48) << "a text that does not shrink keeps its size";
    text.SetShrinkToFit(true);
    text.SetMinFontSize(20);
    // Even size 20 is too wide for this word, so the minimum is returned although the text
    // overflows; the box does not force a smaller size.
    EXPECT_EQ(text.FittedFontSize({100, 100}), 20);
    text.SetText("Bus");
    // Guards against reusing the size found for the previous text: the short word fits at the full
    // 48.
    EXPECT_EQ(text.FittedFontSize({100, 100}), 48) << "a changed text is fitted again";
}

// The search guesses from the authored size's extent; whatever the extent does with the size, the
// size it finds is the largest that fits, or the smallest allowed when none does.
TEST(TextFit, FindsTheLargestSizeThatFitsHoweverTheExtentGrows) {
    struct Case {
        const char* what;
        float (*width)(float size);
    };
    const Case cases[] = {
        {"in proportion", [](float s) { return 10 * s; }},
        {"a jump the guess cannot see", [](float s) { return s < 20 ? 5 * s : 20 * s; }},
        {"a cliff", [](float s) { return s > 25 ? 1000.0f : 100.0f; }},
        {"nothing fits", [](float) { return 1000.0f; }},
        {"slower than the size", [](float s) { return 300 + s; }},
    };
    const Vec2 box{400, 1000};
    for (const Case& c : cases) {
        // The height is a constant 10 in a box of 1000, so width alone decides. The lambda refers
        // to the loop's current case, which is why the measurer is cleared after the loop.
        SetTextMeasurer([&c](const std::string&, float size, float, bool) { return TextMetrics{{c.width(size), 10}}; });
        Text text;
        text.SetText("Bus");
        text.SetFontSize(48);
        text.SetShrinkToFit(true);
        text.SetWrap(false);
        // Tries every size in steps of one and keeps the last that fits within 400 - 2 = 398,
        // falling back to the minimum. With a whole minimum of at most 19, the proportional case
        // gives 39, the jump 19, the cliff 25, and the slow one the full 48.
        float largest = text.minFontSize();
        for (float s = text.minFontSize(); s <= 48; ++s)
            if (c.width(s) <= box.x - 2) largest = s;
        EXPECT_EQ(text.FittedFontSize(box), largest) << c.what;
    }
    SetTextMeasurer({});
}

}  // namespace
}  // namespace engine::ui
