#pragma once
// Fits its rectangle's anchors to the screen's safe area, once, before its first frame. The
// offsets are kept, so a rectangle without offsets then covers exactly the safe area.
#include "engine/Component.h"

namespace shell {

class SafeZoneFitter final : public engine::Component {
public:
    void Start() override;
};

}  // namespace shell
