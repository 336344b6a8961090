#pragma once
// Small helpers of the platform tests: a temporary folder removed at the end of the test and a
// logger that keeps its lines.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Logger.h"
#include "support/TempDir.h"

namespace platform::testing {

using testing_support::TempDir;

class RecordingLogger final : public engine::Logger {
public:
    struct Line {
        std::string level;  // "info", "error", "exception"
        std::string text;
    };

    void Info(std::string_view message) override { lines.push_back({"info", std::string(message)}); }
    void Error(std::string_view message) override { lines.push_back({"error", std::string(message)}); }
    void Exception(std::exception_ptr error, std::string_view where) override {
        lines.push_back({"exception", engine::DescribeException(error) + " in " + std::string(where)});
    }

    std::vector<Line> Errors() const {
        std::vector<Line> errors;
        for (const auto& line : lines) {
            if (line.level == "error") errors.push_back(line);
        }
        return errors;
    }

    std::vector<Line> lines;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

}  // namespace platform::testing
