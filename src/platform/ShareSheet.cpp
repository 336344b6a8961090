#include "platform/ShareSheet.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace platform {

ShareSheet::ShareSheet(Clipboard& clipboard, SheetTemplate sheet) : clipboard_(clipboard), sheet_(std::move(sheet)) {}

void ShareSheet::Share(engine::Scene& scene, const std::string& text) {
    shared_.push_back(text);
    clipboard_.SetText(text);
    if (!sheet_) return;
    const engine::Template templ = sheet_(text);
    // Built as one piece, so that its components wake only when the whole tree exists.
    scene.Compose(
        [&](engine::Scene& s) {
            auto& root = s.CreateRoot(templ.name);
            templ.build(root);
        },
        nullptr);
}

}  // namespace platform
