/*
 * Paints small scenes with PaintWorld and inspects the resulting draw list, in which boxes become
 * triangles and particles become rectangles. View sets up a Harness scene with a camera plus the
 * objects of the case, and its Paint can be called repeatedly to compare the picture before and
 * after a change. Most checks read vertices and their colours straight from the list; the overlap
 * test also renders it through a HeadlessBackend to see which box wins on screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/BoxRenderer.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/WorldPainter.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

// The size of the view in pixels, which puts its centre at (100, 150), where the overlap test
// reads its pixel.
constexpr float kW = 200, kH = 300;

// A camera at the origin looking down +z and whatever the case adds.
struct View {
    Harness h;
    // The camera is made before the objects of the case. The lambda keeps its own copy of build,
    // so it does not refer to the constructor's parameter.
    explicit View(std::function<void(Scene&)> build)
        : h([build](Scene& s, DiContainer&) {
              s.CreateRoot("Eye").AddComponent<Camera>();
              build(s);
          }) {}
    // Each call starts from an empty list, so two paints of the same scene can be compared without
    // the first one's commands in the second.
    render::DrawList Paint() {
        render::DrawList list;
        render::PaintWorld(h.scene(), list, kW, kH);
        return list;
    }
};

// The box is centred on its position: with the default size, one at z = 10 reaches from 9 to 11.
BoxRenderer& AddBox(Scene& s, const char* name, Vec3 at, Color color, Vec3 size = {2, 2, 2}) {
    auto& o = s.CreateRoot(name);
    o.SetPosition(at);
    auto& b = o.AddComponent<BoxRenderer>();
    b.color = color;
    b.size = size;
    return b;
}

// Finds the first triangle command, or null if nothing was drawn. The pointer leads into the list,
// so the list has to be kept in a variable while it is used.
const render::DrawCommand* Triangles(const render::DrawList& list) {
    for (auto& c : list.commands)
        if (c.kind == render::DrawCommand::Kind::Triangles) return &c;
    return nullptr;
}

// Adds up the colour channels over the vertices, so the sum grows with brighter colours and also
// with additional triangles. An empty picture gives 0.
float Brightness(const render::DrawList& list) {
    const auto* t = Triangles(list);
    float sum = 0;
    if (t)
        for (auto& v : t->vertices) sum += v.color.r + v.color.g + v.color.b;
    return sum;
}

}  // namespace

TEST(WorldPainter, OnlyWhatIsInFrontOfTheCameraIsDrawn) {
    struct Case {
        Vec3 at;
        bool drawn;
    };
    // In front, behind, far to the side (x = 40 at a depth of 10 is about 76 degrees off the axis)
    // and around the camera itself.
    const Case cases[] = {{{0, 0, 10}, true}, {{0, 0, -10}, false}, {{40, 0, 10}, false}, {{0, 0, 0}, false}};
    for (auto c : cases) {
        View v([&](Scene& s) { AddBox(s, "Box", c.at, {1, 0, 0, 1}); });  // (0, 0, 0): seen from inside
        const auto list = v.Paint();
        EXPECT_EQ(Triangles(list) != nullptr, c.drawn) << c.at.x << "," << c.at.z;
        if (const auto* t = Triangles(list)) {
            // The vertices form a plain list of triangles, so clipping, which can add corners,
            // must still leave a multiple of three.
            EXPECT_EQ(t->vertices.size() % 3, 0u);
            for (auto& p : t->vertices) {
                // Clipped to a frame a little wider than the screen, never wildly outside it.
                EXPECT_GT(p.x, -kW);
                EXPECT_LT(p.x, 2 * kW);
            }
        }
    }
    // A road that reaches behind the camera is cut at the near plane, not dropped.
    View road([](Scene& s) { AddBox(s, "Road", {0, -2, 0}, {0.4f, 0.4f, 0.4f, 1}, {10, 1, 100}); });
    // The road is 100 long and centred on the camera, so it runs from z = -50 to 50 with half of
    // it behind the view.
    EXPECT_NE(Triangles(road.Paint()), nullptr);

    Harness bare([](Scene& s, DiContainer&) { AddBox(s, "Box", {0, 0, 10}, {1, 0, 0, 1}); });
    render::DrawList list;
    list.clearColor = {0.1f, 0.2f, 0.3f, 1};
    // The scene has a box but no camera, so the list must come back as it went in, its clear
    // colour included.
    render::PaintWorld(bare.scene(), list, kW, kH);
    EXPECT_TRUE(list.commands.empty()) << "no camera, no view";
    EXPECT_EQ(list.clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST(WorldPainter, FarFacesComeFirstAndTheNearBoxShowsOnTop) {
    View v([](Scene& s) {
        // The near box is added first on purpose: drawing in the order of creation would put red
        // in front of green in the list and fail the checks below.
        AddBox(s, "Near", {0, 0, 8}, {1, 0, 0, 1});
        AddBox(s, "Far", {0, 0, 30}, {0, 1, 0, 1}, {6, 6, 2});
    });
    const auto list = v.Paint();
    const auto* t = Triangles(list);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->vertices.front().color.g, 0.0f) << "the far, green box first";
    EXPECT_GT(t->vertices.back().color.r, 0.0f) << "the near, red box last";

    render::HeadlessBackend screen(static_cast<int>(kW), static_cast<int>(kH));
    screen.Render(list);
    // The near box's front face is 2 wide at depth 7, the far one's 6 wide at depth 29. 2/7 is
    // more than 6/29, so the near box hides the far one entirely.
    const auto middle = screen.ReadPixel(100, 150);
    EXPECT_GT(middle.r, 30);
    EXPECT_EQ(middle.g, 0) << "the near box covers the far one in the middle";
}

TEST(WorldPainter, FogFadesDistantBoxesToItsColour) {
    for (bool fog : {false, true}) {
        View v([&](Scene& s) {
            AddBox(s, "Box", {0, 0, 60}, {1, 0, 0, 1}, {10, 10, 2});
            s.fog.enabled = fog;
            s.fog.color = {0, 0, 1, 1};
            s.fog.density = 0.02f;
        });
        const auto list = v.Paint();
        const auto* t = Triangles(list);
        ASSERT_NE(t, nullptr);
        const Color c = t->vertices.front().color;
        if (fog) {
            // About 0.76 of the colour is then the fog's blue. At the front face, 59 away, the
            // same formula leaves 0.248 of the red, just under the limit below.
            EXPECT_GT(c.b, 0.5f);  // exp(-(0.02 * 60)²) ≈ 0.24 of the box is left
            EXPECT_LT(c.r, 0.25f);
        } else {
            // The box has no blue of its own, so any found here would have come from fog that is
            // switched off.
            EXPECT_EQ(c.b, 0.0f);
        }
    }
}

TEST(WorldPainter, LightsChangeThePicture) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> add;
    };
    const Case cases[] = {
        {"sun",
         [](Scene& s) {
             auto& sun = s.CreateRoot("Sun");
             sun.AddComponent<Light>();
             sun.LookAt({0, 0, 1});  // shining on the faces the camera sees from behind it
             sun.SetEulerAngles({0, 180, 0});
         }},
        {"headlight",
         [](Scene& s) {
             auto& o = s.CreateRoot("Headlight");
             // Placed between the camera and the box, 8 from the box's front face at z = 9 and so
             // well within its range of 30.
             o.SetPosition({0, 0, 1});
             auto& l = o.AddComponent<Light>();
             l.type = Light::Type::Spot;
             l.range = 30;
             l.intensity = 2;
         }},
        {"indicator",
         [](Scene& s) {
             auto& o = s.CreateRoot("Indicator");
             // The front face is 4 further on and the lamp 1 to the side, a distance of about 4.1,
             // inside the range of 8.
             o.SetPosition({1, 0, 5});
             auto& l = o.AddComponent<Light>();
             l.type = Light::Type::Point;
             l.color = {1, 0.6f, 0, 1};
             l.range = 8;
         }},
    };
    for (auto& c : cases) {
        View v([&](Scene& s) {
            AddBox(s, "Box", {0, 0, 10}, {0.5f, 0.5f, 0.5f, 1});
            c.add(s);
        });
        auto& light = *v.h.scene().FindComponent<Light>();
        // The same scene is painted with its one light off and then on, so nothing but the light
        // can account for the difference.
        light.SetEnabled(false);
        const auto off = v.Paint();
        light.SetEnabled(true);
        const auto on = v.Paint();
        EXPECT_GT(Brightness(on), Brightness(off) * 1.2f) << c.what;
        // Spot and point lights add triangles of their own for the glow, which also count towards
        // the brightness above. The directional light is left out of this check, having no such
        // glow expected of it.
        if (light.type != Light::Type::Directional) {
            EXPECT_GT(Triangles(on)->vertices.size(), Triangles(off)->vertices.size()) << c.what << " glows itself";
        }
    }
}

TEST(WorldPainter, ActiveParticleEffectsFallOverTheView) {
    View v([](Scene& s) {
        auto& rain = s.CreateRoot("Rain").AddComponent<ParticleEffect>();
        rain.count = 50;
        AddBox(s, "Box", {0, 0, 10}, {1, 0, 0, 1});
    });
    auto rects = [](const render::DrawList& l) {
        int n = 0;
        // Each comparison adds 0 or 1. Boxes are drawn as triangles, so the rectangles counted
        // here are the particles.
        for (auto& c : l.commands) n += c.kind == render::DrawCommand::Kind::Rect;
        return n;
    };
    const auto first = v.Paint();
    EXPECT_EQ(rects(first), 50);
    // Commands are painted in list order, so triangles at the front mean that the particles come
    // later and cover them.
    EXPECT_EQ(first.commands.front().kind, render::DrawCommand::Kind::Triangles) << "particles over the world";
    v.h.Seconds(0.5);
    // The last command is a particle in both lists, so comparing the two rectangles shows whether
    // it moved in the half second.
    EXPECT_NE(v.Paint().commands.back().rect, first.commands.back().rect) << "they move with time";
    v.h.scene().Find("Rain")->SetActive(false);
    EXPECT_EQ(rects(v.Paint()), 0);
}
