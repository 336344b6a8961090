/*
 * Checks which commands CoveredCommands reports as hidden, so that they need not be painted. It
 * takes a DrawList and the screen and gives one flag per command in list order, where later
 * commands lie over earlier ones. The helpers make one command of each sort, and the table puts
 * them in small stacks. A wrong true would make something visible vanish, so many cases expect
 * false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Texture.h"
#include "engine/render/Occlusion.h"

namespace engine::render {
namespace {

constexpr float kW = 1080, kH = 1920;

// The kind stays at its default, the plain rectangle, which is the sort of command that can cover
// others.
DrawCommand Fill(ScreenRect rect, float alpha = 1) {
    DrawCommand c;
    c.rect = rect;
    c.color = {0.2f, 0.4f, 0.6f, alpha};
    return c;
}

DrawCommand Clipped(DrawCommand c, ScreenRect clip) {
    c.clip = clip;
    return c;
}

DrawCommand Picture(ScreenRect rect) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.rect = rect;
    c.color = {1, 1, 1, 1};
    // The texture is fully opaque, yet a picture still must not count as a cover.
    c.texture = Texture::Solid(2, 2, {1, 1, 1, 1}, "white");
    return c;
}

DrawCommand Words(ScreenRect rect) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = rect;
    c.text = "Hello";
    return c;
}

DrawCommand Triangles() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.rect = {0, 0, 10, 10};
    c.color = {1, 1, 1, 1};
    c.vertices = {{0, 0, {1, 1, 1, 1}}, {10, 0, {1, 1, 1, 1}}, {0, 10, {1, 1, 1, 1}}};
    return c;
}

const ScreenRect kScreen{0, 0, kW, kH};

TEST(Occlusion, OnlyWhatOpaquePlainRectanglesWhollyCoverIsLeftOut) {
    struct Case {
        const char* what;
        std::vector<DrawCommand> commands;
        std::vector<bool> covered;
    };
    // Opaque and as large as the screen, but only half of it is painted, so it may not hide what
    // lies below.
    DrawCommand halfFilled = Fill(kScreen);
    halfFilled.fillAmount = 0.5f;
    // The first page ends at -300 + 1080 = 780, exactly where the second begins, so together they
    // cover the screen; starting at 781 leaves column 780 open. The clipped case shows rows 200 to
    // 999 of a taller rect, inside the cover's 100 to 1099. Small rectangles and texts are skipped
    // only when the whole screen is covered above them, and whatever comes after the cover stays.
    const Case cases[] = {
        {"a background under another", {Fill(kScreen), Fill(kScreen)}, {true, false}},
        {"a picture under a background", {Picture(kScreen), Fill(kScreen)}, {true, false}},
        {"over, not under", {Fill(kScreen), Picture({0, 0, 500, 500})}, {false, false}},
        {"under a translucent one", {Fill(kScreen), Fill(kScreen, 0.99f)}, {false, false}},
        {"under a picture, which may be see-through", {Fill(kScreen), Picture(kScreen)}, {false, false}},
        {"two sliding pages over the scene",
         {Fill(kScreen), Fill({-300, 0, kW, kH}), Fill({kW - 300, 0, kW, kH})},
         {true, false, false}},
        {"two pages with a pixel between them",
         {Fill(kScreen), Fill({-300, 0, kW, kH}), Fill({kW - 299, 0, kW, kH})},
         {false, false, false}},
        {"under a clipped one", {Fill(kScreen), Clipped(Fill(kScreen), {0, 0, kW, kH / 2})}, {false, false}},
        {"clipped inside the one over it",
         {Clipped(Fill({0, 0, kW, 3 * kH}), {0, 200, kW, 800}), Fill({0, 100, kW, 1000})},
         {true, false}},
        {"under one filled halfway", {Fill(kScreen), halfFilled}, {false, false}},
        {"under one that is itself covered, by the one over both",
         {Fill(kScreen), Fill(kScreen), Fill(kScreen)},
         {true, true, false}},
        {"a small one is painted anyway", {Fill({10, 10, 50, 50}), Fill({0, 0, 500, 500})}, {false, false}},
        {"a text is left out only under the whole screen",
         {Words({0, 0, 500, 100}), Fill({0, 0, kW, kH / 2})},
         {false, false}},
        {"a text does not cover", {Fill(kScreen), Words(kScreen)}, {false, false}},
        {"under the whole screen covered, texts, triangles and small ones are left out too",
         {Fill({10, 10, 50, 50}), Words({0, 0, 500, 100}), Triangles(), Fill({-300, 0, kW, kH}),
          Fill({kW - 300, 0, kW, kH}), Words({0, 0, 500, 100})},
         {true, true, true, false, false, false}},
        {"a cover a pixel short of the screen", {Words({0, 0, 500, 100}), Fill({0, 0, kW, kH - 1})}, {false, false}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.commands = c.commands;
        // Comparing the whole vector also checks that there is exactly one flag for each command.
        EXPECT_EQ(CoveredCommands(list, kScreen), c.covered) << c.what;
    }
}

}  // namespace
}  // namespace engine::render
