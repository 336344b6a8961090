#pragma once
// The back key (Escape), read once per frame: an interstitial request on every press, then the
// navigator's routing, which does nothing on some pages.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace app {

class PageOpener;

class AndroidBackButtonHandler final : public engine::Component {
public:
    void Construct(engine::DiContainer& container) override;
    void Update() override;

private:
    engine::Ref<PageOpener> _pageOpener;
};

}  // namespace app
