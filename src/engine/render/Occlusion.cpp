#include "engine/render/Occlusion.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/render/Painter.h"

namespace engine::render {
namespace {

// Past this many pieces left uncovered, a command is painted rather than looked at further.
constexpr std::size_t kMaxPieces = 32;
// Occluders kept to test against: pages and their backgrounds are a handful.
constexpr std::size_t kMaxOccluders = 8;

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * static_cast<long>(r.h); }

// The pixels the command may touch: its rectangle (shortened by its fill for a plain one) inside
// its clip; nothing when that is empty.
std::optional<SDL_Rect> Bounds(const DrawCommand& command) {
    ScreenRect area = command.rect;
    if (command.kind == DrawCommand::Kind::Rect) area.width *= std::clamp(command.fillAmount, 0.0f, 1.0f);
    SDL_Rect bounds = SnapToPixels(area);
    if (bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
    if (command.clip) {
        const SDL_Rect clip = SnapToPixels(*command.clip);
        SDL_Rect inside;
        if (!SDL_IntersectRect(&bounds, &clip, &inside)) return std::nullopt;
        bounds = inside;
    }
    return bounds;
}

// Adds to `out` the parts of `piece` outside `cut` (at most four).
void Subtract(const SDL_Rect& piece, const SDL_Rect& cut, std::vector<SDL_Rect>& out) {
    SDL_Rect common;
    if (!SDL_IntersectRect(&piece, &cut, &common)) {
        out.push_back(piece);
        return;
    }
    const int right = piece.x + piece.w, bottom = piece.y + piece.h;
    const int commonRight = common.x + common.w, commonBottom = common.y + common.h;
    if (common.y > piece.y) out.push_back({piece.x, piece.y, piece.w, common.y - piece.y});
    if (commonBottom < bottom) out.push_back({piece.x, commonBottom, piece.w, bottom - commonBottom});
    if (common.x > piece.x) out.push_back({piece.x, common.y, common.x - piece.x, common.h});
    if (commonRight < right) out.push_back({commonRight, common.y, right - commonRight, common.h});
}

bool Covered(const SDL_Rect& bounds, const std::vector<SDL_Rect>& occluders) {
    std::vector<SDL_Rect> left{bounds}, next;
    for (const SDL_Rect& cut : occluders) {
        next.clear();
        for (const SDL_Rect& piece : left) Subtract(piece, cut, next);
        left.swap(next);
        if (left.empty()) return true;
        if (left.size() > kMaxPieces) return false;
    }
    return false;
}

}  // namespace

std::vector<bool> CoveredCommands(const DrawList& list, const ScreenRect& screen) {
    std::vector<bool> covered(list.commands.size(), false);
    const SDL_Rect whole = SnapToPixels(screen);
    std::vector<SDL_Rect> occluders;
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        const DrawCommand& command = list.commands[i];
        const bool judged = command.kind == DrawCommand::Kind::Rect || command.kind == DrawCommand::Kind::Sprite;
        if (!judged) continue;
        const std::optional<SDL_Rect> bounds = Bounds(command);
        if (!bounds || Area(*bounds) < kOcclusionMinArea) continue;
        if (!occluders.empty() && Covered(*bounds, occluders)) {
            covered[i] = true;
            continue;
        }
        if (command.kind == DrawCommand::Kind::Rect && command.color.a >= 1.0f && occluders.size() < kMaxOccluders) {
            occluders.push_back(*bounds);
            if (Covered(whole, occluders)) {
                std::fill(covered.begin(), covered.begin() + static_cast<std::ptrdiff_t>(i), true);
                break;
            }
        }
    }
    return covered;
}

}  // namespace engine::render
