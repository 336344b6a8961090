/*
 * Binds a class name to its registered implementation and keeps the registry's counts of made and
 * released handles in step.
 */
#include "platform/android/AndroidJavaClass.h"

namespace platform::android {

AndroidJavaClass::AndroidJavaClass(std::string fullName, ClassRegistry& registry)
    : fullName_(std::move(fullName)), registry_(&registry), implementation_(registry.Find(fullName_)) {
    if (!implementation_) throw engine::AndroidJavaException("java.lang.ClassNotFoundException", fullName_);
    registry_->CountMade(fullName_);
}

AndroidJavaClass::~AndroidJavaClass() { Dispose(); }

void AndroidJavaClass::Dispose() {
    // The empty pointer marks a released handle, so a second Dispose, or the destructor after one,
    // counts nothing.
    if (!implementation_) return;
    implementation_.reset();
    registry_->CountReleased(fullName_);
}

PlatformClass& AndroidJavaClass::Checked() const {
    if (!implementation_)
        throw engine::InvalidOperationError("the bridge handle of " + fullName_ + " has been released");
    return *implementation_;
}

}  // namespace platform::android
