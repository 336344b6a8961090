#pragma once
// The main-thread check: app state is touched on the main thread only. A wrong-thread call fails
// at once in debug builds, naming the fix.

namespace engine {

void MarkMainThread();
bool IsMainThread();
// Throws InvalidOperationError in debug builds when called off the main thread.
void AssertMainThread(const char* what);

}  // namespace engine
