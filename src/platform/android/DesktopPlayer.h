#pragma once
// The desktop's player class: its static field currentActivity holds the app's one activity.
#include "platform/android/PlatformClass.h"

namespace platform::android {

class DesktopPlayer final : public PlatformClass {
public:
    explicit DesktopPlayer(AndroidJavaObject activity);
    JavaValue CallStatic(std::string_view method, std::span<const JavaValue> args) override;
    JavaValue GetStatic(std::string_view field) override;

private:
    AndroidJavaObject activity_;
};

}  // namespace platform::android
