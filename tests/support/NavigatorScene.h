#pragma once
// The navigation scaffold that page tests build their scene around: a canvas with the animator
// (0.75 of its duration is the opening guard), a pages holder with the navigator, and the
// registry with the three installers. Header only: it needs the app library, which the test
// programs that include it link.
#include <vector>

#include "app/Installers.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace testing_support {

// Builds the scaffold in `scene` and returns the registry's object, where a test adds the page
// rows and any further scene components.
inline engine::SceneObject& AddNavigator(engine::Scene& scene, std::vector<app::PagePrefabMapping> rows,
                                         float animationDuration = 0.4f) {
    auto& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    auto& animator = canvas.AddComponent<app::PageAnimator>();
    animator.AnimationDuration = animationDuration;
    // Forward pages come in from the right, returning ones from the left.
    animator._positionAnimationParameters = {{{1, 0}, {0, 0}}, {{0, 0}, {-1, 0}}, {{-1, 0}, {0, 0}}, {{0, 0}, {1, 0}}, 9};
    auto& pages = canvas.AddChild("Pages");
    pages.AddComponent<engine::RectTransform>().Stretch();
    pages.AddComponent<app::PageOpener>();

    auto& services = scene.CreateRoot("Services");
    services.AddComponent<app::PageProvider>()._pagePrefabMap = std::move(rows);
    services.AddComponent<app::PageProviderInstaller>();
    services.AddComponent<app::PageAnimatorInstaller>();
    services.AddComponent<app::PageOpenerInstaller>();
    return services;
}

}  // namespace testing_support
