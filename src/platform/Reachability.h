#pragma once
// Whether the network can be reached at the moment of asking. The app asks before it opens a page
// that needs the network and before an install; it never waits for a change.
namespace platform {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() = 0;
};

}  // namespace platform
