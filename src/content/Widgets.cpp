#include "content/Widgets.h"

#include "content/Palette.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

using engine::SceneObject;

SceneObject& AddRect(SceneObject& parent, const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                     engine::Vec2 offsetMin, engine::Vec2 offsetMax) {
    auto& o = parent.AddChild(name);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = offsetMax - offsetMin;
    rt.anchoredPosition = {engine::Lerp(offsetMin.x, offsetMax.x, rt.pivot.x), engine::Lerp(offsetMin.y, offsetMax.y, rt.pivot.y)};
    return o;
}

SceneObject& AddPanel(SceneObject& parent, const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                      engine::Color color) {
    auto& o = AddRect(parent, name, anchorMin, anchorMax);
    o.AddComponent<engine::ui::Image>().color = color;
    return o;
}

SceneObject& AddText(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                     engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::render::TextAlign align) {
    auto& o = AddRect(parent, name, anchorMin, anchorMax);
    auto& t = o.AddComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = palette::kText;
    return o;
}

SceneObject& AddButton(SceneObject& parent, const std::string& name, const std::string& label, engine::Vec2 center,
                       engine::Vec2 size, engine::Color color) {
    auto& o = AddRect(parent, name, center, center, size * -0.5f, size * 0.5f);
    o.AddComponent<engine::ui::Image>().color = color;
    o.AddComponent<engine::ui::Button>();
    auto& text = AddText(o, name + "Label", label, 52, {0, 0}, {1, 1});
    text.GetComponent<engine::ui::Text>()->bold = true;
    return o;
}

engine::RectTransform& MakePageRoot(SceneObject& root, engine::Color background) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.Stretch();
    root.AddComponent<engine::ui::Image>().color = background;
    return rt;
}

}  // namespace content
