#pragma once
// A button that opens a fixed page. No ad, no network check.
#include "app/Page.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace app {

class PageOpener;

class OpenPageOnClick final : public engine::Component {
public:
    Page _pageToOpen = Page::Null;  // authored

    void Construct(engine::DiContainer& container) override;
    void Awake() override;

private:
    void OpenPage();
    engine::Ref<PageOpener> _pageOpener;
};

}  // namespace app
