#pragma once
// The settings page: the sound switch, the language button that opens the language pop-up, the
// privacy-policy and instruction pages, and the store buttons (rate us, more add-ons, share).
// Its texts follow a change of language at once.
#include <vector>

#include "engine/Template.h"
#include "engine/Texture.h"

namespace platform {
class Localization;
}

namespace content {

// Page::Settings. `flags` follow the localization's locale list.
engine::Template SettingsPageTemplate(platform::Localization& localization, std::vector<engine::Sprite> flags);

}  // namespace content
