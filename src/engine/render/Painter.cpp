#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/Errors.h"
#include "engine/render/Occlusion.h"

namespace engine::render {
namespace {

// Bookkeeping of a cached text texture beside its pixels, so that many tiny ones count too.
constexpr std::size_t kTextEntryOverhead = 512;

// Halves go up on both sides of zero (-1.5 gives -1, 1.5 gives 2), unlike std::lround, so a
// rectangle sliding past the origin keeps its size.
int RoundEdge(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

Uint8 ToByte(float component) { return static_cast<Uint8>(RoundEdge(std::clamp(component, 0.0f, 1.0f) * 255.0f)); }

float Fill(const DrawCommand& command) { return std::clamp(command.fillAmount, 0.0f, 1.0f); }

// Where a part of `size` pixels starts inside `room` pixels at the start, the middle (halves floored,
// so that centring is the same on every renderer) or the end.
int Place(int room, int size, int where) {
    // Negative when the part is larger than the room; it then starts before the room or, at the
    // start, runs over its end.
    const int free = room - size;
    if (where == 0) return 0;
    if (where == 2) return free;
    // Integer division rounds towards zero, so the negative case is floored by hand: room 10 and
    // size 13 give free -3 and a start of -2, not -1.
    return free >= 0 ? free / 2 : -((-free + 1) / 2);
}

bool IsEmpty(const SDL_Rect& rect) { return rect.w <= 0 || rect.h <= 0; }

// The modulation stays on a texture until it is set again, so it is set before each copy and not
// once when the texture is made.
void Tint(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

}  // namespace

// Rounds the edges and derives the size from them, so rectangles that touch leave no gap and no
// overlap: x 0.4 with width 1.2 covers pixels 0 to 2, and a neighbour starting at 1.6 begins at
// pixel 2.
SDL_Rect SnapToPixels(const ScreenRect& rect) {
    const int x0 = RoundEdge(rect.x), y0 = RoundEdge(rect.y);
    return {x0, y0, RoundEdge(rect.x + rect.width) - x0, RoundEdge(rect.y + rect.height) - y0};
}

Painter::Painter(SDL_Renderer* renderer, std::shared_ptr<Fonts> fonts, PictureLoading loading)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      pictures_(renderer, loading),
      texts_(kTextBudget, [](const TextKey&, RenderedText& text) { SDL_DestroyTexture(text.texture); }) {
    if (!renderer_) throw NullReferenceError("Painter needs a renderer");
    if (!fonts_) throw NullReferenceError("Painter needs fonts");
}

// The cached textures belong to the renderer, which therefore has to outlive the painter.
Painter::~Painter() { texts_.Clear(); }

void Painter::Paint(const DrawList& list) {
    pictures_.TakeArrivals();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color& clear = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    // PaintRect, PaintTriangles and the sprite placeholder rely on this mode for translucent
    // colours; none of them sets it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Full-screen layers under other opaque ones are not painted: each is a fill of every pixel.
    SDL_Rect viewport{};
    // Commands are placed relative to the viewport, so only its size is used and the screen starts
    // at 0, 0.
    SDL_RenderGetViewport(renderer_, &viewport);
    const std::vector<bool> covered =
        CoveredCommands(list, {0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)});
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& command = list.commands[i];
        if (covered[i] || command.color.a <= 0) continue;
        // Nothing can show through an empty clip, so the command is dropped before a picture is
        // fetched or a text laid out for it.
        if (command.clip && IsEmpty(SnapToPixels(*command.clip))) continue;
        // Set or lifted for each painted command, so no clip carries over to the next one.
        SetClip(command);
        switch (command.kind) {
            case DrawCommand::Kind::Rect:
                PaintRect(command);
                break;
            case DrawCommand::Kind::Sprite:
                PaintSprite(command);
                break;
            case DrawCommand::Kind::Text:
                PaintText(command);
                break;
            case DrawCommand::Kind::Triangles:
                PaintTriangles(command);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    DropUnused();
}

void Painter::SetClip(const DrawCommand& command) {
    if (command.clip) {
        const SDL_Rect clip = SnapToPixels(*command.clip);
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

// The fill shortens the width before snapping: width 101 at x 0 with fill 0.5 ends at 50.5, which
// becomes 51 pixels. Bounds in the occlusion test repeats this calculation for plain rectangles
// and has to stay in step with it, or visible commands could be left out.
void Painter::PaintRect(const DrawCommand& command) {
    ScreenRect area = command.rect;
    area.width *= Fill(command);
    const SDL_Rect pixels = SnapToPixels(area);
    if (IsEmpty(pixels)) return;
    const Color& c = command.color;
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRect(renderer_, &pixels);
}

void Painter::PaintTriangles(const DrawCommand& command) {
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(command.vertices.size());
    // Of the command's colour only the alpha counts here; it scales the alpha of each vertex.
    for (const Vertex& v : command.vertices) {
        const Color& c = v.color;
        vertices.push_back(
            {{v.x, v.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * command.color.a)}, {0, 0}});
    }
    // Vertices left over after the last full triangle are ignored: 8 vertices draw 6.
    const int whole = static_cast<int>(vertices.size() / 3 * 3);
    if (whole > 0) SDL_RenderGeometry(renderer_, nullptr, vertices.data(), whole, nullptr, 0);
}

void Painter::PaintSprite(const DrawCommand& command) {
    if (!command.texture || command.texture->width <= 0 || command.texture->height <= 0) {
        PaintRect(command);  // a sprite slot without a picture shows its colour, as an empty image does
        return;
    }
    const Texture& picture = *command.texture;
    ScreenRect source = command.source;
    // An empty source rectangle stands for the whole picture. This also keeps the aspect division
    // below from dividing by zero.
    if (source.width <= 0 || source.height <= 0)
        source = {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    ScreenRect target = command.rect;
    if (command.preserveAspect) {
        // Fits the source's shape inside the target and centres it. A 200x100 source has aspect 2:
        // in a 300x100 target it becomes 200 wide and moves right by 50, in a 100x100 target it
        // becomes 50 high and moves down by 25.
        const float aspect = source.width / source.height;
        if (target.width > target.height * aspect) {
            const float width = target.height * aspect;
            target.x += (target.width - width) / 2;
            target.width = width;
        } else {
            const float height = target.width / aspect;
            target.y += (target.height - height) / 2;
            target.height = height;
        }
    }
    // Applied after the aspect fit and to both rectangles alike, so a partial fill cuts the
    // picture off at the right instead of squeezing it.
    const float fill = Fill(command);
    target.width *= fill;
    source.width *= fill;

    SDL_Rect from = SnapToPixels(source);
    SDL_Rect bounds{0, 0, picture.width, picture.height};
    SDL_Rect clipped;
    // Also false for a source that the fill has reduced to no pixels.
    if (!SDL_IntersectRect(&from, &bounds, &clipped)) return;
    const SDL_Rect to = SnapToPixels(target);
    if (IsEmpty(to)) return;
    // Asked for only now, when the sprite is known to cover at least one pixel.
    SDL_Texture* texture = pictures_.Get(command.texture);
    // Without a texture the same target pixels get the placeholder colour, faded by the command's
    // alpha.
    if (!texture) {
        Color placeholder = kPlaceholder;
        placeholder.a *= command.color.a;
        SDL_SetRenderDrawColor(renderer_, ToByte(placeholder.r), ToByte(placeholder.g), ToByte(placeholder.b),
                               ToByte(placeholder.a));
        SDL_RenderFillRect(renderer_, &to);
        return;
    }
    Tint(texture, command.color);
    SDL_RenderCopy(renderer_, texture, &clipped, &to);
}

// Text is laid out without rendering, and only the lines inside the visible part are rendered and
// drawn, each from a texture of its own: a long text costs what is on screen.
void Painter::PaintText(const DrawCommand& command) {
    if (command.text.empty()) return;
    const SDL_Rect area = SnapToPixels(command.rect);
    int column = 0, row = 0;  // 0, 1, 2: start, middle, end
    switch (command.align) {
        case TextAlign::UpperLeft:
            break;
        case TextAlign::UpperCenter:
            column = 1;
            break;
        case TextAlign::UpperRight:
            column = 2;
            break;
        case TextAlign::MiddleLeft:
            row = 1;
            break;
        case TextAlign::MiddleCenter:
            row = 1, column = 1;
            break;
        case TextAlign::MiddleRight:
            row = 1, column = 2;
            break;
        case TextAlign::LowerLeft:
            row = 2;
            break;
        case TextAlign::LowerCenter:
            row = 2, column = 1;
            break;
        case TextAlign::LowerRight:
            row = 2, column = 2;
            break;
    }
    const FontWeight weight = command.bold ? FontWeight::Bold : FontWeight::Regular;
    const int size = std::max(1, static_cast<int>(std::lround(command.fontSize)));
    const TextBox box = command.cutToBox ? TextBox{std::max(1, area.w), std::max(1, area.h)} : TextBox{};
    const TextLayout& layout =
        fonts_->Layout(command.text, static_cast<float>(size),
                       command.wrap ? static_cast<float>(std::max(1, area.w)) : 0.0f, weight, box);
    const int top = area.y + Place(area.h, layout.height, row);
    const int pitch = std::max(1, layout.lineHeight);

    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    int visibleTop = 0, visibleBottom = outputHeight;
    if (command.clip) {
        const SDL_Rect clip = SnapToPixels(*command.clip);
        visibleTop = std::max(visibleTop, clip.y);
        visibleBottom = std::min(visibleBottom, clip.y + clip.h);
    }
    // A line's glyphs may reach a little beyond its pitch: take one more line at either end.
    const long lines = static_cast<long>(layout.lines.size());
    const long first = std::clamp((static_cast<long>(visibleTop) - top) / pitch - 1, 0L, lines);
    const long last = std::clamp((static_cast<long>(visibleBottom) - top) / pitch + 2, first, lines);
    for (long i = first; i < last; ++i) {
        const TextLine& line = layout.lines[static_cast<std::size_t>(i)];
        const RenderedText* text = LineTexture(line.text, size, weight, command.color);
        if (!text) continue;
        const SDL_Rect to{area.x + Place(area.w, text->width, column), top + static_cast<int>(i) * pitch, text->width,
                          text->height};
        SDL_SetTextureAlphaMod(text->texture, ToByte(command.color.a));
        SDL_RenderCopy(renderer_, text->texture, nullptr, &to);
    }
}

// Multiplying before each xor makes the order of the parts count, so the same numbers in other
// fields mix differently.
std::size_t Painter::TextKeyHash::operator()(const TextKey& key) const {
    std::size_t hash = std::hash<std::string>{}(key.text);
    for (std::size_t part :
         {static_cast<std::size_t>(key.size), static_cast<std::size_t>(key.weight), static_cast<std::size_t>(key.rgb)})
        hash = hash * 1000003u ^ part;
    return hash;
}

const Painter::RenderedText* Painter::LineTexture(const std::string& line, int size, FontWeight weight,
                                                  const Color& color) {
    if (line.empty()) return nullptr;
    // Rendered opaque; PaintText applies the command's alpha when it copies the texture.
    const SDL_Color rgb{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    // One byte per channel with red highest: 255, 128, 0 packs to 0xFF8000.
    TextKey key{line, size, weight, static_cast<std::uint32_t>(rgb.r << 16 | rgb.g << 8 | rgb.b)};
    if (const RenderedText* found = texts_.Find(key)) return found;
    SurfacePtr surface = fonts_->RenderLine(line, static_cast<float>(size), weight, rgb);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (!texture) throw ArgumentError("Cannot make a texture of text '" + line + "': " + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++renderedLines_;
    // Four bytes per pixel: a 200x20 line counts 16000, to which its text length and the fixed
    // overhead are added.
    const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    // From here texts_ owns the texture and destroys it through the callback given in the
    // constructor. The cost reads `line` and not key.text, because the key may already have been
    // moved from.
    return &texts_.Insert(std::move(key), RenderedText{texture, surface->w, surface->h},
                          bytes + line.size() + kTextEntryOverhead);
}

// Only the pictures are told that the frame has ended; text lines stay cached across frames within
// kTextBudget.
void Painter::DropUnused() { pictures_.EndFrame(); }

}  // namespace engine::render
