#pragma once
// Localized string tables. The strings folder holds the locale list, locales.json:
//   {"locales": [{"code": "en", "name": "English", "flag": "images/flags/en.png"}, ...]}
// and one file of tables per locale, <code>.json:
//   {"AddonDataTable": {"busName": "Bus", ...}, "ChoosenAddonPopUp": {"ChoosenAddon": "..."}}
// The selected locale is the one asked for (`--locale`), else the one the user chose last (when a
// preference store keeps it, see KeepSelectionIn), else the system language (LC_ALL,
// LC_MESSAGES, LANG), else the first of the list.
//
// Threading:
// 1. Main thread only, but for the work LoadInBackground posts to a worker (engine::WorkerThread,
//    made then): it reads the one table file into tables of its own and touches nothing else.
// 2. The worker's tables are taken (waiting for it if need be) on the main thread, at the first
//    call that needs them (a string asked for, a locale selected, another Load); the destructor
//    waits for the worker.
// 3. Locale-changed handlers run inside SelectLocale, in the order they were added; a handler may
//    add or remove handlers (the change takes effect from the next SelectLocale).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Logger.h"
#include "engine/WorkerThread.h"
#include "platform/StringTableFile.h"

namespace platform {

class PreferenceStore;

struct LocaleInfo {
    std::string code;  // "en", "ru", "pt-BR"
    std::string name;  // in its own language: "Русский"
    std::string flag;  // picture, relative to the asset folder; may be empty
    friend bool operator==(const LocaleInfo&, const LocaleInfo&) = default;
};

// Named arguments of a formatted text: {"addonName", "Bus"} fills {addonName}.
using FormatArgs = std::map<std::string, std::string>;

class Localization {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    using HandlerId = std::uint64_t;

    // `explicitLocale` is the code asked for on the command line, if any. `environment` looks up
    // the locale variables (the process environment when not given).
    Localization(std::filesystem::path stringsDir, engine::Logger& log,
                 std::optional<std::string> explicitLocale = std::nullopt, Environment environment = {});
    ~Localization();

    // Reads the locale list, selects a locale and reads its tables. A locale list that is missing
    // or malformed, or an explicit locale that is not in it, raises engine::ArgumentError naming
    // the file and what is wrong. A table file that is missing or malformed is one error line in
    // the log and leaves the tables empty: its texts show as replacement texts.
    void Load();
    // Load, but the selected locale's tables are read on a worker thread and taken when first
    // needed (see Threading): a table of thousands of add-on names does not hold up the first
    // frame. A table file's error line is written when they are taken.
    void LoadInBackground();
    // Keeps every selection made with SelectLocale in `store` and starts the next run with it, as
    // phone users expect. Call before Load; `store` must outlive the localization. A kept code
    // that is no longer in the list is passed over.
    void KeepSelectionIn(PreferenceStore& store) { keptIn_ = &store; }
    static constexpr std::string_view kSelectedLocaleKey = "SelectedLocale";
    bool IsInitialized() const { return initialized_; }

    // Empty before Load.
    const std::vector<LocaleInfo>& Locales() const { return locales_; }
    // engine::InvalidOperationError before Load.
    const LocaleInfo& SelectedLocale() const;
    // Selects the locale with this code, reads its tables and calls the locale-changed handlers.
    // A code that is not in the list raises engine::ArgumentError; so does a call before Load.
    void SelectLocale(std::string_view code);

    // The text of `key` in `table`, or "#table/key#" when the table or the entry does not exist
    // (also before Load). Never fails.
    std::string GetString(std::string_view table, std::string_view key) const;
    // The same, formatted with `args` (see Format).
    std::string GetString(std::string_view table, std::string_view key, const FormatArgs& args) const;

    // Fills the named placeholders ({addonName}) of `text` with `args`. A text with broken braces
    // or with a placeholder that `args` does not have comes back unchanged. "{{" and "}}" are
    // literal braces.
    static std::string Format(std::string_view text, const FormatArgs& args);

    HandlerId AddLocaleChangedHandler(std::function<void()> handler);
    void RemoveLocaleChangedHandler(HandlerId id);

    // Which locale the environment asks for: the first of LC_ALL, LC_MESSAGES, LANG that is set
    // and names a language ("ru_RU.UTF-8" gives "ru_RU"); none for "C" and "POSIX".
    static std::optional<std::string> SystemLanguage(const Environment& environment = {});

    // The locale list of `stringsDir` (its locales.json); engine::ArgumentError naming the file and
    // what is wrong when it is missing or malformed. The command line checks --locale with it.
    static std::vector<LocaleInfo> ReadLocaleList(const std::filesystem::path& stringsDir);

    const std::filesystem::path& stringsDir() const { return stringsDir_; }
    std::filesystem::path LocaleListFile() const;
    std::filesystem::path TableFile(std::string_view code) const;

private:
    using Tables = StringTableFile::Tables;
    struct TablesBeingRead;

    void Load(bool inBackground);
    const LocaleInfo* FindLocale(std::string_view code) const;
    const LocaleInfo& ChooseInitialLocale() const;
    static StringTableFile ReadTableFile(const std::filesystem::path& file);
    void UseTables(StringTableFile content, const std::filesystem::path& file, std::string_view code) const;
    void ReadTables(const LocaleInfo& locale);
    void TakeTablesBeingRead() const;

    std::filesystem::path stringsDir_;
    engine::Logger& log_;
    std::optional<std::string> explicitLocale_;
    Environment environment_;
    PreferenceStore* keptIn_ = nullptr;

    bool initialized_ = false;
    std::vector<LocaleInfo> locales_;
    std::size_t selected_ = 0;
    // Filled at the first call that needs them when a worker reads them (const calls included).
    mutable Tables tables_;
    std::unique_ptr<engine::WorkerThread> worker_;  // made by the first LoadInBackground
    mutable std::unique_ptr<TablesBeingRead> beingRead_;

    struct Handler {
        HandlerId id;
        std::function<void()> run;
    };
    std::vector<Handler> handlers_;
    HandlerId nextHandlerId_ = 1;
};

}  // namespace platform
