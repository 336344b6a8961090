#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Errors.h"

namespace engine::render {
namespace {

// A text not drawn for this many frames gives its texture back; texts that stay on screen keep theirs.
constexpr std::uint64_t kTextKeepFrames = 120;

int RoundEdge(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

Uint8 ToByte(float component) { return static_cast<Uint8>(RoundEdge(std::clamp(component, 0.0f, 1.0f) * 255.0f)); }

float Fill(const DrawCommand& command) { return std::clamp(command.fillAmount, 0.0f, 1.0f); }

// Where a part of `size` pixels starts inside `room` pixels at the start, the middle (halves floored,
// so that centring is the same on every renderer) or the end.
int Place(int room, int size, int where) {
    const int free = room - size;
    if (where == 0) return 0;
    if (where == 2) return free;
    return free >= 0 ? free / 2 : -((-free + 1) / 2);
}

bool IsEmpty(const SDL_Rect& rect) { return rect.w <= 0 || rect.h <= 0; }

void Tint(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

}  // namespace

SDL_Rect SnapToPixels(const ScreenRect& rect) {
    const int x0 = RoundEdge(rect.x), y0 = RoundEdge(rect.y);
    return {x0, y0, RoundEdge(rect.x + rect.width) - x0, RoundEdge(rect.y + rect.height) - y0};
}

Painter::Painter(SDL_Renderer* renderer, std::shared_ptr<Fonts> fonts) : renderer_(renderer), fonts_(std::move(fonts)) {
    if (!renderer_) throw NullReferenceError("Painter needs a renderer");
    if (!fonts_) throw NullReferenceError("Painter needs fonts");
}

Painter::~Painter() {
    for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
}

void Painter::Paint(const DrawList& list) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color& clear = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& command : list.commands) {
        if (command.color.a <= 0) continue;
        if (command.clip && IsEmpty(SnapToPixels(*command.clip))) continue;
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

void Painter::PaintRect(const DrawCommand& command) {
    ScreenRect area = command.rect;
    area.width *= Fill(command);
    const SDL_Rect pixels = SnapToPixels(area);
    if (IsEmpty(pixels)) return;
    const Color& c = command.color;
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRect(renderer_, &pixels);
}

void Painter::PaintSprite(const DrawCommand& command) {
    if (!command.texture || command.texture->width <= 0 || command.texture->height <= 0) {
        PaintRect(command);  // a sprite slot without a picture shows its colour, as an empty image does
        return;
    }
    const Texture& picture = *command.texture;
    ScreenRect source = command.source;
    if (source.width <= 0 || source.height <= 0)
        source = {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    ScreenRect target = command.rect;
    if (command.preserveAspect) {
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
    const float fill = Fill(command);
    target.width *= fill;
    source.width *= fill;

    SDL_Rect from = SnapToPixels(source);
    SDL_Rect bounds{0, 0, picture.width, picture.height};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&from, &bounds, &clipped)) return;
    const SDL_Rect to = SnapToPixels(target);
    if (IsEmpty(to)) return;
    SDL_Texture* texture = PictureFor(command.texture);
    Tint(texture, command.color);
    SDL_RenderCopy(renderer_, texture, &clipped, &to);
}

void Painter::PaintText(const DrawCommand& command) {
    const RenderedText* text = TextFor(command);
    if (!text) return;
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
    const SDL_Rect to{area.x + Place(area.w, text->width, column), area.y + Place(area.h, text->height, row),
                      text->width, text->height};
    Tint(text->texture, command.color);
    SDL_RenderCopy(renderer_, text->texture, nullptr, &to);
}

SDL_Texture* Painter::PictureFor(const std::shared_ptr<const Texture>& texture) {
    auto it = pictures_.find(texture.get());
    if (it != pictures_.end()) {
        // The same address may belong to a newer texture once the old one died: compare owners.
        const auto& owner = it->second.owner;
        if (!owner.expired() && !owner.owner_before(texture) && !texture.owner_before(owner)) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
    }
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width, texture->height);
    if (!made) throw ArgumentError("Cannot make a texture of picture " + texture->name + ": " + SDL_GetError());
    SDL_UpdateTexture(made, nullptr, texture->rgba.data(), texture->width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    pictures_.emplace(texture.get(), Picture{texture, made});
    return made;
}

const Painter::RenderedText* Painter::TextFor(const DrawCommand& command) {
    if (command.text.empty()) return nullptr;
    const SDL_Rect area = SnapToPixels(command.rect);
    const int wrap = command.wrap ? std::max(1, area.w) : 0;
    Fonts::LineAlign align = Fonts::LineAlign::Left;
    switch (command.align) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            align = Fonts::LineAlign::Center;
            break;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            align = Fonts::LineAlign::Right;
            break;
        default:
            break;
    }
    const FontWeight weight = command.bold ? FontWeight::Bold : FontWeight::Regular;
    TextKey key{command.text, static_cast<int>(std::lround(command.fontSize)), wrap, weight, align};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SurfacePtr surface = fonts_->Render(command.text, command.fontSize, static_cast<float>(wrap), weight, align);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
        if (!texture) throw ArgumentError("Cannot make a texture of text '" + command.text + "': " + SDL_GetError());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), RenderedText{texture, surface->w, surface->h, frame_}).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

void Painter::DropUnused() {
    std::erase_if(pictures_, [](auto& entry) {
        if (!entry.second.owner.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    std::erase_if(texts_, [this](auto& entry) {
        if (frame_ - entry.second.lastFrame < kTextKeepFrames) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace engine::render
