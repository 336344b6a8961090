/*
 * Fills a registry with the two platform-side classes the desktop offers, the player and the
 * content opener, built from one set of options.
 */
#include "platform/android/DesktopBridge.h"

#include "platform/android/DesktopActivity.h"
#include "platform/android/DesktopBridgeNames.h"
#include "platform/android/DesktopContentOpener.h"
#include "platform/android/DesktopPlayer.h"
#include "platform/android/PosixSpawnLauncher.h"

namespace platform::android {

void RegisterDesktopClasses(ClassRegistry& registry, DesktopBridgeOptions options) {
    // A launcher given by the caller wins, so the opener can run without starting real processes.
    // Registering under a name already in use replaces the class, so a second call swaps both.
    auto launcher = options.launcher ? options.launcher : std::make_shared<PosixSpawnLauncher>();
    AndroidJavaObject activity(std::string(ActivityClassName), DesktopActivity{std::move(options.activityName)});
    registry.Register(std::string(PlayerClassName), std::make_shared<DesktopPlayer>(std::move(activity)));
    registry.Register(std::string(ContentOpenerClassName),
                      std::make_shared<DesktopContentOpener>(std::move(launcher), std::move(options.openerProgram)));
}

}  // namespace platform::android
