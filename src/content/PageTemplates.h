#pragma once
// The page templates, one per page value.
#include <random>
#include <vector>

#include "app/PageProvider.h"
#include "engine/Texture.h"

namespace platform {
class Localization;
}

namespace content {

// One row per page value. `random` drives the loading bars' durations; it outlives the scene.
// `flags` are the locale list's flags, in its order.
std::vector<app::PagePrefabMapping> PageTemplates(platform::Localization& localization, std::mt19937& random,
                                                  std::vector<engine::Sprite> flags);

}  // namespace content
