/*
 * Turns exceptions into log text and reports those nobody caught. ReportUnhandledException drops
 * cancellations first, then uses the registered logger, or stderr when there is none.
 */
#include "engine/Errors.h"

#include <cstdio>

#include "engine/Logger.h"

namespace engine {

std::string ExceptionKindName(const std::exception& e) {
    // Exceptions from outside the EngineError family, such as std::bad_alloc, all share the
    // general name.
    if (const auto* kind = dynamic_cast<const EngineError*>(&e)) return kind->kindName();
    return "Exception";
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    // An exception_ptr can't be inspected directly; rethrowing it lets the catch clauses sort it
    // by type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ExceptionKindName(e) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

namespace {
// Borrowed, not owned: the logger must outlive its registration, or be replaced with null before
// it goes.
Logger* g_unhandled = nullptr;

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

void SetUnhandledExceptionLogger(Logger* logger) { g_unhandled = logger; }

void ReportUnhandledException(std::exception_ptr error, std::string_view where) {
    // A routine that was cancelled has ended as asked; that is no failure.
    if (IsCancellation(error)) return;
    if (g_unhandled) {
        g_unhandled->Exception(error, where);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[exception] %.*s: %s\n", static_cast<int>(where.size()), where.data(),
                 DescribeException(error).c_str());
}

}  // namespace engine
