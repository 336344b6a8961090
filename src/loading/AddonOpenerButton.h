#pragma once
// Opens the file the installer page stored, when the Button of its own object is pressed. The
// outcome is not shown to the user. Made through the DI container, it takes the analytics client
// bound there (platform::Analytics).
#include "engine/Component.h"
#include "platform/Analytics.h"

namespace loading {

class AddonOpenerButton final : public engine::Component {
public:
    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void Open();

    platform::Analytics* _analytics = nullptr;
};

}  // namespace loading
