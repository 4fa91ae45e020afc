#include "engine/scene/node_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace facet::engine {
namespace {

constexpr char kCanvas[] = "Canvas";
constexpr char kPanel[] = "Panel";
constexpr auto kPanelPath = JoinPath(kCanvas, kPanel);
constexpr auto kButtonPath = JoinPath(kPanelPath, "Button");

// Made at compile time, to the exact size: a path joined from a path keeps no stray zero.
static_assert(kButtonPath.view() == "Canvas/Panel/Button");
static_assert(sizeof(kButtonPath.text) == sizeof("Canvas/Panel/Button"));
static_assert(JoinPath(kCanvas).view() == "Canvas");

TEST(NodePath, FindsTheNodeTheNamesBuilt) {
    World world;
    Node* button = world.CreateNode(kCanvas)->CreateChild(kPanel)->CreateChild("Button");
    EXPECT_EQ(world.Find(kButtonPath), button);
    EXPECT_EQ(std::strcmp(kButtonPath.c_str(), "Canvas/Panel/Button"), 0);
    EXPECT_EQ(kButtonPath.str() + "/Label", "Canvas/Panel/Button/Label");
}

}  // namespace
}  // namespace facet::engine
