/*
 * Opens real WindowBackend windows on SDL's dummy driver, renders draw lists and reads the result
 * back by decoding the screenshot. Input is tested by pushing events onto SDL's queue and
 * collecting them with PollEvents; the queue is drained first so that the window's own opening
 * events are not counted. The driver hint is state shared by the whole process, which is why the
 * last test has to undo it before expecting a refusal.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/Errors.h"
#include "engine/render/WindowBackend.h"

namespace engine::render {
namespace {

// SDL's dummy video driver gives real windows backed by memory, so the window code runs without a
// display, as on CI.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint has to come before the backend is made, since SDL picks its driver when video
        // starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        try {
            window = std::make_unique<WindowBackend>("Add-on Catalog", 90, 160);
        } catch (const NotSupportedError& e) {
            // Skipping in SetUp keeps the test body from running, so the body can use the window
            // without a null check.
            GTEST_SKIP() << e.what();
        }
    }
    std::unique_ptr<WindowBackend> window;
};

TEST_F(WindowBackendTest, RendersSavesAndPollsEvents) {
    EXPECT_EQ(window->width(), 90);
    EXPECT_EQ(window->height(), 160);
    DrawList list;
    list.clearColor = Color{0, 0, 1, 1};
    DrawCommand red;
    // The rect is the left half of the 90 wide window; the right half is left to the blue clear
    // colour.
    red.rect = {0, 0, 45, 160};
    red.color = Color{1, 0, 0, 1};
    list.commands = {red};
    window->Render(list);

    const std::string png = window->ScreenshotPng();
    auto shot = Texture::Decode(std::vector<std::uint8_t>(png.begin(), png.end()), "window");
    // The lambda below uses 90 as the row length, so another width would make it read the wrong
    // pixels.
    ASSERT_EQ(shot->width, 90);
    auto pixel = [&](int x, int y) {
        // Takes three bytes and leaves alpha out. For (10, 80) the offset is (80 * 90 + 10) * 4 =
        // 28840, and the range ends before 28843.
        return std::vector<std::uint8_t>(&shot->rgba[(y * 90 + x) * 4], &shot->rgba[(y * 90 + x) * 4 + 3]);
    };
    EXPECT_EQ(pixel(10, 80), (std::vector<std::uint8_t>{255, 0, 0}));
    EXPECT_EQ(pixel(80, 80), (std::vector<std::uint8_t>{0, 0, 255}));

    window->PollEvents();  // what the window itself reported on opening
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto events = window->PollEvents();
    // ASSERT stops here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PlatformEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].key, Key::Back);
    EXPECT_EQ(events[1].kind, PlatformEvent::Kind::Quit);
}

// A landscape window shows the pages as a centred portrait strip: the app gets the strip's size,
// pointer positions relative to it, and the bars keep the clear colour.
TEST(WindowBackendLetterboxTest, ALandscapeWindowShowsACentredPortraitStrip) {
    // Set here again because this test does not use the fixture, whose window has a different
    // size.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::unique_ptr<WindowBackend> window;
    try {
        window = std::make_unique<WindowBackend>("Add-on Catalog", 320, 160);
    } catch (const NotSupportedError& e) {
        GTEST_SKIP() << e.what();
    }
    // The height is kept and the width follows from 9:16, so 160 * 9 / 16 = 90 of the 320 are
    // used.
    EXPECT_EQ(window->width(), 90);
    EXPECT_EQ(window->height(), 160);
    DrawList list;
    list.clearColor = Color{0, 0, 1, 1};
    DrawCommand red;
    red.rect = {0, 0, 90, 160};
    red.color = Color{1, 0, 0, 1};
    list.commands = {red};
    window->Render(list);
    const std::string png = window->ScreenshotPng();
    EXPECT_EQ(Texture::Decode(std::vector<std::uint8_t>(png.begin(), png.end()), "strip")->width, 90)
        << "the pages without the bars";

    window->PollEvents();
    // Both positions are in window pixels: 115 is the strip's left edge and becomes 0, and 200
    // becomes 200 - 115 = 85. The strip fills the height, so y stays 10.
    for (auto [type, x] : {std::pair{SDL_MOUSEBUTTONDOWN, 115}, std::pair{SDL_MOUSEMOTION, 200}}) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = 10;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = 10;
        }
        SDL_PushEvent(&e);
    }
    const auto events = window->PollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[0].x, 0) << "the strip starts at (320 - 90) / 2 = 115";
    EXPECT_FLOAT_EQ(events[1].x, 85);
    EXPECT_FLOAT_EQ(events[1].y, 10);
}

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
public:
    void Unset(const char* name) {
        const char* value = std::getenv(name);
        // The value is copied before unsetenv, after which the pointer from getenv can no longer
        // be relied on. An empty optional records that the variable was not set.
        saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        ::unsetenv(name);
    }
    // Variables that were unset beforehand need no work here, as this class does not set any in
    // between.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowBackendNoDisplayTest, RefusesToOpenAWindowNobodyCouldSee) {
    ScopedEnvironment environment;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) environment.Unset(name);
    // Tests run earlier in the same process leave the dummy driver in this hint. SDL resets a hint
    // to the value of its environment variable, so SDL_VIDEODRIVER has to be cleared first, as
    // above.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    try {
        WindowBackend window("Add-on Catalog", 90, 160);
        FAIL() << "opened a window on " << SDL_GetCurrentVideoDriver();
    } catch (const NotSupportedError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot open a window"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine::render
