#include "engine/scene/Reflection.h"
#include "lists/ListTest.h"
#include "ui/PageWaiting.h"

using testing::ElementsAre;
using testing::IsEmpty;

/// A line as high as its id, which it may share with another.
class SizedRow : public NumberRow, public IEltDynamicSize, public IEltSpareID {
public:
    void Set() override { height = static_cast<float>(number); }
    float GetEltWidth() const override { return 100; }
    float GetEltHeight() const override { return height; }
    void SetID(int64_t id) override { number = id; }

private:
    float height = 0;
};

/// A tab as wide as its id needs.
class WideRow : public NumberRow, public IEltDynamicSize {
public:
    float GetEltWidth() const override { return static_cast<float>(number); }
    float GetEltHeight() const override { return 30; }
};

REGISTER_COMPONENT(NumberRow, UIEltSlide);
REGISTER_COMPONENT(SizedRow, NumberRow);
REGISTER_COMPONENT(WideRow, NumberRow);

using Lists = ListTest;

TEST_F(Lists, BuildOneRowAtATimeAndFollowALiveCollection) {
    MakeList("");
    const auto items = std::make_shared<std::vector<int>>(Numbers(5));
    list->Set(items);
    EXPECT_THAT(Shown(), ElementsAre(0));
    StepSeconds(0.06f);
    EXPECT_THAT(Shown(), ElementsAre(0, 1));

    *items = {0, 1, 7};
    StepSeconds(1);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 7));
}

TEST_F(Lists, ResumeTheirBuildWhereverItWasInterrupted) {
    for (int frames = 0; frames < 10; ++frames) {
        MakeList("");
        IDs built;
        list->callbackBuildCompleteID = [&](int64_t id) { built.push_back(id); };
        list->Set(Numbers(3));
        Step(frames);
        list->Owner()->SetActive(false);
        list->Owner()->SetActive(true);
        StepSeconds(0.3f);
        EXPECT_THAT(built, ElementsAre(0, 1, 2)) << frames;
        EXPECT_THAT(RowsWhere([](NumberRow& row) { return row.inView; }), ElementsAre(0, 1, 2)) << frames;
        DestroyImmediate(list->Owner()->Parent());
    }
}

TEST_F(Lists, BuildNothingUnderAWaitingPage) {
    MakeList("");
    const auto waiting = PageMgr::Add<PageWaiting>();
    list->Set(Numbers(2));
    StepSeconds(0.5f);
    EXPECT_THAT(Shown(), IsEmpty());
    PageMgr::Remove(waiting);
    StepSeconds(1.5f);
    EXPECT_THAT(Shown(), ElementsAre(0, 1));
}

TEST_F(Lists, ReuseRowsByIdAndRecycleTheLastForANewOne) {
    for (const auto& [items, shown] :
         std::vector<std::pair<std::vector<int>, IDs>>{{{3, 2, 1, 0}, {3, 2, 1, 0}},
                                                       {{1, 2, 3}, {1, 2, 3, 0}},
                                                       {{0, 9, 1, 2}, {0, 9, 1, 2}},
                                                       {{2, 0, 1, 3, 4}, {2, 0, 1, 3, 4}}}) {
        MakeList("buildImmediately: true");
        Fill(Numbers(4));
        const Ref<NumberRow> kept = Row(1);
        Fill(items);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(Row(1), kept);
        EXPECT_EQ(kept->timesFilled, 1);
        for (int i = 0; i < std::ssize(items); ++i) EXPECT_EQ(list->GetIdx(items[i]), i);
        DestroyImmediate(list->Owner()->Parent());
    }
}

TEST_F(Lists, StopAtARepeatedIdAndKeepTheRowsBeforeIt) {
    MakeList("buildImmediately: true");
    list->Set(std::vector{1, 2, 1, 3});
    Step();
    EXPECT_EQ(errors.Take("two rows have the id 1"), 1);
    EXPECT_THAT(Shown(), ElementsAre(1, 2));
}

TEST_F(Lists, MoveTheirMarkOnATapUnlessTheRowRefuses) {
    MakeList("isSelectableList: true");
    Fill({13, 1, 2});
    EXPECT_THAT(Marked(), ElementsAre(1));
    for (const int id : {2, 2, 13}) TapOn(Row(id), "Slide");
    EXPECT_THAT(Marked(), ElementsAre(2));
    EXPECT_EQ(list->GetSelectedID(), 2);
    EXPECT_THAT(reported, ElementsAre(1, 2));
}

TEST_F(Lists, ReportARequestedSelectionOnceAndScrollToIt) {
    MakeList("isSelectableList: true, padding: [0, 20]");
    Fill(Numbers(10), /*selectID*/ 7);
    EXPECT_THAT(reported, ElementsAre(7));
    EXPECT_THAT(Marked(), ElementsAre(7));
    EXPECT_NEAR(Scrolled(), 20 + 800 + 20 - 400, 0.5f);

    Fill(Numbers(10), /*selectID*/ 2);
    EXPECT_EQ(list->GetSelectedID(), 7);
}

TEST_F(Lists, HandTheSelectionOnAsRowsGoAndEndEmpty) {
    MakeList("isSelectableList: true");
    Fill(Numbers(4), /*selectID*/ 2);
    const Ref<SceneObject> empty = list->Owner()->Parent()->Find("Empty");
    const Ref<NumberRow> leaving = Row(2);
    leaving->RemoveElt(2);
    EXPECT_EQ(list->GetIdx(3), 2);
    EXPECT_TRUE(leaving);
    Row(3)->RemoveEltImmediately(3);
    EXPECT_FALSE(empty->ActiveSelf());

    list->RemoveAllElt(/*immediately*/ false);
    StepSeconds(0.3f);
    EXPECT_THAT(reported, ElementsAre(2, 3, 1));
    EXPECT_EQ(list->GetSelectedID(), -1);
    EXPECT_TRUE(empty->ActiveSelf());
    EXPECT_THAT(manager->Owner()->GetComponentsInChildren<NumberRow>(), IsEmpty());
}

TEST_F(Lists, LimitAMultipleSelection) {
    for (const auto& [limit, picked] : {std::pair(-1, IDs{1, 2, 3}), {1, IDs{3}}, {2, IDs{1, 3}}}) {
        MakeList("isSelectableList: true, buildImmediately: true");
        Fill(Numbers(4));
        IDs heard;
        list->MultiSelectMode([&](const IDs& ids, bool) { heard = ids; }, /*selectSelf*/ true, {}, limit);
        for (const int id : {1, 2, 0, 3}) list->SelectElt(id);
        EXPECT_EQ(heard, picked) << limit;
        EXPECT_EQ(Marked(), picked) << limit;
        DestroyImmediate(list->Owner()->Parent());
    }
}

TEST_F(Lists, ShowOnlyTheFilterUntilTheMultipleSelectionEnds) {
    MakeList("isSelectableList: true, buildImmediately: true");
    Fill(Numbers(6));
    const auto filter = std::make_shared<IDs>(IDs{1, 4});
    list->MultiSelectMode({}, /*selectSelf*/ false, filter);
    EXPECT_THAT(Shown(), ElementsAre(1, 4));
    EXPECT_EQ(list->GetRect()->Height(), 200);

    list->SingleSelectMode();
    EXPECT_THAT(*filter, IsEmpty());
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_THAT(Marked(), ElementsAre(0));
}

TEST_F(Lists, SizeThemselvesForTheirItems) {
    struct Case {
        std::string fields, content;
        int items;
        Vector2 size, cell;
    };
    for (const Case& test : std::vector<Case>{
             {"padding: [10, 0]", "width: 500", 13, {500, 430}, {100, 100}},
             {"padding: [30, 0]", "width: 540", 13, {540, 320}, {100, 100}},
             {"expandType: Horizontal", "width: 0, height: 210", 5, {320, 210}, {100, 100}},
             {"expandType: HorizontalFit, padding: [10, 0]", "width: 420, height: 100", 4, {420, 100}, {92.5f, 100}}}) {
        MakeList("spacing: 10, " + test.fields, "use: kit/ScrollView", test.content);
        list->Set(Numbers(test.items));
        EXPECT_EQ(list->GetRect()->Size(), test.size) << test.fields;
        EXPECT_EQ(list->CellSize(), test.cell) << test.fields;
    }
}

TEST_F(Lists, StackRowsOfTheirOwnSizesAndPartTheirIds) {
    list = Spawn(
               "Lines: {width: 100, top: 0, height: 0, Row: {+SizedRow: {isPass: true}},"
               " +UIList: {eltTemplate: Row, cellSize: 100, spacing: 8}}",
               manager->Owner())
               ->GetComponent<UIList>();
    Fill({40, 120, 40});
    std::vector<float> tops;
    for (const Ref<UIElt> row : list->GetEltList())
        tops.push_back(-row->GetRect()->AnchoredPosition().y - row->GetRect()->Height() / 2);
    EXPECT_THAT(tops, ElementsAre(0, 48, 176));
    EXPECT_EQ(list->GetRect()->Height(), 216);
    EXPECT_LT(list->GetEltList().back()->GetID(), -1);
}

TEST_F(Lists, ShareTheWidthThatTheirRowsLeaveWhenTheyFitIt) {
    list = Spawn(
               "Tabs: {width: 400, height: 60, Row: {+WideRow: {isPass: true}},"
               " +UIList: {eltTemplate: Row, cellSize: [100, 60], spacing: [10, 0], expandType: HorizontalFit}}",
               manager->Owner())
               ->GetComponent<UIList>();
    Fill({40, 60, 200});
    std::vector<float> lefts, widths;
    for (const Ref<UIElt> row : list->GetEltList()) {
        lefts.push_back(row->GetRect()->AnchoredPosition().x - row->GetRect()->Width() / 2);
        widths.push_back(row->GetRect()->Width());
        EXPECT_EQ(row->GetRect()->Height(), 60);
    }
    // 80 of the 380 between the gaps are left over, a third of it for each.
    const auto near = [](float value) { return testing::FloatNear(value, 0.01f); };
    EXPECT_THAT(widths, ElementsAre(near(40 + 80 / 3.f), near(60 + 80 / 3.f), near(200 + 80 / 3.f)));
    EXPECT_THAT(lefts, ElementsAre(near(0), near(76.67f), near(173.33f)));
    EXPECT_EQ(list->GetRect()->Width(), 400);
}

TEST_F(Lists, ScrollNoFurtherThanNeededAndTellRowsWhenTheyAreInView) {
    MakeList("buildImmediately: true, spacing: [300, 0]");
    Fill(Numbers(20));
    for (const auto [idx, scrolled] : {std::pair(2, 0), {10, 700}, {8, 700}, {5, 500}, {-1, 0}, {19, 1600}}) {
        list->MoveScroll(idx, /*immediately*/ false);
        StepSeconds(0.5f);
        EXPECT_NEAR(Scrolled(), scrolled, 0.5f) << idx;
    }
    list->Scroll(250.f, /*immediately*/ true);
    Step();
    EXPECT_THAT(RowsWhere([](NumberRow& row) { return row.inView; }), ElementsAre(2, 3, 4, 5, 6));

    list->MoveScroll(0.5f, /*immediately*/ true);
    EXPECT_NEAR(Scrolled(), 800, 0.5f);
}
