#pragma once
// Where the app's store pages are: the store's secure web address (scheme and host, no trailing
// slash), the app's own identifier (its package name, as the platform reports it) and the maker's
// developer id. Read from assets/settings/store.json:
//   {"storeBaseAddress": "https://play.google.com", "appIdentifier": "com.example.app",
//    "developerId": "Example+Studio"}
// The values end up in links handed to the desktop's link handler, so they are checked here:
// an https address of a host only, an identifier of letters, digits, dots and underscores, and a
// developer id of characters that need no escaping in a query.
#include <filesystem>
#include <string>

namespace platform {

struct StoreSettings {
    std::string storeBaseAddress;
    std::string appIdentifier;
    std::string developerId;

    // engine::ArgumentError naming the file and the field when the file is missing, malformed or
    // holds a value that fails its check.
    static StoreSettings Load(const std::filesystem::path& file);
    // The same checks for values given in code; `where` names their source in the error.
    static StoreSettings Checked(StoreSettings settings, const std::string& where);
};

}  // namespace platform
