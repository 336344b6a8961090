/*
 * Sorts a captured exception by rethrowing it and letting the handler that matches its type choose
 * the result and who hears of it.
 */
#include "loading/LoadFailure.h"

#include <stdexcept>

#include "engine/Errors.h"

namespace loading {

// The failure must not be null, as rethrowing a null pointer is undefined. Handlers are tried from
// top to bottom, so a type derived from another listed one has to stand above it.
LoadFailureRule ClassifyLoadFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const engine::OperationCanceled&) {
        return {.result = LoadResult::Cancel, .logException = false, .reportUnhandled = false};
    } catch (const engine::HttpRequestError&) {
        return {.result = LoadResult::ConnectionError, .logException = true, .reportUnhandled = false};
    } catch (const engine::NetworkError&) {
        return {.result = LoadResult::ConnectionError, .logException = true, .reportUnhandled = false};
    } catch (const engine::FileNotFoundError&) {
        return {.result = LoadResult::InternalError, .logException = true, .reportUnhandled = false};
    } catch (const engine::ArgumentError&) {
        return {.result = LoadResult::InternalError, .logException = true, .reportUnhandled = false};
    } catch (const std::invalid_argument&) {
        return {.result = LoadResult::InternalError, .logException = true, .reportUnhandled = false};
    } catch (const engine::AccessDeniedError&) {
        return {.result = LoadResult::NoAccess, .logException = true, .reportUnhandled = false};
    } catch (const engine::DiskFullError&) {
        // A full disk, like a cancellation, is an expected outcome and leaves no log entry.
        return {.result = LoadResult::DiskIsFull, .logException = false, .reportUnhandled = false};
    } catch (...) {
        // Only types not named above are reported as unhandled.
        return {.result = LoadResult::UnknownError, .logException = true, .reportUnhandled = true};
    }
}

}  // namespace loading
