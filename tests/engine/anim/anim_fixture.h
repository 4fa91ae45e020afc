#pragma once
// A world on a fixed step of 1/10 s with a fresh clock, for animation tests.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/world.h"

namespace facet::engine::test {

class AnimTest : public ::testing::Test {
  protected:
    AnimTest() {
        Time::SetFixedStep(0.1f);
        Time::Reset();
        Time::SetTimeScale(1.0f);
    }
    ~AnimTest() override {
        Time::SetFixedStep(std::nullopt);
        Time::Reset();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step();
    }
    World world;
};

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace facet::engine::test
