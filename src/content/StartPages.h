#pragma once
// The templates of the pages a user sees before the catalog: start-loading, no-connection,
// privacy policy, start menu and the instruction page.
#include <random>

#include "engine/Template.h"

namespace platform {
class Localization;
}

namespace content {

// Page::StartLoading. `random` is the app's seeded generator; it must outlive the scene.
engine::Template StartLoadingPageTemplate(platform::Localization& localization, std::mt19937& random);
// Page::NoConnection.
engine::Template NoConnectionPageTemplate(platform::Localization& localization);
// Page::Politics.
engine::Template PoliticsPageTemplate(platform::Localization& localization);
// Page::StartMenu.
engine::Template StartMenuPageTemplate(platform::Localization& localization);
// Page::Instruction: a text page with a return button to the settings page.
engine::Template InstructionPageTemplate(platform::Localization& localization);

}  // namespace content
