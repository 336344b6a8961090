/*
 * Parse lets the JSON library push events into a Reader, which follows the nesting depth and files
 * each value under its table and key. Values of the wrong type are noted rather than stopping the
 * read, because a later duplicate may replace them and a later syntax error takes precedence over
 * them. Finish must come after the parse: it either picks the one problem to report or moves the
 * collected texts into the result.
 */
#include "platform/StringTableFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

namespace platform {
namespace {

using Json = nlohmann::json;

// What a table is in the file: its entries and, by key, those that are no text.
struct TableSeen {
    std::optional<std::string> notAnObject;  // "an array"
    StringTableFile::Table entries;
    std::map<std::string, std::string, std::less<>> notTexts;  // key -> "a number"
};

// The depth before a value tells its role: 0 is the top level, 1 a table and 2 an entry. Anything
// deeper lies inside an entry already noted as no text, so it is ignored.
class Reader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value("a null"); }
    bool boolean(bool) override { return Value("a boolean"); }
    bool number_integer(number_integer_t) override { return Value("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Value("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Value("a number"); }
    bool binary(binary_t&) override { return Value("a binary"); }
    bool string(string_t& text) override {
        if (depth_ == 2 && table_) {
            // The last occurrence of a key wins, so a text clears an earlier complaint: {"T":
            // {"k": 1, "k": "a"}} yields the text "a" and no problem.
            table_->notTexts.erase(key_);
            table_->entries.insert_or_assign(key_, std::move(text));
            return true;
        }
        return Value("a string");
    }
    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            topIsObject_ = true;
        } else if (depth_ == 1 && topIsObject_) {
            // The pointer stays valid while other tables are added, since std::map does not move
            // its elements. The reset drops whatever an earlier table of the same name held, its
            // problems included.
            table_ = &tables_[tableName_];
            *table_ = TableSeen{};
        } else {
            Value("an object");
        }
        // Raised only after the container has been classified, so that Value sees the depth at
        // which the container stands, not that of its contents.
        ++depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        Value("an array");
        ++depth_;
        return true;
    }
    bool end_object() override { return End(); }
    bool end_array() override { return End(); }
    bool key(string_t& name) override {
        if (depth_ == 1 && topIsObject_)
            tableName_ = std::move(name);
        else if (depth_ == 2 && table_)
            key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // The message is kept for Finish, and returning false ends the parse.
        syntax_ = e.what();
        return false;
    }

    StringTableFile Finish() {
        StringTableFile file;
        if (syntax_) {
            file.problem = StringTableFile::NotJson(*syntax_);
            return file;
        }
        if (topLevel_) {
            file.problem = fmt::format("the top level is {}, not an object", *topLevel_);
            return file;
        }
        // All tables are checked before any is moved, so a problem leaves the result without
        // tables. The maps are sorted, so the first hit is the lowest name and, within it, the
        // lowest key.
        for (auto& [name, table] : tables_) {
            if (table.notAnObject) {
                file.problem = fmt::format("the table \"{}\" is {}, not an object", name, *table.notAnObject);
                return file;
            }
            if (!table.notTexts.empty()) {
                const auto& [key, what] = *table.notTexts.begin();
                file.problem = fmt::format("the entry \"{}/{}\" is {}, not a string", name, key, what);
                return file;
            }
        }
        for (auto& [name, table] : tables_) file.tables.emplace(name, std::move(table.entries));
        return file;
    }

private:
    // A value that is no text where it stands (`what` is the start of an object or array too).
    bool Value(const char* what) {
        if (depth_ == 0) {
            topLevel_ = what;
        } else if (depth_ == 1 && topIsObject_) {
            auto& table = tables_[tableName_];
            // A table that turns out to be no object replaces an earlier good one of the same
            // name, mirroring the reset in start_object.
            table = TableSeen{};
            table.notAnObject = what;
        } else if (depth_ == 2 && table_) {
            // The reverse of what string() does: a key is in entries or in notTexts, never in
            // both.
            table_->entries.erase(key_);
            table_->notTexts.insert_or_assign(key_, what);
        }
        return true;
    }

    bool End() {
        // Only closing a table brings the depth back to 1. An array inside an entry goes from 3 to
        // 2 and leaves table_ set, so the entries after it are still read.
        if (--depth_ == 1) table_ = nullptr;
        return true;
    }

    int depth_ = 0;  // containers open
    bool topIsObject_ = false;
    std::optional<std::string> topLevel_;  // what the top level is when it is no object
    std::optional<std::string> syntax_;
    std::map<std::string, TableSeen, std::less<>> tables_;
    std::string tableName_;
    TableSeen* table_ = nullptr;  // the table whose entries are being read
    std::string key_;
};

}  // namespace

std::string StringTableFile::NotJson(std::string message) {
    // Without the parser's "[json.exception.parse_error.101] ".
    if (!message.empty() && message.front() == '[') {
        // The 2 covers the bracket and the space after it; a message without that pair is kept
        // whole.
        if (const auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    return "it is not JSON: " + message;
}

StringTableFile StringTableFile::Parse(std::string_view text) {
    Reader reader;
    // The returned success flag is not needed, since a failed parse leaves its message in the
    // reader.
    Json::sax_parse(text, &reader);
    return reader.Finish();
}

}  // namespace platform
