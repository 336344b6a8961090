#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "CatalogFiles.h"
#include "catalog/CatalogLoader.h"

namespace catalog {
namespace {

using nlohmann::json;
using testing_support::RecordingLogger;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::WritePng;

// Three sound add-ons: "alpha" with two screenshots, "beta" with one, "gamma" with none.
class CatalogLoaderTest : public ::testing::Test {
public:
    // Writes only the pictures; the JSON stays in memory until WriteCatalog, so a test can still
    // change it. Every picture has its own size, so a sprite's rect tells which file it came from.
    // The members are public because the functions in BrokenCase change them from outside the
    // class.
    void SetUp() override {
        WritePng(dir / "images/icons/alpha.png", 16, 16);
        WritePng(dir / "images/icons/beta.png", 32, 32);
        WritePng(dir / "images/icons/gamma.png", 8, 8);
        WritePng(dir / "images/shots/wide.png", 64, 36);
        WritePng(dir / "images/shots/tall.png", 36, 64);
        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // while the inner list of plain strings becomes an array.
        addons["alpha"] = {{"Key", "alpha"},
                           {"Versions", "1.20\n1.19"},
                           {"Icon", "images/icons/alpha.png"},
                           {"Screenshots", {"images/shots/wide.png", "images/shots/tall.png"}},
                           {"FileKey", "addons/vehicles/alpha.mcaddon"}};
        addons["beta"] = {{"Key", "beta"},
                          {"Versions", ""},
                          {"Icon", "images/icons/beta.png"},
                          {"Screenshots", {"images/shots/tall.png"}},
                          {"FileKey", "addons/beta.mcpack"}};
        // The empty list is spelled json::array() because empty braces would not give an empty
        // array.
        addons["gamma"] = {{"Key", "gamma"},
                           {"Versions", "1.21"},
                           {"Icon", "images/icons/gamma.png"},
                           {"Screenshots", json::array()},
                           {"FileKey", "addons/gamma.mcaddon"}};
        list = {"alpha.json", "beta.json", "gamma.json"};
    }

    // Writes the catalog as it stands now.
    void WriteCatalog() {
        // The file is named after the map key, not after the "Key" field, so a test can change
        // "Key" and the add-on still lives in beta.json. Every add-on in the map is written,
        // whether or not the list names it.
        for (auto& [name, content] : addons) WriteFile(dir / "catalog" / (name + ".json"), content.dump());
        WriteFile(dir / "catalog/addons.json", json{{"Addons", list}}.dump());
    }

    // Loads with a new loader each time and keeps the result in loaded, so a test can look at the
    // add-ons themselves after checking their keys. The keys come in the order the loader returned
    // them.
    std::vector<std::string> LoadKeys() {
        loaded = CatalogLoader(dir.path(), log).Load();
        std::vector<std::string> keys;
        for (auto& a : loaded.Addons) keys.push_back(a->Key);
        return keys;
    }

    TempDir dir;
    RecordingLogger log;
    std::map<std::string, json> addons;
    json list;
    AddonDataList loaded;
};

TEST_F(CatalogLoaderTest, SoundCatalogLoadsInListOrderWithItsPictures) {
    // This order is not alphabetical, so neither the order of the map nor that of the file names
    // could pass for the list order.
    list = {"gamma.json", "alpha.json", "beta.json"};
    WriteCatalog();

    EXPECT_EQ(LoadKeys(), (std::vector<std::string>{"gamma", "alpha", "beta"}));
    // No line of any level is allowed. The packages that "FileKey" names do not exist in the
    // temporary folder, so this also shows that their absence is not reported at load.
    EXPECT_TRUE(log.lines.empty()) << log.Dump();

    // The list above puts gamma at 0, alpha at 1 and beta at 2.
    const AddonData& alpha = *loaded.Addons[1];
    EXPECT_EQ(alpha.Versions, "1.20\n1.19");
    EXPECT_EQ(alpha.FileKey, "addons/vehicles/alpha.mcaddon");
    ASSERT_TRUE(alpha.Icon.texture);
    // The rect covers the whole picture, here the 16 by 16 of alpha.png.
    EXPECT_EQ(alpha.Icon.rect, (engine::Rect{0, 0, 16, 16}));
    ASSERT_EQ(alpha.Screenshots.size(), 2u);
    EXPECT_EQ(alpha.Screenshots[0].rect, (engine::Rect{0, 0, 64, 36}));
    EXPECT_EQ(alpha.Screenshots[1].rect, (engine::Rect{0, 0, 36, 64}));
    EXPECT_EQ(loaded.Addons[2]->Versions, "");
    EXPECT_TRUE(loaded.Addons[0]->Screenshots.empty());
    // One picture used by two add-ons is one texture.
    EXPECT_EQ(alpha.Screenshots[1].texture, loaded.Addons[2]->Screenshots[0].texture);
}

// One way to damage the catalog and what must come of it. breakIt has to call WriteCatalog itself,
// because the test body goes straight to loading; a case that forgot it would find no list on
// disk.
struct BrokenCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(CatalogLoaderTest&)> breakIt;
    std::vector<std::string> expectedKeys;
    std::vector<std::string> messageParts;  // the error must name the file and the field
};

// Prints the case by name in failure messages instead of as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Takes only the parameter interface as its second base, because TestWithParam would bring in
// ::testing::Test a second time.
class BrokenCatalogTest : public CatalogLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogTest, GivesOneErrorNamingFileAndFieldAndKeepsTheSoundAddons) {
    GetParam().breakIt(*this);
    EXPECT_EQ(LoadKeys(), GetParam().expectedKeys);
    // Counts lines of every level, so a fault reported twice, or with an added warning, fails. It
    // must stop the test here, since the lines below read lines[0].
    ASSERT_EQ(log.lines.size(), 1u) << log.Dump();
    EXPECT_EQ(log.lines[0].level, "error");
    for (const auto& part : GetParam().messageParts)
        EXPECT_NE(log.lines[0].text.find(part), std::string::npos) << part << " not in: " << log.lines[0].text;
}

// What is left when beta alone drops out, in list order. The comparison is of whole vectors, so
// the sound add-ons must also keep their places.
const std::vector<std::string> kAlphaGamma = {"alpha", "gamma"};

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogTest,
    ::testing::Values(BrokenCase{"BrokenJson",
                                 [](auto& t) {
                                     // The sound catalog is written first and beta.json
                                     // overwritten afterwards; the other way round WriteCatalog
                                     // would restore the file.
                                     t.WriteCatalog();
                                     WriteFile(t.dir / "catalog/beta.json", "{\"Key\": \"beta\",");
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "not valid JSON"}},
                      BrokenCase{"NumberTooLargeForJson",
                                 [](auto& t) {
                                     t.WriteCatalog();
                                     // 1e999 is well-formed JSON but too large for a double. The
                                     // nlohmann library reports that as out_of_range and not as
                                     // parse_error, so handling parse errors alone would let it
                                     // through.
                                     WriteFile(t.dir / "catalog/beta.json", "{\"Key\": 1e999}");
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "not valid JSON"}},
                      BrokenCase{"NotAnObject",
                                 [](auto& t) {
                                     // Parses without trouble, so the check of the top-level type
                                     // has to catch it.
                                     t.addons["beta"] = json::array({1, 2});
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "JSON object"}},
                      BrokenCase{"MissingField",
                                 [](auto& t) {
                                     t.addons["beta"].erase("FileKey");
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"FileKey\"", "missing"}},
                      BrokenCase{"MisspeltField",
                                 [](auto& t) {
                                     // All the real fields are still there, so the extra name is
                                     // the only fault. The closing quote in the expected
                                     // "Screenshot" keeps a message about "Screenshots" from
                                     // matching.
                                     t.addons["beta"]["Screenshot"] = json::array();
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Screenshot\"", "unknown field"}},
                      BrokenCase{"WrongTypeOfVersions",
                                 [](auto& t) {
                                     // The number must be refused, not converted to the text
                                     // "120".
                                     t.addons["beta"]["Versions"] = 120;
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Versions\"", "must be a string"}},
                      BrokenCase{"ScreenshotsNotAList",
                                 [](auto& t) {
                                     // The picture exists and only the list around it is missing,
                                     // so a lone string must not be taken as a list of one.
                                     t.addons["beta"]["Screenshots"] = "images/shots/tall.png";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Screenshots\"", "array"}},
                      BrokenCase{"EmptyKey",
                                 [](auto& t) {
                                     // An empty "Versions" is accepted, as the sound beta shows,
                                     // but an empty "Key" is not.
                                     t.addons["beta"]["Key"] = "";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Key\"", "empty"}},
                      BrokenCase{"KeyWithSpaces",
                                 [](auto& t) {
                                     t.addons["beta"]["Key"] = "be ta";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Key\""}},
                      BrokenCase{"MissingIcon",
                                 [](auto& t) {
                                     t.addons["beta"]["Icon"] = "images/icons/nothing.png";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Icon\"", "images/icons/nothing.png", "does not exist"}},
                      BrokenCase{
                          "MissingSecondScreenshot",
                          [](auto& t) {
                              // Indices in messages count from 0, so [1] is the second picture.
                              // The first is sound, yet the whole add-on is dropped, not just the
                              // bad screenshot.
                              t.addons["beta"]["Screenshots"] = {"images/shots/wide.png", "images/shots/gone.png"};
                              t.WriteCatalog();
                          },
                          kAlphaGamma,
                          {"beta.json", "\"Screenshots[1]\"", "gone.png"}},
                      BrokenCase{"UndecodablePicture",
                                 [](auto& t) {
                                     t.WriteCatalog();
                                     // The file exists, so only decoding can reveal the fault.
                                     // WriteCatalog writes nothing under images/, so it does not
                                     // matter here which of the two calls comes first.
                                     WriteFile(t.dir / "images/icons/beta.png", "not a picture");
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Icon\"", "cannot be read"}},
                      BrokenCase{"DuplicateKey",
                                 [](auto& t) {
                                     // alpha.json comes earlier in the list and keeps the key;
                                     // beta.json is the one dropped, and its error also names the
                                     // file that already holds the key.
                                     t.addons["beta"]["Key"] = "alpha";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Key\"", "alpha.json"}},
                      BrokenCase{"IconClimbsOut",
                                 [](auto& t) {
                                     // A real picture is put at the target, so the path cannot be
                                     // refused merely for a missing file. It also begins with
                                     // images/, which a check of the prefix alone would accept.
                                     WritePng(t.dir / "outside.png", 4, 4);
                                     t.addons["beta"]["Icon"] = "images/../outside.png";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Icon\"", "\"..\""}},
                      BrokenCase{"AbsoluteScreenshot",
                                 [](auto& t) {
                                     // Points at an existing picture inside images/, so being
                                     // absolute is its only fault. The braces make an array of one
                                     // string.
                                     t.addons["beta"]["Screenshots"] = {(t.dir / "images/shots/wide.png").string()};
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Screenshots[0]\"", "absolute"}},
                      BrokenCase{"PictureOutsideImages",
                                 [](auto& t) {
                                     // The picture is real and the path stays inside the catalog's
                                     // root, so only the rule that pictures live under images/ can
                                     // refuse it.
                                     WritePng(t.dir / "sounds/beta.png", 4, 4);
                                     t.addons["beta"]["Icon"] = "sounds/beta.png";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"Icon\"", "images/"}},
                      BrokenCase{"FileKeyClimbsOut",
                                 [](auto& t) {
                                     // The first ".." cancels addons and the second climbs above
                                     // the root.
                                     t.addons["beta"]["FileKey"] = "addons/../../beta.mcpack";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"FileKey\"", "\"..\""}},
                      BrokenCase{"AbsoluteFileKey",
                                 [](auto& t) {
                                     t.addons["beta"]["FileKey"] = "/etc/passwd";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"FileKey\"", "absolute"}},
                      BrokenCase{"FileKeyClimbsOutWithBackslashes",
                                 [](auto& t) {
                                     // After C++ unescaping the value is addons\..\..\beta.mcpack.
                                     // On POSIX systems a backslash is an ordinary character in a
                                     // file name, so splitting the path the platform's way would
                                     // find no ".." in it.
                                     t.addons["beta"]["FileKey"] = "addons\\..\\..\\beta.mcpack";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"FileKey\"", "\"..\""}},
                      BrokenCase{"FileKeyNamesAFolder",
                                 [](auto& t) {
                                     // The trailing slash leaves the path without a file name.
                                     t.addons["beta"]["FileKey"] = "addons/vehicles/";
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"beta.json", "\"FileKey\"", "folder"}},
                      BrokenCase{"ListNamesMissingFile",
                                 [](auto& t) {
                                     // beta.json is still written but no longer listed, so it is
                                     // neither loaded nor reported; the single error is about
                                     // delta.json.
                                     t.list = {"alpha.json", "delta.json", "gamma.json"};
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"delta.json", "does not exist"}},
                      BrokenCase{"ListEntryClimbsOut",
                                 [](auto& t) {
                                     // The path leads back to the real beta.json, so it is refused
                                     // for its form and not because the file is missing. The error
                                     // names the list and the index, as the fault lies there.
                                     t.list = {"alpha.json", "../catalog/beta.json", "gamma.json"};
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"addons.json", "\"Addons[1]\"", "\"..\""}},
                      BrokenCase{"ListEntryNotAName",
                                 [](auto& t) {
                                     t.list = json::array({"alpha.json", 7, "gamma.json"});
                                     t.WriteCatalog();
                                 },
                                 kAlphaGamma,
                                 {"addons.json", "\"Addons[1]\""}},
                      BrokenCase{"BrokenList",
                                 [](auto& t) {
                                     t.WriteCatalog();
                                     // The closing bracket is missing. Without a readable list
                                     // nothing is loaded, although all three add-on files are
                                     // sound.
                                     WriteFile(t.dir / "catalog/addons.json", "[\"alpha.json\"");
                                 },
                                 std::vector<std::string>{},
                                 {"addons.json", "not valid JSON"}},
                      BrokenCase{"ListWithoutAddons",
                                 [](auto& t) {
                                     t.WriteCatalog();
                                     // Field names are case-sensitive, so "addons" does not stand
                                     // in for "Addons". The test still allows only one line, so
                                     // the misspelt name may not be reported separately.
                                     WriteFile(t.dir / "catalog/addons.json", R"({"addons": []})");
                                 },
                                 std::vector<std::string>{},
                                 {"addons.json", "\"Addons\"", "missing"}},
                      BrokenCase{"NoList",
                                 [](auto& t) {
                                     t.WriteCatalog();
                                     // The add-on files stay in the folder, yet none is loaded:
                                     // the list decides what belongs to the catalog, and the
                                     // folder is not searched.
                                     std::filesystem::remove(t.dir / "catalog/addons.json");
                                 },
                                 std::vector<std::string>{},
                                 {"addons.json", "does not exist"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two add-ons are broken in different fields, which shows that loading goes on after the first
// error and that beta, between them in the list, still comes through.
TEST_F(CatalogLoaderTest, EachBrokenAddonGetsItsOwnError) {
    addons["alpha"]["Icon"] = 3;
    // An array holding one absolute path, so the fault is in the entry and not in the field's
    // type.
    addons["gamma"]["Screenshots"] = {"/abs.png"};
    WriteCatalog();
    EXPECT_EQ(LoadKeys(), (std::vector<std::string>{"beta"}));
    ASSERT_EQ(log.Count("error"), 2u) << log.Dump();
    EXPECT_TRUE(log.Contains("error", "alpha.json")) << log.Dump();
    EXPECT_TRUE(log.Contains("error", "gamma.json")) << log.Dump();
}

}  // namespace
}  // namespace catalog
