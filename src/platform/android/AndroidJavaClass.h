#pragma once
// A handle to a platform-side class, found by its full name in a ClassRegistry. Making one for a
// name nobody registered fails with java.lang.ClassNotFoundException. The handle is released by
// Dispose() or when it goes out of scope; a released handle cannot be used.
//
// Threading:
// 1. Main thread only; calls are synchronous.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Errors.h"
#include "platform/android/ClassRegistry.h"

namespace platform::android {

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string fullName, ClassRegistry& registry = ClassRegistry::Shared());
    ~AndroidJavaClass();
    AndroidJavaClass(const AndroidJavaClass&) = delete;
    AndroidJavaClass& operator=(const AndroidJavaClass&) = delete;

    const std::string& fullName() const { return fullName_; }
    bool IsDisposed() const { return !implementation_; }
    void Dispose();

    // A static method that returns nothing.
    template <class... Args>
    void CallStatic(std::string_view method, Args&&... args) {
        std::vector<JavaValue> values{JavaValue(std::forward<Args>(args))...};
        Checked().CallStatic(method, values);
    }

    // A static field of type T (std::string, bool, std::int64_t, double or AndroidJavaObject).
    template <class T>
    T GetStatic(std::string_view field) {
        JavaValue value = Checked().GetStatic(field);
        if (auto* typed = std::get_if<T>(&value)) return *typed;
        throw engine::AndroidJavaException(
            "java.lang.ClassCastException",
            "static field " + std::string(field) + " of " + fullName_ + " holds a " + std::string(JavaTypeName(value)));
    }

private:
    PlatformClass& Checked() const;

    std::string fullName_;
    ClassRegistry* registry_;
    std::shared_ptr<PlatformClass> implementation_;
};

}  // namespace platform::android
