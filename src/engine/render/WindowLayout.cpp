#include "engine/render/WindowLayout.h"

#include <algorithm>

namespace engine::render {

PixelSize DefaultPortraitWindow(PixelSize usable, float fraction, PixelSize minimum) {
    const float w = static_cast<float>(usable.width) * fraction, h = static_cast<float>(usable.height) * fraction;
    // The height that fits both ways, then the width that goes with it.
    const int height = static_cast<int>(std::min(h, w * 16.0f / 9.0f));
    const int width = height * 9 / 16;
    return {std::max(width, minimum.width), std::max(height, minimum.height)};
}

PixelSize FitAskedWindow(PixelSize asked, PixelSize usable, float fraction) {
    if (asked.width <= usable.width && asked.height <= usable.height) return asked;
    const PixelSize room{std::min(asked.width, static_cast<int>(static_cast<float>(usable.width) * fraction)),
                         std::min(asked.height, static_cast<int>(static_cast<float>(usable.height) * fraction))};
    return DefaultPortraitWindow(room, 1.0f, {1, 1});
}

PixelRect PortraitViewport(PixelSize size) {
    // Wider than 9:16 when width * 16 > height * 9 (whole numbers, no rounding doubt).
    if (static_cast<long long>(size.width) * 16 <= static_cast<long long>(size.height) * 9)
        return {0, 0, size.width, size.height};
    const int width = std::max(1, size.height * 9 / 16);
    return {(size.width - width) / 2, 0, width, size.height};
}

DrawList PlaceAcrossWindow(const DrawList& list, PixelRect strip) {
    DrawList placed = list;
    const float dx = static_cast<float>(strip.x), dy = static_cast<float>(strip.y);
    const auto move = [dx, dy](ScreenRect& r) {
        r.x += dx;
        r.y += dy;
    };
    for (std::size_t i = std::min(list.worldCommands, placed.commands.size()); i < placed.commands.size(); ++i) {
        DrawCommand& c = placed.commands[i];
        move(c.rect);
        if (c.clip) move(*c.clip);
        for (Vertex& v : c.vertices) {
            v.x += dx;
            v.y += dy;
        }
    }
    return placed;
}

}  // namespace engine::render
