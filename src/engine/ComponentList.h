#pragma once
// ComponentList: the components an object owns, in the order they were added. Components are only
// ever added, and go all together with their object, last first, so the list is two words and a
// count where a vector takes three: a long list's pages hold tens of thousands of objects.
// Main thread only.
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class Component;

class ComponentList {
public:
    using Item = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList();

    void Add(Item component);
    // Destroys the components, the last added first.
    void Clear();

    std::span<const Item> items() const { return {items_.get(), size_}; }
    const Item* begin() const { return items_.get(); }
    const Item* end() const { return items_.get() + size_; }
    auto rbegin() const { return items().rbegin(); }
    auto rend() const { return items().rend(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void Grow();

    std::unique_ptr<Item[]> items_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace engine
