#pragma once
// The tables of one locale's table file, {"Table": {"key": "text", ...}, ...}, read in one pass
// without building the whole document first: a file of thousands of add-on names costs about
// half as much. What it reports is what a look at the whole document would report first: a
// syntax error anywhere, else a top level that is not an object, else the first table (in name
// order) that is not an object or holds an entry (in key order) that is not a string. A name given
// twice counts as its last occurrence, as in the document.
//
// Threading: keeps no shared state; any thread.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

struct StringTableFile {
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;

    Tables tables;        // empty when `problem` is set
    std::string problem;  // why the file cannot be used: "the entry \"T/k\" is a number, not a string"

    // `text` is the file's content.
    static StringTableFile Parse(std::string_view text);
    // The problem of a file that is no JSON, from the parser's message.
    static std::string NotJson(std::string message);
};

}  // namespace platform
