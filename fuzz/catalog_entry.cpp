// An add-on's data file, as the catalog loader reads it from the asset folder. Whatever the file
// holds, loading never fails: a bad entry is left out with an error line. An entry that does load
// names pictures and a file key inside the asset folder.
#include <filesystem>
#include <stdexcept>

#include "FuzzSupport.h"
#include "catalog/CatalogLoader.h"

namespace {

const std::filesystem::path& AssetFolder() {
    static const std::filesystem::path folder = [] {
        auto assets = fuzz::ScratchFolder() / "assets";
        std::filesystem::create_directories(assets / "catalog");
        std::filesystem::copy(
            fuzz::SourceAssets() / "images", assets / "images",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const std::string list = R"({"Addons": ["entry.json"]})";
        fuzz::WriteBytes(assets / "catalog/addons.json", reinterpret_cast<const std::uint8_t*>(list.data()),
                         list.size());
        return assets;
    }();
    return folder;
}

bool Inside(const std::string& relative) {
    const std::filesystem::path path(relative);
    if (path.is_absolute()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteBytes(AssetFolder() / "catalog/entry.json", data, size);
    fuzz::NullLogger log;
    const catalog::AddonDataList list = catalog::CatalogLoader(AssetFolder(), log).Load();
    if (list.Addons.size() > 1) throw std::logic_error("one entry file gave several add-ons");
    for (const auto& addon : list.Addons) {
        if (addon->Key.empty()) throw std::logic_error("an add-on loaded without a key");
        if (!Inside(addon->FileKey)) throw std::logic_error("a file key outside the asset folder loaded");
    }
    return 0;
}
