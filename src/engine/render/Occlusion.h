#pragma once
// Which commands of a draw list nothing of would be seen: those wholly covered by opaque plain
// rectangles painted after them. A page's background over the scene's, or two sliding pages over
// the one behind, each cost a full-screen fill of the software rasteriser; leaving out what is
// covered paints the same picture for less.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::render {

// Commands smaller than this many pixels are painted whatever covers them: looking costs more
// than what leaving them out would save.
inline constexpr long kOcclusionMinArea = 128L * 128L;

// One flag per command of the list: true where the command is covered, on every pixel it could
// touch, by the union of opaque (alpha 1), fully filled plain rectangles later in the list. Only
// rectangles and sprites are judged (their pixels stay inside their rectangle and clip), except
// under rectangles that cover the whole `screen` (a full-screen ad, an opaque page in place): there
// nothing painted before them can be seen, texts and triangles included.
std::vector<bool> CoveredCommands(const DrawList& list, const ScreenRect& screen);

}  // namespace engine::render
