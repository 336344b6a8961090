#pragma once
// The more-info page: icon, name and the supported game versions of the chosen add-on, and an
// install button that opens the continue-to-install pop-up (a new one on every press).
#include <string>
#include <string_view>

#include "catalog/AddonLocalizationKeys.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {
class Localization;
}

namespace catalog {

class AddonMoreInfoPage final : public engine::Component {
public:
    static constexpr std::string_view Name = AddonLocalizationKeys::Name;

    // Authored.
    engine::Ref<engine::ui::Image> _addonIcon;
    engine::Ref<engine::ui::Text> _addonNameText;
    // Its parent object is the whole versions block.
    engine::Ref<engine::ui::Text> _supportedVersionsText;
    engine::Ref<engine::SceneObject> _allVersionsText;
    engine::Ref<engine::ui::Button> _installButton;
    engine::Template _continueToInstallPopUpPrefab;  // carries a ContinueToInstallPopUp

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void SetupPage();
    void SetLocalizedAddonName();
    // Empty versions mean all versions: the block gives way to the all-versions text.
    void SetAddonSupportedVersionsText(const std::string& versions);
    void ShowContinueToInstallPopUp();

    engine::DiContainer* _diContainer = nullptr;
    platform::Localization* _localization = nullptr;
};

}  // namespace catalog
