#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/render/Fonts.h"
#include "support/TempDir.h"

namespace engine::render {
namespace {

TEST(FontsTest, FindsRegularAndBoldFacesCoveringCyrillic) {
    const FontFiles files = FindFontFiles();
    EXPECT_TRUE(std::filesystem::is_regular_file(files.regular)) << files.regular;
    EXPECT_TRUE(std::filesystem::is_regular_file(files.bold)) << files.bold;
    EXPECT_NE(files.regular, files.bold);
    Fonts fonts;
    EXPECT_NE(fonts.Get(20, FontWeight::Bold), fonts.Get(20));
    // Both sizes come down to 20 pixels, so the calls have to return the same face, not merely
    // equal ones.
    EXPECT_EQ(fonts.Get(20), fonts.Get(20.2f)) << "one face per pixel size";
}

TEST(FontsTest, MeasureGrowsWithTextAndWrapping) {
    Fonts fonts;
    // The first text is a prefix of the second, so the width must grow while the height, one line
    // for each, stays equal.
    const Vec2 short_ = fonts.Measure("При", 32);
    const Vec2 word = fonts.Measure("Привет", 32);
    EXPECT_GT(short_.x, 0);
    EXPECT_GT(word.x, short_.x);
    EXPECT_EQ(word.y, short_.y);
    EXPECT_GT(fonts.Measure("Привет", 64).y, word.y);
    // The 0 is the wrap width and means no wrapping; it is passed only to reach the weight
    // argument.
    EXPECT_GT(fonts.Measure("Привет", 32, 0, FontWeight::Bold).x, word.x);
    EXPECT_EQ(fonts.Measure("", 32).x, 0);

    const std::string sentence = "Привет, мир! Это длинная строка текста";
    const Vec2 oneLine = fonts.Measure(sentence, 32);
    const Vec2 wrapped = fonts.Measure(sentence, 32, 150);
    EXPECT_GE(wrapped.y, 3 * oneLine.y);
    EXPECT_LE(wrapped.x, 150);
    EXPECT_EQ(fonts.Measure("a\nb", 32).y, 2 * oneLine.y) << "a line break wraps without a width";
}

std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) lines.push_back(line.text);
    return lines;
}

TEST(FontsTest, NamesWrapAtWordBoundariesInEveryLanguage) {
    Fonts fonts;
    struct Case {
        std::string text;
        std::string widest;  // the wrap width is this text's width, and a little
        std::vector<std::string> lines;
    };
    // "Mittelalterliche Bu" leaves room for part of "Burg", yet the whole word must move down.
    // "1.20.x 1.19.x" is wide enough for both versions, so only the line break can part them. The
    // spaces at a wrap belong to neither line.
    const Case cases[] = {
        {"Heavy Truck", "Heavy Truck", {"Heavy Truck"}},
        {"Moderne Stadt", "Moderne", {"Moderne", "Stadt"}},
        {"Mittelalterliche Burg", "Mittelalterliche", {"Mittelalterliche", "Burg"}},
        {"Mittelalterliche Burg", "Mittelalterliche Bu", {"Mittelalterliche", "Burg"}},
        {"Зомби-апокалипсис", "апокалипсис", {"Зомби-", "апокалипсис"}},
        {"Зомби-апокалипсис", "Зомби-апокал", {"Зомби-", "апокалипсис"}},
        {"Тяжёлый грузовик", "Тяжёлый", {"Тяжёлый", "грузовик"}},
        {"Schwerer   Lastwagen", "Schwerer   Last", {"Schwerer", "Lastwagen"}},
        {"1.20.x\n1.19.x", "1.20.x 1.19.x", {"1.20.x", "1.19.x"}},
    };
    for (const Case& c : cases) {
        // The 2 spare pixels keep a small difference between measuring and wrapping from pushing
        // the widest text onto another line.
        const float wrap = fonts.Measure(c.widest, 32).x + 2;
        const TextLayout& layout = fonts.Layout(c.text, 32, wrap);
        EXPECT_EQ(LinesOf(layout), c.lines) << c.text << " within " << wrap;
        EXPECT_FALSE(layout.brokeWords) << c.text;
        EXPECT_LE(layout.width, wrap) << c.text;
    }
}

TEST(FontsTest, AWordWiderThanTheLineIsSplitBetweenCharactersAndSaysSo) {
    Fonts fonts;
    const std::string word = "Donaudampfschifffahrtsgesellschaft";
    // Five of the word's 34 letters fit, so about seven lines are needed; more than three leaves
    // room for narrow and wide letters.
    const float wrap = fonts.Measure("Donau", 32).x;
    const TextLayout& layout = fonts.Layout(word, 32, wrap);
    EXPECT_TRUE(layout.brokeWords);
    EXPECT_GT(layout.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, wrap) << line.text;
        joined += line.text;
    }
    // Joining the lines gives the word back, so a split adds no hyphen and loses no character.
    EXPECT_EQ(joined, word);
}

// A text of any length is laid out in bounded work: at most so many lines, the rest cut with "…".
TEST(FontsTest, LongTextsAreCutVisiblyAndCostNoMoreThanTheCap) {
    Fonts fonts;
    std::string versions;
    while (versions.size() < 2 * 1024 * 1024) versions += "1.20.0 - 1.20.80\n";
    // With no space or line break in it, this text gives the layout no word boundary to stop at.
    const std::string unbroken(2 * 1024 * 1024, 'x');
    struct Case {
        const char* what;
        std::string text;
        float wrap;
    };
    const Case cases[] = {
        {"112 KB of lines", versions.substr(0, 112 * 1024), 900},
        {"2 MB of lines", versions, 900},
        {"2 MB of lines, unwrapped", versions, 0},
        {"2 MB without a break, wrapped", unbroken, 900},
        {"2 MB without a break, unwrapped", unbroken, 0},
    };
    for (const Case& c : cases) {
        // measuredBytes is a running total, so the difference is the work of this one layout. The
        // bound is the same for 112 KB and 2 MB, which shows that the work does not grow with the
        // text.
        const std::size_t before = fonts.measuredBytes();
        const TextLayout& layout = fonts.Layout(c.text, 32, c.wrap);
        EXPECT_LE(fonts.measuredBytes() - before, 4 * kMaxLayoutBytes) << c.what;
        EXPECT_TRUE(layout.cut) << c.what;
        EXPECT_LE(layout.lines.size(), kMaxLayoutLines) << c.what;
        EXPECT_TRUE(layout.lines.back().text.ends_with("\u2026")) << c.what << ": " << layout.lines.back().text;
        // A wrap of 0 still has a limit, kMaxLineWidth, which the cut line has to keep to with its
        // ellipsis included.
        EXPECT_LE(layout.width, c.wrap > 0 ? c.wrap : kMaxLineWidth) << c.what;
    }
    // Each version line is 17 bytes with its line break, so this is exactly 200 lines; the final
    // break must not add an empty one.
    const std::string whole = versions.substr(0, 200 * 17);
    const TextLayout& shown = fonts.Layout(whole, 32, 900);
    EXPECT_FALSE(shown.cut) << "a text within the caps is shown whole";
    EXPECT_EQ(shown.lines.size(), 200u);
}

// A name or a single-line text of any length keeps to its box: lines are cut at its width and only
// those that fit its height are laid out, the last of them ending in "…".
TEST(FontsTest, TextsCutToABoxStayInsideIt) {
    Fonts fonts;
    std::string name;
    while (name.size() < 1200 * 1024) name += "Heavy Truck with a very long name ";
    std::string manyLines;
    for (int i = 0; i < 50; ++i) manyLines += "line " + std::to_string(i) + "\n";
    struct Case {
        const char* what;
        std::string text;
        float wrap;
        TextBox box;
        std::size_t lines;
    };
    const Case cases[] = {
        {"a 1.2 MB name on one line", name, 0, {300, 60}, 1},
        {"a 1.2 MB name wrapped", name, 300, {300, 100}, 2},
        {"fifty lines, unwrapped", manyLines, 0, {300, 100}, 2},
        {"a box lower than one line", "Heavy Truck and more", 0, {60, 5}, 1},
    };
    for (const Case& c : cases) {
        const TextLayout& layout = fonts.Layout(c.text, 32, c.wrap, FontWeight::Regular, c.box);
        EXPECT_EQ(layout.lines.size(), c.lines) << c.what;
        EXPECT_TRUE(layout.cut) << c.what;
        EXPECT_TRUE(layout.lines.back().text.ends_with("\u2026")) << c.what << ": " << layout.lines.back().text;
        EXPECT_LE(layout.width, c.box.width) << c.what;
        if (c.lines > 1) {
            EXPECT_LE(layout.height, c.box.height) << c.what;
        }
    }
    const TextLayout& fits = fonts.Layout("Heavy Truck", 32, 0, FontWeight::Regular, {400, 60});
    EXPECT_FALSE(fits.cut) << "a text that fits its box is shown whole";
    EXPECT_EQ(fits.lines.front().text, "Heavy Truck");
}

TEST(FontsTest, MissingFontNamesWhatWasSearched) {
    // No face has a private-use character of the last plane.
    FontQuery impossible{"No Such Family", "ru", "\U0010FFFD"};
    try {
        FindFontFiles(impossible);
        FAIL() << "no error";
    } catch (const FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("No Such Family"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'ru'"), std::string::npos) << e.what();
    }
    const std::filesystem::path missing = "/nonexistent/fonts/Face.ttf";
    try {
        // A missing file is refused by the constructor itself, before a face is asked for.
        Fonts fonts(FontFiles{missing, missing});
        FAIL() << "no error";
    } catch (const FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

TEST(FontsTest, AFileThatIsNoFontIsNamedWhenItsFaceIsFirstAskedFor) {
    const testing_support::TempDir folder;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"empty", ""}, {"text", "not a font at all\n"}};
    const FontFiles real = FindFontFiles();
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.Write(std::string(c.what) + ".ttf", c.bytes);
        // Only the bold slot holds the bad file. The constructor accepts it because it exists, and
        // the error comes from the first Get for that weight.
        Fonts fonts(FontFiles{real.regular, file});
        EXPECT_NE(fonts.Get(20), nullptr) << c.what << ": the other weight still opens";
        try {
            fonts.Get(20, FontWeight::Bold);
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::render
