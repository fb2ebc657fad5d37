#include "lists/ListTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

class Details : public ListTest {
protected:
    static constexpr float PanelExtent = 250;

    void MakeDetails(const std::string& fields = "", const std::string& content = "width: 100",
                     const std::string& frame = "kit/ScrollView", const std::string& expandType = "Vertical") {
        MakeList("buildImmediately: true, expandType: " + expandType,
                 "use: " + frame + ", Panel: {left: 0, top: 0, width: 100, height: 100, Inner: {+CanvasGroup: {}}}," +
                     " +UIListSlideManager: {targetList: Content, panel: Panel, " + fields + "}",
                 content);
        details = list->Owner()->Parent()->GetComponent<UIListSlideManager>();
        details->RegistCallback([](int64_t) { return PanelExtent; }, [this](int64_t id) { hidden.push_back(id); });
        Fill(Numbers(9));
    }

    bool Show(int64_t id) {
        const bool opened = details->ShowDetailAndCheck(id);
        StepSeconds(0.6f);
        return opened;
    }

    IDs SlidBy(Vector2 shift) const {
        return RowsWhere([shift](NumberRow& row) { return row.GetEltRoot()->GetRect()->AnchoredPosition() == shift; });
    }

    Ref<UIListSlideManager> details;
    IDs hidden;
};

TEST_F(Details, PushTheLaterLinesDownAndGiveTheRoomBack) {
    MakeDetails("", "width: 300");
    EXPECT_TRUE(Show(1));
    EXPECT_THAT(SlidBy({0, -150}), ElementsAre(3, 4, 5, 6, 7, 8));
    EXPECT_TRUE(Show(4));
    EXPECT_THAT(SlidBy({0, -150}), ElementsAre(6, 7, 8));
    EXPECT_EQ(list->GetRect()->Height(), 450);
    EXPECT_THAT(hidden, IsEmpty());

    EXPECT_FALSE(Show(4));
    EXPECT_THAT(hidden, ElementsAre(4));
    EXPECT_EQ(SlidBy({0, 0}).size(), 9u);
    EXPECT_EQ(list->GetRect()->Height(), 300);
}

TEST_F(Details, StayOpenInADirectory) {
    MakeDetails("isDirectoryStyle: true");
    Show(1);
    EXPECT_FALSE(Show(1));
    EXPECT_FALSE(Show(99));
    EXPECT_EQ(details->GetDetailTargetID(), 1);
    EXPECT_TRUE(details->isReady());
}

TEST_F(Details, ScrollTheirEndIntoViewUnlessFixed) {
    MakeDetails();
    for (const auto [id, scrolled] : {std::pair(1, 0), {3, 150}, {8, 650}, {2, 200}}) {
        Show(id);
        EXPECT_NEAR(Scrolled(), scrolled, 0.5f) << id;
    }
    MakeDetails("fixedPanel: true");
    Show(8);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Details, ScrollTowardsAPanelThatOpensSideways) {
    MakeDetails("isVertical: false", "height: 100", "kit/ScrollStrip", "Horizontal");
    Show(6);
    EXPECT_THAT(SlidBy({PanelExtent, 0}), ElementsAre(7, 8));
    EXPECT_NEAR(list->GetRect()->AnchoredPosition().x, -(600 + PanelExtent - 400), 0.5f);
}

TEST_F(Details, OutliveTheRowTheyAreOpenOn) {
    MakeDetails();
    Show(1);
    list->RemoveAllElt(/*immediately*/ true);
    Fill(Numbers(3));
    EXPECT_TRUE(Show(0));
    EXPECT_EQ(list->GetRect()->Height(), 450);
}

TEST_F(Details, LetTheirHideCallbackRemoveTheRow) {
    MakeDetails();
    details->RegistCallback([](int64_t) { return PanelExtent; }, [this](int64_t id) { Row(id)->RemoveElt(id); });
    Show(8);
    Show(8);
    EXPECT_EQ(SlidBy({0, 0}).size(), 8u);
    EXPECT_TRUE(Show(0));
}
