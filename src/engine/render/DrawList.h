#pragma once
// What one frame shows, flattened by the UI into screen-space commands in drawing order.
// The backends know nothing about scene objects: they only paint these.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine::render {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Screen rectangles here are in pixels with the origin at the top left and y growing downwards.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A corner of a filled triangle, in screen pixels, with its colour.
struct Vertex {
    float x = 0, y = 0;
    Color color;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

struct DrawCommand {
    enum class Kind { Rect, Sprite, Text, Triangles };
    Kind kind = Kind::Rect;
    ScreenRect rect;
    Color color;
    std::optional<ScreenRect> clip;  // nothing outside it is painted

    // Sprite: the picture part shown in rect, tinted by color. fillAmount < 1 shows only the
    // left part of the rectangle (a horizontal fill from the left).
    std::shared_ptr<const Texture> texture;
    ScreenRect source;  // pixels of the texture, top-left origin
    float fillAmount = 1;
    bool preserveAspect = false;

    // Text: laid out inside rect.
    std::string text;
    float fontSize = 32;  // pixels
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    // Cut to the rectangle, with "…" where something is cut off: for single-line texts and
    // names, which must not run over what lies beside them whatever their length.
    bool cutToBox = false;

    // Triangles: every three vertices one filled triangle, painted in order (rect: their bounds).
    std::vector<Vertex> vertices;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    // The first worldCommands commands are the 3D view. When worldWidth is set, that view was
    // painted for a whole window of worldWidth × worldHeight pixels, wider than the portrait strip
    // the other commands are laid out in (see PlaceAcrossWindow).
    std::size_t worldCommands = 0;
    float worldWidth = 0, worldHeight = 0;
    // Lists that are equal show the same picture.
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace engine::render
