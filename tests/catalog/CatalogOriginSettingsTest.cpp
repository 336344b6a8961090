#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "catalog/CatalogOriginSettings.h"
#include "engine/Errors.h"
#include "support/TempDir.h"

namespace catalog {
namespace {

using ::testing::HasSubstr;
using testing_support::TempDir;

std::filesystem::path ShippedSettings() {
    const char* dir = std::getenv("ADDON_SOURCE_DIR");
    return std::filesystem::path(dir && *dir ? dir : ADDON_SOURCE_TREE) / "assets/settings/catalog_origin.json";
}

// The shipped settings name no origin and trust two keys; the command line names an origin and
// adds a key of its own.
TEST(CatalogOriginSettingsTest, ShippedSettingsAndTheCommandLine) {
    EXPECT_EQ(LoadCatalogOrigin(ShippedSettings(), std::nullopt, {}), std::nullopt);
    TempDir dir;
    const auto key = dir.Write("own.pub",
                               "untrusted comment: minisign public key\n"
                               "RWQkblo3uCYoniB+N1ACOLn/zWR1QuypwAnl3B6Wzeekd1XmZ6HMFS/X\n");
    const auto origin = LoadCatalogOrigin(ShippedSettings(), "http://127.0.0.1:8080/", {key.string()});
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->url, "http://127.0.0.1:8080");
    EXPECT_EQ(origin->trustedKeys.size(), 3u);
}

TEST(CatalogOriginSettingsTest, UnusableSettingsAreNamed) {
    TempDir dir;
    struct Case {
        const char* settings;
        const char* problem;
    };
    for (const Case& c : {Case{"{", "not valid JSON"}, Case{"{\"url\": 5}", "must be {"},
                          Case{"{\"url\": \"ftp://x\"}", "must start with http:// or https://"},
                          Case{"{\"url\": \"http://x y\"}", "holds a space"},
                          Case{"{\"url\": \"http://x\", \"trustedKeys\": [\"RWQ\"]}", "minisign public key"},
                          Case{"{\"url\": \"http://x\", \"trustedKeys\": [1]}", "must be a string"}}) {
        const auto file = dir.Write("catalog_origin.json", c.settings);
        try {
            LoadCatalogOrigin(file, std::nullopt, {});
            ADD_FAILURE() << c.settings << " was taken";
        } catch (const engine::ArgumentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.problem)) << c.settings;
        }
    }
    EXPECT_THROW(LoadCatalogOrigin(ShippedSettings(), "http://x", {(dir / "missing.pub").string()}),
                 engine::ArgumentError);
}

}  // namespace
}  // namespace catalog
