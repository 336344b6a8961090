#pragma once
// Gives AppReview the scene's store settings and link opener for as long as the scene lives, and
// tells the user, with a toast, of a link that nothing could open (no browser installed).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/StoreSettings.h"

namespace app {
class Toast;
}

namespace platform {
class LinkOpener;
}

namespace shell {

class AppReviewBinding final : public engine::Component {
public:
    // Authored by the scene composition.
    platform::StoreSettings _store;
    platform::LinkOpener* _links = nullptr;
    engine::Ref<app::Toast> _toast;  // optional

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace shell
