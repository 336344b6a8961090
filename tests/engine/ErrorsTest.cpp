// Failure kinds are named by their type in log lines and analytics reports.
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "engine/Errors.h"

namespace {

TEST(ExceptionKindName, NamesTheMostSpecificKind) {
    // An exception_ptr keeps the dynamic type of what it holds, so exceptions of unrelated types
    // fit into one array. The last two rows share a name: a plain EngineError and a standard
    // library exception are both reported as "Exception".
    const struct {
        std::exception_ptr failure;
        const char* kind;
    } rows[] = {
        {std::make_exception_ptr(engine::NullReferenceError("x")), "NullReferenceError"},
        {std::make_exception_ptr(engine::OperationCanceled("x")), "OperationCanceled"},
        {std::make_exception_ptr(engine::IoError("x")), "IoError"},
        {std::make_exception_ptr(engine::DiskFullError("Disk full. x")), "DiskFullError"},
        {std::make_exception_ptr(engine::AndroidJavaException("android.content.X", "x")), "AndroidJavaException"},
        {std::make_exception_ptr(engine::EngineError("x")), "Exception"},
        {std::make_exception_ptr(std::runtime_error("x")), "Exception"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        try {
            // Rethrowing and catching by reference to the base leaves the object unsliced, so its
            // kind can still be told from its dynamic type.
            std::rethrow_exception(row.failure);
        } catch (const std::exception& e) {
            EXPECT_EQ(engine::ExceptionKindName(e), row.kind);
        }
    }
}

}  // namespace
