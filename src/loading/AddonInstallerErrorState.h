#pragma once
// The installer page's two error looks, both with the bar in its error look, the error text and a
// retry button that opens a fresh installer page: the look for a missing network (with the
// no-connection button), and the look for an install that failed (the error text tells why, the
// page adds its way back to the menu).
//
// Made through the DI container, it resolves app::PageOpener, and platform::Localization when one
// is bound (without it the failure's key itself is shown).
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}
namespace app {
class LoadingBar;
class PageOpener;
}  // namespace app
namespace platform {
class Localization;
}

namespace loading {

class AddonInstallerErrorState final : public engine::Component {
public:
    // Authored fields; the three objects start hidden.
    engine::Ref<engine::SceneObject> _errorText;
    // The no-signal picture above the error text: it belongs to the offline look only.
    engine::Ref<engine::SceneObject> _errorIcon;
    engine::Ref<engine::SceneObject> _noConnectionButton;
    engine::Ref<engine::ui::Button> _retryButton;
    engine::Ref<app::LoadingBar> _loadingBar;

    void Construct(engine::DiContainer& container) override;
    // Switches the page to the error look and arms the retry button (one more handler per call).
    void SetState();
    // Switches the page to the failed-install look: the error text shows the failure notice
    // `noticeKey` of the "Toast" table; the no-connection button and picture stay hidden.
    void SetFailedState(std::string_view noticeKey);

private:
    void ShowErrorAndArmRetry();

    engine::Ref<app::PageOpener> _pageOpener;
    platform::Localization* _localization = nullptr;
};

}  // namespace loading
