#pragma once
// A set of scene layers, one bit per layer (0..31), as filters of physics queries and overlap
// checks take it. An object's layer is SceneObject::layer.
#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    static constexpr int kLayerCount = 32;
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    // Layers outside 0..31 are in no mask.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers)
            if (l >= 0 && l < kLayerCount) m.value |= 1u << l;
        return m;
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1u << layer)) != 0;
    }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.value | b.value}; }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

}  // namespace engine
