#pragma once
// Arguments and results of bridge calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/android/AndroidJavaObject.h"

namespace platform::android {

using JavaValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, AndroidJavaObject>;

// "void", "boolean", "long", "double", "String" or "Object", for failure messages.
std::string_view JavaTypeName(const JavaValue& value);

}  // namespace platform::android
