#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "recorder.h"
#include "support/log_capture.h"

namespace facet::engine::test {
namespace {

TEST_F(SceneTest, FirstFrameRunsStartUpdateAndLateUpdateInCreationOrder) {
    Node* a = world.CreateNode("A");
    a->AddComponent<Recorder>(&journal, "a");
    Node* b = world.CreateNode("B");
    b->AddComponent<Recorder>(&journal, "b");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                "b.LateUpdate"}));
}

}  // namespace
}  // namespace facet::engine::test
