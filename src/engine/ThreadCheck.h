#pragma once
// The main-thread check: app state is touched on the main thread only. A wrong-thread call ends
// the process at once in debug builds, naming the fix: no catch can swallow it.

namespace engine {

// The frame loop marks the thread it runs on when it is made.
void MarkMainThread();
// True only on the marked thread: before any thread is marked, work handed over must be posted.
bool IsMainThread();
// Aborts in debug builds, after writing "<what> was called off the main thread; ..." to stderr,
// when called on another thread than the marked one. The engine's mutating entry points (adding components, activating,
// destroying, Ref reads, tweens, waits and timed calls) check it.
void AssertMainThread(const char* what);

}  // namespace engine
