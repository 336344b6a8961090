#pragma once
// The run of a layout group's cells that overlaps a stretch of its axis, found by halving: the
// painter and the hit test use it to skip the thousands of entries of a long list that lie
// outside its mask.
#include <cstddef>
#include <utility>

namespace engine::ui {

// `span(i)` gives the start and end of cell i along the axis; both grow with i (the cells were
// placed one after the other, LayoutGroup::childrenInOrder). Gives [first, last) of the cells
// that end after `from` and start before `to`.
template <class Span>
std::pair<std::size_t, std::size_t> CellsOverlapping(std::size_t count, float from, float to, Span&& span) {
    std::size_t lo = 0, hi = count;
    while (lo < hi) {  // the first cell that ends after the stretch starts
        const std::size_t mid = lo + (hi - lo) / 2;
        if (span(mid).second <= from)
            lo = mid + 1;
        else
            hi = mid;
    }
    const std::size_t first = lo;
    hi = count;
    while (lo < hi) {  // the first cell that starts at or after the stretch's end
        const std::size_t mid = lo + (hi - lo) / 2;
        if (span(mid).first < to)
            lo = mid + 1;
        else
            hi = mid;
    }
    return {first, lo};
}

}  // namespace engine::ui
