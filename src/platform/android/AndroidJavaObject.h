#pragma once
// A platform-side object reached through the bridge. On the desktop it wraps a stand-in value;
// copies refer to the same object.
#include <any>
#include <memory>
#include <string>

namespace platform::android {

class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    AndroidJavaObject(std::string className, std::any value)
        : className_(std::move(className)), value_(std::make_shared<const std::any>(std::move(value))) {}

    const std::string& className() const { return className_; }
    bool IsNull() const { return !value_; }
    // The stand-in value when it is a T, else null.
    template <class T>
    const T* As() const {
        return value_ ? std::any_cast<T>(value_.get()) : nullptr;
    }
    friend bool SameObject(const AndroidJavaObject& a, const AndroidJavaObject& b) { return a.value_ == b.value_; }

private:
    std::string className_;
    std::shared_ptr<const std::any> value_;
};

}  // namespace platform::android
