// The string tables: the locale list and a locale's table file. The first byte says which of the
// two files the rest of the input replaces; the other one stays as bundled. A locale list that
// cannot be used is an ArgumentError; a table that cannot be used only empties the tables, and
// every lookup still answers with a text.
#include <filesystem>
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/Errors.h"
#include "platform/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto strings = fuzz::ScratchFolder() / "strings";
    for (const char* name : {"locales.json", "en.json"})
        fuzz::RestoreBundled(std::filesystem::path("strings") / name, strings / name);
    fuzz::WriteBytes(strings / (data[0] % 2 == 0 ? "locales.json" : "en.json"), data + 1, size - 1);

    fuzz::NullLogger log;
    platform::Localization localization(strings, log, std::string("en"), [](const char*) { return std::nullopt; });
    try {
        localization.Load();
    } catch (const engine::ArgumentError&) {
        return 0;
    }
    for (const char* table : {"AddonDataTable", "ChoosenAddonPopUp", "AddonMoreInfoPage"}) {
        if (localization.GetString(table, "truckName").empty()) throw std::logic_error("a lookup answered no text");
        (void)localization.GetString(table, "truckName", {{"addonName", "Bus"}});
    }
    return 0;
}
