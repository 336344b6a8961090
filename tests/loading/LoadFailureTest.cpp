// The failure table of the file loader, for every kind the engine raises, in its order.
#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "loading/LoadFailure.h"

namespace {

using loading::LoadResult;

// Each row hands ClassifyLoadFailure one stored exception and compares the whole rule it returns:
// the result and both flags.
TEST(ClassifyLoadFailure, EachKindHasItsResultAndItsReports) {
    const struct {
        const char* name;
        // An exception_ptr keeps the thrown type, so the table can mix engine errors, standard
        // ones and even a plain int. The "std argument" row shows that std::invalid_argument is
        // treated like the engine's own ArgumentError.
        std::exception_ptr failure;
        LoadResult result;
        bool log;
        // Independent of the log flag: a cancel or a full disk sets neither, a network failure is
        // logged but not reported, and the rows that end in UnknownError set both.
        bool report;
    } rows[] = {
        {"cancel", std::make_exception_ptr(engine::OperationCanceled("Disk full. no")), LoadResult::Cancel, false,
         false},
        {"http", std::make_exception_ptr(engine::HttpRequestError("x")), LoadResult::ConnectionError, true, false},
        {"network", std::make_exception_ptr(engine::NetworkError("x")), LoadResult::ConnectionError, true, false},
        {"no file", std::make_exception_ptr(engine::FileNotFoundError("x")), LoadResult::InternalError, true, false},
        {"argument", std::make_exception_ptr(engine::ArgumentError("x")), LoadResult::InternalError, true, false},
        {"std argument", std::make_exception_ptr(std::invalid_argument("x")), LoadResult::InternalError, true, false},
        {"access", std::make_exception_ptr(engine::AccessDeniedError("Disk full. /x")), LoadResult::NoAccess, true,
         false},
        {"disk full", std::make_exception_ptr(engine::DiskFullError("Disk full. Could not write /d/x")),
         LoadResult::DiskIsFull, false, false},
        // The kind decides, not the words of the message.
        {"disk full in words only", std::make_exception_ptr(std::runtime_error("write: Disk full. /x")),
         LoadResult::UnknownError, true, true},
        {"other io", std::make_exception_ptr(engine::IoError("Could not move")), LoadResult::UnknownError, true, true},
        {"not an exception", std::make_exception_ptr(42), LoadResult::UnknownError, true, true},
    };
    for (const auto& row : rows) {
        // Names the row in a failure message, since all rows share the same three checks.
        SCOPED_TRACE(row.name);
        const auto rule = loading::ClassifyLoadFailure(row.failure);
        EXPECT_EQ(rule.result, row.result);
        EXPECT_EQ(rule.logException, row.log);
        EXPECT_EQ(rule.reportUnhandled, row.report);
    }
}

}  // namespace
