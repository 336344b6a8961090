#pragma once
// A reachability that answers what the test sets: online unless told otherwise.
#include "platform/Reachability.h"

namespace testing_support {

class FakeReachability : public platform::Reachability {
public:
    bool reachable = true;
    bool IsReachable() override { return reachable; }
};

}  // namespace testing_support
