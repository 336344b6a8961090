#pragma once
// The page templates, one per page value.
#include <vector>

#include "app/PageProvider.h"

namespace platform {
class Localization;
}

namespace content {

std::vector<app::PagePrefabMapping> PageTemplates(platform::Localization& localization);

}  // namespace content
