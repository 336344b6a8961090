#pragma once
// Shows the chosen add-on's localized name in the text element of its own object, once, when the
// object is created: a page's header names the add-on the page is about. With no add-on chosen
// the text stays as authored (the page's own loader reports that).
#include "engine/Component.h"

namespace platform {
class Localization;
}

namespace catalog {

class ChosenAddonNameText final : public engine::Component {
public:
    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    platform::Localization* _localization = nullptr;
};

}  // namespace catalog
