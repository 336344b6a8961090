#pragma once
// Reads the catalog from the asset folder:
//   catalog/addons.json   {"Addons": ["truck.json", "bus.json", ...]}  (files in catalog/, in list order)
//   catalog/truck.json    {"Key": "truck", "Versions": "1.20\n1.19", "Icon": "images/icons/truck.png",
//                          "Screenshots": ["images/screenshots/truck_1.png"],
//                          "FileKey": "addons/vehicles/truck.mcaddon"}
// Every field is required (a catalog synced from its origin adds "Sha256" and "Size" of the
// add-on's file, and origin.json names the origin); pictures are paths relative to the asset folder inside images/.
//
// A broken add-on never stops the app: each one that cannot be used (a file that is missing or not
// JSON, a missing, unknown or mistyped field, a picture that is missing or not a PNG, a
// Key used twice, an absolute path or one that climbs out with "..") gives one error line naming
// the file and the field, and is left out. The others load in their order.
//
// Threading:
// 1. Main thread, or any one thread at a time; it keeps no shared state.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "catalog/AddonDataList.h"
#include "engine/Logger.h"

namespace catalog {

class CatalogLoader {
public:
    static constexpr std::string_view ListAsset = "catalog/addons.json";
    static constexpr std::string_view CatalogFolder = "catalog";
    static constexpr std::string_view ImagesFolder = "images";
    // Written by the catalog sync beside what it copied: {"url": the origin's base URL, ...}.
    static constexpr std::string_view OriginAsset = "origin.json";
    // Most pixels a picture may decode to, by what it is shown as: an icon is never painted larger
    // than a few hundred pixels a side, a screenshot not wider than the page. A larger one shows the
    // placeholder; the caps keep a catalog's pictures within the painter's picture budget.
    static constexpr std::uint32_t kIconPixels = 1024 * 1024;
    static constexpr std::uint32_t kScreenshotPixels = 2048 * 2048;

    CatalogLoader(std::filesystem::path assetDir, engine::Logger& log);

    AddonDataList Load();

private:
    // The origin and mirrors of a synced catalog (origin.json), when there is one.
    void ReadOrigin(AddonDataList& list);
    std::shared_ptr<const AddonData> LoadAddon(const std::filesystem::path& file);
    engine::Sprite LoadPicture(const std::filesystem::path& file, const std::string& field, const std::string& relative,
                               std::uint32_t maxPixels);

    std::filesystem::path assetDir_;
    engine::Logger& log_;
    // Pictures are checked (present, a PNG, its size) but decoded only when first painted; one
    // shared by several add-ons for the same use is one picture.
    std::map<std::string, std::shared_ptr<const engine::Texture>> textures_;
};

}  // namespace catalog
