#pragma once
// The template of the installer page.
#include <random>

#include "engine/Template.h"

namespace platform {
class Localization;
}

namespace content {

// Page::AddonInstaller. `random` is the app's seeded generator; it must outlive the scene.
engine::Template AddonInstallerPageTemplate(platform::Localization& localization, std::mt19937& random);

}  // namespace content
