#pragma once
// The loaders' events are the engine's events.
#include "engine/Event.h"

namespace loading {

using engine::Event;
using engine::SubscriptionId;

}  // namespace loading
