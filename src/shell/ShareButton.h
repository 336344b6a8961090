#pragma once
// A button that shares the app's store link: each press builds the app-details link anew from the
// store settings and hands it, as the only text, to the share sheet. Its outcome is not observed.
#include "engine/Component.h"

namespace platform {
class ShareSheet;
struct StoreSettings;
}  // namespace platform

namespace shell {

class ShareButton final : public engine::Component {
public:
    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void ShowBoxShareWith();

    platform::ShareSheet* _shareSheet = nullptr;
    const platform::StoreSettings* _store = nullptr;
};

}  // namespace shell
