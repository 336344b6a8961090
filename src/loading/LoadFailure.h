#pragma once
// How the file loader turns a failure raised during a load into a result: which result, and
// whether the failure goes to the debug log and to the analytics client.
#include <exception>

#include "loading/LoadResult.h"

namespace loading {

struct LoadFailureRule {
    LoadResult result;
    bool logException;     // written to the debug log as an exception
    bool reportUnhandled;  // sent as an unhandled-exception report
};

// The first matching kind decides, the more specific kinds first: cancellation, HTTP request and
// network failures, a missing file, an invalid argument, access denied, a full disk, and
// everything else.
LoadFailureRule ClassifyLoadFailure(const std::exception_ptr& failure);

}  // namespace loading
