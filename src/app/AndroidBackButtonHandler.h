#pragma once
// Routes a press of the back key (Escape) through the navigator, once per frame.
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
