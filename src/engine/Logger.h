#pragma once
// The debug log as the engine sees it. The platform's debug log implements it; tests use a
// recording one. Three levels are in use: info, error and exception.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Logger {
public:
    virtual ~Logger() = default;
    virtual void Info(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
    // `where` says what was running when the failure left it (a component's Update, a click
    // handler, a detached task, ...).
    virtual void Exception(std::exception_ptr error, std::string_view where) = 0;
};

// Text of an exception_ptr: "<kind>: <what>".
std::string DescribeException(const std::exception_ptr& error);

// The process-wide place where failures that nobody awaits end up (detached tasks and callbacks
// run outside a frame). The frame loop points it at its debug log; by default it writes to stderr.
void SetUnhandledExceptionLogger(Logger* logger);
void ReportUnhandledException(std::exception_ptr error, std::string_view where);

}  // namespace engine
