#pragma once
// Where the app's catalog comes from: assets/settings/catalog_origin.json names the origin's URL
// (empty: the bundled catalog only) and the minisign public keys the app trusts (two, so that one
// can be rotated while the other still signs). The command line can name another origin and add
// a key file of a person's own origin.
//
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogSync.h"

namespace catalog {

// Reads the settings file, then applies the command line: `url` replaces the file's URL, each of
// `keyFiles` adds a trusted key. nullopt when no origin is named. A file, URL or key that is not
// usable raises engine::ArgumentError naming it and what is wrong.
std::optional<CatalogOrigin> LoadCatalogOrigin(const std::filesystem::path& settingsFile,
                                               const std::optional<std::string>& url,
                                               const std::vector<std::string>& keyFiles);

// An http:// or https:// URL with a host and nothing that could not be sent: the only form an
// origin's location may take. The text saying what is wrong, or nullopt when it is usable.
std::optional<std::string> OriginUrlProblem(const std::string& url);

}  // namespace catalog
