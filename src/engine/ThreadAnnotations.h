#pragma once
// Clang's thread-safety annotations, and a mutex they can see. A member that a mutex guards says
// so (`int count_ GUARDED_BY(mutex_);`), a function that must be called with it held says
// `REQUIRES(mutex_)`, and the clang build with -Wthread-safety (the "clang-tsa" preset, built in
// CI) refuses a read or write of it without the lock. libstdc++'s std::mutex carries no
// annotations, so guarded members use engine::Mutex with engine::MutexLock instead; other
// compilers see plain code.
//
// Threading: Mutex, MutexLock and CondVar are what they wrap (std::mutex, std::unique_lock,
// std::condition_variable); any thread may use them.
#include <chrono>
#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define ADDON_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define ADDON_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) ADDON_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY ADDON_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) ADDON_THREAD_ANNOTATION(guarded_by(x))
#define PT_GUARDED_BY(x) ADDON_THREAD_ANNOTATION(pt_guarded_by(x))
#define REQUIRES(...) ADDON_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) ADDON_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) ADDON_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) ADDON_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define RETURN_CAPABILITY(x) ADDON_THREAD_ANNOTATION(lock_returned(x))
#define NO_THREAD_SAFETY_ANALYSIS ADDON_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace engine {

class CAPABILITY("mutex") Mutex {
public:
    void lock() ACQUIRE() { mutex_.lock(); }
    void unlock() RELEASE() { mutex_.unlock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

// Holds the mutex for its scope; a CondVar may release and retake it while waiting.
class SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock_(mutex.mutex_) {}
    ~MutexLock() RELEASE() {}
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    // For a stretch of work inside the scope that must run without the lock.
    void Unlock() RELEASE() { lock_.unlock(); }
    void Lock() ACQUIRE() { lock_.lock(); }

private:
    friend class CondVar;
    std::unique_lock<std::mutex> lock_;
};

// Waits release the lock and hold it again when they return, so to the analysis the lock is
// held throughout: write the condition as a loop around Wait, inside the locked scope, where the
// guarded members it reads are checked.
class CondVar {
public:
    void Wait(MutexLock& lock) { cv_.wait(lock.lock_); }
    // False when `until` came first.
    template <class Clock, class Duration>
    bool WaitUntil(MutexLock& lock, std::chrono::time_point<Clock, Duration> until) {
        return cv_.wait_until(lock.lock_, until) == std::cv_status::no_timeout;
    }
    void NotifyOne() { cv_.notify_one(); }
    void NotifyAll() { cv_.notify_all(); }

private:
    std::condition_variable cv_;
};

}  // namespace engine
