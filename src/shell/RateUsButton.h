#pragma once
// A button that opens the app's own page in the store (AppReview). No ad is asked for and nothing is reported.
#include "engine/Component.h"

namespace shell {

class RateUsButton final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace shell
