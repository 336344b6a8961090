#pragma once
// Shown when the network is unreachable: the loading bar in its error look and a reload button
// that tries the start-loading page again.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace app {

class LoadingBar;
class PageOpener;

class NoConnectionPage final : public engine::Component {
public:
    // Authored fields.
    engine::Ref<engine::ui::Button> _reloadButton;
    engine::Ref<LoadingBar> _loadingBar;

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void OpenStartLoading();

    engine::Ref<PageOpener> _pageOpener;
};

}  // namespace app
