#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/JsonPreferenceStore.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::RecordingLogger;
using testing_support::TempDir;
using testing_support::WriteFile;

class JsonPreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Members are initialised in declaration order, so dir has to stay above this line. Only the
    // path is built here; a test that needs a file writes it before constructing the store.
    std::filesystem::path file = dir / "preferences.json";
    RecordingLogger log;
};

TEST_F(JsonPreferenceStoreTest, ValuesSurviveIntoANewStore) {
    {
        // The inner scope ends this store before the second one opens the file, so what is read
        // back must have come from disk.
        JsonPreferenceStore store(file, log);
        store.SetInt("VolumeValue", 0);
        // The quotes have to be escaped in JSON and the Cyrillic letters take several bytes in
        // UTF-8, so this value checks the encoding as well as the storage.
        store.SetString("Name", "Грузовик \"42\"");
        store.SetInt("Negative", -17);
    }
    JsonPreferenceStore again(file, log);
    // The default differs from the stored 0, so a getter that took zero for a missing value would
    // return 1 and fail here.
    EXPECT_EQ(again.GetInt("VolumeValue", 1), 0);
    EXPECT_EQ(again.GetString("Name"), "Грузовик \"42\"");
    EXPECT_EQ(again.GetInt("Negative"), -17);
    EXPECT_TRUE(again.HasKey("VolumeValue"));
    EXPECT_FALSE(again.HasKey("Missing"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonPreferenceStoreTest, DeletedKeyStaysDeleted) {
    {
        JsonPreferenceStore store(file, log);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.DeleteKey("A");
        EXPECT_FALSE(store.HasKey("A"));
    }
    JsonPreferenceStore again(file, log);
    EXPECT_FALSE(again.HasKey("A"));
    // The default 5 differs from the deleted 1, which tells a missing key from a stale value.
    EXPECT_EQ(again.GetInt("A", 5), 5);
    EXPECT_EQ(again.GetInt("B"), 2);
}

TEST_F(JsonPreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutALogLine) {
    JsonPreferenceStore store(file, log);
    EXPECT_FALSE(store.HasKey("VolumeValue"));
    EXPECT_EQ(store.GetInt("VolumeValue", 1), 1);
    EXPECT_EQ(store.GetString("Name", "none"), "none");
    EXPECT_TRUE(log.lines.empty());
    // Construction and reads must not create the file; only a change does.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(JsonPreferenceStoreTest, FileIsAFlatJsonObject) {
    JsonPreferenceStore store(file, log);
    store.SetInt("VolumeValue", 1);
    store.SetString("Locale", "ru");
    // The store is still alive and Save was not called, so the setters themselves must have
    // written the file. Comparing parsed values ignores key order and white space.
    const auto json = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(json, nlohmann::json::parse(R"({"VolumeValue": 1, "Locale": "ru"})"));
}

TEST_F(JsonPreferenceStoreTest, EverySetReplacesTheFileAndLeavesNoTemporaryFile) {
    JsonPreferenceStore store(file, log);
    store.SetInt("VolumeValue", 1);
    // A second name for the first file: an in-place rewrite would change what it shows, a
    // replacement by rename does not.
    const auto link = dir / "old-preferences.json";
    std::filesystem::create_hard_link(file, link);
    store.SetInt("VolumeValue", 0);
    store.SetString("Name", "x");
    store.Save();

    EXPECT_EQ(nlohmann::json::parse(ReadFile(link)), nlohmann::json::parse(R"({"VolumeValue": 1})"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file)), nlohmann::json::parse(R"({"VolumeValue": 0, "Name": "x"})"));
    std::filesystem::remove(link);
    EXPECT_THAT(testing_support::FolderEntries(dir.path()), ElementsAre("preferences.json"));
}

TEST_F(JsonPreferenceStoreTest, StoreCreatesItsFolder) {
    // Neither folder level exists yet, so the first set has to create both before it can write.
    const auto nested = dir / "config" / "addon-catalog" / "preferences.json";
    JsonPreferenceStore store(nested, log);
    store.SetInt("VolumeValue", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(JsonPreferenceStoreTest, FileThatIsNotJsonReadsAsEmptyWithOneErrorLine) {
    // The text breaks off after a complete value. The store must not rescue that 0, so the read
    // below gives the default 1.
    WriteFile(file, "{\"VolumeValue\": 0,");
    JsonPreferenceStore store(file, log);
    EXPECT_FALSE(store.HasKey("VolumeValue"));
    EXPECT_EQ(store.GetInt("VolumeValue", 1), 1);
    // ASSERT rather than EXPECT, because indexing an empty vector on the next line would be
    // undefined behaviour.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, "error");
    EXPECT_THAT(log.lines[0].text, HasSubstr(file.string()));
    EXPECT_THAT(log.lines[0].text, HasSubstr("not JSON"));
}

TEST_F(JsonPreferenceStoreTest, DamagedFileIsKeptUntilTheNextSetThenMovedAside) {
    const std::string damaged = "[1, 2, 3]";
    WriteFile(file, damaged);
    JsonPreferenceStore store(file, log);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.lines[0].text, HasSubstr("not an object"));

    store.Save();
    store.DeleteKey("Absent");
    EXPECT_EQ(ReadFile(file), damaged);

    store.SetInt("VolumeValue", 0);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file)), nlohmann::json::parse(R"({"VolumeValue": 0})"));
    EXPECT_EQ(ReadFile(dir / "preferences.json.damaged"), damaged) << "kept beside the new file";
    EXPECT_EQ(log.lines.size(), 1u);
    store.SetInt("Other", 1);
    EXPECT_EQ(ReadFile(dir / "preferences.json.damaged"), damaged) << "a good file is never moved aside";

    JsonPreferenceStore again(file, log);
    EXPECT_EQ(again.GetInt("VolumeValue", 1), 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

// One value the store does not expect costs that value only: the language and the sound choice
// stay, and a rewrite keeps what the app does not know.
TEST_F(JsonPreferenceStoreTest, AnOddValueIsSkippedAloneAndEverythingElseSurvivesARewrite) {
    WriteFile(file, R"({"VolumeValue": 0, "SelectedLocale": "de", "X": 1.5, "Muted": true})");
    {
        JsonPreferenceStore store(file, log);
        EXPECT_EQ(store.GetInt("VolumeValue", 1), 0);
        EXPECT_EQ(store.GetString("SelectedLocale"), "de");
        EXPECT_TRUE(store.HasKey("X")) << "a float is a value";
        EXPECT_EQ(store.GetInt("X", 7), 7);
        EXPECT_FALSE(store.HasKey("Muted"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, "error");
        EXPECT_THAT(log.lines[0].text, HasSubstr(file.string()));
        EXPECT_THAT(log.lines[0].text, HasSubstr("\"Muted\""));
        EXPECT_THAT(log.lines[0].text, HasSubstr("boolean"));
        store.SetInt("VolumeValue", 1);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file)),
              nlohmann::json::parse(R"({"VolumeValue": 1, "SelectedLocale": "de", "X": 1.5, "Muted": true})"));
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.damaged"));

    // Setting or deleting a skipped key replaces or drops it like any other.
    JsonPreferenceStore again(file, log);
    again.SetString("Muted", "no");
    again.DeleteKey("X");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file)),
              nlohmann::json::parse(R"({"VolumeValue": 1, "SelectedLocale": "de", "Muted": "no"})"));
}

TEST_F(JsonPreferenceStoreTest, WhatIsNeitherANumberNorAStringIsSkippedWithOneLine) {
    const struct {
        const char* value;
        bool kept;
    } cases[] = {{"1.5", true},   {"-2e-3", true},        {"3000000000", false},
                 {"null", false}, {R"({"B": 1})", false}, {"[1]", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        RecordingLogger fresh;
        WriteFile(file, std::string(R"({"Keep": 2, "A": )") + c.value + "}");
        JsonPreferenceStore store(file, fresh);
        EXPECT_EQ(store.HasKey("A"), c.kept);
        EXPECT_EQ(store.GetInt("A", 9), 9) << "not an integer";
        EXPECT_EQ(store.GetInt("Keep"), 2);
        EXPECT_EQ(fresh.Errors().size(), c.kept ? 0u : 1u);
    }
}

TEST_F(JsonPreferenceStoreTest, EmptyFileIsDamaged) {
    // Zero bytes are not a JSON document, so this is an error, unlike a file that does not exist.
    WriteFile(file, "");
    JsonPreferenceStore store(file, log);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.lines[0].text, HasSubstr(file.string()));
}

// What is not a regular file is refused at once: a pipe with no writer would block the start.
TEST_F(JsonPreferenceStoreTest, WhatIsNotARegularFileIsReportedOnceAndReadsAsEmpty) {
    const struct {
        const char* name;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"folder", [&] { std::filesystem::create_directories(file); }, "Is a directory"},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        log.lines.clear();
        c.make();
        JsonPreferenceStore store(file, log);
        EXPECT_EQ(store.GetInt("VolumeValue", 7), 7);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.lines[0].text, HasSubstr(file.string()));
        EXPECT_THAT(log.lines[0].text, HasSubstr(c.why));
        std::filesystem::remove_all(dir / "preferences.json.damaged");
        store.SetInt("VolumeValue", 0);
        EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json.damaged")) << "moved aside, not lost";
        EXPECT_EQ(nlohmann::json::parse(ReadFile(file)), nlohmann::json::parse(R"({"VolumeValue": 0})"));
    }
}

TEST_F(JsonPreferenceStoreTest, GetterOfTheWrongTypeGivesTheDefault) {
    JsonPreferenceStore store(file, log);
    // The text looks like a number on purpose: GetInt must give its default 9 instead of
    // converting it to 7.
    store.SetString("Text", "7");
    store.SetInt("Number", 3);
    EXPECT_EQ(store.GetInt("Text", 9), 9);
    EXPECT_EQ(store.GetString("Number", "default"), "default");
    EXPECT_TRUE(store.HasKey("Text"));

    // A key changes type when it is set with the other type.
    store.SetInt("Text", 4);
    EXPECT_EQ(store.GetInt("Text"), 4);
    EXPECT_EQ(store.GetString("Text", "d"), "d");
}

TEST_F(JsonPreferenceStoreTest, ExtremeIntegersRoundTrip) {
    {
        JsonPreferenceStore store(file, log);
        // These are the outermost values that must still be accepted; the test with 3000000000
        // covers the other side of the upper limit.
        store.SetInt("Min", std::numeric_limits<int>::min());
        store.SetInt("Max", std::numeric_limits<int>::max());
    }
    JsonPreferenceStore again(file, log);
    EXPECT_EQ(again.GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonPreferenceStoreTest, FailedWriteRaisesAndKeepsTheValueForThisRun) {
    // A regular file stands where a folder is needed, so the write fails whatever rights the user
    // running the test has.
    WriteFile(dir / "blocker", "a file where the folder should be");
    const auto blocked = dir / "blocker" / "preferences.json";
    JsonPreferenceStore store(blocked, log);
    try {
        store.SetInt("VolumeValue", 0);
        FAIL() << "no failure";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir / "blocker").string()));
    }
    // The exception reports the failed write only. The new value is already in memory, so the
    // getter returns 0 and not the default 1.
    EXPECT_EQ(store.GetInt("VolumeValue", 1), 0);
}

}  // namespace
}  // namespace platform
