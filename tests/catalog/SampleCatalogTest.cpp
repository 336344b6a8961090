// The committed sample content: the catalog loads without a single complaint, and the string
// tables, flags and add-on files it relies on are all there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "CatalogFiles.h"
#include "catalog/AddonLocalizationKeys.h"
#include "catalog/CatalogLoader.h"
#include "engine/Texture.h"
#include "platform/Localization.h"

namespace catalog {
namespace {

// A non-empty ADDON_SOURCE_DIR wins. Otherwise three parent steps lead from this file through
// tests/catalog and tests to the source root, so moving the file to another depth breaks the
// fallback.
std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("ADDON_SOURCE_DIR"); dir && *dir) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::filesystem::path AssetDir() { return SourceDir() / "assets"; }

// Binary mode keeps archive bytes unchanged. A file that cannot be opened gives an empty string,
// not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SampleCatalog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        log_ = new testing_support::RecordingLogger();
        list_ = new AddonDataList(CatalogLoader(AssetDir(), *log_).Load());
    }
    static void TearDownTestSuite() {
        delete list_;
        delete log_;
    }
    static testing_support::RecordingLogger* log_;
    static AddonDataList* list_;
};

testing_support::RecordingLogger* SampleCatalog::log_ = nullptr;
AddonDataList* SampleCatalog::list_ = nullptr;

TEST_F(SampleCatalog, LoadsWithoutAnyLogLine) {
    EXPECT_TRUE(log_->lines.empty()) << log_->Dump();
    EXPECT_GE(list_->Addons.size(), 12u);
}

TEST_F(SampleCatalog, CoversTheShapesThePagesMustHandle) {
    // Each flag gathers over the whole catalog, so one add-on or screenshot with the shape is
    // enough.
    bool noScreenshots = false, allVersions = false, multiLineVersions = false;
    bool landscape = false, wider = false, portrait = false, subFolderFile = false;
    for (const auto& addon : list_->Addons) {
        noScreenshots |= addon->Screenshots.empty();
        allVersions |= addon->Versions.empty();
        multiLineVersions |= addon->Versions.find('\n') != std::string::npos;
        // For "addons/x.mcpack" the parent is "addons" and does not count; "addons/cars/x.mcpack"
        // has "addons/cars" and does.
        subFolderFile |= std::filesystem::path(addon->FileKey).parent_path() != "addons";
        for (const auto& shot : addon->Screenshots) {
            const float ratio = shot.rect.width / shot.rect.height;
            landscape |= std::abs(ratio - 16.0f / 9.0f) < 0.01f;
            // The limit is about 1.803, so 16:9 (1.778) stays below it while 20:9 (2.222) passes.
            wider |= ratio > 977.01f / 542.0f;
            portrait |= std::abs(ratio - 9.0f / 16.0f) < 0.01f;
        }
    }
    EXPECT_TRUE(noScreenshots);
    EXPECT_TRUE(allVersions);
    EXPECT_TRUE(multiLineVersions);
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(wider);
    EXPECT_TRUE(portrait);
    EXPECT_TRUE(subFolderFile);
}

TEST_F(SampleCatalog, EveryAddonFileIsAnArchiveWithAManifest) {
    for (const auto& addon : list_->Addons) {
        const auto file = AssetDir() / addon->FileKey;
        // Stops here because a missing file would read as empty and only fail less clearly below.
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        const std::string bytes = ReadAll(file);
        // These four bytes open a ZIP entry; an archive without entries starts differently and
        // fails too.
        EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4)) << file;
        // ZIP stores entry names uncompressed, so a plain byte search finds the manifest in
        // whatever folder it lies.
        EXPECT_NE(bytes.find("manifest.json"), std::string::npos) << file;
    }
}

TEST_F(SampleCatalog, EveryLocaleNamesAndDescribesEveryAddon) {
    testing_support::RecordingLogger log;
    platform::Localization localization(AssetDir() / "strings", log, "en");
    localization.Load();
    ASSERT_GE(localization.Locales().size(), 3u);
    std::set<std::string> codes;
    using K = AddonLocalizationKeys;
    for (const auto& locale : localization.Locales()) {
        codes.insert(locale.code);
        localization.SelectLocale(locale.code);
        for (const auto& addon : list_->Addons) {
            for (const auto& entry : {K::NameEntry(addon->Key), K::DescriptionEntry(addon->Key)}) {
                const auto text = localization.GetString(K::AddonDataTable, entry);
                EXPECT_FALSE(text.empty() || text.front() == '#') << locale.code << " " << entry << ": " << text;
            }
        }
        const auto args = K::AddonNameArgs("@NAME@");
        EXPECT_NE(localization.GetString(K::ChoosenAddonPopUp, K::ChoosenAddon, args).find("@NAME@"), std::string::npos)
            << locale.code;
        EXPECT_NE(localization.GetString(K::AddonMoreInfoPage, K::DoYouWantInstall, args).find("@NAME@"),
                  std::string::npos)
            << locale.code;
        ASSERT_FALSE(locale.flag.empty()) << locale.code;
        auto flag = engine::Texture::Load(AssetDir() / locale.flag);
        EXPECT_GT(flag->width, flag->height) << locale.code;
    }
    EXPECT_TRUE(codes.contains("en") && codes.contains("ru")) << "English and Russian are required";
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

}  // namespace
}  // namespace catalog
