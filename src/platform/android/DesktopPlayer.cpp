/*
 * Answers bridge lookups on the player class: one static field yields the activity given at
 * construction, and any other field or any method name raises the matching Java error.
 */
#include "platform/android/DesktopPlayer.h"

#include "platform/android/DesktopBridgeNames.h"

namespace platform::android {

DesktopPlayer::DesktopPlayer(AndroidJavaObject activity) : activity_(std::move(activity)) {}

JavaValue DesktopPlayer::CallStatic(std::string_view method, std::span<const JavaValue>) {
    ThrowNoSuchMethod(PlayerClassName, method);
}

JavaValue DesktopPlayer::GetStatic(std::string_view field) {
    if (field != CurrentActivityField) ThrowNoSuchField(PlayerClassName, field);
    return activity_;
}

}  // namespace platform::android
