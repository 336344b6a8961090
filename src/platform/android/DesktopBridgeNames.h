#pragma once
// Names of the platform-side classes the app reaches, shared by the app's side of the bridge and
// the desktop classes registered under them.
#include <string_view>

namespace platform::android {

// The opener of stored add-on files: static void OpenContent(Activity activity, String path).
inline constexpr std::string_view ContentOpenerClassName = "org.addoncatalog.opener.ContentOpener";
inline constexpr std::string_view OpenContentMethod = "OpenContent";

// The host's player class, whose static field holds the app's current activity.
inline constexpr std::string_view PlayerClassName = "org.addoncatalog.player.AppPlayer";
inline constexpr std::string_view CurrentActivityField = "currentActivity";
inline constexpr std::string_view ActivityClassName = "android.app.Activity";

// The failure class the opener raises when no app handles the file.
inline constexpr std::string_view ActivityNotFoundException = "android.content.ActivityNotFoundException";

}  // namespace platform::android
