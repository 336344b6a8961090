#include "loading/LoadFailure.h"

#include <stdexcept>
#include <string_view>

#include "engine/Errors.h"

namespace loading {

LoadFailureRule ClassifyLoadFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const engine::OperationCanceled&) {
        return {LoadResult::Cancel, false, false};
    } catch (const engine::HttpRequestError&) {
        return {LoadResult::ConnectionError, true, false};
    } catch (const engine::NetworkError&) {
        return {LoadResult::ConnectionError, true, false};
    } catch (const engine::FileNotFoundError&) {
        return {LoadResult::InternalError, true, false};
    } catch (const engine::ArgumentError&) {
        return {LoadResult::InternalError, true, false};
    } catch (const std::invalid_argument&) {
        return {LoadResult::InternalError, true, false};
    } catch (const engine::AccessDeniedError&) {
        return {LoadResult::NoAccess, true, false};
    } catch (const std::exception& other) {
        if (std::string_view(other.what()).find("Disk full.") != std::string_view::npos) {
            return {LoadResult::DiskIsFull, false, false};
        }
        return {LoadResult::UnknownError, true, true};
    } catch (...) {
        return {LoadResult::UnknownError, true, true};
    }
}

}  // namespace loading
