#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/AppFolders.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using testing_support::TempDir;

// The returned function owns the map, so it stays usable after the call. A name that is not in the
// map gives no value, while {"XDG_CONFIG_HOME", ""} gives an empty text, which lets a test tell
// unset from empty.
AppFolders::Environment Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        if (const auto found = values.find(name); found != values.end()) return found->second;
        return std::nullopt;
    };
}

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(assets); }
    TempDir dir;
    // Built from dir, so it has to stay declared after it.
    std::filesystem::path assets = dir / "assets";
};

// The parent "deep" does not exist either, so whole chains of folders have to be created.
TEST_F(AppFoldersTest, DataAndConfigFoldersAreCreated) {
    const auto data = dir / "deep" / "data";
    const auto config = dir / "deep" / "config";
    AppFolders folders(assets, data, config);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(std::filesystem::is_directory(config));
    EXPECT_EQ(folders.dataDir(), data);
    EXPECT_EQ(folders.configDir(), config);
    EXPECT_EQ(folders.assetDir(), assets);
}

TEST_F(AppFoldersTest, ExistingFoldersAreUsedAsTheyAre) {
    std::filesystem::create_directories(dir / "data");
    testing_support::WriteFile(dir / "data" / "kept.txt", "x");
    AppFolders folders(assets, dir / "data", dir / "config");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "kept.txt"));
}

// HOME is set too, so this also shows that the XDG variables come before it. The app's own folder
// name is added to each.
TEST_F(AppFoldersTest, DefaultsFollowTheXdgVariables) {
    const auto env = Env({{"XDG_DATA_HOME", (dir / "xdg-data").string()},
                          {"XDG_CONFIG_HOME", (dir / "xdg-config").string()},
                          {"HOME", (dir / "home").string()}});
    AppFolders folders(assets, std::nullopt, std::nullopt, env);
    EXPECT_EQ(folders.dataDir(), dir / "xdg-data" / "addon-catalog");
    EXPECT_EQ(folders.configDir(), dir / "xdg-config" / "addon-catalog");
    EXPECT_TRUE(std::filesystem::is_directory(folders.dataDir()));
    EXPECT_TRUE(std::filesystem::is_directory(folders.configDir()));
}

TEST_F(AppFoldersTest, DefaultsFallBackToTheHomeFolder) {
    // A relative XDG value does not count, as the XDG rules say; an empty one is as good as unset.
    const auto env = Env({{"XDG_DATA_HOME", "relative/data"}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/home/someone"}});
    // Asks the static functions for the paths, because constructing an AppFolders would try to
    // create folders under /home/someone.
    EXPECT_EQ(AppFolders::DefaultDataDir(env), "/home/someone/.local/share/addon-catalog");
    EXPECT_EQ(AppFolders::DefaultConfigDir(env), "/home/someone/.config/addon-catalog");
}

TEST_F(AppFoldersTest, MissingAssetFolderIsAnArgumentErrorNamingIt) {
    const auto missing = dir / "no-assets";
    try {
        AppFolders folders(missing, dir / "data", dir / "config");
        // Reached when nothing was thrown; without it a constructor that accepts the path would
        // pass the test.
        FAIL() << "no failure";
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr(missing.string()));
        EXPECT_THAT(e.what(), HasSubstr("does not exist"));
    }
    // The asset folder has to be checked before anything is created, so a failed start leaves no
    // data folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
}

TEST_F(AppFoldersTest, AssetFolderThatIsAFileIsAnArgumentError) {
    const auto file = dir / "assets.zip";
    testing_support::WriteFile(file, "x");
    try {
        AppFolders folders(file, dir / "data", dir / "config");
        FAIL() << "no failure";
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr("not a folder"));
    }
}

TEST_F(AppFoldersTest, DataFolderThatIsAFileIsAnArgumentError) {
    testing_support::WriteFile(dir / "data", "x");
    try {
        AppFolders folders(assets, dir / "data", dir / "config");
        FAIL() << "no failure";
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir / "data").string()));
    }
}

TEST_F(AppFoldersTest, FolderThatCannotBeCreatedNamesThePath) {
    testing_support::WriteFile(dir / "blocker", "x");
    try {
        AppFolders folders(assets, dir / "blocker" / "data", dir / "config");
        FAIL() << "no failure";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir / "blocker" / "data").string()));
    }
}

TEST_F(AppFoldersTest, RelativeAssetFolderBecomesAbsolute) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    AppFolders folders("assets/", "data", "config");
    // The working folder belongs to the whole process, so it is put back before the checks. They
    // also show that the paths were made absolute during construction and do not follow a later
    // change of folder.
    std::filesystem::current_path(previous);
    // Paths are compared by their parts, so the slash at the end of "assets/" has to be gone.
    EXPECT_EQ(folders.assetDir(), assets);
    EXPECT_TRUE(folders.dataDir().is_absolute());
    EXPECT_EQ(folders.assetUrl(), "file://" + assets.string());
}

// Letters outside ASCII are encoded byte by byte in UTF-8: "м" is the two bytes D0 BC and becomes
// %D0%BC. The percent sign turns into %25, or it would read as the start of an escape.
TEST_F(AppFoldersTest, AssetUrlIsAFileUrlWithUnsafeCharactersEncoded) {
    const auto odd = dir / "my assets #1" / "модули%";
    std::filesystem::create_directories(odd);
    AppFolders folders(odd, dir / "data", dir / "config");
    EXPECT_EQ(folders.assetUrl(),
              "file://" + dir.path().string() + "/my%20assets%20%231/" + "%D0%BC%D0%BE%D0%B4%D1%83%D0%BB%D0%B8%25");
}

// A bare "?" or "#" would end the path part of a URL, so both are encoded. Slashes stay because
// they separate the folders.
TEST(AppFoldersUrlTest, PercentEncodingKeepsOnlyUnreservedCharactersAndSlashes) {
    EXPECT_EQ(AppFolders::FileUrl("/opt/app/assets"), "file:///opt/app/assets");
    EXPECT_EQ(AppFolders::FileUrl("/a b/c?d#e%f"), "file:///a%20b/c%3Fd%23e%25f");
    EXPECT_EQ(AppFolders::PercentEncodePath("A-z_0.9~/+&=:@!'()*,;[]"),
              "A-z_0.9~/%2B%26%3D%3A%40%21%27%28%29%2A%2C%3B%5B%5D");
    EXPECT_EQ(AppFolders::PercentEncodePath("ü"), "%C3%BC");
}

}  // namespace
}  // namespace platform
