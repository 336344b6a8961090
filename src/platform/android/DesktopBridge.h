#pragma once
// Puts the desktop's platform-side classes in a registry: the player class with the current
// activity and the ContentOpener.
#include <memory>
#include <string>

#include "platform/android/ClassRegistry.h"
#include "platform/android/ProcessLauncher.h"

namespace platform::android {

struct DesktopBridgeOptions {
    // Null: a PosixSpawnLauncher.
    std::shared_ptr<ProcessLauncher> launcher;
    std::string openerProgram = "xdg-open";
    std::string activityName = "addon-catalog";
};

void RegisterDesktopClasses(ClassRegistry& registry, DesktopBridgeOptions options = {});

}  // namespace platform::android
