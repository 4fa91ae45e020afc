#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace facet::engine {
namespace {

// A child pinned to its parent's top edge, in a parent that is cloned and then resized (a
// template grid whose copy a layout shrinks).
TEST(RectTransformClone, ACopysChildFollowsTheFirstResizeOfTheCopiedParent) {
    World world;
    Node* parent = world.CreateNode("Grid");
    auto* parentRect = parent->AddComponent<RectTransform>();
    parentRect->SetSizeDelta({400, 620});
    Node* child = world.CreateNode("Viewport", parent);
    auto* childRect = child->AddComponent<RectTransform>();
    childRect->SetAnchors({0, 1}, {1, 1});
    childRect->SetPivot({0.5f, 1.0f});
    childRect->SetSizeDelta({0, 100});
    childRect->SetAnchoredPosition({0, 0});
    ASSERT_FLOAT_EQ(child->localPosition().y, 310.0f);

    Node* copy = parent->Clone();
    auto* copyRect = copy->GetComponent<RectTransform>();
    copyRect->SetSizeDelta({400, 410});
    Node* copyChild = copy->Find("Viewport");
    copyChild->GetComponent<RectTransform>()->SyncWithParent();
    EXPECT_FLOAT_EQ(copyChild->localPosition().y, 205.0f);
    EXPECT_FLOAT_EQ(copyChild->GetComponent<RectTransform>()->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace facet::engine
