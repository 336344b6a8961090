#pragma once
// Small UI trees for tests: a canvas root and boxes placed by their bottom-left corner in the
// parent's space.
#include <string>

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace testing_support {

inline engine::SceneObject& CanvasRoot(engine::Scene& s, const std::string& name, int order = 0) {
    auto& root = s.CreateRoot(name);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().sortingOrder = order;
    return root;
}

inline engine::SceneObject& PlacedBox(engine::SceneObject& parent, const std::string& name, engine::Rect r) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({r.x, r.y});
    rt.SetSizeDelta({r.width, r.height});
    return o;
}

}  // namespace testing_support
