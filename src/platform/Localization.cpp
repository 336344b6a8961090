#include "platform/Localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "platform/PreferenceStore.h"

namespace platform {
namespace {

using Json = nlohmann::json;

std::optional<std::string> RealEnvironment(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

// The text of a file; on failure `problem` says why and the text is empty.
std::string ReadText(const std::filesystem::path& file, std::string& problem) {
    // Checked first because opening a folder for reading can succeed on POSIX systems and would
    // then look like an empty file.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        problem = "it is a folder, not a file";
        return {};
    }
    if (!std::filesystem::exists(file, ec)) {
        problem = "the file does not exist";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = std::string("it cannot be read: ") + std::strerror(errno);
        return {};
    }
    std::string text;
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the size cannot be told, and as an unsigned number that would ask for an
    // enormous reservation. The size is only a hint; the read below goes on to the end of the
    // file.
    if (const auto size = in.tellg(); size > 0) text.reserve(static_cast<std::size_t>(size));
    in.seekg(0, std::ios::beg);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return text;
}

// Reads and parses a JSON file; on failure `problem` says why and the result is null.
Json ReadJson(const std::filesystem::path& file, std::string& problem) {
    // Callers pass an empty `problem` and test it afterwards rather than the result, since a file
    // holding just `null` also parses to a null value. An empty file passes the check below and
    // fails in the parser.
    const std::string text = ReadText(file, problem);
    if (!problem.empty()) return nullptr;
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        problem = StringTableFile::NotJson(e.what());
        return nullptr;
    }
}

// Fits the parser's type names into a sentence: "an array", "an object", but "a string", "a
// number".
std::string Article(const Json& value) { return value.is_array() || value.is_object() ? "an" : "a"; }

// Locale codes name table files, so they are kept to letters, digits, '-' and '_'.
bool IsValidCode(std::string_view code) {
    return !code.empty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    });
}

// "pt_BR" and "PT-br" name the same locale.
std::string NormalizedCode(std::string_view code) {
    std::string normalized;
    for (const char c : code) {
        normalized += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return normalized;
}

// fmt lets "{}" and "{0}" reach named arguments by position; a string table names its placeholders,
// so a field without a name is a mistake of the text, like an unknown name.
bool HasFieldWithoutName(std::string_view text) {
    // Depth counts open fields, because "{{" is an escaped brace only outside a field. In
    // "{value:{width}}" the inner brace opens a second field, named "width", and both closing
    // braces end fields; "{{0}}" opens none and passes.
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            if (depth == 0 && i + 1 < text.size() && text[i + 1] == '{') {
                ++i;
                continue;
            }
            ++depth;
            // The name ends at the format spec, the conversion, the closing brace or a nested
            // field: "{count:>5}" gives "count". "{:>5}" gives an empty name and "{0}" one that
            // starts with a digit, so both are reported.
            const auto end = text.find_first_of(":}!{", i + 1);
            const auto id = text.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            if (id.empty() || std::isdigit(static_cast<unsigned char>(id.front())) != 0) return true;
        } else if (c == '}') {
            if (depth > 0) {
                --depth;
            } else if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
            }
        }
    }
    return false;
}

}  // namespace

Localization::Localization(std::filesystem::path stringsDir, engine::Logger& log,
                           std::optional<std::string> explicitLocale, Environment environment)
    : stringsDir_(std::move(stringsDir)),
      log_(log),
      explicitLocale_(std::move(explicitLocale)),
      environment_(std::move(environment)) {}

struct Localization::TablesBeingRead {
    std::filesystem::path file;
    std::string code;
    engine::PendingReply<StringTableFile> content;
};

Localization::~Localization() = default;

std::filesystem::path Localization::LocaleListFile() const { return stringsDir_ / "locales.json"; }

std::filesystem::path Localization::TableFile(std::string_view code) const {
    // The code is used as the list spells it, not normalized: "pt-BR" gives pt-BR.json. Codes from
    // the list have passed IsValidCode, so they hold no separator that could lead to another
    // folder.
    return stringsDir_ / (std::string(code) + ".json");
}

void Localization::Load() { Load(false); }

void Localization::LoadInBackground() { Load(true); }

void Localization::Load(bool inBackground) {
    TakeTablesBeingRead();
    // A failed Load leaves the state of the last good one.
    auto locales = ReadLocaleList(stringsDir_);
    std::swap(locales_, locales);
    const LocaleInfo* chosen = nullptr;
    try {
        chosen = &ChooseInitialLocale();
    } catch (...) {
        std::swap(locales_, locales);
        throw;
    }
    selected_ = static_cast<std::size_t>(chosen - locales_.data());
    if (inBackground) {
        tables_.clear();
        beingRead_ = std::make_unique<TablesBeingRead>();
        beingRead_->file = TableFile(chosen->code);
        beingRead_->code = chosen->code;
        if (!worker_) worker_ = std::make_unique<engine::WorkerThread>();
        beingRead_->content = worker_->PostTask([file = beingRead_->file] { return ReadTableFile(file); });
    } else {
        ReadTables(*chosen);
    }
    initialized_ = true;
}

void Localization::TakeTablesBeingRead() const {
    if (!beingRead_) return;
    const auto read = std::move(beingRead_);
    UseTables(read->content.Take(), read->file, read->code);
}

std::vector<LocaleInfo> Localization::ReadLocaleList(const std::filesystem::path& stringsDir) {
    const auto file = stringsDir / "locales.json";
    const auto fail = [&file](const std::string& problem) {
        return engine::ArgumentError(fmt::format("Locale list \"{}\" is not usable: {}", file.string(), problem));
    };
    std::string problem;
    const Json root = ReadJson(file, problem);
    if (!problem.empty()) throw fail(problem);
    if (!root.is_object())
        throw fail(fmt::format("the top level is {} {}, not an object", Article(root), root.type_name()));
    const auto list = root.find("locales");
    if (list == root.end()) throw fail("it has no \"locales\"");
    if (!list->is_array())
        throw fail(fmt::format("\"locales\" is {} {}, not an array", Article(*list), list->type_name()));
    if (list->empty()) throw fail("\"locales\" is empty");

    std::vector<LocaleInfo> locales;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (!entry.is_object())
            throw fail(fmt::format("locale {} is {} {}, not an object", i, Article(entry), entry.type_name()));
        LocaleInfo locale;
        const auto text = [&](const char* field, bool required) -> std::string {
            const auto found = entry.find(field);
            if (found == entry.end()) {
                if (required) throw fail(fmt::format("locale {} has no \"{}\"", i, field));
                return {};
            }
            if (!found->is_string()) throw fail(fmt::format("\"{}\" of locale {} is not a string", field, i));
            return found->get<std::string>();
        };
        locale.code = text("code", true);
        locale.name = text("name", true);
        locale.flag = text("flag", false);
        if (!IsValidCode(locale.code)) {
            throw fail(fmt::format("the code \"{}\" of locale {} is not a locale code (letters, digits, '-', '_')",
                                   locale.code, i));
        }
        if (const std::filesystem::path flag(locale.flag);
            flag.is_absolute() || std::find(flag.begin(), flag.end(), "..") != flag.end()) {
            throw fail(
                fmt::format("the flag \"{}\" of locale {} is not a path inside the asset folder", locale.flag, i));
        }
        for (const auto& earlier : locales) {
            if (NormalizedCode(earlier.code) == NormalizedCode(locale.code)) {
                throw fail(fmt::format("the code \"{}\" is listed twice", locale.code));
            }
        }
        locales.push_back(std::move(locale));
    }
    return locales;
}

const LocaleInfo* Localization::FindLocale(std::string_view code) const {
    const auto wanted = NormalizedCode(code);
    for (const auto& locale : locales_) {
        // The pointer leads into locales_ and holds until Load replaces the list. An empty code
        // finds nothing, since no listed code is empty.
        if (NormalizedCode(locale.code) == wanted) return &locale;
    }
    return nullptr;
}

const LocaleInfo& Localization::ChooseInitialLocale() const {
    // A locale given explicitly must exist, or loading fails. The kept choice and the system
    // language are only wishes: when the list lacks them, the next source is tried.
    if (explicitLocale_) {
        if (const auto* locale = FindLocale(*explicitLocale_)) return *locale;
        std::string codes;
        for (const auto& locale : locales_) codes += (codes.empty() ? "" : ", ") + locale.code;
        throw engine::ArgumentError(fmt::format("The locale \"{}\" is not in the locale list \"{}\" ({})",
                                                *explicitLocale_, LocaleListFile().string(), codes));
    }
    if (keptIn_) {
        if (const auto* locale = FindLocale(keptIn_->GetString(kSelectedLocaleKey))) return *locale;
    }
    if (const auto system = SystemLanguage(environment_)) {
        // "pt_BR" first as it is, then its language alone.
        if (const auto* locale = FindLocale(*system)) return *locale;
        // "de_AT" is looked up as "de" when the list has no "de-AT". Other regions are not tried:
        // "pt_PT" does not find "pt-BR".
        const auto language = system->substr(0, system->find_first_of("_-"));
        if (const auto* locale = FindLocale(language)) return *locale;
    }
    return locales_.front();
}

StringTableFile Localization::ReadTableFile(const std::filesystem::path& file) {
    std::string problem;
    const std::string text = ReadText(file, problem);
    if (!problem.empty()) return {{}, std::move(problem)};
    return StringTableFile::Parse(text);
}

void Localization::UseTables(StringTableFile content, const std::filesystem::path& file, std::string_view code) const {
    if (!content.problem.empty()) {
        // The previous locale's tables go too, so lookups show "#table/key#" markers rather than
        // texts in the wrong language.
        tables_.clear();
        log_.Error(fmt::format("String table \"{}\" of locale \"{}\" is not usable: {}; its texts are missing",
                               file.string(), code, content.problem));
        return;
    }
    tables_ = std::move(content.tables);
}

void Localization::ReadTables(const LocaleInfo& locale) {
    const auto file = TableFile(locale.code);
    UseTables(ReadTableFile(file), file, locale.code);
}

const LocaleInfo& Localization::SelectedLocale() const {
    if (!initialized_) {
        throw engine::InvalidOperationError(
            "The localization is not initialized yet: wait for its initialization before asking for the locale");
    }
    return locales_[selected_];
}

void Localization::SelectLocale(std::string_view code) {
    if (!initialized_) {
        throw engine::ArgumentError(
            fmt::format("Cannot select the locale \"{}\": the localization is not initialized yet", code));
    }
    const auto* locale = FindLocale(code);
    if (locale == nullptr) {
        std::string codes;
        for (const auto& known : locales_) codes += (codes.empty() ? "" : ", ") + known.code;
        throw engine::ArgumentError(fmt::format("The locale \"{}\" is not in the locale list \"{}\" ({})", code,
                                                LocaleListFile().string(), codes));
    }
    // A pending background read must be taken before the new tables are read; otherwise the next
    // GetString would put the old locale's tables over them.
    TakeTablesBeingRead();
    selected_ = static_cast<std::size_t>(locale - locales_.data());
    ReadTables(*locale);
    if (keptIn_) {
        // The choice holds for this run even when it cannot be written out.
        try {
            keptIn_->SetString(kSelectedLocaleKey, locale->code);
        } catch (const std::exception& e) {
            log_.Error(
                fmt::format("The chosen locale \"{}\" could not be kept for the next run: {}", locale->code, e.what()));
        }
    }

    // A snapshot: handlers added or removed by a handler do not change this round.
    const auto handlers = handlers_;
    // Run last, so that handlers already see the new locale and its tables. They also run when the
    // selected locale is chosen again.
    for (const auto& handler : handlers) handler.run();
}

std::string Localization::GetString(std::string_view table, std::string_view key) const {
    TakeTablesBeingRead();
    if (const auto foundTable = tables_.find(table); foundTable != tables_.end()) {
        if (const auto entry = foundTable->second.find(key); entry != foundTable->second.end()) return entry->second;
    }
    // A missing text shows up as a marker instead of failing: table "Menu" and key "Play" give
    // "#Menu/Play#".
    return fmt::format("#{}/{}#", table, key);
}

std::string Localization::GetString(std::string_view table, std::string_view key, const FormatArgs& args) const {
    return Format(GetString(table, key), args);
}

std::string Localization::Format(std::string_view text, const FormatArgs& args) {
    if (HasFieldWithoutName(text)) return std::string(text);
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // An argument the text does not use is ignored; a placeholder without an argument makes
    // vformat throw, and the text comes back unformatted.
    for (const auto& [name, value] : args) store.push_back(fmt::arg(name.c_str(), value));
    try {
        return fmt::vformat(text, store);
    } catch (const fmt::format_error&) {
        // A text authored with a mistake still shows, as it stands.
        return std::string(text);
    }
}

Localization::HandlerId Localization::AddLocaleChangedHandler(std::function<void()> handler) {
    // Ids only count up, so the id of a removed handler does not come to mean a later one.
    const HandlerId id = nextHandlerId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

void Localization::RemoveLocaleChangedHandler(HandlerId id) {
    std::erase_if(handlers_, [id](const Handler& handler) { return handler.id == id; });
}

std::optional<std::string> Localization::SystemLanguage(const Environment& environment) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty `environment` function means the real process environment.
        const auto value = environment ? environment(variable) : RealEnvironment(variable);
        // A variable set to an empty text counts as not set, and the next one is asked.
        if (!value || value->empty()) continue;
        // The first variable that is set decides, even when it names no language ("C").
        std::string locale = value->substr(0, value->find_first_of(".@"));
        // "pt_BR.UTF-8" has become "pt_BR" by now, and "C.UTF-8" has become "C", which names no
        // language.
        if (locale.empty() || locale == "C" || locale == "POSIX" || !IsValidCode(locale)) return std::nullopt;
        return locale;
    }
    return std::nullopt;
}

}  // namespace platform
