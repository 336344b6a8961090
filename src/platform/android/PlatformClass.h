#pragma once
// A platform-side class as the bridge reaches it: static methods and static fields by name.
// Failures are raised as engine::AndroidJavaException, named after the platform's failure class.
#include <span>
#include <string_view>

#include "platform/android/JavaValue.h"

namespace platform::android {

class PlatformClass {
public:
    virtual ~PlatformClass() = default;
    virtual JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) = 0;
    virtual JavaValue GetStatic(std::string_view field) = 0;
};

// The failures a class raises for a name it does not have.
[[noreturn]] void ThrowNoSuchMethod(std::string_view className, std::string_view method);
[[noreturn]] void ThrowNoSuchField(std::string_view className, std::string_view field);

}  // namespace platform::android
