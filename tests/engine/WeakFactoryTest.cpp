// Weak handles to an owner, for hand-offs that may arrive after it is gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/WeakFactory.h"

namespace {

// An owner whose other member checks a handle while it is torn down: with the factory declared
// last, the handle already reads dead then.
struct Owner {
    struct Probe {
        engine::Lifetime handle;
        std::optional<bool>* aliveAtTeardown;
        ~Probe() { *aliveAtTeardown = handle && handle->alive; }
    };
    explicit Owner(std::optional<bool>& aliveAtTeardown) : probe{nullptr, &aliveAtTeardown} {
        probe.handle = weak.GetLifetime();
    }
    Probe probe;
    engine::WeakFactory weak;
};

TEST(WeakFactory, HandlesReadDeadOnceTheOwnerIsGoneAndBeforeItsOtherMembersAreTornDown) {
    std::optional<bool> aliveAtTeardown;
    auto owner = std::make_unique<Owner>(aliveAtTeardown);
    const engine::Lifetime handle = owner->weak.GetLifetime();
    EXPECT_TRUE(handle->alive);
    owner.reset();
    EXPECT_FALSE(handle->alive);  // the handle outlives its factory
    EXPECT_EQ(aliveAtTeardown, false);
}

}  // namespace
