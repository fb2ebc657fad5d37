/*
 * Feeds event records into the account's event manager, opens the events page on them, and reads
 * back the text, rows and panels it shows. The remaining seconds set on a record run down as the
 * test steps, so many expected texts depend on how long it has stepped since Insert. Further
 * inserts with the page open play the part of later updates, and the page must take up the changes
 * on its own. The last tests check banner names in two languages and the portraits.
 */
#include "account/AccountDataServices.h"
#include "account/EventManager.h"
#include "data/ShippedData.h"
#include "lists/UIList.h"
#include "service/PageEvent.h"
#include "story/UIPortraitSkeletonCreator.h"
#include "story/UISkeletonGraphic.h"
#include "support/Kept.h"
#include "ui/AccountPageTest.h"
#include "ui/SkeletonData.h"

using namespace Tolvenmark;

namespace {

std::shared_ptr<VEventInfo> EventStep(int16_t group, uint8_t type, uint8_t step, int32_t current, int32_t goal) {
    auto info =
        Make<VEventInfo>(&VEventInfo::m_sGroupID, group, &VEventInfo::m_byMissionType, type, &VEventInfo::m_byStep,
                         step, &VEventInfo::m_nCurValue, current, &VEventInfo::m_nGoalValue, goal);
    // 5400 s, an hour and a half: a second or two later the panel reads 1h 29m.
    info->m_fRemainFinish = 90 * 60;
    return info;
}

class EventsPage : public AccountPageTest {
protected:
    Ref<PageEvent> Open() {
        const auto page = PageMgr::Add<PageEvent>();
        // Gives the page time to build and fill its list before anything is read.
        StepSeconds(1);
        return page;
    }
};

TEST_F(EventsPage, AStepTheTableLacksShowsThePanelWithoutItsTitle) {
    AccountData::EventMgr().Insert(RecordList<VEventInfo>{EventStep(/*unknown group*/ 77, 1, 1, 0, 3)});
    const auto page = Open();
    // The id is made of group and type without the step, so several steps of one event share a
    // row.
    const int64_t uid = VEventInfo::GenerateUID(77, 1);
    page->SelectEvent(uid);
    StepSeconds(1);
    // No title comes before the time left, which has two units and no seconds.
    EXPECT_THAT(Read(page, "Board/Events"), testing::StartsWith("Ends in 1h 29m|"));
}

// The open event counts down with the clock, and an event that ends leaves the list with its panel, where it went on
// saying that it ran.
TEST_F(EventsPage, FollowsTheClockInTheOpenPanelAndDropsAnEventThatEnds) {
    const auto ending = EventStep(1, 1, 1, 0, 3), lasting = EventStep(1, 28, 1, 0, 3);
    ending->m_fRemainFinish = 3 * 60 + 30;
    AccountData::EventMgr().Insert(RecordList<VEventInfo>{ending, lasting});
    const auto page = Open();
    const int64_t uid = VEventInfo::GenerateUID(1, 1);
    page->SelectEvent(uid);
    StepSeconds(1);
    // 210 s less the two stepped so far leaves about 3m 28s; the text is cut after the first digit
    // so that a few seconds' drift does not matter.
    EXPECT_THAT(Read(page, "Board/Events"), testing::HasSubstr("Ends in 3m 2"));
    StepSeconds(60);
    EXPECT_THAT(Read(page, "Board/Events"), testing::HasSubstr("Ends in 2m 2"));
    // 212 s will then have passed, more than the 210 s given, while the lasting event still has
    // most of its 5400 s.
    StepSeconds(150);
    const auto list = page->Owner()->Find("Board/Events/Content")->GetComponent<UIList>();
    EXPECT_FALSE(list->GetElt(uid)) << "the ended event is gone";
    EXPECT_TRUE(list->GetElt(VEventInfo::GenerateUID(1, 28)));
}

// An event that starts while the page is open comes in as the lobby's update brings it, one that ended stays out, and
// the last one to end leaves the page saying that none is running.
TEST_F(EventsPage, TakesUpAnEventThatStartsWhileItIsOpen) {
    const auto ending = EventStep(1, 1, 1, 0, 3);
    ending->m_fRemainFinish = 30;
    AccountData::EventMgr().Insert(RecordList<VEventInfo>{ending});
    const auto page = Open();
    const auto list = page->Owner()->Find("Board/Events/Content")->GetComponent<UIList>();
    // Twice the event's 30 s, so it ends while the page is open.
    StepSeconds(60);
    EXPECT_EQ(list->GetEltList().size(), 0u);
    EXPECT_TRUE(page->Owner()->Find("Board/Events/Empty")->ActiveSelf());

    const auto started = Make<VEventDoubleInfo>(&VEventDoubleInfo::m_byEventDoubleType,
                                                static_cast<uint8_t>(EEventDoubleType::RaceGold));
    started->m_fRemainFinish = 2 * 60 * 60;
    AccountData::EventMgr().Insert(RecordList<VEventDoubleInfo>{started});
    StepSeconds(1);
    ASSERT_EQ(list->GetEltList().size(), 1u) << "the ended event does not come back with it";
    EXPECT_EQ(list->GetEltList()[0]->GetID(), started->GetUID());
    EXPECT_FALSE(page->Owner()->Find("Board/Events/Empty")->ActiveSelf());
    EXPECT_THAT(Read(page, "Board/Events/Content"), testing::HasSubstr("Running (2h left)"));

    started->m_fRemainFinish = 30 * 60;
    // The same record is inserted again with less time, and the row must take the new 30 minutes
    // instead of running on from two hours.
    AccountData::EventMgr().Insert(RecordList<VEventDoubleInfo>{started});
    StepSeconds(1);
    EXPECT_THAT(Read(page, "Board/Events/Content"), testing::HasSubstr("Running (30m left)"))
        << "the next update's time, counted from its arrival";
}

// Each update of a kind lists all its running events: one that it no longer lists leaves the page, its panel with it.
TEST_F(EventsPage, DropsAnEventThatTheNextUpdateNoLongerLists) {
    const auto gold = Make<VEventDoubleInfo>(&VEventDoubleInfo::m_byEventDoubleType,
                                             static_cast<uint8_t>(EEventDoubleType::RaceGold));
    const auto trophies =
        Make<VEventDoubleInfo>(&VEventDoubleInfo::m_byEventDoubleType, static_cast<uint8_t>(EEventDoubleType::RaceExp));
    // Both have two hours left, so a row that vanishes below has been dropped by an update and not
    // by the clock.
    for (const auto& event : {gold, trophies}) event->m_fRemainFinish = 2 * 60 * 60;
    AccountData::EventMgr().Insert(RecordList<VEventDoubleInfo>{gold, trophies});
    AccountData::EventMgr().Insert(RecordList<VEventInfo>{EventStep(1, 1, 1, 0, 3)});
    const auto page = Open();
    const auto list = page->Owner()->Find("Board/Events/Content")->GetComponent<UIList>();
    // Two double events and one step event; the counts below fall only as the list of their own
    // kind shrinks.
    ASSERT_EQ(list->GetEltList().size(), 3u);
    page->SelectEvent(trophies->GetUID());
    StepSeconds(1);

    AccountData::EventMgr().Insert(RecordList<VEventDoubleInfo>{gold});
    StepSeconds(1);
    EXPECT_FALSE(list->GetElt(trophies->GetUID()));
    EXPECT_TRUE(list->GetElt(gold->GetUID()));
    EXPECT_TRUE(list->GetElt(VEventInfo::GenerateUID(1, 1))) << "an update of the other kind";
    EXPECT_THAT(Read(page, "Board/Events"), testing::Not(testing::HasSubstr("Ends in"))) << "its panel went with it";

    AccountData::EventMgr().Insert(RecordList<VEventInfo>{});
    AccountData::EventMgr().Insert(RecordList<VEventDoubleInfo>{});
    StepSeconds(1);
    EXPECT_EQ(list->GetEltList().size(), 0u);
    EXPECT_TRUE(page->Owner()->Find("Board/Events/Empty")->ActiveSelf());
}

TEST_F(EventsPage, AStepShowsItsProgressAndIsRedrawnAfterItsReward) {
    // Both records belong to one event. With a count of 7, the step to 5 is done and shows 5/5,
    // capped at its goal, while the step to 10 shows 7/10.
    AccountData::EventMgr().Insert(RecordList<VEventInfo>{EventStep(1, 1, 1, 7, 5), EventStep(1, 1, 2, 7, 10)});
    const auto page = Open();
    page->SelectEvent(VEventInfo::GenerateUID(1, 1));
    StepSeconds(1);
    const auto steps = page->Owner()->GetComponentsInChildren<UIEltEventProgress>();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(Read(steps[0], "Progress"), "Done!|5/5");
    EXPECT_EQ(Read(steps[1], "Progress"), "Progress|7/10");

    AccountData::EventMgr().ReceiveReward(1, 1, 1);
    // Redraws at once: the text is read with no frame stepped in between.
    PageEvent::RefreshProgress(1, 1, 1);
    EXPECT_EQ(Read(steps[0], "Take"), "Taken");
}

// A German reader groups thousands with a point: a step's goal in its words and its progress.
TEST_F(EventsPage, GroupsAStepsCountsForTheLanguage) {
    // Puts the language back when the test ends, also when the assertion below returns early.
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    AccountData::EventMgr().Insert(RecordList<VEventInfo>{EventStep(1, 1, 1, 1250, 5000)});
    const auto page = Open();
    page->SelectEvent(VEventInfo::GenerateUID(1, 1));
    StepSeconds(1);
    const auto step = page->Owner()->GetComponentInChildren<UIEltEventProgress>();
    ASSERT_TRUE(step);
    EXPECT_EQ(Read(step, "Progress"), "Progress|1.250/5.000");
    // The spaces keep this from matching the progress text, where 5.000 follows a slash.
    EXPECT_THAT(Read(step), testing::HasSubstr(" 5.000 "));
}

TEST_F(EventsPage, NamesEachBannerForWhatItAsks) {
    // The shipped rookie events share a group: one counts races, the other upgrades.
    for (const NatCode language : {NatCode::English, NatCode::Korean}) {
        LoadShippedTexts(language);
        AccountData::EventMgr().Insert(RecordList<VEventInfo>{EventStep(1, 1, 1, 0, 3), EventStep(1, 28, 1, 0, 3)});
        const auto page = Open();
        std::vector<std::string> banners;
        // Only rows that are switched on count as banners.
        for (const Ref<UIEltEvent> row : page->Owner()->GetComponentsInChildren<UIEltEvent>())
            if (row->Owner()->ActiveSelf()) banners.push_back(Read(row));
        EXPECT_EQ(
            banners,
            (language == NatCode::English
                 ? std::vector<std::string>{"Rookie Races|Running (1h left)", "Rookie Upgrades|Running (1h left)"}
                 : std::vector<std::string>{"루키 레이스|진행 중 (1시간 남음)", "루키 강화|진행 중 (1시간 남음)"}));
        Inspect(page, "events-" + EnumName(language));
        // The next language needs a page built afresh with its own texts.
        PageMgr::Remove(page);
        StepSeconds(1);
    }
}

TEST_F(EventsPage, ShipsALivingFaceForEachOfTheElevenThatTheBannersTakeInTurn) {
    std::string faces;
    // Four faces to a row, 176 apart across and 300 down: face 5 starts the second row at left 96,
    // top 580, and face 11 stands at left 448, top 880. Doubled braces come out of fmt as single
    // ones.
    for (int face = 1; face <= 11; ++face)
        faces += fmt::format("Npc{0}: {{ left: {1}, top: {2}, width: 160, height: 240, +UISkeletonGraphic: {{}} }}, ",
                             face, (face - 1) % 4 * 176 + 96, (face - 1) / 4 * 300 + 280);
    const auto canvas = SpawnCanvas(faces);
    for (int face = 1; face <= 11; ++face) {
        const std::string name = fmt::format("Npc{}", face);
        const auto graphic = canvas->Find(name)->GetComponent<UISkeletonGraphic>();
        // SetImage has to succeed first, since the skeleton is then looked up under the same name
        // and dereferenced.
        ASSERT_TRUE(graphic->SetImage(name, /*matchPortraitPos*/ false, "animation")) << name;
        EXPECT_TRUE(UIPortraitSkeletonCreator::GetCreatedSkeleton(name)->FindClip("animation")) << name;
    }
    StepSeconds(1);
    SaveShot("event-faces");
}

}  // namespace
