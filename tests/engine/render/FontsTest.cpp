#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Errors.h"
#include "engine/render/Fonts.h"

namespace engine::render {
namespace {

TEST(FontsTest, FindsRegularAndBoldFacesCoveringCyrillic) {
    const FontFiles files = FindFontFiles();
    EXPECT_TRUE(std::filesystem::is_regular_file(files.regular)) << files.regular;
    EXPECT_TRUE(std::filesystem::is_regular_file(files.bold)) << files.bold;
    EXPECT_NE(files.regular, files.bold);
    Fonts fonts;
    EXPECT_NE(fonts.Get(20, FontWeight::Bold), fonts.Get(20));
    EXPECT_EQ(fonts.Get(20), fonts.Get(20.2f)) << "one face per pixel size";
}

TEST(FontsTest, MeasureGrowsWithTextAndWrapping) {
    Fonts fonts;
    const Vec2 short_ = fonts.Measure("При", 32);
    const Vec2 word = fonts.Measure("Привет", 32);
    EXPECT_GT(short_.x, 0);
    EXPECT_GT(word.x, short_.x);
    EXPECT_EQ(word.y, short_.y);
    EXPECT_GT(fonts.Measure("Привет", 64).y, word.y);
    EXPECT_GT(fonts.Measure("Привет", 32, 0, FontWeight::Bold).x, word.x);
    EXPECT_EQ(fonts.Measure("", 32).x, 0);

    const std::string sentence = "Привет, мир! Это длинная строка текста";
    const Vec2 oneLine = fonts.Measure(sentence, 32);
    const Vec2 wrapped = fonts.Measure(sentence, 32, 150);
    EXPECT_GE(wrapped.y, 3 * oneLine.y);
    EXPECT_LE(wrapped.x, 150);
    EXPECT_EQ(fonts.Measure("a\nb", 32).y, 2 * oneLine.y) << "a line break wraps without a width";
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
        Fonts fonts(FontFiles{missing, missing});
        FAIL() << "no error";
    } catch (const FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine::render
