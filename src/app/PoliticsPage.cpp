#include "app/PoliticsPage.h"

#include "app/PageOpener.h"
#include "engine/DiContainer.h"
#include "engine/ui/Button.h"

namespace app {

void PoliticsPage::Construct(engine::DiContainer& container) { _pageOpener = &container.Resolve<PageOpener>(); }

void PoliticsPage::Awake() {
    if (!_policyAcceptButton)
        throw engine::NullReferenceError("PoliticsPage on '" + sceneObject().name() + "' has no accept button");
    _policyAcceptButton->AddClickHandler([this] { OpenStartMenuPage(); });
}

// Despite its name it returns to the settings page: the policy is reached from there.
void PoliticsPage::OpenStartMenuPage() { _pageOpener->Return(Page::Settings); }

}  // namespace app
