#pragma once
// The platform-side classes the bridge can reach, by full class name, and how many handles to
// each have been made and released (the bridge's handles are costly on a phone; callers keep them).
//
// What it is not: no class loading, no instances; a class is whatever object was registered.
//
// Threading:
// 1. Main thread only, like every bridge call.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/android/PlatformClass.h"

namespace platform::android {

class ClassRegistry {
public:
    struct HandleCounts {
        int made = 0;
        int released = 0;
    };

    // The registry the app's bridge handles use by default: the one platform of the process. It
    // lasts until the process has ended, so a handle may be released at any point of the exit.
    static ClassRegistry& Shared();

    // Replaces any class registered under the same name.
    void Register(std::string fullName, std::shared_ptr<PlatformClass> implementation);
    void Unregister(std::string_view fullName);
    std::shared_ptr<PlatformClass> Find(std::string_view fullName) const;

    HandleCounts Counts(std::string_view fullName) const;
    void CountMade(std::string_view fullName);
    void CountReleased(std::string_view fullName);

private:
    std::map<std::string, std::shared_ptr<PlatformClass>, std::less<>> classes_;
    std::map<std::string, HandleCounts, std::less<>> counts_;
};

}  // namespace platform::android
