/*
 * Keeps owned components in a hand-grown array: Add appends, growing when full, and Clear destroys
 * from the end.
 */
#include "engine/ComponentList.h"

#include <utility>

#include "engine/Component.h"

namespace engine {

ComponentList::~ComponentList() { Clear(); }

void ComponentList::Add(Item component) {
    if (size_ == capacity_) Grow();
    items_[size_++] = std::move(component);
}

// The count drops before each reset, so a component's destructor no longer finds itself in the
// list.
void ComponentList::Clear() {
    while (size_ > 0) items_[--size_].reset();
}

// Capacity goes 1, 2, 4, 8; only the owning pointers move, so component addresses stay valid.
void ComponentList::Grow() {
    const std::uint32_t capacity = capacity_ == 0 ? 1 : capacity_ * 2;
    auto items = std::make_unique<Item[]>(capacity);
    for (std::uint32_t i = 0; i < size_; ++i) items[i] = std::move(items_[i]);
    items_ = std::move(items);
    capacity_ = capacity;
}

}  // namespace engine
