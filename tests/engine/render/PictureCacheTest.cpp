// Pictures of files are decoded when first painted, kept within a budget and decoded again when
// shown after eviction; one that cannot be decoded shows the placeholder and is reported once.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Errors.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/PictureCache.h"
#include "support/RecordingLogger.h"
#include "support/TempDir.h"

namespace engine::render {
namespace {

using TempFolder = testing_support::TempDir;

// The function-local static is built on the first call and lives until the program ends, so the
// backends of both rendering tests get the same Fonts object instead of loading one each.
std::shared_ptr<Fonts> SharedFonts() {
    static auto fonts = std::make_shared<Fonts>();
    return fonts;
}

// A PNG of two halves, left and right, so that a wrong part or a mirrored copy would show.
std::filesystem::path WritePicture(const TempFolder& folder, const std::string& name, Rgba8 left, Rgba8 right) {
    // RGBA32 is SDL's name for the layout whose bytes lie in memory as R, G, B, A on either byte
    // order; the byte writes below depend on that.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Rgba8 c = x < 4 ? left : right;
            // Rows are stepped by pitch, in bytes, since SDL may pad a row beyond its 8 * 4 = 32
            // bytes of pixels.
            auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return folder.Write(name + ".png", EncodePng(surface.get()));
}

// The rect covers the whole 40 x 40 backend of these tests, so an 8 x 8 picture is stretched five
// times.
DrawList Showing(const std::shared_ptr<const Texture>& picture) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.rect = {0, 0, 40, 40};
    command.texture = picture;
    DrawList list;
    list.commands = {command};
    return list;
}

// The halves meet at x = 20. Columns 5 and 35 fall on picture columns 1 and 7, far enough from the
// seam that smoothing while scaling cannot mix the two colours.
std::pair<Rgba8, Rgba8> Halves(const HeadlessBackend& backend) {
    return {backend.ReadPixel(5, 20), backend.ReadPixel(35, 20)};
}

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST(PictureCache, EvictedPictureShownAgainLooksTheSame) {
    TempFolder folder;
    auto first = Texture::Deferred(WritePicture(folder, "first", kRed, kGreen));
    auto second = Texture::Deferred(WritePicture(folder, "second", kBlue, kWhite));
    EXPECT_TRUE(first->rgba.empty()) << "listing a picture reads only its size";
    EXPECT_EQ(first->width, 8);

    HeadlessBackend backend(40, 40, SharedFonts());
    auto& cache = backend.painter().pictures();
    // The budget has to be set before the first Render: at 256 bytes, painting the second picture
    // forces the first one out.
    cache.SetBudget(8 * 8 * 4);  // room for one of them
    backend.Render(Showing(first));
    const auto shown = Halves(backend);
    EXPECT_EQ(shown, std::make_pair(kRed, kGreen));
    backend.Render(Showing(second));
    EXPECT_EQ(Halves(backend), std::make_pair(kBlue, kWhite));
    // Two pictures kept together would count 512 bytes.
    EXPECT_EQ(cache.deferredBytes(), 8u * 8 * 4) << "the first picture was evicted";
    backend.Render(Showing(first));
    // Compared with the pixels read before the eviction, so the second decode has to give the same
    // picture as the first.
    EXPECT_EQ(Halves(backend), shown);
    EXPECT_TRUE(first->rgba.empty()) << "the pixels live in the renderer's texture only";
}

TEST(PictureCache, UndecodablePictureShowsThePlaceholderAndIsReportedOnce) {
    TempFolder folder;
    // A PNG header that promises a picture, and nothing after it.
    const auto broken =
        folder.Write("broken.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08", 24));
    // The 24 bytes are the signature (8), the chunk's length and type (4 + 4), and the width and
    // height (4 + 4). That is enough for listing to succeed, so the failure comes when the picture
    // is painted. The length is passed explicitly because the text contains zero bytes.
    auto picture = Texture::Deferred(broken);
    testing_support::RecordingLogger log;
    HeadlessBackend backend(40, 40, SharedFonts());
    // Attached before the first frame, or the single report would be missed. The logger is
    // declared ahead of the backend and therefore outlives it.
    backend.SetLogger(&log);
    DrawList list = Showing(picture);
    list.clearColor = {0, 0, 0, 1};
    // With three frames, an error logged on each paint would be counted three times.
    for (int frame = 0; frame < 3; ++frame) backend.Render(list);
    const Rgba8 grey = backend.ReadPixel(20, 20);
    // 0.5 * 255 * 0.3 = 38.25, rounded to 38. The black clear colour adds nothing to it, and the
    // tolerance of 2 leaves room for rounding in the blend.
    const auto expected = static_cast<std::uint8_t>(std::lround(0.5f * 255 * 0.3f));
    EXPECT_NEAR(grey.r, expected, 2);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_EQ(log.Count("error"), 1u) << log.Dump();
    EXPECT_TRUE(log.Contains("error", broken.string())) << log.Dump();
}

// The cap of a picture's use and the budget of them all hold before anything is decoded: a picture
// over its cap never is (it shows the placeholder and is reported once), and one there is no room
// for waits, showing the placeholder, until pictures of earlier frames can make way.
TEST(PictureCache, PicturesStayWithinTheirCapAndTheBudget) {
    TempFolder folder;
    auto big = Texture::Deferred(WritePicture(folder, "big", kRed, kGreen), 8 * 8 - 1);
    auto first = Texture::Deferred(WritePicture(folder, "first", kRed, kGreen));
    auto second = Texture::Deferred(WritePicture(folder, "second", kBlue, kWhite));
    testing_support::RecordingLogger log;
    HeadlessBackend backend(80, 40, SharedFonts());
    backend.SetLogger(&log);
    auto& cache = backend.painter().pictures();
    for (int frame = 0; frame < 2; ++frame) backend.Render(Showing(big));
    EXPECT_EQ(cache.deferredBytes(), 0u);
    EXPECT_EQ(log.Count("error"), 1u) << log.Dump();
    EXPECT_TRUE(log.Contains("error", "more than the 63 pixels it may have")) << log.Dump();

    cache.SetBudget(8 * 8 * 4);  // room for one of them
    DrawList both = Showing(first);
    both.commands.push_back(Showing(second).commands.front());
    both.commands.back().rect.x = 40;
    backend.Render(both);
    EXPECT_EQ(cache.deferredBytes(), 8u * 8 * 4);
    EXPECT_EQ(backend.ReadPixel(5, 20), kRed);
    EXPECT_NE(backend.ReadPixel(75, 20), kWhite) << "no room for the second in the same frame";
    backend.Render(Showing(second));
    EXPECT_EQ(backend.ReadPixel(35, 20), kWhite) << "the first made way";
    EXPECT_EQ(cache.deferredBytes(), 8u * 8 * 4);
}

// A picture whose chunks lie about their lengths is refused before it is decoded, and says so.
TEST(PictureCache, PictureWithALyingChunkShowsThePlaceholderAndIsReportedOnce) {
    const auto lying = std::filesystem::path(ADDON_SOURCE_TREE) / "fuzz/seeds/picture/idat_declares_134mb.png";
    auto picture = Texture::Deferred(lying);
    testing_support::RecordingLogger log;
    HeadlessBackend backend(40, 40, SharedFonts());
    backend.SetLogger(&log);
    for (int frame = 0; frame < 3; ++frame) backend.Render(Showing(picture));
    EXPECT_EQ(backend.painter().pictures().deferredBytes(), 0u);
    EXPECT_EQ(log.Count("error"), 1u) << log.Dump();
    EXPECT_TRUE(log.Contains("error", "IDAT chunk declares 134217728 bytes")) << log.Dump();
}

TEST(PictureCache, NotAPngIsRefusedWhenListed) {
    TempFolder folder;
    // The text is longer than the 24 header bytes, so it has to be refused for its content, not
    // for being short.
    EXPECT_THROW(Texture::Deferred(folder.Write("text.png", "just some text, longer than a header")), ArgumentError);
    EXPECT_THROW(Texture::Deferred(folder.path() / "missing.png"), FileNotFoundError);
}

TEST(PictureCache, BackgroundDecodingGivesNothingUntilThePictureArrives) {
    TempFolder folder;
    auto picture = Texture::Deferred(WritePicture(folder, "late", kRed, kGreen));
    // The software renderer draws into this surface, which must stay alive until the renderer is
    // destroyed.
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    {
        // The inner scope ends the cache before SDL_DestroyRenderer, which frees the renderer's
        // textures; a cache outliving it would be left with dangling ones.
        PictureCache cache(renderer, PictureLoading::Background);
        EXPECT_EQ(cache.Get(picture), nullptr) << "the placeholder shows while the worker decodes";
        // The worker is a real thread: wait for its answer, with a generous bound against a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop asks for arrivals before it looks at the clock, so the flag holds the last
        // answer when the loop ends, whether by arrival or by deadline.
        bool arrived = false;
        while (!(arrived = cache.TakeArrivals()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(arrived);
        EXPECT_NE(cache.Get(picture), nullptr);
        EXPECT_FALSE(cache.TakeArrivals()) << "one arrival per decode";
    }
    SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace engine::render
