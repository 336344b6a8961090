#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestHelpers.h"
#include "engine/Errors.h"
#include "platform/JsonPreferenceStore.h"
#include "platform/Localization.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::RecordingLogger;
using testing_support::TempDir;
using testing_support::WriteFile;

// The order matters: the first entry, en, is the fallback when nothing else picks a locale.
constexpr const char* kLocales = R"({"locales": [
    {"code": "en", "name": "English", "flag": "images/flags/en.png"},
    {"code": "ru", "name": "Русский", "flag": "images/flags/ru.png"},
    {"code": "de", "name": "Deutsch", "flag": "images/flags/de.png"}
]})";

constexpr const char* kEnglish = R"({
    "AddonDataTable": {"busName": "Bus", "busDescription": "A city bus."},
    "ChoosenAddonPopUp": {"ChoosenAddon": "Do you want {addonName}?"}
})";

constexpr const char* kRussian = R"({
    "AddonDataTable": {"busName": "Автобус"},
    "ChoosenAddonPopUp": {"ChoosenAddon": "Хотите {addonName}?"}
})";

// Turns a map into an environment lookup, so the tests do not depend on the variables of the
// machine. The map is moved into the lambda, which may therefore outlive the argument. A name that
// is not in the map gives nullopt, which stays distinct from a variable that is set to an empty
// string.
Localization::Environment Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        if (const auto found = values.find(name); found != values.end()) return found->second;
        return std::nullopt;
    };
}

class LocalizationTest : public ::testing::Test {
protected:
    // Runs before each test body, so a test can overwrite or remove one of these files before it
    // calls Load.
    void SetUp() override {
        WriteFile(strings / "locales.json", kLocales);
        WriteFile(strings / "en.json", kEnglish);
        WriteFile(strings / "ru.json", kRussian);
        // de.json is missing on purpose.
    }

    // Only constructs the object. Until Load or LoadInBackground has run it is not initialised,
    // and a broken locale list does not show yet.
    Localization Make(std::optional<std::string> explicitLocale, std::map<std::string, std::string> env = {}) {
        return Localization(strings, log, std::move(explicitLocale), Env(std::move(env)));
    }

    TempDir dir;
    std::filesystem::path strings = dir / "strings";
    RecordingLogger log;
};

TEST_F(LocalizationTest, ExplicitLocaleComesFirst) {
    // LANG asks for English, so a Russian result can only come from the explicit locale.
    auto localization = Make("ru", {{"LANG", "en_US.UTF-8"}});
    localization.Load();
    EXPECT_EQ(localization.SelectedLocale().code, "ru");
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "Автобус");
}

TEST_F(LocalizationTest, SystemLanguageComesSecond) {
    auto localization = Make(std::nullopt, {{"LANG", "ru_RU.UTF-8"}});
    localization.Load();
    EXPECT_EQ(localization.SelectedLocale().code, "ru");
}

TEST_F(LocalizationTest, TheChoiceIsKeptForTheNextRunBelowAnExplicitLocale) {
    const auto file = dir / "config" / "preferences.json";
    {
        // Declared before the Localization that keeps its selection in it, so it is destroyed
        // after it.
        JsonPreferenceStore store(file, log);
        auto first = Make(std::nullopt, {{"LANG", "en_US.UTF-8"}});
        // Has to come before Load, which consults the kept locale while it chooses.
        first.KeepSelectionIn(store);
        first.Load();
        first.SelectLocale("ru");
    }
    struct Run {
        std::optional<std::string> explicitLocale;
        std::string kept;  // put in the preference file before the run; empty: what the last run kept
        std::string selected;
    };
    // The runs share one file and depend on their order. The first finds the kept ru, which beats
    // LANG. The second shows an explicit de beating the kept value. The third keeps fr, which is
    // not listed, so the choice falls through to LANG and gives en.
    for (const Run& run : {Run{std::nullopt, "", "ru"}, Run{"de", "", "de"}, Run{std::nullopt, "fr", "en"}}) {
        JsonPreferenceStore store(file, log);
        if (!run.kept.empty()) store.SetString(Localization::kSelectedLocaleKey, run.kept);
        auto next = Make(run.explicitLocale, {{"LANG", "en_US.UTF-8"}});
        next.KeepSelectionIn(store);
        next.Load();
        EXPECT_EQ(next.SelectedLocale().code, run.selected) << "kept " << run.kept;
    }
}

TEST_F(LocalizationTest, FirstLocaleComesLast) {
    // French is not in the list, so the system language gives no match and the first entry is
    // taken. The second object has no language variable at all and ends in the same place.
    auto localization = Make(std::nullopt, {{"LANG", "fr_FR.UTF-8"}});
    localization.Load();
    EXPECT_EQ(localization.SelectedLocale().code, "en");

    auto noLanguage = Make(std::nullopt);
    noLanguage.Load();
    EXPECT_EQ(noLanguage.SelectedLocale().code, "en");
}

TEST_F(LocalizationTest, LocaleVariablesAreReadInPosixOrder) {
    // LC_ALL beats LC_MESSAGES, which beats LANG. The character set after the dot is cut off, so
    // de_DE.UTF-8 becomes de_DE.
    EXPECT_EQ(Localization::SystemLanguage(Env({{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "en"}})),
              "de_DE");
    // A modifier after the @ sign is cut off as well.
    EXPECT_EQ(Localization::SystemLanguage(Env({{"LC_MESSAGES", "ru_RU@euro"}, {"LANG", "en"}})), "ru_RU");
    EXPECT_EQ(Localization::SystemLanguage(Env({{"LANG", "en_GB.UTF-8"}})), "en_GB");
    // An empty variable counts as not set, so the search goes on to LANG.
    EXPECT_EQ(Localization::SystemLanguage(Env({{"LC_ALL", ""}, {"LANG", "ru"}})), "ru");
    // C is a set value that names no language, so it ends the search: LANG is not used although it
    // asks for Russian.
    EXPECT_EQ(Localization::SystemLanguage(Env({{"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU.UTF-8"}})), std::nullopt);
    EXPECT_EQ(Localization::SystemLanguage(Env({{"LANG", "POSIX"}})), std::nullopt);
    EXPECT_EQ(Localization::SystemLanguage(Env({})), std::nullopt);
}

TEST_F(LocalizationTest, RegionalLocaleIsPreferredToItsLanguage) {
    // Plain pt is listed first on purpose. A search that stopped at the first entry of the right
    // language would pick it for pt_BR too.
    WriteFile(strings / "locales.json", R"json({"locales": [{"code": "pt", "name": "Português"},
                                                           {"code": "pt-BR", "name": "Português (Brasil)"}]})json");
    WriteFile(strings / "pt.json", "{}");
    WriteFile(strings / "pt-BR.json", "{}");
    auto brazil = Make(std::nullopt, {{"LANG", "pt_BR.UTF-8"}});
    brazil.Load();
    // The environment writes pt_BR and the list pt-BR, so the separators have to compare as equal.
    EXPECT_EQ(brazil.SelectedLocale().code, "pt-BR");
    // There is no pt-PT in the list, so the region is dropped and the language alone matches pt.
    auto portugal = Make(std::nullopt, {{"LANG", "pt_PT.UTF-8"}});
    portugal.Load();
    EXPECT_EQ(portugal.SelectedLocale().code, "pt");
}

TEST_F(LocalizationTest, LocalesKeepTheOrderAndFieldsOfTheList) {
    auto localization = Make(std::nullopt);
    EXPECT_FALSE(localization.IsInitialized());
    EXPECT_TRUE(localization.Locales().empty());
    localization.Load();
    EXPECT_TRUE(localization.IsInitialized());
    EXPECT_THAT(localization.Locales(), ElementsAre(LocaleInfo{"en", "English", "images/flags/en.png"},
                                                    LocaleInfo{"ru", "Русский", "images/flags/ru.png"},
                                                    LocaleInfo{"de", "Deutsch", "images/flags/de.png"}));
    // The German table is missing, yet nothing is logged: Load reads the table of the selected
    // locale, not those of all listed ones.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LocalizationTest, MissingEntryOrTableGivesAVisibleReplacement) {
    auto localization = Make("en");
    // Asking for a text before Load does not throw; it gives the same replacement as a missing
    // entry. SelectedLocale is stricter and throws at that stage.
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "#AddonDataTable/busName#");
    localization.Load();
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "Bus");
    EXPECT_EQ(localization.GetString("AddonDataTable", "truckName"), "#AddonDataTable/truckName#");
    EXPECT_EQ(localization.GetString("AddonMoreInfoPage", "DoYouWantInstall"), "#AddonMoreInfoPage/DoYouWantInstall#");
}

TEST_F(LocalizationTest, FormatFillsNamedPlaceholders) {
    EXPECT_EQ(Localization::Format("Do you want {addonName}?", {{"addonName", "Bus"}}), "Do you want Bus?");
    EXPECT_EQ(Localization::Format("{a} and {b}, {a}", {{"a", "1"}, {"b", "2"}}), "1 and 2, 1");
    // Doubled braces are an escape for one literal brace, so the name between them is not looked
    // up.
    EXPECT_EQ(Localization::Format("Braces {{addonName}}", {{"addonName", "Bus"}}), "Braces {addonName}");
    EXPECT_EQ(Localization::Format("No placeholders", {{"addonName", "Bus"}}), "No placeholders");
    // An inserted value is not scanned again, so braces in an addon name come out as they are.
    EXPECT_EQ(Localization::Format("Text with {addonName} in it", {{"addonName", "{x}"}}), "Text with {x} in it");
}

TEST_F(LocalizationTest, FormatGivesBrokenTextsBackUnchanged) {
    const FormatArgs args{{"addonName", "Bus"}};
    // Each text has one defect: a brace without its partner, a name without an argument, a
    // positional or numbered field, or a number format for a text. The result is the whole input,
    // not a partly filled text, and nothing is thrown.
    for (const char* text : {"Install {addonName", "Install addonName}", "Install {other}?", "Positional {}",
                             "Numbered {0}", "{addonName:d}", "{", "}"}) {
        EXPECT_EQ(Localization::Format(text, args), text);
    }
    EXPECT_EQ(Localization::Format("Install {addonName}", {}), "Install {addonName}");
    // The inner braces take the width from a positional argument, and there is none.
    EXPECT_EQ(Localization::Format("{addonName:>{}}", args), "{addonName:>{}}");
    // Valid despite its look: the doubled braces become {} and the placeholder after them is still
    // filled.
    EXPECT_EQ(Localization::Format("{{}} {addonName}", args), "{} Bus");
    // The width 5 with right alignment puts two spaces before the three letters of Bus.
    EXPECT_EQ(Localization::Format("{addonName:>5}|", args), "  Bus|");
}

TEST_F(LocalizationTest, GetStringWithArgumentsFormatsTheEntry) {
    auto localization = Make("ru");
    localization.Load();
    EXPECT_EQ(localization.GetString("ChoosenAddonPopUp", "ChoosenAddon", {{"addonName", "Автобус"}}),
              "Хотите Автобус?");
    // A missing entry gives its replacement text even when arguments are passed.
    EXPECT_EQ(localization.GetString("ChoosenAddonPopUp", "Missing", {{"addonName", "x"}}),
              "#ChoosenAddonPopUp/Missing#");
}

TEST_F(LocalizationTest, SelectLocaleLoadsItsTablesAndTellsTheHandlers) {
    auto localization = Make("en");
    localization.Load();
    std::vector<std::string> seen;
    // The handlers read the object while they are being called, so the new locale and its tables
    // must be in place before the first one runs. They run in the order they were added, hence a
    // before b.
    localization.AddLocaleChangedHandler([&] { seen.push_back("a:" + localization.SelectedLocale().code); });
    const auto second = localization.AddLocaleChangedHandler(
        [&] { seen.push_back("b:" + localization.GetString("AddonDataTable", "busName")); });

    localization.SelectLocale("ru");
    EXPECT_EQ(localization.SelectedLocale().code, "ru");
    EXPECT_THAT(seen, ElementsAre("a:ru", "b:Автобус"));

    // The id returned on adding is what identifies a handler for removal. After this only the
    // first one adds to seen, once more for en.
    localization.RemoveLocaleChangedHandler(second);
    localization.SelectLocale("en");
    EXPECT_THAT(seen, ElementsAre("a:ru", "b:Автобус", "a:en"));
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "Bus");
}

TEST_F(LocalizationTest, SelectingAnUnknownLocaleChangesNothing) {
    auto localization = Make("en");
    localization.Load();
    int calls = 0;
    localization.AddLocaleChangedHandler([&] { ++calls; });
    try {
        // The code has to be checked before anything is altered, so after the exception the
        // handler count, the locale and the loaded texts are all as before.
        localization.SelectLocale("fr");
        FAIL() << "no failure";
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"fr\""));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(localization.SelectedLocale().code, "en");
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "Bus");
}

TEST_F(LocalizationTest, SelectingBeforeLoadIsAnError) {
    auto localization = Make("en");
    // The two calls fail with different types before Load: selecting complains about its argument,
    // reading the selection about the state of the object.
    EXPECT_THROW(localization.SelectLocale("ru"), engine::ArgumentError);
    EXPECT_THROW(localization.SelectedLocale(), engine::InvalidOperationError);
}

TEST_F(LocalizationTest, HandlerMayRemoveItselfWhileRunning) {
    auto localization = Make("en");
    localization.Load();
    int calls = 0;
    // Declared ahead of the lambda, which captures it by reference. The real id is assigned after
    // the handler has been added, and the handler does not run until the first selection, when id
    // is already valid.
    Localization::HandlerId id = 0;
    id = localization.AddLocaleChangedHandler([&] {
        ++calls;
        // This changes the set of handlers while SelectLocale is going through it, so that loop
        // must not rely on the set staying as it was. The second selection then finds no handler
        // and calls stays at 1.
        localization.RemoveLocaleChangedHandler(id);
    });
    localization.SelectLocale("ru");
    localization.SelectLocale("en");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, MissingTableIsOneErrorLineAndReplacementTexts) {
    // German is in the list but has no table file. Load still succeeds and selects it, because
    // only a bad list or choice is fatal.
    auto localization = Make("de");
    localization.Load();
    EXPECT_TRUE(localization.IsInitialized());
    EXPECT_EQ(localization.SelectedLocale().code, "de");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, "error");
    EXPECT_THAT(log.lines[0].text, HasSubstr((strings / "de.json").string()));
    EXPECT_THAT(log.lines[0].text, HasSubstr("does not exist"));
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "#AddonDataTable/busName#");
}

TEST_F(LocalizationTest, MalformedTableIsOneErrorLineAndAnEmptyTable) {
    // One entry that is not a string spoils the whole file: busName is well formed, yet it is
    // dropped too and shows its replacement. The error names the entry as table/entry.
    WriteFile(strings / "en.json", R"({"AddonDataTable": {"busName": "Bus", "busVersion": 3}})");
    auto localization = Make("en");
    localization.Load();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0].text, HasSubstr((strings / "en.json").string()));
    EXPECT_THAT(log.lines[0].text, HasSubstr("AddonDataTable/busVersion"));
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "#AddonDataTable/busName#");
}

TEST_F(LocalizationTest, TableFileThatIsNotJsonIsOneErrorLine) {
    WriteFile(strings / "ru.json", "{\"AddonDataTable\": ");
    auto localization = Make("en");
    localization.Load();
    // The broken Russian file goes unnoticed as long as English is selected.
    EXPECT_TRUE(log.lines.empty());
    // Selecting does not throw for an unreadable table. The locale changes all the same, and its
    // texts become replacements rather than staying English.
    localization.SelectLocale("ru");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0].text, HasSubstr((strings / "ru.json").string()));
    EXPECT_THAT(log.lines[0].text, HasSubstr("not JSON"));
    EXPECT_EQ(localization.SelectedLocale().code, "ru");
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "#AddonDataTable/busName#");
}

TEST_F(LocalizationTest, TableWhoseTableIsNotAnObject) {
    // Entries are looked up by name, so a table given as an array is refused, and the error names
    // the table.
    WriteFile(strings / "en.json", R"({"AddonDataTable": ["Bus"]})");
    auto localization = Make("en");
    localization.Load();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0].text, HasSubstr("\"AddonDataTable\""));
}

TEST_F(LocalizationTest, InTheBackgroundTheTablesAreTakenAtTheirFirstUse) {
    auto localization = Make("en");
    localization.LoadInBackground();
    // The selected locale is available without waiting for the tables; the next call is the one
    // that needs them.
    EXPECT_EQ(localization.SelectedLocale().code, "en");
    // The text must be right whether or not the background read has finished, so GetString has to
    // wait for it if necessary.
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "Bus");
    localization.SelectLocale("ru");
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "Автобус");

    // A selection before the first use replaces the tables being read.
    auto selected = Make("en");
    // The English read may still be running when Russian is selected. Its result must not replace
    // the Russian tables later, whichever read ends first.
    selected.LoadInBackground();
    selected.SelectLocale("ru");
    EXPECT_EQ(selected.GetString("AddonDataTable", "busName"), "Автобус");
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

TEST_F(LocalizationTest, InTheBackgroundABrokenTableIsItsErrorLineAtTheFirstUse) {
    WriteFile(strings / "en.json", R"({"AddonDataTable": {"busName": "Bus", "busVersion": 3}})");
    auto localization = Make("en");
    localization.LoadInBackground();
    // The error is held back until the tables are first used, even if the background read has
    // already failed. That keeps the log line at a predictable point.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(localization.GetString("AddonDataTable", "busName"), "#AddonDataTable/busName#");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0].text, HasSubstr("AddonDataTable/busVersion"));
    // The result is taken once, so a second lookup must not repeat the error line.
    localization.GetString("AddonDataTable", "busName");
    EXPECT_EQ(log.lines.size(), 1u) << "taken once";
}

// Shared check for a bad locale list: Load must throw an ArgumentError whose text holds both the
// path and the given piece, and must leave the object uninitialised. FAIL returns from this helper
// only, so a loop that calls it goes on with its next case. Another exception type is not caught
// here and fails the test.
void ExpectLocaleListError(Localization& localization, const std::filesystem::path& file, const std::string& what) {
    try {
        localization.Load();
        FAIL() << "no failure for " << what;
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr(what));
    }
    EXPECT_FALSE(localization.IsInitialized());
}

TEST_F(LocalizationTest, MissingLocaleListIsAnArgumentErrorNamingIt) {
    std::filesystem::remove(strings / "locales.json");
    auto localization = Make(std::nullopt);
    ExpectLocaleListError(localization, strings / "locales.json", "does not exist");
}

TEST_F(LocalizationTest, MalformedLocaleListsAreArgumentErrorsSayingWhatIsWrong) {
    // Each pair is the content of the list file and a piece the message must contain. The index in
    // "locale 0" counts from zero. A code becomes the name of a table file, so ../en would lead
    // out of the strings folder. In the last case en and EN count as the same code, since case is
    // ignored.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[", "not JSON"},
        {R"(["en"])", "not an object"},
        {R"({"languages": []})", "no \"locales\""},
        {R"({"locales": {}})", "not an array"},
        {R"({"locales": []})", "empty"},
        {R"({"locales": ["en"]})", "locale 0"},
        {R"({"locales": [{"name": "English"}]})", "no \"code\""},
        {R"({"locales": [{"code": "en"}]})", "no \"name\""},
        {R"({"locales": [{"code": 1, "name": "x"}]})", "not a string"},
        {R"({"locales": [{"code": "../en", "name": "x"}]})", "not a locale code"},
        {R"({"locales": [{"code": "en", "name": "x", "flag": "/etc/flag.png"}]})", "flag"},
        {R"({"locales": [{"code": "en", "name": "x"}, {"code": "EN", "name": "y"}]})", "twice"},
    };
    for (const auto& [text, what] : cases) {
        WriteFile(strings / "locales.json", text);
        auto localization = Make(std::nullopt);
        ExpectLocaleListError(localization, strings / "locales.json", what);
    }
}

TEST_F(LocalizationTest, ExplicitLocaleThatIsNotListedIsAnArgumentError) {
    auto localization = Make("fr");
    try {
        localization.Load();
        FAIL() << "no failure";
    } catch (const engine::ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"fr\""));
        // The message offers the valid codes in the order of the list.
        EXPECT_THAT(e.what(), HasSubstr("en, ru, de"));
    }
    EXPECT_FALSE(localization.IsInitialized());
    // The list itself was readable, but a Load that fails on the choice must not leave it behind
    // half initialised.
    EXPECT_TRUE(localization.Locales().empty());
}

TEST_F(LocalizationTest, LocaleCodesMatchWithoutRegardToCaseOrSeparator) {
    // The match ignores case, but the selected code is reported in the spelling of the list.
    auto localization = Make("RU");
    localization.Load();
    EXPECT_EQ(localization.SelectedLocale().code, "ru");
}

}  // namespace
}  // namespace platform
