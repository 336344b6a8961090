#pragma once
// Sizes its object's box collider to the object's layout rectangle (width and height; the depth
// stays), so that the collider covers what is drawn.
#include "engine/Component.h"

namespace ads::native {

class BoxColliderSizeFitterToTransformSize final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace ads::native
