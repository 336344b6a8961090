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

#include "engine/LruCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/PictureCache.h"

namespace engine::render {

// Pixel edges of a screen rectangle: each edge is rounded on its own, so that rectangles that touch
// in floating point also touch on screen, with neither a gap nor an overlap.
SDL_Rect SnapToPixels(const ScreenRect& rect);

class Painter {
public:
    Painter(SDL_Renderer* renderer, std::shared_ptr<Fonts> fonts, PictureLoading loading = PictureLoading::Immediate);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Text textures are kept up to this many bytes of pixels, least recently drawn out first.
    static constexpr std::size_t kTextBudget = 32 * 1024 * 1024;

    void Paint(const DrawList& list);

    Fonts& fonts() { return *fonts_; }
    PictureCache& pictures() { return pictures_; }
    // Takes in pictures decoded since the last call; true when any arrived (paint again).
    bool TakePictureArrivals() { return pictures_.TakeArrivals(); }
    // What a deferred picture shows until it is decoded, or when it cannot be.
    static constexpr Color kPlaceholder{0.5f, 0.5f, 0.5f, 0.3f};
    // What the caches hold now, for tests.
    std::size_t cachedPictures() const { return pictures_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }
    std::size_t textEvictions() const { return texts_.evictions(); }
    // Lines rendered into textures since the start.
    std::size_t renderedLines() const { return renderedLines_; }
    void SetTextBudget(std::size_t bytes) { texts_.SetBudget(bytes); }

private:
    // One line of text as it is drawn: its characters, face and colour (alpha is applied when drawn).
    struct TextKey {
        std::string text;
        int size;
        FontWeight weight;
        std::uint32_t rgb;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& key) const;
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    void SetClip(const DrawCommand& command);
    void PaintRect(const DrawCommand& command);
    void PaintSprite(const DrawCommand& command);
    void PaintTriangles(const DrawCommand& command);
    void PaintText(const DrawCommand& command);
    const RenderedText* LineTexture(const std::string& line, int size, FontWeight weight, const Color& color);
    void DropUnused();

    SDL_Renderer* renderer_;
    std::shared_ptr<Fonts> fonts_;
    PictureCache pictures_;
    LruCache<TextKey, RenderedText, TextKeyHash> texts_;
    std::size_t renderedLines_ = 0;
};

}  // namespace engine::render
