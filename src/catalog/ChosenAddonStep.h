#pragma once
// What the chosen-add-on pop-up, the continue-to-install pop-up and the pre-install page have in
// common: built through the DI container, each shows the chosen add-on when it is created and goes
// on to the next page with one press. The three components are thin types over this one; they
// keep their own authored fields and say only how they show the add-on and where they go.
#include <string_view>

#include "app/Page.h"
#include "catalog/AddonData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace app {
class PageOpener;
}
namespace platform {
class Localization;
}

namespace catalog {

class ChosenAddonStep : public engine::Component {
public:
    void Construct(engine::DiContainer& container) final;
    void Awake() final;

protected:
    enum class Shape {
        // Going on shows the banner, asks for an interstitial, opens the page and removes the pop-up.
        PopUp,
        // Going on opens the page, without an ad.
        Page,
    };
    struct Road {
        std::string_view className;    // names the component in failures
        std::string_view description;  // "the chosen-add-on pop-up", for the failure with no add-on chosen
        Shape shape;
        app::Page next;
    };
    explicit ChosenAddonStep(Road road) : road_(road) {}

    // The button that goes on.
    virtual engine::Ref<engine::ui::Button>& GoOnButton() = 0;
    // Shows the chosen add-on in the component's own texts and images.
    virtual void Show(const AddonData& addon, const platform::Localization& localization) = 0;

    // Entry `entry` of `table` with the add-on's localized name in place of {addonName}.
    static std::string Question(const platform::Localization& localization, const AddonData& addon,
                                std::string_view table, std::string_view entry);

private:
    void GoOn();

    Road road_;
    engine::Ref<app::PageOpener> _pageOpener;
    platform::Localization* _localization = nullptr;
};

}  // namespace catalog
