#pragma once
// Paints a DrawList onto an SDL renderer, in the list's order, without presenting it.
//
// Threading: 1) a Painter is used only on the thread that owns its renderer (the main thread);
// 2) it must be destroyed before that renderer, since it owns textures made from it.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"

namespace engine::render {

// Pixel edges of a screen rectangle: each edge is rounded on its own, so that rectangles that touch
// in floating point also touch on screen, with neither a gap nor an overlap.
SDL_Rect SnapToPixels(const ScreenRect& rect);

class Painter {
public:
    Painter(SDL_Renderer* renderer, std::shared_ptr<Fonts> fonts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Paint(const DrawList& list);

    Fonts& fonts() { return *fonts_; }
    // What the caches hold now, for tests.
    std::size_t cachedPictures() const { return pictures_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }

private:
    struct Picture {
        std::weak_ptr<const Texture> owner;  // so that a dead texture's entry is dropped
        SDL_Texture* texture = nullptr;
    };
    struct TextKey {
        std::string text;
        int size;
        int wrap;
        FontWeight weight;
        Fonts::LineAlign align;
        friend bool operator<(const TextKey& a, const TextKey& b) {
            return std::tie(a.size, a.wrap, a.weight, a.align, a.text) <
                   std::tie(b.size, b.wrap, b.weight, b.align, b.text);
        }
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };

    void SetClip(const DrawCommand& command);
    void PaintRect(const DrawCommand& command);
    void PaintSprite(const DrawCommand& command);
    void PaintText(const DrawCommand& command);
    SDL_Texture* PictureFor(const std::shared_ptr<const Texture>& texture);
    const RenderedText* TextFor(const DrawCommand& command);
    void DropUnused();

    SDL_Renderer* renderer_;
    std::shared_ptr<Fonts> fonts_;
    std::map<const Texture*, Picture> pictures_;
    std::map<TextKey, RenderedText> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::render
