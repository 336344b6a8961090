#pragma once
// Gives AppReview the scene's store settings and link opener for as long as the scene lives.
#include "engine/Component.h"
#include "platform/StoreSettings.h"

namespace platform {
class LinkOpener;
}

namespace shell {

class AppReviewBinding final : public engine::Component {
public:
    // Authored by the scene composition.
    platform::StoreSettings _store;
    platform::LinkOpener* _links = nullptr;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace shell
