#pragma once
// A log that drops everything: the benchmarks time the engine, not its log lines.
#include <exception>
#include <string_view>

#include "engine/Logger.h"

namespace bench {

class QuietLog final : public engine::Logger {
public:
    void Info(std::string_view) override {}
    void Error(std::string_view) override {}
    void Exception(std::exception_ptr, std::string_view) override {}
};

}  // namespace bench
