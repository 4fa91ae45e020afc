/*
 * Lays out real nodes under a canvas with the vertical, horizontal and grid groups, and reads the
 * result back from their rectangles. A test builds its children, calls RefreshLayout to run a
 * pass, and measures afterwards; changes made after a pass are measured after another one. Most
 * distances are taken from the top-left corner of the group, with y growing upwards on the screen,
 * so a distance down is the group's corner minus the child's.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "ui_fixture.h"

namespace facet::engine::test {
namespace {

// Holds a vertical list that the stacking tests fill through AddItem. The tests for rows and grids
// build a group of their own beside it.
class LayoutTest : public UiTest {
  protected:
    // A list 600 wide and 2000 high with its top-left corner at the canvas's.
    LayoutTest() {
        // Anchor and pivot are both the top-left corner, so an anchored position of zero puts the
        // two corners together and the list grows down and to the right.
        list = AddRect(canvasNode, "AllChapters", {600, 2000}, {0, 0}, {0, 1});
        list->GetComponent<RectTransform>()->SetPivot({0, 1});
        group = list->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
    }
    // The node starts at 50 x 50, so a different height after a pass shows that the group took it
    // from the preferred height.
    Node* AddItem(const char* name, float preferredHeight) {
        Node* n = AddRect(list, name, {50, 50});
        n->AddComponent<LayoutElement>()->preferredHeight = preferredHeight;
        return n;
    }
    // The item's top edge, measured down from the list's top.
    float Top(Node* n) {
        // Corner 1 is the top-left one; 0 is the lower left and 2 the upper right.
        const auto listCorners = list->GetComponent<RectTransform>()->GetWorldCorners();
        return listCorners[1].y - n->GetComponent<RectTransform>()->GetWorldCorners()[1].y;
    }
    float Height(Node* n) { return n->GetComponent<RectTransform>()->rect().height; }

    Node* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

// With the first grid inactive, neither its height nor a gap for it counts: the second header lies
// at 150 + 10 = 160 and its grid at 160 + 150 + 10 = 320.
TEST_F(LayoutTest, StacksPreferredHeightsWithSpacingAndAnInactiveChildTakesNoRoom) {
    Node* header0 = AddItem("Chapter_Header_0", 150);
    Node* grid0 = AddItem("Chapter_Levels_0", 410);
    Node* header1 = AddItem("Chapter_Header_1", 150);
    Node* grid1 = AddItem("Chapter_Levels_1", 620);
    grid0->SetActive(false);
    ui().RefreshLayout();
    EXPECT_NEAR(Top(header0), 0.0f, 0.01f);
    EXPECT_NEAR(Top(header1), 160.0f, 0.01f);
    EXPECT_NEAR(Top(grid1), 320.0f, 0.01f);
    EXPECT_NEAR(Height(grid1), 620.0f, 0.01f);
    EXPECT_NEAR(header1->GetComponent<RectTransform>()->rect().width, 600.0f, 0.01f);

    // Switched on again, the grid goes back to its place among its siblings. At 205 high it pushes
    // the second header to 160 + 205 + 10 = 375.
    grid0->SetActive(true);
    grid0->GetComponent<LayoutElement>()->preferredHeight = 205;  // mid-way through opening
    ui().RefreshLayout();
    EXPECT_NEAR(Top(grid0), 160.0f, 0.01f);
    EXPECT_NEAR(Height(grid0), 205.0f, 0.01f);
    EXPECT_NEAR(Top(header1), 375.0f, 0.01f);
    // Four active children have three gaps between them, 1155 in all.
    EXPECT_NEAR(group->ComputeSizes(LayoutAxis::Vertical).preferred, 150 + 205 + 150 + 620 + 3 * 10,
                0.01f);
}

TEST_F(LayoutTest, PaddingAlignmentAndIgnoredChildren) {
    // The third number is the top padding, where the first item begins. The equal 20s at the sides
    // leave the centre line at 300.
    group->padding = {20, 20, 30, 0};
    group->childControlWidth = false;
    group->childAlignment = TextAnchor::UpperCenter;
    Node* a = AddItem("A", 100);
    Node* skipped = AddItem("Skipped", 100);
    skipped->GetComponent<LayoutElement>()->ignoreLayout = true;
    // A position the group would not give, so that a pass which moved this child would show.
    skipped->GetComponent<RectTransform>()->SetAnchoredPosition({7, 7});
    Node* b = AddItem("B", 100);
    ui().RefreshLayout();
    EXPECT_NEAR(Top(a), 30.0f, 0.01f);
    // The ignored child between the two leaves no gap either: 30 + 100 + 10 = 140.
    EXPECT_NEAR(Top(b), 140.0f, 0.01f);
    EXPECT_EQ(skipped->GetComponent<RectTransform>()->anchoredPosition(), Vec2(7, 7));
    // Kept at its own width of 50 and centred.
    const auto corners = a->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 300.0f - 25.0f, 0.01f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 50.0f, 0.01f);
}

TEST_F(LayoutTest, RowPlacesCopiesOfATemplateSideBySide) {
    // The pager row: dots copied from a template, laid out left to right.
    Node* pager = AddRect(canvasNode, "Pager", {400, 40});
    // With control of both sizes off, the dots keep their own 20 x 20 and the group sets just
    // their places.
    auto* row = pager->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    Node* dot = AddRect(pager, "Page", {20, 20});
    // The clones are added under the pager itself, next to the template, which counts as the first
    // dot.
    dot->Clone(pager);
    dot->Clone(pager);
    ui().RefreshLayout();
    ASSERT_EQ(pager->childCount(), 3u);
    std::vector<float> centres;
    for (size_t i = 0; i < 3; ++i)
        centres.push_back(pager->GetChild(i)->GetComponent<RectTransform>()->ScreenCenter().x);
    // Three dots of 20 and two gaps of 20 make 100, so the run starts at 540 - 50 = 490 and the
    // first centre is 10 further on.
    EXPECT_NEAR(centres[0], 540.0f - 40.0f, 0.01f);  // 100 wide in all, centred
    EXPECT_NEAR(centres[1], 540.0f, 0.01f);
    EXPECT_NEAR(centres[2], 540.0f + 40.0f, 0.01f);
    EXPECT_NEAR(pager->GetChild(0)->GetComponent<RectTransform>()->ScreenCenter().y, 960.0f, 0.01f);
    EXPECT_NEAR(row->ComputeSizes(LayoutAxis::Horizontal).preferred, 100.0f, 0.01f);
}

// A cell and its gap take 110 across and 140 down. The fourth cell therefore starts at 3 x 110 =
// 330, and the fifth wraps to the start of the second row.
TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
    Node* grid = AddRect(canvasNode, "PigmentsGrid", {500, 800});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 120};
    g->spacing = {10, 20};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 4;
    for (int i = 0; i < 6; ++i)
        AddRect(grid, "Pigment", {10, 10});
    grid->GetChild(5)->SetActive(false);  // takes no cell
    ui().RefreshLayout();
    const auto corner = [&](size_t i) {
        return grid->GetChild(i)->GetComponent<RectTransform>()->GetWorldCorners()[1];
    };
    const auto gridTopLeft = grid->GetComponent<RectTransform>()->GetWorldCorners()[1];
    EXPECT_NEAR(corner(0).x - gridTopLeft.x, 0.0f, 0.01f);
    EXPECT_NEAR(corner(3).x - gridTopLeft.x, 330.0f, 0.01f);
    EXPECT_NEAR(gridTopLeft.y - corner(4).y, 140.0f, 0.01f);  // second row
    EXPECT_NEAR(corner(4).x - gridTopLeft.x, 0.0f, 0.01f);
    EXPECT_EQ(grid->GetChild(2)->GetComponent<RectTransform>()->rect().size(), Vec2(100, 120));
    // Five active children in four columns need two rows with one gap between them, 260 high.
    EXPECT_NEAR(g->ComputeSizes(LayoutAxis::Vertical).preferred, 2 * 120 + 20, 0.01f);

    g->constraint = GridLayoutGroup::Constraint::Flexible;  // as many columns as fit: 4 of 110
    // Four columns take 4 x 100 + 3 x 10 = 430 and five would take 540. The last column needs no
    // gap after it, which is why 430 still holds four and 429 does not.
    EXPECT_EQ(g->ColumnsFor(5, 500), 4);
    EXPECT_EQ(g->ColumnsFor(5, 430), 4);  // exactly four cells and three gaps
    EXPECT_EQ(g->ColumnsFor(5, 429), 3);
}

// The side node goes through a pass without a group first, so the next pass has to notice both the
// new group and the child that moved into it.
TEST_F(LayoutTest, AGroupAddedOrAChildMovedAfterAPassIsLaidOutByTheNext) {
    Node* a = AddItem("A", 100);
    Node* b = AddItem("B", 100);
    ui().RefreshLayout();
    Node* side = AddRect(canvasNode, "Side", {300, 600}, {0, 0}, {0, 1});
    side->GetComponent<RectTransform>()->SetPivot({0, 1});
    ui().RefreshLayout();
    side->AddComponent<VerticalLayoutGroup>()->spacing = 5;
    b->SetParent(side, false);
    Node* c = AddRect(side, "C", {50, 50});
    c->AddComponent<LayoutElement>()->preferredHeight = 40;
    ui().RefreshLayout();
    EXPECT_NEAR(Top(a), 0.0f, 0.01f);
    const auto sideTop = side->GetComponent<RectTransform>()->GetWorldCorners()[1].y;
    EXPECT_NEAR(sideTop - b->GetComponent<RectTransform>()->GetWorldCorners()[1].y, 0.0f, 0.01f);
    // The moved item keeps its preferred 100, so the new one starts at 100 + 5 = 105, and its
    // width grows from 50 to the 300 of the group.
    EXPECT_NEAR(sideTop - c->GetComponent<RectTransform>()->GetWorldCorners()[1].y, 105.0f, 0.01f);
    EXPECT_NEAR(c->GetComponent<RectTransform>()->rect().width, 300.0f, 0.01f);
}

}  // namespace
}  // namespace facet::engine::test
