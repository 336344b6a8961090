#pragma once
// The share sheet of the desktop: a small overlay of the app's that shows the shared text and
// puts it on the clipboard, since a desktop has no share targets of a phone's kind. The overlay's
// look comes from the app's templates (`sheet`); it closes itself. Every shared text is kept, in
// order, for the automation interface.
//
// Threading:
// 1. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Template.h"
#include "platform/Clipboard.h"

namespace engine {
class Scene;
}

namespace platform {

class ShareSheet {
public:
    using SheetTemplate = std::function<engine::Template(const std::string& text)>;

    ShareSheet(Clipboard& clipboard, SheetTemplate sheet);

    // Shows the sheet with `text` over everything in `scene` and puts the text on the clipboard.
    void Share(engine::Scene& scene, const std::string& text);
    const std::vector<std::string>& shared() const { return shared_; }

private:
    Clipboard& clipboard_;
    SheetTemplate sheet_;
    std::vector<std::string> shared_;
};

}  // namespace platform
