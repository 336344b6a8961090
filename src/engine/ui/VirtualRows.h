#pragma once
// What a list that makes objects only for the rows near its viewport tells about them, so that the
// automation's dump can say which rows exist: the rest of the list is data.
#include <cstddef>

namespace engine::ui {

class VirtualRows {
public:
    virtual ~VirtualRows() = default;
    // Rows of the whole list, and the made ones: [firstMadeRow, madeRowEnd).
    virtual std::size_t rowCount() const = 0;
    virtual std::size_t firstMadeRow() const = 0;
    virtual std::size_t madeRowEnd() const = 0;
};

}  // namespace engine::ui
