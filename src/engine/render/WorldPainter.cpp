/*
 * Turns a scene into draw commands in one pass that keeps nothing between frames. PaintWorld
 * builds a View around the first enabled camera; the View reads the lights once, then turns each
 * visible box side into a clipped, shaded, projected polygon. Emit has to come after the boxes and
 * lamp glows are in, because it sorts them together by depth: with no depth buffer, painting order
 * alone decides what covers what. Particles are worked out straight in screen pixels and follow
 * the sorted triangles, so they always lie over the world.
 */
#include "engine/render/WorldPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/BoxRenderer.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"

namespace engine::render {

namespace {

constexpr float kAmbient = 0.28f;

// A point or spot light with its pose read once, so that shading many faces does not ask the scene
// object again.
struct Lamp {
    const Light* light;
    Vec3 position;
    Vec3 forward;
};

// A convex polygon, which is what lets Emit cut it into a fan from its first vertex.
struct Face {
    float depth;                   // distance from the eye, for the far-to-near order
    std::vector<Vertex> vertices;  // a fan, already projected
};

Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a}; }
Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Summed lights can pass 1, so colours are cut back to the 0 to 1 range at the end.
Color Saturate(Color c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}; }

// A small, fixed pseudo-random number in [0, 1) for particle `i`, so the particles do not jump.
float Hash(std::uint32_t i, std::uint32_t salt) {
    // Unsigned overflow wraps by definition. The low 24 bits fit a float exactly, so the result
    // cannot round up to 1; another salt gives the same particle an unrelated number.
    std::uint32_t x = i * 747796405u + salt * 2891336453u + 12345u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / 16777216.0f;
}

class View {
public:
    View(Scene& scene, const Camera& camera, float width, float height)
        : scene_(scene), width_(width), height_(height) {
        const SceneObject& eye = camera.sceneObject();
        eye_ = eye.position();
        toCamera_ = eye.rotation().Inverse();
        // The floor keeps the near plane in front of the eye, so Project never divides by zero.
        near_ = std::max(camera.nearClip, 0.01f);
        far_ = camera.farClip;
        // Pixels per unit of x/z or y/z, from half the vertical field of view: 1920 pixels high at
        // 60 degrees gives 960 / tan 30 = about 1663. The clamp keeps the tangent finite and above
        // zero.
        focal_ = (height / 2) / std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.0087266463f);
        for (const Light* l : scene.FindComponents<Light>()) {
            if (!l->enabled()) continue;
            if (l->type == Light::Type::Directional)
                suns_.push_back(l);
            else
                lamps_.push_back({l, l->sceneObject().position(), l->sceneObject().Forward()});
        }
    }

    void AddBox(const BoxRenderer& box) {
        const SceneObject& o = box.sceneObject();
        const Vec3 h = box.size * 0.5f;
        std::array<Vec3, 8> corner;
        // Bits 0, 1 and 2 of the index choose the +x, +y and +z side: corner 5 is +x, -y, +z. The
        // face table below relies on this numbering.
        for (int i = 0; i < 8; ++i) {
            const Vec3 local{box.center.x + ((i & 1) ? h.x : -h.x), box.center.y + ((i & 2) ? h.y : -h.y),
                             box.center.z + ((i & 4) ? h.z : -h.z)};
            corner[static_cast<std::size_t>(i)] = o.TransformPoint(local);
        }
        // Faces as corner indices, counter-clockwise seen from outside.
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (const auto& f : kFaces) {
            const std::array<Vec3, 4> quad{corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]]};
            Vec3 normal = Vec3::Cross(quad[1] - quad[0], quad[3] - quad[0]).Normalized();
            const Vec3 middle = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
            // Mirrored scales turn the winding; face the normal away from the box's centre.
            if (Vec3::Dot(normal, middle - o.TransformPoint(box.center)) < 0) normal = -normal;
            if (Vec3::Dot(normal, eye_ - middle) <= 0) continue;  // its back
            AddFace(quad, normal, middle, box);
        }
    }

    void AddLampGlows() {
        for (const Lamp& lamp : lamps_) {
            const Vec3 c = ToCamera(lamp.position);
            if (c.z < near_ || c.z > far_) continue;
            // Shrinks with distance within limits: with a focal length of 1663 and a height of
            // 1920, a lamp 10 away gets 58 pixels, and none gets more than 96.
            const float r = std::clamp(focal_ * 0.35f / c.z, 2.0f, height_ * 0.05f);
            const Vec2 p = Project(c);
            // Slightly nearer than the lamp itself, so the glow is painted after a face at the
            // same depth.
            Face glow{c.z - 0.01f, {}};
            const Color col = Saturate(Add(lamp.light->color, {0.3f, 0.3f, 0.3f, 0}));
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * 0.785398f;
                glow.vertices.push_back({p.x + r * std::cos(a), p.y + r * std::sin(a), col});
            }
            faces_.push_back(std::move(glow));
        }
    }

    void Emit(DrawList& list, std::vector<DrawCommand>& out) {
        // A stable sort keeps faces of equal depth in the order they were added, so they do not
        // swap from frame to frame.
        std::stable_sort(faces_.begin(), faces_.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
        DrawCommand tris;
        tris.kind = DrawCommand::Kind::Triangles;
        tris.rect = {0, 0, width_, height_};
        // A polygon of n vertices gives n - 2 triangles: five give (0,1,2), (0,2,3) and (0,3,4).
        for (const Face& f : faces_)
            for (std::size_t i = 1; i + 1 < f.vertices.size(); ++i) {
                tris.vertices.push_back(f.vertices[0]);
                tris.vertices.push_back(f.vertices[i]);
                tris.vertices.push_back(f.vertices[i + 1]);
            }
        if (!tris.vertices.empty()) out.push_back(std::move(tris));
        list.clearColor = Sky();
    }

    Color Sky() const {
        float day = 0.35f;
        // The strongest sun sets the brightness, between 0.35 with none and 1; suns do not add up
        // here as they do in Shade.
        for (const Light* sun : suns_) day = std::max(day, std::min(sun->intensity, 1.0f));
        const Color sky{0.45f * day, 0.62f * day, 0.85f * day, 1};
        return scene_.fog.enabled ? Mix(sky, scene_.fog.color, 0.6f) : sky;
    }

private:
    Vec3 ToCamera(Vec3 world) const { return toCamera_.Rotate(world - eye_); }
    // Needs c.z above zero, which clipping or the near test has ensured. The y term is subtracted
    // because screen y grows downwards.
    Vec2 Project(Vec3 c) const { return {width_ / 2 + c.x / c.z * focal_, height_ / 2 - c.y / c.z * focal_}; }

    Color Shade(const BoxRenderer& box, Vec3 normal, Vec3 point) const {
        if (box.emissive) return box.color;
        Color light{kAmbient, kAmbient, kAmbient, 1};
        for (const Light* sun : suns_) {
            // Forward is the way the light travels, so its negative points to the sun. At
            // intensity 1 a face square to it gains 0.8 of the sun's colour, one turned away 0.2.
            const float facing = std::max(0.0f, Vec3::Dot(normal, -sun->sceneObject().Forward()));
            // Some sky light even from a sun below the horizon, so the world never goes black.
            light = Add(light, Scale(sun->color, sun->intensity * (0.25f + 0.75f * facing) * 0.8f));
        }
        for (const Lamp& lamp : lamps_) {
            const Vec3 to = point - lamp.position;
            const float d = to.Length();
            // The lower bound also protects both divisions by d and by the range, which is at
            // least d from here on.
            if (d > lamp.light->range || d < 1e-4f) continue;
            float k = lamp.light->intensity * (1 - d / lamp.light->range);
            if (lamp.light->type == Light::Type::Spot) {
                // The spot angle is the full cone. With 60 degrees, a face 15 off the axis keeps
                // 75% and one at the 30 degree edge 50%; beyond that it gets nothing.
                const float angle = Vec3::Angle(lamp.forward, to);
                if (angle > lamp.light->spotAngle / 2) continue;
                k *= 1 - angle / (lamp.light->spotAngle / 2) * 0.5f;
            }
            k *= 0.3f + 0.7f * std::max(0.0f, Vec3::Dot(normal, -to * (1 / d)));
            light = Add(light, Scale(lamp.light->color, k));
        }
        Color c{box.color.r * light.r, box.color.g * light.g, box.color.b * light.b, box.color.a};
        return Saturate(c);
    }

    Color Fogged(Color c, float distance) const {
        if (!scene_.fog.enabled) return c;
        const float f = scene_.fog.density * distance;
        // At density 0.02 and distance 50, f is 1 and about 37% of the face's own colour is left.
        const float keep = std::exp(-f * f);  // exponential squared, the usual default
        return Mix(scene_.fog.color, c, Clamp01(keep));
    }

    void AddFace(const std::array<Vec3, 4>& quad, Vec3 normal, Vec3 middle, const BoxRenderer& box) {
        // Clip in camera space against the near plane and a frame a little wider than the screen:
        // the software rasterizer goes wrong on corners far outside the picture.
        std::vector<Vec3> out;
        for (const Vec3& p : quad) out.push_back(ToCamera(p));
        // Half the view's width and height at depth 1, widened by a fifth. A point is inside while
        // |x| <= kx * z and |y| <= ky * z.
        const float kx = width_ / 2 / focal_ * 1.2f, ky = height_ / 2 / focal_ * 1.2f;
        const std::array<std::array<float, 4>, 5> planes{{{0, 0, 1, -near_},  // a·x + b·y + c·z + d >= 0
                                                          {1, 0, kx, 0},
                                                          {-1, 0, kx, 0},
                                                          {0, 1, ky, 0},
                                                          {0, -1, ky, 0}}};
        // Each plane cuts what the one before left. A convex polygon gains at most one corner per
        // plane, so a quad ends with nine at the most.
        for (const auto& pl : planes) {
            std::vector<Vec3> in = std::move(out);
            out.clear();
            auto side = [&](Vec3 v) { return pl[0] * v.x + pl[1] * v.y + pl[2] * v.z + pl[3]; };
            for (std::size_t i = 0; i < in.size(); ++i) {
                const Vec3 a = in[i], b = in[(i + 1) % in.size()];
                const float sa = side(a), sb = side(b);
                if (sa >= 0) out.push_back(a);
                // The edge crosses the plane where the signed value is zero: 3 and -1 cross at 3/4
                // of the way. The signs differ here, so the divisor is never zero.
                if ((sa >= 0) != (sb >= 0)) out.push_back(Vec3::Lerp(a, b, sa / (sa - sb)));
            }
            if (out.size() < 3) return;
        }
        if (out.size() < 3) return;
        const float distance = Vec3::Distance(middle, eye_);
        // Allows for the box's size, so a long box whose middle is past the far limit is not
        // dropped while its near end may be in view.
        if (distance - box.size.Length() > far_) return;
        // Light per face, fog per corner: a long face (the road) fades into the distance along itself.
        const Color color = Shade(box, normal, middle);
        Face face{distance, {}};
        for (const Vec3& c : out) {
            const Vec2 p = Project(c);
            // The eye is the origin of camera space, so a corner's length is its distance for the
            // fog.
            face.vertices.push_back({p.x, p.y, Fogged(color, c.Length())});
        }
        faces_.push_back(std::move(face));
    }

    Scene& scene_;
    float width_, height_;
    Vec3 eye_;
    Quat toCamera_;
    float near_ = 0.3f, far_ = 1000, focal_ = 1;
    std::vector<const Light*> suns_;
    std::vector<Lamp> lamps_;
    std::vector<Face> faces_;
};

void AddParticles(const ParticleEffect& effect, double time, float width, float height, std::vector<DrawCommand>& out) {
    const float scale = height / 1920.0f;
    const float w = effect.particleSize.x * scale, h = effect.particleSize.y * scale;
    for (int i = 0; i < effect.count; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        const float speed = effect.fallSpeed * (0.7f + 0.6f * Hash(n, 3));
        // Wraps over the height plus one particle, so it enters from above the top edge and leaves
        // below the bottom. With height 1920, h 20, a start at 960 and 1920 fallen, 2880 wraps to
        // 940 and y is 920.
        const float y = std::fmod(Hash(n, 2) * height + static_cast<float>(time) * speed * height, height + h) - h;
        const float sway = effect.drift * std::sin(static_cast<float>(time) * 1.3f + Hash(n, 4) * 6.28f) * 20 * scale;
        // The added width keeps a sway to the left from making the remainder negative, as long as
        // it is less than a screen wide.
        const float x = std::fmod(Hash(n, 1) * width + sway + width, width);
        DrawCommand d;
        d.kind = DrawCommand::Kind::Rect;
        d.rect = {x, y, w, h};
        d.color = effect.color;
        out.push_back(d);
    }
}

}  // namespace

void PaintWorld(Scene& scene, DrawList& list, float screenWidth, float screenHeight) {
    const Camera* camera = nullptr;
    for (const Camera* c : scene.FindComponents<Camera>())
        if (c->enabled()) {
            camera = c;
            break;
        }
    // Without a camera the list keeps the clear colour it came with.
    if (!camera) return;
    View view(scene, *camera, screenWidth, screenHeight);
    for (const BoxRenderer* box : scene.FindComponents<BoxRenderer>())
        if (box->enabled()) view.AddBox(*box);
    view.AddLampGlows();
    std::vector<DrawCommand> world;
    view.Emit(list, world);
    for (const ParticleEffect* p : scene.FindComponents<ParticleEffect>())
        if (p->enabled()) AddParticles(*p, scene.time().time, screenWidth, screenHeight, world);
    list.commands.insert(list.commands.begin(), std::make_move_iterator(world.begin()),
                         std::make_move_iterator(world.end()));
}

}  // namespace engine::render
