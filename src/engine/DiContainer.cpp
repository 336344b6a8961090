/*
 * Lets the scene's installers fill this container.
 */
#include "engine/DiContainer.h"

namespace engine {

void DiContainer::RunInstallers() {
    for (Installer* installer : scene_.FindComponents<Installer>(IncludeInactive::Yes)) {
        // Set first, because Container() throws while this is null.
        installer->container_ = this;
        installer->InstallBindings();
    }
}

}  // namespace engine
