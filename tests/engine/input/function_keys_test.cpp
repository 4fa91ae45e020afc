/*
 * Checks that function key presses, whether made directly or carried in a window's frame state,
 * are seen for one frame. Input is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/input_state.h"

namespace facet::engine {
namespace {

class FunctionKeys : public testing::Test {
  protected:
    FunctionKeys() { Input::Reset(); }
    ~FunctionKeys() override { Input::Reset(); }
};

TEST_F(FunctionKeys, APressCountsInTheNextFrameOnly) {
    // The press waits until BeginFrame makes it visible; the following BeginFrame clears it.
    Input::PressFunctionKey(3);
    EXPECT_FALSE(Input::GetFunctionKeyDown(3));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetFunctionKeyDown(3));
    EXPECT_FALSE(Input::GetFunctionKeyDown(4));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetFunctionKeyDown(3));
}

TEST_F(FunctionKeys, TheWindowsFrameStateCarriesItsPresses) {
    InputState frame;
    // The array counts from 0 and the query from 1, so index 2 is key 3.
    frame.functionKeyPressed[2] = true;  // F3
    Input::ApplyFrame(frame, 540, 960);
    EXPECT_TRUE(Input::GetFunctionKeyDown(3));
    frame.BeginFrame();
    Input::ApplyFrame(frame, 540, 960);
    EXPECT_FALSE(Input::GetFunctionKeyDown(3));
}

// 0 and 13 lie just outside the valid range on either side.
TEST_F(FunctionKeys, KeysOutsideF1ToF12AreNeverDown) {
    Input::PressFunctionKey(0);
    Input::PressFunctionKey(13);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetFunctionKeyDown(0));
    EXPECT_FALSE(Input::GetFunctionKeyDown(13));
}

}  // namespace
}  // namespace facet::engine
