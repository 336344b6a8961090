#pragma once
// What every fuzz target shares: a scratch folder for the file the input is written to, and a
// logger that throws nothing away but keeps nothing either.
//
// A target's property is always the same: whatever the bytes, the parser answers with a value or
// with one of the failure kinds its header documents. Any other exception escapes the target and
// libFuzzer reports it as a crash, with the input that caused it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/Logger.h"

namespace fuzz {

class NullLogger : public engine::Logger {
public:
    void Info(std::string_view) override {}
    void Error(std::string_view) override {}
    void Exception(std::exception_ptr, std::string_view) override {}
};

// A folder of this process's own under the system's temporary folder, made on first use and kept
// for the whole run (one input after another reuses it).
const std::filesystem::path& ScratchFolder();

// Writes `size` bytes to `file` (its folder is made when missing).
void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

// The bundled asset folder, for targets that need real files beside the fuzzed one.
std::filesystem::path SourceAssets();

// Writes the bundled asset `relative` (read once, then kept in memory) to `file`. Copying the file
// each time instead would meet libFuzzer's timer signal, which interrupts the kernel's copy.
void RestoreBundled(const std::filesystem::path& relative, const std::filesystem::path& file);

}  // namespace fuzz
