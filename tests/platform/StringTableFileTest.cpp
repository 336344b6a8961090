/*
 * Checks how a JSON text becomes named string tables. Parse gives either tables and an empty
 * problem, or a problem text and no tables. One test walks a list of texts and compares the
 * problem each gives, and the other compares the whole parsed map with an expected one. The texts
 * go to Parse directly, so no file is read.
 */
#include <gtest/gtest.h>

#include "platform/StringTableFile.h"

namespace platform {
namespace {

struct Case {
    const char* text;
    const char* problem;  // "" when the file is usable
};

TEST(StringTableFile, ReportsWhatALookAtTheWholeDocumentFindsFirst) {
    const Case cases[] = {
        {R"({"A": {"k": "v"}, "B": {}})", ""},
        {R"([{"A": {}}])", "the top level is an array, not an object"},
        {R"(3)", "the top level is a number, not an object"},
        {R"({"A": ["v"]})", "the table \"A\" is an array, not an object"},
        {R"({"A": null})", "the table \"A\" is a null, not an object"},
        {R"({"A": {"k": true}})", "the entry \"A/k\" is a boolean, not a string"},
        {R"({"A": {"k": {"deeper": "v"}}})", "the entry \"A/k\" is an object, not a string"},
        // The first in name order, not in the order of the file.
        {R"({"B": 1, "A": {"z": 1, "y": [2]}})", "the entry \"A/y\" is an array, not a string"},
        // A syntax error anywhere comes before everything else.
        {R"({"A": {"k": 1}, "B": )", "it is not JSON: "},
        {R"({"A": 1e999})", "it is not JSON: "},
        // A name given twice is its last occurrence.
        {R"({"A": {"k": 1}, "A": {"k": "v"}})", ""},
        {R"({"A": {"k": "v"}, "A": 2})", "the table \"A\" is a number, not an object"},
        {R"({"A": {"k": "v", "k": 2}})", "the entry \"A/k\" is a number, not a string"},
    };
    for (const auto& [text, problem] : cases) {
        const auto file = StringTableFile::Parse(text);
        if (std::string(problem).empty()) {
            EXPECT_EQ(file.problem, "") << text;
        } else {
            // Only as many characters are compared as the row gives, so a row may hold just the
            // start of a message: "it is not JSON: " matches whatever detail follows it.
            EXPECT_EQ(file.problem.substr(0, std::string(problem).size()), problem) << text;
            // A refused text gives no partial result, even when other tables in it were well
            // formed.
            EXPECT_TRUE(file.tables.empty()) << text;
        }
    }
}

TEST(StringTableFile, KeepsEveryTableWithItsTextsAndTheLastOfATwiceGivenName) {
    const auto file = StringTableFile::Parse(
        R"({"UI": {"Ok": "OK", "Back": "Zurück \"\u00fc\""}, "Empty": {}, "AddonDataTable": {"busName": "Bus",
            "busName": "Autobus"}, "Empty": {"x": "y"}})");
    ASSERT_EQ(file.problem, "");
    const StringTableFile::Tables expected = {
        {"UI", {{"Ok", "OK"}, {"Back", "Zurück \"ü\""}}},
        {"Empty", {{"x", "y"}}},
        {"AddonDataTable", {{"busName", "Autobus"}}},
    };
    EXPECT_EQ(file.tables, expected);
}

}  // namespace
}  // namespace platform
