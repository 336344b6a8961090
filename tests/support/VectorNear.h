#pragma once
// Compares 3D vectors component by component, for tests of transforms and motion.
#include <gtest/gtest.h>

#include "engine/Math.h"

namespace testing_support {

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace testing_support
