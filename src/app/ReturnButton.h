#pragma once
// A button that asks for an interstitial and goes back to a fixed page. The return does not wait
// for the ad: the ads controller alone decides whether one is shown.
#include "app/Page.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace app {

class PageOpener;

class ReturnButton final : public engine::Component {
public:
    Page _pageToReturn = Page::Null;  // authored

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void ShowAdThenReturn();
    void ReturnToPage();

    engine::Ref<PageOpener> _pageOpener;
};

}  // namespace app
