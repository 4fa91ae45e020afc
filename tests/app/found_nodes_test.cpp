#include <gtest/gtest.h>

#include <string>

#include "app/headless/found_nodes.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace facet::app {
namespace {

// The remembered answers must follow every change that makes a path lead elsewhere, and must
// never hand out a node that was freed.
TEST(FoundNodes, AnswersFollowRenamesReordersAndFreedNodes) {
    engine::World world;
    engine::Node* root = world.CreateNode("HUD");
    engine::Node* first = root->CreateChild("Button");
    engine::Node* second = root->CreateChild("Other");
    FoundNodes found;
    EXPECT_EQ(found.Find(world, "HUD/Button"), first);
    EXPECT_EQ(found.Find(world, "HUD/Missing"), nullptr);

    first->SetActive(false);  // hidden nodes are still found
    EXPECT_EQ(found.Find(world, "HUD/Button"), first);

    second->SetName("Button");
    second->SetAsFirstSibling();  // the first of two namesakes is the one found
    EXPECT_EQ(found.Find(world, "HUD/Button"), second);

    engine::Node* late = root->CreateChild("Missing");
    EXPECT_EQ(found.Find(world, "HUD/Missing"), late);

    world.Destroy(second);
    world.CollectDestroyed();
    EXPECT_EQ(found.Find(world, "HUD/Button"), first);
}

// The player may build a path in a buffer it fills again with another: the same address with
// another text must not get the first path's answer.
TEST(FoundNodes, AnotherPathAtTheSameAddressGetsItsOwnAnswer) {
    engine::World world;
    engine::Node* root = world.CreateNode("HUD");
    engine::Node* button = root->CreateChild("Button");
    engine::Node* label = root->CreateChild("Labels");
    FoundNodes found;
    std::string path = "HUD/Button";
    const char* address = path.data();
    EXPECT_EQ(found.Find(world, path), button);
    path = "HUD/Labels";
    ASSERT_EQ(path.data(), address);
    EXPECT_EQ(found.Find(world, path), label);
    path = "HUD/Button";
    EXPECT_EQ(found.Find(world, path), button);
}

}  // namespace
}  // namespace facet::app
