#pragma once
// The installer page's look for a missing network: the bar in its error look, the error text,
// the no-connection button and a retry button that opens a fresh installer page.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}
namespace app {
class LoadingBar;
class PageOpener;
}  // namespace app

namespace loading {

class AddonInstallerErrorState final : public engine::Component {
public:
    // Authored fields; the three objects start hidden.
    engine::Ref<engine::SceneObject> _errorText;
    engine::Ref<engine::SceneObject> _noConnectionButton;
    engine::Ref<engine::ui::Button> _retryButton;
    engine::Ref<app::LoadingBar> _loadingBar;

    void Construct(engine::DiContainer& container) override;
    // Switches the page to the error look and arms the retry button (one more handler per call).
    void SetState();

private:
    engine::Ref<app::PageOpener> _pageOpener;
};

}  // namespace loading
