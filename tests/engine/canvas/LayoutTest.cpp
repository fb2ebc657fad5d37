/*
 * Spawns layout groups, lets frames run and compares where the children ended up. Places turns a
 * group into a line of text, so one string comparison covers position, size and order together.
 * Layout results are read after a Step, because that is when changed inputs take effect.
 */
#include "engine/canvas/Layout.h"

#include "engine/canvas/Text.h"
#include "support/WorldTest.h"

namespace {

using CanvasLayout = WorldTest;

/// Each active child as "left,top,width,height", from its parent's top left corner.
std::string Places(Ref<SceneObject> group) {
    // A child's position is that of its pivot and its rectangle is relative to that pivot, so
    // adding them gives edges that do not depend on the pivot. With a group 300 by 200 around its
    // centre, a child of 40 by 20 at (-125, 83) gives left -125 - 20 + 150 = 5 and top 100 - 83 -
    // 10 = 7.
    std::string places;
    const Rect outer = group->GetRect()->LocalRect();
    for (const Ref<SceneObject> child : group->Children()) {
        if (!child->ActiveSelf()) continue;
        const Rect rect = child->GetRect()->LocalRect();
        const Vector3 at = child->LocalPosition();
        places += fmt::format("{},{},{},{} ", Math::RoundToInt(at.x + rect.x - outer.x),
                              Math::RoundToInt(outer.Max().y - at.y - rect.Max().y), rect.width, rect.height);
    }
    return places;
}

}  // namespace

TEST_F(CanvasLayout, GroupsPlaceTheirChildren) {
    // In the third case the preferred widths 0, 60, 0 leave 240 over, 80 for each child, hence 80,
    // 140, 80. A grid of 120 wide cells fits two in 300, as 120 + 10 + 120 = 250. From the lower
    // right, three cells fill a block two wide and two high that itself stays at the upper left.
    const std::pair<std::string, std::string> cases[] = {
        {"+HorizontalLayout: { spacing: 10, padding: [5, 7] }", "5,7,40,20 55,7,40,20 105,7,40,20 "},
        {"+VerticalLayout: { align: LowerCenter }", "130,140,40,20 130,160,40,20 130,180,40,20 "},
        {"+HorizontalLayout: { controlWidth: true, expandWidth: true, controlHeight: true }",
         "0,0,80,0 80,0,140,30 220,0,80,0 "},
        {"+GridLayout: { cellSize: [120, 50], spacing: 10 }", "0,0,120,50 130,0,120,50 0,60,120,50 "},
        {"+GridLayout: { startCorner: LowerRight, startAxis: Vertical }",
         "100,100,100,100 100,0,100,100 0,100,100,100 "},
        {"+GridLayout: { cellSize: 50, constraint: FixedColumnCount, constraintCount: 1, align: UpperRight }",
         "250,0,50,50 250,50,50,50 250,100,50,50 "},
    };
    for (const auto& [layout, places] : cases) {
        const auto group = Spawn("Group: { width: 300, height: 200, " + layout + R"(, A: { width: 40, height: 20 },
            B: { width: 40, height: 20, +LayoutElement: { preferred: [60, 30] } }, Off: { active: false },
            C: { width: 40, height: 20, pivot: 0 } })");
        Step();
        EXPECT_EQ(Places(group), places) << layout;
    }
}

// Width flows down from the list to the words, and the wrapped height flows back up, all within
// one Step. Loose ignores the layout, so its 500 never enters the sum.
TEST_F(CanvasLayout, NestedFittersFollowEveryChangeWithinTheFrame) {
    const auto list =
        Spawn(R"(List: { width: 100, height: 0, +VerticalLayout: { spacing: 6, controlWidth: true, expandWidth: true },
        +SizeFitter: { height: true },
        Words: { +Text: { size: 20, text: one }, +SizeFitter: { height: true } },
        Box: { height: 30 }, Loose: { height: 500, +LayoutElement: { ignoreLayout: true } } })");
    const auto heightAfterStep = [&] {
        Step();
        return list->GetRect()->Height();
    };
    // One line of text is 24 high and three are 72. A wider list brings the words back to one
    // line, and with a single child left the spacing goes too.
    EXPECT_FLOAT_EQ(heightAfterStep(), 24 + 6 + 30);
    list->GetComponentInChildren<Text>()->SetText("several longer phrases");
    EXPECT_FLOAT_EQ(heightAfterStep(), 72 + 6 + 30);
    list->GetRect()->SetWidth(400);
    EXPECT_FLOAT_EQ(heightAfterStep(), 24 + 6 + 30);
    list->Find("Box")->GetRect()->SetHeight(50);
    EXPECT_FLOAT_EQ(heightAfterStep(), 24 + 6 + 50);
    list->Find("Words")->SetActive(false);
    EXPECT_FLOAT_EQ(heightAfterStep(), 50);
}

TEST_F(CanvasLayout, AChildMovedByHandStaysUntilAnInputChanges) {
    const auto group = Spawn("Group: { width: 300, height: 200, +GridLayout: {}, A: {} }");
    Step();
    // The child is anchored at the group's upper left, so a pivot at 57 with half a cell of 50
    // puts the left edge at 7.
    group->Find("A")->GetRect()->SetAnchoredPosition({57, -50});
    Step();
    EXPECT_EQ(Places(group), "7,0,100,100 ");
    group->GetComponent<GridLayout>()->SetCellSize({80, 80});
    Step();
    EXPECT_EQ(Places(group), "0,0,80,80 ");
}
