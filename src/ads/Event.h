#pragma once
// The ad contracts' events are the engine's events (any thread may raise them).
#include "engine/Event.h"

namespace ads {

using engine::Event;
using engine::SubscriptionId;

}  // namespace ads
