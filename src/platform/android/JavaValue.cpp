/*
 * Names the alternatives of a JavaValue for failure messages and raises the errors for unknown
 * static members, so that the platform classes word them alike.
 */
#include "platform/android/JavaValue.h"

#include <string>

#include "engine/Errors.h"
#include "platform/android/PlatformClass.h"

namespace platform::android {

std::string_view JavaTypeName(const JavaValue& value) {
    // The case numbers are positions in the JavaValue variant, so reordering or inserting
    // alternatives there means changing them here. A std::string has index 4 and gives "String";
    // an AndroidJavaObject has index 5 and takes the default.
    switch (value.index()) {
        case 0:
            return "void";
        case 1:
            return "boolean";
        case 2:
            return "long";
        case 3:
            return "double";
        case 4:
            return "String";
        default:
            return "Object";
    }
}

void ThrowNoSuchMethod(std::string_view className, std::string_view method) {
    throw engine::AndroidJavaException("java.lang.NoSuchMethodError",
                                       "no static method " + std::string(method) + " in " + std::string(className));
}

void ThrowNoSuchField(std::string_view className, std::string_view field) {
    throw engine::AndroidJavaException("java.lang.NoSuchFieldError",
                                       "no static field " + std::string(field) + " in " + std::string(className));
}

}  // namespace platform::android
