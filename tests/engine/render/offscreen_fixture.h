#pragma once
// Offscreen GL for the tests that look at real pixels. Where no GL can be had (no Mesa, no EGL)
// those tests skip with the reason rather than fail.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/graphics.h"

namespace facet::engine {

class OffscreenTest : public ::testing::Test {
  protected:
    void Open(int width, int height) {
        std::string error;
        platform_ = CreateOffscreenPlatform(width, height, error);
        if (!platform_)
            GTEST_SKIP() << "no offscreen GL here: " << error;
    }
    void TearDown() override { platform_.reset(); }
    RenderBackend& backend() { return platform_->renderer(); }
    int width() const { return platform_->width(); }
    int height() const { return platform_->height(); }

    std::unique_ptr<Platform> platform_;
};

}  // namespace facet::engine
