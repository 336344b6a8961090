#pragma once
// Marks the add-on info page's root; the page's behaviour is AddonInfoLoader's.
#include "engine/Component.h"

namespace catalog {

class AddonInfoPage final : public engine::Component {};

}  // namespace catalog
