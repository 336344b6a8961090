#pragma once
// On the page that carries it, the back key opens the exit pop-up, once: while that pop-up exists
// further presses do nothing here. The back key does not close it.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace shell {

class ShowExitAppPopUp final : public engine::Component {
public:
    // Authored.
    engine::Template _exitAppPopUpPrefab;

    void Construct(engine::DiContainer& container) override;
    void Update() override;

private:
    engine::DiContainer* _diContainer = nullptr;
    engine::Ref<engine::SceneObject> _exitAppPopUp;
};

}  // namespace shell
