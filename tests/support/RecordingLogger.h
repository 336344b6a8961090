#pragma once
// A debug log that keeps what it was told, for tests to read back.
#include <string>
#include <vector>

#include "engine/Logger.h"

namespace testing_support {

class RecordingLogger : public engine::Logger {
public:
    struct Line {
        std::string level;  // "info", "error", "exception"
        std::string text;
    };
    void Info(std::string_view m) override { lines.push_back({"info", std::string(m)}); }
    void Error(std::string_view m) override { lines.push_back({"error", std::string(m)}); }
    void Exception(std::exception_ptr e, std::string_view where) override {
        lines.push_back({"exception", std::string(where) + ": " + engine::DescribeException(e)});
    }
    std::size_t Count(const std::string& level) const;
    std::vector<Line> Errors() const;
    bool Contains(const std::string& level, const std::string& part) const;
    std::string Dump() const;

    std::vector<Line> lines;
};

}  // namespace testing_support
