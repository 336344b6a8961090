#pragma once
// The page templates, one per page value.
#include <random>
#include <vector>

#include "app/PageProvider.h"

namespace platform {
class Localization;
}

namespace content {

// One row per page value. `random` drives the loading bars' durations; it outlives the scene.
std::vector<app::PagePrefabMapping> PageTemplates(platform::Localization& localization, std::mt19937& random);

}  // namespace content
