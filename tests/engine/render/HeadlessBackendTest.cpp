#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/render/HeadlessBackend.h"

namespace engine::render {
namespace {

// Tests that leave clearColor alone rely on the frame being cleared to this opaque black.
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// One set of fonts for the whole program: finding them is the slow part.
std::shared_ptr<Fonts> SharedFonts() {
    static auto fonts = std::make_shared<Fonts>();
    return fonts;
}

DrawCommand RectCommand(ScreenRect rect, Color color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Rect;
    command.rect = rect;
    command.color = color;
    return command;
}

// The default tint leaves the picture's colours unchanged; the half fill test depends on that when
// it expects pure green.
DrawCommand SpriteCommand(ScreenRect rect, std::shared_ptr<const Texture> texture, Color tint = {}) {
    DrawCommand command = RectCommand(rect, tint);
    command.kind = DrawCommand::Kind::Sprite;
    command.texture = std::move(texture);
    return command;
}

DrawCommand TextCommand(ScreenRect rect, std::string text, TextAlign align = TextAlign::MiddleCenter) {
    DrawCommand command = RectCommand(rect, Color{1, 1, 1, 1});
    command.kind = DrawCommand::Kind::Text;
    command.text = std::move(text);
    // The line limits in the long text test divide the clip's height by this size, so the two have
    // to change together.
    command.fontSize = 24;
    command.align = align;
    return command;
}

// A picture whose left half is green and right half blue.
std::shared_ptr<Texture> HalfAndHalf(int width, int height) {
    auto texture = Texture::Solid(width, height, Color{0, 1, 0, 1}, "halves");
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) {
            // Pixels lie row by row, four bytes each in the order red, green, blue, alpha. In a
            // picture 40 wide, x 20 in row 1 starts at byte (40 + 20) * 4 = 240. Red is already 0
            // and alpha 255, so only green and blue need changing.
            auto* pixel = &texture->rgba[static_cast<std::size_t>((y * width + x) * 4)];
            pixel[1] = 0;
            pixel[2] = 255;
        }
    return texture;
}

// Allows one step per channel, because a half such as 0.5 * 255 = 127.5 may round either way.
// Alpha is not compared.
void ExpectNear(Rgba8 actual, Rgba8 expected, const char* what) {
    EXPECT_LE(std::abs(actual.r - expected.r), 1) << what;
    EXPECT_LE(std::abs(actual.g - expected.g), 1) << what;
    EXPECT_LE(std::abs(actual.b - expected.b), 1) << what;
}

struct LitBox {
    // The box starts inside out, so the first lit pixel sets all four edges. The edges are
    // inclusive, and a frame with nothing lit keeps count 0 with these starting values, so check
    // count before trusting the edges.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1, count = 0;
};

// Visits every pixel and grows the box around those that differ from kBlack. It is only meaningful
// on a frame cleared to black; with another clearColor the whole background would count as lit.
LitBox NonBackground(const HeadlessBackend& backend) {
    LitBox box;
    for (int y = 0; y < backend.height(); ++y)
        for (int x = 0; x < backend.width(); ++x)
            if (backend.ReadPixel(x, y) != kBlack) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y),
                       box.count + 1};
            }
    return box;
}

// GoogleTest builds a new fixture for each test, so a resize, a text budget or cached pictures do
// not carry over to the next one. Only the fonts are shared.
class HeadlessBackendTest : public ::testing::Test {
protected:
    HeadlessBackend backend{100, 80, SharedFonts()};
    DrawList list;
};

TEST_F(HeadlessBackendTest, RectIsPaintedAtItsPlaceAndNotOutsideItsClip) {
    list.clearColor = Color{0, 0, 0, 1};
    DrawCommand red = RectCommand({10, 10, 60, 40}, Color{1, 0, 0, 1});
    // The rect covers columns 10 to 69 and rows 10 to 49, and the clip ends before column 40. That
    // leaves 30 columns by 40 rows, the count expected below.
    red.clip = ScreenRect{0, 0, 40, 80};
    list.commands.push_back(red);
    backend.Render(list);
    EXPECT_EQ(backend.ReadPixel(10, 10), kRed);
    EXPECT_EQ(backend.ReadPixel(39, 49), kRed);
    EXPECT_EQ(backend.ReadPixel(40, 20), kBlack) << "outside the clip";
    EXPECT_EQ(backend.ReadPixel(9, 20), kBlack) << "outside the rect";
    EXPECT_EQ(backend.ReadPixel(20, 50), kBlack) << "below the rect";
    EXPECT_EQ(NonBackground(backend).count, 30 * 40);
}

TEST_F(HeadlessBackendTest, HalfFillPaintsOnlyTheLeftHalfOfRectsAndSprites) {
    // The sprite's picture is green on the left, blue on the right: a half fill crops the picture too,
    // so only green shows, at the picture's own scale.
    auto halves = HalfAndHalf(40, 10);
    for (DrawCommand command :
         {RectCommand({0, 0, 80, 20}, Color{0, 1, 0, 1}), SpriteCommand({0, 0, 80, 20}, halves)}) {
        // Half of 80 pixels ends at column 39. Were the picture squeezed into that half instead of
        // cropped, blue would begin at column 20 and the check at column 37 would fail.
        command.fillAmount = 0.5f;
        list.commands = {command};
        backend.Render(list);
        EXPECT_EQ(backend.ReadPixel(2, 10), kGreen);
        EXPECT_EQ(backend.ReadPixel(37, 10), kGreen);
        EXPECT_EQ(backend.ReadPixel(41, 10), kBlack);
        EXPECT_EQ(NonBackground(backend).right, 39);
    }
}

TEST_F(HeadlessBackendTest, SpritesAreTintedCroppedAndFitted) {
    struct Case {
        const char* what;
        DrawCommand command;
        // A point that must show the expected colour, and below it one that must stay background.
        std::pair<int, int> inside;
        Rgba8 expected;
        std::pair<int, int> outside;
    };
    auto white = Texture::Solid(8, 8, Color{1, 1, 1, 1}, "white");
    // A tint multiplies the picture channel by channel, so half gray under pure green keeps only
    // green, at about 128.
    auto gray = Texture::Solid(8, 8, Color{0.5f, 0.5f, 0.5f, 1}, "gray");
    auto wide = Texture::Solid(20, 10, Color{1, 1, 1, 1}, "wide");
    DrawCommand rightHalf = SpriteCommand({0, 0, 40, 40}, HalfAndHalf(40, 10));
    // Selects columns 20 to 39, the blue half. Column 2 of the target would be green if the source
    // rect were ignored.
    rightHalf.source = {20, 0, 20, 10};
    DrawCommand fitted = SpriteCommand({0, 0, 40, 40}, wide, Color{1, 0, 0, 1});
    // The 2:1 picture fits the square as 40 by 20, centred on rows 10 to 29. Row 5 is therefore
    // background although it lies inside the rect.
    fitted.preserveAspect = true;
    const Case cases[] = {
        {"white tinted red", SpriteCommand({0, 0, 40, 40}, white, Color{1, 0, 0, 1}), {20, 20}, kRed, {45, 20}},
        {"gray tinted green",
         SpriteCommand({0, 0, 40, 40}, gray, Color{0, 1, 0, 1}),
         {20, 20},
         Rgba8{0, 128, 0, 255},
         {45, 20}},
        {"half transparent tint",
         SpriteCommand({0, 0, 40, 40}, white, Color{1, 1, 1, 0.5f}),
         {20, 20},
         Rgba8{128, 128, 128, 255},
         {45, 20}},
        {"source rect", rightHalf, {2, 20}, kBlue, {45, 20}},
        {"aspect kept, centred", fitted, {20, 20}, kRed, {20, 5}},
    };
    for (const Case& c : cases) {
        list.commands = {c.command};
        backend.Render(list);
        ExpectNear(backend.ReadPixel(c.inside.first, c.inside.second), c.expected, c.what);
        EXPECT_EQ(backend.ReadPixel(c.outside.first, c.outside.second), kBlack) << c.what;
    }
}

TEST_F(HeadlessBackendTest, CyrillicTextIsPaintedWhereItsAlignmentPutsIt) {
    // The bounds below, 150 and 60, are the middle of this frame, so each alignment has to keep
    // the text within its own quarter.
    backend.Resize(300, 120);
    list.commands = {TextCommand({0, 0, 300, 120}, "Привет", TextAlign::UpperLeft)};
    backend.Render(list);
    const LitBox upperLeft = NonBackground(backend);
    EXPECT_GT(upperLeft.count, 100);
    EXPECT_LT(upperLeft.right, 150);
    EXPECT_LT(upperLeft.bottom, 60);

    list.commands = {TextCommand({0, 0, 300, 120}, "Привет", TextAlign::LowerRight)};
    backend.Render(list);
    const LitBox lowerRight = NonBackground(backend);
    EXPECT_GT(lowerRight.left, 150);
    EXPECT_GT(lowerRight.top, 60);
    // An equal count also means that the glyphs keep their pixels when moved; blending them at a
    // fraction of a pixel could light a different number.
    EXPECT_EQ(lowerRight.count, upperLeft.count) << "the same text, moved";

    // Wrapped to a narrow rect the words stack up; unwrapped they run past it on one line.
    DrawCommand wrapped = TextCommand({0, 0, 80, 120}, "Привет Привет", TextAlign::UpperLeft);
    list.commands = {wrapped};
    backend.Render(list);
    const LitBox stacked = NonBackground(backend);
    // Wrapping is on by default, as the first render relies on, and has to be switched off for the
    // single line.
    wrapped.wrap = false;
    list.commands = {wrapped};
    backend.Render(list);
    const LitBox oneLine = NonBackground(backend);
    EXPECT_GT(stacked.bottom - stacked.top, oneLine.bottom - oneLine.top);
    EXPECT_GT(oneLine.right, 80);
}

// A text cut to its box paints nothing beside or above or below it, however long it is.
TEST_F(HeadlessBackendTest, ATextCutToItsBoxPaintsOnlyInsideIt) {
    backend.Resize(400, 200);
    std::string name;
    while (name.size() < 1200 * 1024) name += "Heavy Truck with a very long name\n";
    for (const bool wrap : {false, true}) {
        DrawCommand command = TextCommand({100, 80, 200, 40}, name, TextAlign::MiddleLeft);
        command.wrap = wrap;
        command.cutToBox = true;
        list.commands = {command};
        backend.Render(list);
        const LitBox lit = NonBackground(backend);
        EXPECT_GT(lit.count, 50) << "wrap " << wrap;
        EXPECT_GE(lit.left, 100) << "wrap " << wrap;
        EXPECT_LT(lit.right, 300) << "wrap " << wrap;
        EXPECT_GE(lit.top, 80) << "wrap " << wrap;
        EXPECT_LT(lit.bottom, 120) << "wrap " << wrap;
    }
}

TEST_F(HeadlessBackendTest, ScreenshotRoundTripsThroughPng) {
    list.clearColor = Color{0, 0, 1, 1};
    list.commands = {RectCommand({10, 20, 30, 30}, Color{1, 0.5f, 0, 1})};
    backend.Render(list);
    const std::string png = backend.ScreenshotPng();
    // The PNG comes as a string of raw bytes, while Decode takes a byte vector.
    auto shot = Texture::Decode(std::vector<std::uint8_t>(png.begin(), png.end()), "frame");
    ASSERT_EQ(shot->width, 100);
    ASSERT_EQ(shot->height, 80);
    // One point inside the rect and two opposite corners of the frame. PNG is lossless, so the
    // bytes must match exactly, and a swapped channel or a flipped picture would show.
    for (auto [x, y] : {std::pair{15, 25}, std::pair{0, 0}, std::pair{99, 79}}) {
        const Rgba8 pixel = backend.ReadPixel(x, y);
        const std::uint8_t* saved = &shot->rgba[static_cast<std::size_t>((y * shot->width + x) * 4)];
        EXPECT_EQ((Rgba8{saved[0], saved[1], saved[2], saved[3]}), pixel) << x << "," << y;
    }
}

TEST_F(HeadlessBackendTest, PictureCacheDropsTexturesThatDied) {
    auto texture = Texture::Solid(4, 4, Color{1, 1, 1, 1}, "short-lived");
    list.commands = {SpriteCommand({0, 0, 10, 10}, texture)};
    backend.Render(list);
    EXPECT_EQ(backend.painter().cachedPictures(), 1u);
    // The command and the local pointer both own the texture, so both must let go before it dies.
    // The Render after that is what clears the cache entry.
    list.commands.clear();
    texture.reset();
    backend.Render(list);
    EXPECT_EQ(backend.painter().cachedPictures(), 0u);
}

// Copies the frame row by row so that two renders can be compared whole; both must have the same
// size.
std::vector<Rgba8> Pixels(const HeadlessBackend& backend) {
    std::vector<Rgba8> pixels;
    for (int y = 0; y < backend.height(); ++y)
        for (int x = 0; x < backend.width(); ++x) pixels.push_back(backend.ReadPixel(x, y));
    return pixels;
}

TEST_F(HeadlessBackendTest, ALongTextRendersOnlyTheLinesInView) {
    backend.Resize(300, 200);
    std::string versions;
    for (int i = 0; i < 1500; ++i) versions += "1.20." + std::to_string(i) + "\n";
    // The text runs far above and below the screen; a clip shows a band of it.
    DrawCommand text = TextCommand({0, -20000, 300, 60000}, versions, TextAlign::UpperLeft);
    // The clip shows rows 50 to 149, which gives the bounds on the band below.
    text.clip = ScreenRect{0, 50, 300, 100};
    list.commands = {text};
    backend.Render(list);
    const LitBox band = NonBackground(backend);
    EXPECT_GT(band.count, 100);
    EXPECT_GE(band.top, 50);
    EXPECT_LT(band.bottom, 150);
    const std::size_t rendered = backend.painter().renderedLines();
    // 100 / 24 is 4 in whole numbers, and 4 more allow for lines cut by the clip's edges, so at
    // most 8 lines may be rendered.
    EXPECT_LE(rendered, 100 / 24 + 4u) << "only the lines in the band, of 1500";

    text.rect.y -= 300;  // scrolled: a few new lines come into view
    list.commands = {text};
    backend.Render(list);
    // renderedLines keeps adding up, hence the subtraction. A move of 300 is three times the
    // clip's height, so none of the first band's lines is still in view, and again at most 8 may
    // be added.
    EXPECT_LE(backend.painter().renderedLines() - rendered, 100 / 24 + 4u);
    EXPECT_GT(NonBackground(backend).count, 100);
}

// Texts come from outside files: bytes SDL_ttf's C strings or surfaces cannot take still paint.
TEST_F(HeadlessBackendTest, TextsWithNulOrOnlyInvisibleCharactersPaintWithoutFailing) {
    using namespace std::string_literals;
    backend.Resize(300, 120);
    struct Case {
        std::string text;
        bool lit;
    };
    // The s suffix keeps what follows a NUL; a plain literal would end at "Bus". U+200B has no
    // width and no ink, so those lines stay dark. The space after \xfe also ends the escape, which
    // would otherwise take in the letters c and d.
    const Case cases[] = {
        {"Bus\0Stop"s, true},
        {"\0"s, false},
        {"\u200B\n\u200B", false},
        {"ab\xff\xfe cd", true},
    };
    for (const Case& c : cases) {
        list.commands = {TextCommand({0, 0, 300, 120}, c.text)};
        EXPECT_NO_THROW(backend.Render(list)) << c.text;
        EXPECT_EQ(NonBackground(backend).count > 0, c.lit) << c.text;
    }
    list.commands = {TextCommand({0, 0, 300, 120}, "Bus\0Stop"s)};
    backend.Render(list);
    const std::vector<Rgba8> withNul = Pixels(backend);
    list.commands = {TextCommand({0, 0, 300, 120}, "BusStop")};
    backend.Render(list);
    EXPECT_EQ(Pixels(backend), withNul) << "a NUL shows nothing";
}

TEST_F(HeadlessBackendTest, ATextEvictedFromTheCacheAndShownAgainLooksTheSame) {
    backend.Resize(300, 120);
    DrawCommand orange = TextCommand({0, 0, 300, 120}, "Зомби-апокалипсис");
    orange.color = Color{1, 0.5f, 0, 1};
    list.commands = {orange};
    backend.Render(list);
    const std::vector<Rgba8> first = Pixels(backend);

    backend.painter().SetTextBudget(1);  // room for the texture in use only
    DrawCommand blue = orange;
    blue.color = Color{0, 0, 1, 1};
    list.commands = {blue};
    backend.Render(list);
    // Colour is part of what tells cached texts apart, so blue needs an entry of its own and
    // orange has to make room. Showing orange again evicts blue in turn, which makes two.
    EXPECT_EQ(backend.painter().textEvictions(), 1u);
    EXPECT_GT(NonBackground(backend).count, 100);
    bool blueOnly = true;
    // Black background passes as well, while a reused orange texture would fail through its red
    // channel.
    for (const Rgba8& pixel : Pixels(backend)) blueOnly = blueOnly && pixel.r == 0 && pixel.g == 0;
    EXPECT_TRUE(blueOnly) << "the same text in another colour is drawn in that colour";

    list.commands = {orange};
    backend.Render(list);
    EXPECT_EQ(backend.painter().textEvictions(), 2u);
    EXPECT_EQ(Pixels(backend), first);
    EXPECT_EQ(backend.painter().cachedTexts(), 1u);
}

TEST_F(HeadlessBackendTest, ResizeChangesTheFrame) {
    backend.Resize(30, 50);
    EXPECT_EQ(backend.width(), 30);
    EXPECT_EQ(backend.height(), 50);
    list.clearColor = Color{1, 0, 0, 1};
    backend.Render(list);
    // Column 29, row 49 is the last pixel of a 30 by 50 frame; column 30 is already out of range.
    EXPECT_EQ(backend.ReadPixel(29, 49), kRed);
    EXPECT_THROW(backend.ReadPixel(30, 0), ArgumentError);
    EXPECT_THROW(backend.Resize(0, 10), ArgumentError);
    EXPECT_EQ(backend.width(), 30) << "a refused size leaves the frame as it was";
}

}  // namespace
}  // namespace engine::render
