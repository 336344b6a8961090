/*
 * Takes the loaders' source location and storage folder from the app's folders.
 */
#include "loading/LoaderServices.h"

#include "platform/AppFolders.h"

namespace loading {

LoaderFolders LoaderFolders::From(const platform::AppFolders& folders) {
    return {folders.assetUrl(), folders.dataDir()};
}

}  // namespace loading
