#pragma once
// MainThreadHandoff: how the simulated SDKs reach the app's main thread, built on the frame loop's
// MainThreadQueue. The queue belongs to the scene the simulation is attached to; while none is,
// posted actions are dropped (there is no app to run them).
//
// Threading: every operation may be called from any thread; Attach and Detach lock against Post
// (it is the engine's MainThreadLink, the way every reply of a worker travels too).
#include "engine/WorkerThread.h"

namespace platform::sim {

using MainThreadHandoff = engine::MainThreadLink;

}  // namespace platform::sim
