#include "game/blocking_panels.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace facet {
namespace {

// What holds the game back is what the player sees in front of the picture: a popup counts only
// while it and every parent are shown, and a popup taken out of the scene no longer counts.
TEST(BlockingPanels, HoldTheGameBackOnlyWhileAListedNodeIsShown) {
    engine::World world;
    engine::Node* popups = world.CreateNode("Popups");
    engine::Node* away = popups->CreateChild("AwayPopup");
    BlockingPanels panels;
    panels.Add(nullptr);  // a panel the scene does not have
    panels.Add(away);
    EXPECT_EQ(panels.Count(), 1);

    struct Case {
        const char* what;
        bool layerShown, awayShown, blocked;
    };
    for (const Case& c :
         {Case{"all shown", true, true, true}, Case{"popup hidden", true, false, false},
          Case{"its layer hidden", false, true, false}}) {
        popups->SetActive(c.layerShown);
        away->SetActive(c.awayShown);
        EXPECT_EQ(panels.AnyUp(), c.blocked) << c.what;
    }

    popups->SetActive(true);
    away->SetActive(true);
    world.Destroy(away);
    EXPECT_FALSE(panels.AnyUp()) << "a popup marked for destruction";
}

}  // namespace
}  // namespace facet
