#pragma once
// A loader of one thing that arrives asynchronously. Main thread only.
#include <stop_token>

#include "engine/Task.h"
#include "loading/Event.h"
#include "loading/LoadResult.h"

namespace loading {

class ILoader {
public:
    virtual ~ILoader() = default;

    // Progress of the running load, 0 to 1.
    virtual Event<float>& OnProgressUpdate() = 0;
    virtual bool IsLoading() const = 0;
    // The loaded thing is present.
    virtual bool IsLoaded() const = 0;
    // The loader must outlive the task it returns.
    virtual engine::Task<LoadResult> Load(std::stop_token token) = 0;
};

}  // namespace loading
