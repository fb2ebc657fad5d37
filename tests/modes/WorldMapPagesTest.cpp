/*
 * Drives the grand prix, police chase and side job pages as a player would, and checks what they
 * draw. A test puts records into the account and the RemainTime clocks, adds a page through
 * PageMgr, steps time so that it builds and its tweens run, then taps or calls a handler and reads
 * the rows, toasts and message boxes by object path. Account data, clocks, open pages and loaded
 * texts are reached through static calls, so the order matters: account first, then LogIn where
 * cars or a job are needed, then the language, then the page. The last tests load other languages
 * and check that the same pages still fit their texts.
 */
#include <gmock/gmock.h>

#include "account/AccountDataFuel.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataRanks.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictCarPartTime.h"
#include "data/DictGrandPrix.h"
#include "data/DictReward.h"
#include "data/DictTrack.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "modes/PageCarPartTime.h"
#include "modes/PageGrandPrix.h"
#include "modes/PageSelectCarGP.h"
#include "modes/PageSelectCarPolice.h"
#include "modes/PageSupportPolice.h"
#include "modes/PageWorldGrandPrix.h"
#include "net/VNetClient.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "support/TextLines.h"
#include "ui/AccountPageTest.h"
#include "ui/BroadCaster.h"
#include "ui/PageMsgBox.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"
#include "wire/CarRecords.h"
#include "wire/EEventID.h"
#include "wire/ModeRecords.h"
#include "wire/RankData.h"

using namespace Tolvenmark;

class WorldMapPages : public AccountPageTest {
protected:
    // The lists were asked for just now, so the page redraws from what the account holds.
    WorldMapPages() {
        // Both clocks count in seconds and run on while a test steps, so a test that plays for
        // longer than 30 seconds with a grand prix page open needs a larger value here.
        RemainTime::Set(RemainTime::Type::GrandPrixListReq, 30);
        RemainTime::Set(RemainTime::Type::GrandPrixRewardReq, 30);
    }

    // Every record gets m_sLV 1, so its goal is the one GetGPInfo(1) gives, 1,200 points in the
    // texts read below. The past time is not set here: a test about the clock sets m_nPastTime
    // itself, and one that reads the owner's name replaces the "-".
    static std::shared_ptr<VGPInfo> GrandPrix(int64_t uid, EGrandPrixState state, int32_t points) {
        return Make<VGPInfo>(&VGPInfo::m_nGPUID, uid, &VGPInfo::m_sLV, 1, &VGPInfo::m_nCurPoint, points,
                             &VGPInfo::m_sTrackID, 2, &VGPInfo::m_byState, static_cast<uint8_t>(state),
                             &VGPInfo::m_strNick, "-");
    }

    // The uid ties the reward to a grand prix of the same uid. Paid, it makes the row's button
    // read "Collected"; unpaid, the button names the place, such as "Prize for place 3" for rank
    // 3.
    static std::shared_ptr<VGPReward> Reward(int64_t uid, uint8_t rank, bool paid) {
        return Make<VGPReward>(&VGPReward::m_nGPUID, uid, &VGPReward::m_byRank, rank, &VGPReward::m_bPayComplete, paid);
    }

    // Finds a row by the id of its record, not by its position, and gives an empty Ref when the
    // list has no such row. A redraw makes new rows, so call this again after a tab change or a
    // new answer instead of keeping the result. The path fits the grand prix and chase pages; the
    // world grand prix page keeps its list elsewhere.
    static Ref<UIElt> Row(Ref<Page> page, int64_t uid) {
        return page->Owner()->Find("Board/ScrollRect/Content")->GetComponent<UIList>()->GetElt(uid);
    }

    // Counts hidden parents too, so a part that is itself active under a hidden one is not shown.
    // The path must exist in the row even when the part is hidden, since the result of Find is
    // used unchecked.
    static bool Shown(Ref<UIElt> row, std::string_view path) { return row->Owner()->Find(path)->ActiveInHierarchy(); }

    /// The side job page of job 1, open and drawn, for a player with one car and no job under way.
    Ref<PageCarPartTime> OpenFirstJobWithOneCar() {
        account.m_vCarPartTimeInfo.m_sPartTimeID = 1;
        // No car is out on the job while the car uid is -1. The job and the cars go into the
        // account before LogIn, as in the other tests that log in.
        account.m_vCarPartTimeInfo.m_nCarUID = -1;
        account.m_listCarInfo = {Make<VCarInfo>(&VCarInfo::m_nUID, 1, &VCarInfo::m_sID, 4)};
        LogIn();
        const auto page = PageMgr::Add<PageCarPartTime>();
        StepSeconds(2);
        return page;
    }

    /// How far a list's first row starts from its caption, in shares of the row's own size: rightwards for a list
    /// beside the caption (axis 0), downwards for one under it (axis 1).
    static float GapFromCaption(Ref<SceneObject> caption, Ref<UIList> list, int axis) {
        // An empty list gives -1, which fails the callers' demand for a gap of at least 0, so a
        // list that was never filled cannot pass.
        if (list->GetEltList().empty()) return -1;
        const auto label = caption->GetRect()->WorldCorners(), row = list->GetEltList()[0]->GetRect()->WorldCorners();
        // Corner 0 is the bottom left, 1 the top left and 2 the top right, with y growing upwards.
        // A caption that ends at x 100 beside a row from 110 to 150 gives 10 / 40 = 0.25; a row
        // that overlaps its caption gives a negative share. Dividing by the row's size keeps the
        // limit independent of the screen's scale.
        const float gap = axis == 0 ? row[0].x - label[2].x : label[0].y - row[1].y;
        return gap / (axis == 0 ? row[2].x - row[0].x : row[1].y - row[0].y);
    }

    /// The latest of the messages on the screen.
    static std::string Toast() {
        // The loop overwrites its result, so the last text among the children wins, and a screen
        // without messages gives an empty string. An older toast can still be the one returned, so
        // step time after the action before reading.
        const Ref<SceneObject> message = SceneObject::FindInScenes("SystemMsg");
        std::string latest;
        if (message)
            for (const Ref<Text> text : message->GetComponentsInChildren<Text>()) latest = text->PlainText();
        return latest;
    }

    // Reads the stars by tint: white is an earned star and any other colour a missing one, so two
    // stars out of three give "**-".
    static std::string Stars(Ref<UIElt> row) {
        std::string stars;
        for (int i = 1; i <= 3; ++i)
            stars += row->Owner()->Find(fmt::format("Slide/Star/Star{}", i))->GetComponent<Graphic>()->GetColor() ==
                             Color::White
                         ? '*'
                         : '-';
        return stars;
    }
};

TEST_F(WorldMapPages, AGrandPrixRowShowsTheOwnShareThenThePointsAgainstTheGoal) {
    // The goal comes from the data, so the test holds when the table changes, as long as the goal
    // stays above 250.
    const int32_t goal = Data::GrandPrix().GetGPInfo(1)->m_nFinishPoint;
    // The two shares add up to the points: with a goal of 1,200 they are 300 and 950, together
    // 1,250, which is 50 over. The row must then read "300 / 1,200 / 1,200", where 300 is the
    // share of account 77, the player's own.
    const auto running = GrandPrix(10, EGrandPrixState::Open, goal + 50);
    RecordList<VGPRank> ranks{Make<VGPRank>(&VGPRank::m_nAccountUID, 77, &VGPRank::m_nGetPoint, 300),
                              Make<VGPRank>(&VGPRank::m_nAccountUID, 78, &VGPRank::m_nGetPoint, goal - 250)};
    AccountData::SetMyGPInfo(*running, &ranks);
    const auto page = PageMgr::Add<PageGrandPrix>();
    StepSeconds(2);
    Inspect(page, "grand-prix-row");
    // The goal caps the points, and the premium raises the goal.
    EXPECT_EQ(Read(Row(page, 10), "Slide/Gauge"), fmt::format("300 / {0} / {0}", STR::Grouped(goal)));
    EXPECT_TRUE(Shown(Row(page, 10), "Slide/Nick"));
    // Goal needs only m_sLV and the premium flag, so a record with just these two is enough. A
    // product with a fraction is rounded up to the next whole point.
    EXPECT_EQ(UIEltGrandPrix::Goal(*Make<VGPInfo>(&VGPInfo::m_sLV, 1, &VGPInfo::m_bPremium, true)),
              static_cast<int32_t>(std::ceil(goal * Data::Static().m_fGPPremiumFinishPointRatio)));
}

TEST_F(WorldMapPages, FinishedGrandPrixShowTheirRewardByStateAndEachBindingShowsOnlyTheNewList) {
    // One row for each way a finished grand prix can look: prize collected, ended without a reward
    // record, still being calculated, and failed with 10 points. Only the first two get a name,
    // and the failed row must put its own words in the name's place.
    const RecordList<VGPInfo> finished{
        GrandPrix(1, EGrandPrixState::End, 3000), GrandPrix(2, EGrandPrixState::End, 3000),
        GrandPrix(3, EGrandPrixState::Calculate, 3000), GrandPrix(4, EGrandPrixState::Fail, 10)};
    finished[0]->m_strNick = "Marlow";
    finished[1]->m_strNick = "Ines";
    AccountData::Insert(finished, {Reward(1, 2, /*paid*/ true)});
    const auto page = PageMgr::Add<PageGrandPrix>();
    StepSeconds(1);
    // Tab 1 holds the finished grand prix and tab 0 the running ones. The rows can be looked up
    // only after the switch and the time to build them.
    page->OnSelectTab(1);
    StepSeconds(2);
    Inspect(page, "grand-prix-finished");

    // Each row names its owner and the points it ended with, beside its button or over its gauge.
    for (const auto [uid, reward, calculate, gauge] : {std::tuple{1, true, false, false},
                                                       {2, true, false, false},
                                                       {3, false, true, false},
                                                       {4, false, false, true}}) {
        EXPECT_EQ(Shown(Row(page, uid), "Slide/BtnReward"), reward) << uid;
        EXPECT_EQ(Shown(Row(page, uid), "Slide/BtnCalculate"), calculate) << uid;
        EXPECT_TRUE(Shown(Row(page, uid), "Slide/Nick")) << uid;
        EXPECT_EQ(Shown(Row(page, uid), "Slide/Gauge"), gauge) << uid;
        // Points and gauge exclude each other: the failed row keeps its gauge, and the others show
        // plain points next to a button.
        EXPECT_EQ(Shown(Row(page, uid), "Slide/Points"), !gauge) << uid;
    }
    EXPECT_EQ(Read(Row(page, 1), "Slide/Nick"), "Marlow");
    EXPECT_EQ(Read(Row(page, 2), "Slide/Nick"), "Ines");
    // The 3,000 points are cut to the goal of 1,200, while the failed row below shows its 10 as
    // they are.
    EXPECT_EQ(Read(Row(page, 1), "Slide/Points"), "1,200 / 1,200");
    EXPECT_EQ(Read(Row(page, 4), "Slide/Gauge/Progress"), "10 / 1,200");
    EXPECT_EQ(Read(Row(page, 1), "Slide/BtnReward"), "Collected");
    EXPECT_EQ(Read(Row(page, 2), "Slide/BtnReward"), "Collected");  // no reward record
    EXPECT_EQ(Read(Row(page, 4), "Slide/Nick"), "Goal not reached");
    // A collected prize greys its button out of reach.
    EXPECT_TRUE(Row(page, 1)->Owner()->Find("Slide/BtnReward")->GetComponent<UIEnabler>());
    // The greyed look and the refusal to be pressed are separate: a UIEnabler on the button marks
    // the first, Enabled the second, so both are checked.
    EXPECT_FALSE(Row(page, 1)->Owner()->Find("Slide/BtnReward")->GetComponent<UIButton>()->Enabled());

    // Another answer: one grand prix is gone, one has its reward waiting.
    AccountData::Insert({finished[1], finished[2]}, {Reward(2, 3, /*paid*/ false)});
    // The page is not reopened and the tab not changed: the new records alone must bring the
    // redraw. Rows 1 and 4 are missing from the second list and have to go, rather than stay
    // beside the new ones.
    StepSeconds(2);
    EXPECT_FALSE(Row(page, 1));
    EXPECT_FALSE(Row(page, 4));
    EXPECT_EQ(Read(Row(page, 2), "Slide/BtnReward"), "Prize for place 3");
    EXPECT_FALSE(Row(page, 2)->Owner()->Find("Slide/BtnReward")->GetComponent<UIEnabler>());
    // Grand prix 2 now has an unpaid prize, which is what puts the alarm on the tab.
    EXPECT_TRUE(page->Owner()->Find("Board/Tabs/Finished/AlarmIcon")->ActiveSelf());
}

TEST_F(WorldMapPages, AJoinedGrandPrixOpensUnderItsRowOnceTheRowHasComeInAndEndsItsClockWhenTheTimeIsUp) {
    const auto page = PageMgr::Add<PageGrandPrix>();
    StepSeconds(1);
    const auto slider = page->Owner()->Find("Board/ScrollRect")->GetComponent<UIListSlideManager>();

    // Two seconds before its limit, with a ranking that adds up to its points, so that no request is needed.
    const auto joined = GrandPrix(10, EGrandPrixState::Open, 300);
    // The limit in the data is in minutes and the past time in seconds, hence the factor of 60.
    // Two seconds are enough for the checks on an open grand prix, which come within the first
    // second.
    joined->m_nPastTime = Data::Static().m_sGPLimitTime * 60 - 2;
    RecordList<VGPRank> ranks{Make<VGPRank>(&VGPRank::m_byRank, 1, &VGPRank::m_nAccountUID, 77, &VGPRank::m_strNick,
                                            "Ash", &VGPRank::m_nGetPoint, 300)};
    // The account must hold the grand prix and its ranking before the event is raised, or the page
    // would have nothing to open. The single share of 300 equals the 300 points.
    AccountData::SetMyGPInfo(*joined, &ranks);
    BroadCaster::OnJoinGP.Raise();
    // Two frames are enough for the row to appear but not for its scale tween to end, and the next
    // checks depend on catching it in that state.
    Step();
    Step();
    const Ref<UIElt> row = Row(page, 10);
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->GetComponent<UITweenScale>() && row->GetComponent<UITweenScale>()->IsTweening());
    // A detail target of -1 means that no panel is open; otherwise it is the uid of the row the
    // panel belongs to.
    EXPECT_EQ(slider->GetDetailTargetID(), -1);  // not while the row is still popping in
    StepSeconds(0.3f);
    EXPECT_EQ(slider->GetDetailTargetID(), 10);
    // The panel hangs under the row, yet this reference is used again after the rows have been
    // made anew. The panel must therefore outlive the row it was found under.
    const Ref<SceneObject> detail = row->Owner()->Find("Detail");
    ASSERT_TRUE(detail);
    EXPECT_EQ(Read(detail->GetComponent<RectTransform>(), "Inner/Users"), "1|Ash|300");
    EXPECT_TRUE(detail->Find("Inner/RemainTime")->ActiveSelf());
    EXPECT_TRUE(detail->Find("Inner/BtnSelectCar")->GetComponent<UIButton>()->Enabled());
    // The running tab again draws the list anew from what the account holds, and the panel stays on its grand prix.
    page->OnSelectTab(0);
    StepSeconds(0.5f);
    EXPECT_EQ(slider->GetDetailTargetID(), 10);
    // Same uid but another object: this shows that the list really was redrawn while the panel
    // stayed open.
    EXPECT_NE(Row(page, 10), row);

    // About 0.8 seconds have been stepped since the join, so three more bring it to 3.8 and past
    // the two that were left. No call or answer ends the grand prix here; the page has to notice
    // by its own clock.
    StepSeconds(3);
    Inspect(page, "grand-prix-ended-detail");
    EXPECT_FALSE(detail->Find("Inner/RemainTime")->ActiveSelf());
    EXPECT_THAT(Read(detail->GetComponent<RectTransform>(), "Inner/PastTime"), testing::StartsWith("Began 1"));
    EXPECT_FALSE(detail->Find("Inner/BtnSelectCar")->GetComponent<UIButton>()->Enabled());

    // The other tab closes the panel and takes the running rows away.
    page->OnSelectTab(1);
    StepSeconds(1);
    EXPECT_EQ(slider->GetDetailTargetID(), -1);
    EXPECT_FALSE(Row(page, 10));
}

TEST_F(WorldMapPages, ATapAsksForARankingThatDoesNotAddUpOnceAndItsAnswerOpensThePanelOnWhatItHolds) {
    const auto running = GrandPrix(10, EGrandPrixState::Open, 500);
    RecordList<VGPRank> stale{Make<VGPRank>(&VGPRank::m_byRank, 1, &VGPRank::m_nAccountUID, 77, &VGPRank::m_strNick,
                                            "Ash", &VGPRank::m_nGetPoint, 300)};
    // The only share is 300 while the grand prix has 500 points, so the ranking held is out of
    // date and a tap cannot open the panel at once.
    AccountData::SetMyGPInfo(*running, &stale);
    const auto page = PageMgr::Add<PageGrandPrix>();
    StepSeconds(1);
    const auto slider = page->Owner()->Find("Board/ScrollRect")->GetComponent<UIListSlideManager>();

    Tap(CentreOf(Row(page, 10)->Owner()->Find("Slide/Track")));
    Step();
    EXPECT_EQ(slider->GetDetailTargetID(), -1);  // 300 of 500 points: the ranking is asked for
    // The answer still falls short of the points: the panel opens on it all the same.
    AccountData::Insert(10, stale);
    // The same 300 come back as the answer. If the page compared the sums again before opening, it
    // would ask for ever and the panel would never appear.
    StepSeconds(0.5f);
    EXPECT_EQ(slider->GetDetailTargetID(), 10);

    // This test has no game server, so the request itself fails.
    EXPECT_TRUE(StepUntil(
        [] { return VNetClient::Obj().GetEvtState(EEventID::eGPDetailInfo_REQ) != VNetClient::EEvtState::eSendReq; }));
    VNetClient::Clear();
    // The wait above ends only when the request has left its sending state, so its failure has
    // been reported by the time the two expected errors are taken off the list.
    errors.Take("no server has been selected");
    errors.Take("VNetClient SendEvt Error");
}

TEST_F(WorldMapPages, TheGrandPrixCarChoiceAsksForAMainCarAndRefusesAGrandPrixPastItsTimeBeforeLookingAtTheFuel) {
    const int limit = Data::Static().m_sGPLimitTime * 60;
    // Each case leaves one reason to refuse. The first is a minute inside the limit with no fuel;
    // the second is five seconds over it with three units of fuel, so only the time can stop it.
    for (const auto [premium, past, fuel, refusal] : {std::tuple{true, limit - 60, 0, "You need more GP fuel."},
                                                      {false, limit + 5, 3, "This Grand Prix is over."}}) {
        const auto running = GrandPrix(10, EGrandPrixState::Open, 0);
        running->m_bPremium = premium;
        running->m_nPastTime = past;
        AccountData::SetMyGPInfo(*running, nullptr);
        VFuelInfo gpFuel;
        gpFuel.m_sFuel = static_cast<int16_t>(fuel);
        AccountData::SetGPFuelInfo(gpFuel);
        const auto page = PageMgr::Add<PageSelectCarGP>();
        StepSeconds(1);
        // The page opens without a grand prix; Set picks it by uid and must come before the start.
        page->Set(10);
        StepSeconds(0.5f);
        EXPECT_EQ(page->Owner()->Find("Board/Track/Premium")->ActiveSelf(), premium);
        // StartRace goes straight to the time and fuel checks. OnStartRace, used at the end of
        // this test, would stop earlier, because no main car has been chosen.
        page->StartRace();
        StepSeconds(0.3f);
        EXPECT_EQ(Toast(), refusal) << past;
        // The page goes before the next turn of the loop, so that each case starts with a new one.
        PageMgr::Remove(Ref<Page>(page));
        StepSeconds(0.5f);
    }

    // Without a car in the main slot the start asks for one, and opens the choice on that slot.
    const auto page = PageMgr::Add<PageSelectCarGP>();
    StepSeconds(1);
    page->Set(10);
    StepSeconds(0.5f);
    ASSERT_FALSE(page->Owner()->Find("Board/Selector")->ActiveInHierarchy());
    // The account still holds the grand prix of the last turn, five seconds over its limit. The
    // toast about the main car therefore also shows that this question comes before the one about
    // the time.
    page->OnStartRace();
    StepSeconds(0.5f);
    EXPECT_EQ(Toast(), "Choose the main car first.");
    EXPECT_TRUE(page->Owner()->Find("Board/Selector")->ActiveInHierarchy());
}

TEST_F(WorldMapPages, TheWorldGrandPrixRewardsEndWithATierForAllTheOthersAndMarkTheOwnRank) {
    // Rank 2 falls on the second row, so the marker is expected at index 1 and must be absent at
    // index 0.
    AccountData::WGPRankMgr().SetMyRank(Make<VWGPRank>(&VWGPRank::m_nRank, 2, &VWGPRank::m_nPercentRank, 5));
    const auto page = PageMgr::Add<PageWorldGrandPrix>();
    StepSeconds(1);
    page->SetReward();
    StepSeconds(3);
    Inspect(page, "world-grand-prix-tiers");
    const auto list = page->Owner()->Find("Board/Pages/Reward/ScrollRect/Content")->GetComponent<UIList>();
    const std::vector<VDictWGPRewardInfo>& table = Data::Reward().m_listWGPRankReward;
    // The extra row is the one for everybody ranked below the table. This is an ASSERT because the
    // lines after it index into the list.
    ASSERT_EQ(list->GetEltList().size(), table.size() + 1);
    EXPECT_EQ(Read(list->GetEltList().back()), "All others|No reward");
    EXPECT_EQ(Read(list->GetEltList()[1], "MyRank"), "You|2");
    EXPECT_FALSE(list->GetEltList()[0]->Owner()->Find("MyRank")->ActiveSelf());
}

TEST_F(WorldMapPages, ChaseStagesOpenByAStarOnTheOneBeforeAndSweepOnlyWithThree) {
    // Stages 1 and 2 have stars and stage 3 has none. So 2 and 3 are open, 3 without a star of its
    // own, and 4 stays locked because nothing was earned on 3.
    AccountData::SetPoliceInfo(1, 3);
    AccountData::SetPoliceInfo(2, 2);
    // 3,725 seconds are one hour, two minutes and five seconds. The page has run for three seconds
    // when the text is read, hence the range of last digits accepted below.
    RemainTime::Set(RemainTime::Type::SupportPoliceCooltime, 3725);
    const auto page = PageMgr::Add<PageSupportPolice>();
    StepSeconds(3);
    Inspect(page, "police-stages");
    EXPECT_THAT(Read(page, "Board/Block/RemainTime"), testing::MatchesRegex("01:02:0[0-5]"));
    for (const auto [stage, open, stars] :
         {std::tuple{1, true, "***"}, {2, true, "**-"}, {3, true, "---"}, {4, false, ""}}) {
        EXPECT_EQ(Shown(Row(page, stage), "Slide/Star"), open) << stage;
        EXPECT_EQ(Shown(Row(page, stage), "Slide/Lock"), !open) << stage;
        if (open) EXPECT_EQ(Stars(Row(page, stage)), stars) << stage;
    }

    // A locked stage only says why; an open one unfolds its detail.
    const Ref<SceneObject> detail = page->Owner()->Find("Board/ScrollRect/PoliceDetail");
    Tap(CentreOf(Row(page, 4)->Owner()->Find("Slide/TrackInfo")));
    StepSeconds(0.5f);
    EXPECT_EQ(Toast(), "Earn a star on the stage before to open this one.");
    // The toast stands on the locked row, not over the one above it.
    Inspect(page, "police-locked-toast");
    const Ref<SceneObject> locked = Row(page, 4)->Owner();
    for (const Ref<SceneObject> bubble : SceneObject::FindInScenes("SystemMsg")->Children()) {
        // The message object keeps inactive bubbles among its children; these have no meaningful
        // place and are left out.
        if (!bubble->ActiveSelf()) continue;
        // Bubble and row have different parents, so both are converted to screen coordinates
        // before their heights are compared.
        const float middle = Canvas::LocalToScreen(bubble, bubble->GetRect()->LocalRect().Center()).y;
        const Rect row = locked->GetRect()->LocalRect();
        EXPECT_GE(middle, Canvas::LocalToScreen(locked, row.Min()).y);
        EXPECT_LE(middle, Canvas::LocalToScreen(locked, row.Max()).y);
    }
    EXPECT_FALSE(detail->ActiveSelf());
    Tap(CentreOf(Row(page, 2)->Owner()->Find("Slide/TrackInfo")));
    StepSeconds(1);
    EXPECT_TRUE(detail->ActiveSelf());
    EXPECT_TRUE(detail->Find("Inner/BtnSweep")->GetComponent<UIEnabler>());
    // The handler is called although the button is greyed, so it must refuse by itself. The squad
    // is resting too, but the toast speaks of the stars: they are checked first.
    page->OnSweepRace();
    StepSeconds(0.3f);
    EXPECT_EQ(Toast(), "Earn three stars on this stage to sweep it.");

    // Stage 1 has its three stars, so the rest is now the only thing in the way. Once that clock
    // is expired, the same call must reach the question box.
    Tap(CentreOf(Row(page, 1)->Owner()->Find("Slide/TrackInfo")));
    StepSeconds(1);
    EXPECT_FALSE(detail->Find("Inner/BtnSweep")->GetComponent<UIEnabler>());
    page->OnSweepRace();
    StepSeconds(0.3f);
    EXPECT_EQ(Toast(), "The squad is still resting from the last chase.");
    RemainTime::SetOrExpire(RemainTime::Type::SupportPoliceCooltime, 0);
    page->OnSweepRace();
    StepSeconds(0.5f);
    EXPECT_TRUE(Page::Obj<PageMsgBox>());
}

TEST_F(WorldMapPages, AChaseDetailListsItsRewardsFromBesideTheirCaption) {
    const auto page = PageMgr::Add<PageSupportPolice>();
    StepSeconds(3);
    // Taken while the detail is still closed: Find also reaches hidden objects. The gap is
    // measured only after the tap and a second for the panel to unfold and lay itself out.
    const Ref<SceneObject> rewards = page->Owner()->Find("Board/ScrollRect/PoliceDetail/Inner/DescPart/RewardText");
    Tap(CentreOf(Row(page, 1)->Owner()->Find("Slide/TrackInfo")));
    StepSeconds(1);

    // The list takes the width of its rewards, and keeps its left edge rather than its centre.
    const float gap = GapFromCaption(rewards->Find("Caption"), rewards->Find("Reward")->GetComponent<UIList>(), 0);
    EXPECT_THAT(gap, testing::AllOf(testing::Ge(0), testing::Lt(0.25f)));
}

TEST_F(WorldMapPages, TheChaseCarChoiceShowsAStagesStarsAndAStoryChaseStartsWithoutThemOrTheSquadsRest) {
    // The only car is of kind 4. Car 9, which the story chase starts with further down, can
    // therefore only come from the mission.
    account.m_listCarInfo = {Make<VCarInfo>(&VCarInfo::m_nUID, 1, &VCarInfo::m_sID, 4)};
    LogIn();
    AccountData::SetPoliceInfo(1, 3);
    RemainTime::Set(RemainTime::Type::SupportPoliceCooltime, 600);
    const auto stars = [](Ref<Page> page) {
        std::string shown;
        for (int i = 1; i <= 3; ++i)
            shown += page->Owner()->Find(fmt::format("Board/Star/Star{}", i))->GetComponent<Graphic>()->GetColor() ==
                             Color::White
                         ? '*'
                         : '-';
        return shown;
    };

    const auto stage = PageMgr::Add<PageSelectCarPolice>();
    StepSeconds(1);
    stage->Set(1);
    StepSeconds(0.5f);
    EXPECT_EQ(stars(stage), "***");
    stage->StartRace();
    StepSeconds(0.3f);
    EXPECT_EQ(Toast(), "The squad is still resting from the last chase.");
    // The toast alone would not prove a refusal; an empty start record shows that no race was
    // prepared behind it.
    EXPECT_TRUE(Race::IsNullRaceStartInfo());
    PageMgr::Remove(Ref<Page>(stage));
    StepSeconds(0.5f);

    // A copy of the table entry, so that the changes below do not reach the shared data.
    VDictAffinityMissionInfo mission = *Data::Affinity().GetMissionInfo(1);
    mission.m_byRaceType = static_cast<uint8_t>(ERaceType::SupportPolice);
    // No fixed car is set, so the choice falls to the list of other cars. With 9 as its only
    // entry, the race must start with car 9.
    mission.m_sCarID = -1;
    mission.m_listOtherCarIDs = {9};
    mission.m_sNpcID = 6;
    const auto story = PageMgr::Add<PageSelectCarPolice>();
    StepSeconds(1);
    story->SetStoryRace(mission);
    StepSeconds(0.5f);
    Inspect(story, "police-story-cars");
    EXPECT_FALSE(story->Owner()->Find("Board/Star")->ActiveInHierarchy());
    // The 600 seconds of rest set above have barely begun to run, and the stage page was refused
    // for them; a story chase must start all the same.
    story->StartRace();
    StepSeconds(0.3f);
    ASSERT_TRUE(Race::SupportPoliceInfo());
    EXPECT_EQ(Race::SupportPoliceInfo()->m_sCarID, 9);
    EXPECT_FALSE(Race::IsNullRaceStartInfo());
}

TEST_F(WorldMapPages, APartTimeJobOffersTheBestPaidCarThenCountsItsHoursDownUntilThePayCanBeCollected) {
    // Job 1 pays more for power, and car 8 is one of its special cars.
    const int16_t job = 1;
    // The sums below are worked out from these two table values. Checking them first makes a
    // change in the data fail here and not in the pay.
    ASSERT_EQ(Data::Car().GetCarInfo(8)->m_sCarPartTimeID, job);
    ASSERT_EQ(Data::Car().GetCarInfo(8)->m_fCarPartTimeRewardRate, 1.35f);
    account.m_vCarPartTimeInfo.m_sPartTimeID = job;
    account.m_vCarPartTimeInfo.m_nCarUID = -1;
    account.m_listCarInfo = {Make<VCarInfo>(&VCarInfo::m_nUID, 1, &VCarInfo::m_sID, 4),
                             Make<VCarInfo>(&VCarInfo::m_nUID, 2, &VCarInfo::m_sID, 8)};
    // Two points of power from upgrades and one of speed as a bonus: all three count towards the
    // general bonus, but only the two of power towards this job's own.
    account.m_listCarInfo[1]->m_vUpgCarAbility.m_sPower = 2;
    account.m_listCarInfo[1]->m_vBonusCarAbility.m_sSpeed = 1;
    LogIn();
    const auto page = PageMgr::Add<PageCarPartTime>();
    StepSeconds(2);
    Inspect(page, "part-time-ready");
    // Lists the visible parts in a fixed order, parted by spaces, so that one comparison also
    // catches a button that should have been hidden.
    const auto buttons = [&] {
        std::string shown;
        for (const char* button : {"BtnStart", "BtnCancel", "BtnReward", "Progress"})
            if (page->Owner()->Find(fmt::format("Board/ButtonPart/{}", button))->ActiveInHierarchy())
                shown += (shown.empty() ? "" : " ") + std::string(button);
        return shown;
    };
    // 1,000 base, 3 points at 15, 2 points of power at 30, and all of it times 1.35.
    EXPECT_EQ(Read(page, "Board/Detail"),
              "Base pay|1,000|Upgrades and bonus stats|+45|Power bonus|+60|Favourite car|X1.35");
    // 1,000 + 45 + 60 = 1,105, and times 1.35 that is 1,491.75; the fraction is dropped. No car
    // was picked by hand, so the favourite's rate also shows that the page offered car 2 by
    // itself.
    EXPECT_EQ(Read(page, "Board/Reward"), "1,491");
    EXPECT_EQ(buttons(), "BtnStart");

    // Puts car 2 on the job with the given seconds left. Each call replaces the record while the
    // page stays open, so the page has to follow the account.
    const auto away = [&](int32_t seconds) {
        VCarPartTimeInfo record;
        record.m_sPartTimeID = job;
        record.m_nCarUID = 2;
        record.m_nCompleteRemainSec = seconds;
        AccountData::SetPartTimeInfo(record);
    };
    away(3600);
    // Keep this step short: the clock must still read the full hour afterwards.
    StepSeconds(0.5f);
    EXPECT_EQ(buttons(), "BtnCancel Progress");
    EXPECT_EQ(Read(page, "Board/ButtonPart/Progress/Text"), "01:00:00");
    EXPECT_THAT(Read(page, "Board/CarSlot"), testing::HasSubstr("JOB"));

    // The hours run out on the open page: the pay can be collected without a word from the server.
    away(2);
    // 3.2 seconds outlast the two that are left, with room for the page to redraw. The car stays
    // marked as on the job until the pay is collected.
    StepSeconds(3.2f);
    EXPECT_EQ(buttons(), "BtnReward");
    EXPECT_THAT(Read(page, "Board/CarSlot"), testing::HasSubstr("JOB"));
}

TEST_F(WorldMapPages, APartTimeJobNamesItsBonusStatAsTheCarCardsDo) {
    // Job 2 pays more for handling.
    account.m_vCarPartTimeInfo.m_sPartTimeID = 2;
    account.m_vCarPartTimeInfo.m_nCarUID = -1;
    account.m_listCarInfo = {Make<VCarInfo>(&VCarInfo::m_nUID, 1, &VCarInfo::m_sID, 4)};
    LogIn();
    const auto page = PageMgr::Add<PageCarPartTime>();
    StepSeconds(2);
    EXPECT_EQ(Read(page, "Board/InfoPart/BonusStat/Text"), "Handling");
    EXPECT_EQ(Read(page, "Board/Detail/StatBonus/Desc"), "Handling bonus");
}

TEST_F(WorldMapPages, APartTimeJobListsItsFavouriteCarsUnderTheirCaption) {
    const auto page = OpenFirstJobWithOneCar();

    // The list takes the height of its one row of cars, and keeps its top edge rather than its middle.
    const Ref<SceneObject> cars = page->Owner()->Find("Board/InfoPart/BonusCar");
    // Axis 1, because this list hangs under its caption. The gap must be at least 0 and below a
    // quarter of a row's height.
    const float gap = GapFromCaption(cars->Find("Caption"), cars->Find("CarList")->GetComponent<UIList>(), 1);
    EXPECT_THAT(gap, testing::AllOf(testing::Ge(0), testing::Lt(0.25f)));
}

TEST_F(WorldMapPages, APartTimeJobLeavesACarToRaceWithAndIsNotCalledBackOnceItIsDone) {
    const auto page = OpenFirstJobWithOneCar();
    page->OnStartPartTime();
    StepSeconds(0.5f);
    // The question comes up even for the only car; the rule is applied when it is answered. The
    // toast must then replace the box, not stand beside it.
    TapOn(Page::Obj<PageMsgBox>(), "Board/BtnYes");
    StepSeconds(0.5f);
    EXPECT_EQ(Toast(), "Keep at least one car to race with.");
    EXPECT_FALSE(Page::Obj<PageMsgBox>());

    // The hours ran out while the question was up.
    VCarPartTimeInfo away = account.m_vCarPartTimeInfo;
    away.m_nCarUID = 1;
    away.m_nCompleteRemainSec = 1;
    AccountData::SetPartTimeInfo(away);
    page->OnCancel();
    // One second is left when the question is asked and none when yes is tapped. The answer must
    // look at the record again instead of relying on what held at the time of asking.
    StepSeconds(1.5f);
    TapOn(Page::Obj<PageMsgBox>(), "Board/BtnYes");
    StepSeconds(0.5f);
    EXPECT_EQ(Toast(), "The job is already done.");
    EXPECT_FALSE(Page::Obj<PageMsgBox>());
}

// A tap can ask the question as the page slides away, and the page is gone before the answer: the yes still does what
// it asks, where it called into the gone page.
TEST_F(WorldMapPages, APartTimeQuestionStillAnswersOnceItsPageHasGone) {
    const auto page = OpenFirstJobWithOneCar();
    page->OnStartPartTime();
    StepSeconds(0.5f);
    PageMgr::Remove(page);
    // The Ref turns empty once the page is destroyed, which takes a while because it slides away
    // first. Without this wait the yes could be tapped on a page that is still there, and the test
    // would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return !page; }, 5));
    TapOn(Page::Obj<PageMsgBox>(), "Board/BtnYes");
    StepSeconds(0.5f);
    EXPECT_EQ(Toast(), "Keep at least one car to race with.");
    EXPECT_FALSE(Page::Obj<PageMsgBox>());
}

TEST_F(WorldMapPages, TheChaseAndPartTimePagesFitTheirKoreanTexts) {
    // The texts are loaded before any page is added, so each page is built in Korean from the
    // start.
    LoadShippedTexts(NatCode::Korean);
    account.m_vCarPartTimeInfo.m_sPartTimeID = 1;
    account.m_vCarPartTimeInfo.m_nCarUID = -1;
    account.m_listCarInfo = {Make<VCarInfo>(&VCarInfo::m_nUID, 1, &VCarInfo::m_sID, 4),
                             Make<VCarInfo>(&VCarInfo::m_nUID, 2, &VCarInfo::m_sID, 8)};
    LogIn();
    // Three stars and a running rest put the chase pages in the state where their star and waiting
    // texts have something to show.
    AccountData::SetPoliceInfo(1, 3);
    RemainTime::Set(RemainTime::Type::SupportPoliceCooltime, 3725);
    const auto stages = PageMgr::Add<PageSupportPolice>();
    StepSeconds(2);
    Tap(CentreOf(Row(stages, 1)->Owner()->Find("Slide/TrackInfo")));
    StepSeconds(1);
    Inspect(stages, "police-detail-korean");
    PageMgr::Remove(Ref<Page>(stages));
    const auto cars = PageMgr::Add<PageSelectCarPolice>();
    StepSeconds(1);
    cars->Set(1);
    StepSeconds(1);
    Inspect(cars, "police-cars-korean");
    PageMgr::Remove(Ref<Page>(cars));
    const auto job = PageMgr::Add<PageCarPartTime>();
    StepSeconds(2);
    // Job 1 pays more for power, so the Korean word for power must stand in both places.
    EXPECT_EQ(Read(job, "Board/InfoPart/BonusStat/Text"), "파워");
    EXPECT_EQ(Read(job, "Board/Detail/StatBonus/Desc"), "파워 보너스");
    Inspect(job, "part-time-korean");
}

TEST_F(WorldMapPages, FinishedGrandPrixFitTheirKoreanTexts) {
    LoadShippedTexts(NatCode::Korean);
    const RecordList<VGPInfo> finished{GrandPrix(1, EGrandPrixState::End, 3000),
                                       GrandPrix(2, EGrandPrixState::Calculate, 3000)};
    finished[0]->m_strNick = "Marlow";
    AccountData::Insert(finished, {Reward(1, 2, /*paid*/ true)});
    const auto page = PageMgr::Add<PageGrandPrix>();
    StepSeconds(1);
    page->OnSelectTab(1);
    StepSeconds(2);
    // A player's name is data, not a text of the game, and has to come through the change of
    // language untouched.
    EXPECT_EQ(Read(Row(page, 1), "Slide/Nick"), "Marlow");
    Inspect(page, "grand-prix-finished-korean");
}

TEST_F(WorldMapPages, TheGrandPrixFootersLeaveNoWordAloneOnTheirLastLine) {
    for (const NatCode language : {NatCode::English, NatCode::Germany}) {
        LoadShippedTexts(language);
        const auto page = PageMgr::Add<PageGrandPrix>();
        StepSeconds(1);
        for (const int tab : {0, 1}) {
            page->OnSelectTab(tab);
            StepSeconds(1);
            for (const char* footer : {"Board/JoinPart/Desc", "Board/RewardPart/Desc"}) {
                const Ref<Text> text = page->Owner()->Find(footer)->GetComponent<Text>();
                // Which footer is visible depends on the tab, so only an active one is judged, by
                // the lines it really breaks into.
                if (text->Owner()->ActiveInHierarchy())
                    EXPECT_FALSE(LeavesItsLastWordAlone(*text)) << EnumName(language) << " " << text->GetText();
            }
        }
        PageMgr::Remove(Ref<Page>(page));
        StepSeconds(1);
    }
}

// Each job says four things in its speaker's balloon: when it is offered, while the car is out with or without a bonus,
// and when it is done.
TEST_F(WorldMapPages, ASideJobsBalloonLeavesNoWordAloneOnItsLastLine) {
    const Ref<PageCarPartTime> page = OpenFirstJobWithOneCar();
    const Ref<Text> balloon = page->Owner()->Find("Board/TalkBalloon/Text")->GetComponent<Text>();
    for (const NatCode language : {NatCode::English, NatCode::Germany}) {
        LoadShippedTexts(language);
        // The balloon is filled by hand, so every job's words are measured in the real text box
        // without starting each job. Text() is called after the language has been loaded, and so
        // gives that language's words from the same table entry.
        for (const auto& [id, job] : Data::CarPartTime().m_dicCarPartTime)
            for (const stringLoc* words :
                 {&job.m_strDescReady, &job.m_strDescNormal, &job.m_strDescBonus, &job.m_strDescComplete}) {
                balloon->SetText(words->Text());
                EXPECT_FALSE(LeavesItsLastWordAlone(*balloon)) << EnumName(language) << " " << balloon->GetText();
                // A balloon has a limited size: words can break well across the lines and still
                // run out of it, so this is checked separately.
                EXPECT_FALSE(balloon->Overflows()) << EnumName(language) << " " << balloon->GetText();
            }
    }
    LoadShippedTexts();
}

// The world grand prix runs on every track in turn, under a line about the track and one about its kind of race.
TEST_F(WorldMapPages, TheWorldGrandPrixsLinesLeaveNoWordAloneOnTheirLastLineOnAnyTrack) {
    const auto page = PageMgr::Add<PageWorldGrandPrix>();
    StepSeconds(1);
    // Both texts are taken once from a single open page and refilled for each language and track,
    // which keeps the box they break in the same throughout.
    const Ref<Text> desc = page->Owner()->Find("Board/Pages/Track/Desc")->GetComponent<Text>();
    const Ref<Text> kind = page->Owner()->Find("Board/Pages/Track/RaceTypeDesc")->GetComponent<Text>();
    for (const NatCode language : {NatCode::English, NatCode::Korean, NatCode::Germany}) {
        LoadShippedTexts(language);
        for (const auto& [id, track] : Data::Track().m_dicTrack) {
            desc->SetText(track.m_strDesc.Text());
            EXPECT_FALSE(LeavesItsLastWordAlone(*desc)) << EnumName(language) << " " << desc->GetText();
        }
        for (const auto [first, second] : {std::pair{"UI_0782", "UI_0783"}, {"UI_0785", "UI_0786"}}) {
            // The two texts are joined by a line break, so the last line checked belongs to the
            // second one.
            kind->SetText(STR::Get(first) + "\n" + STR::Get(second));
            EXPECT_FALSE(LeavesItsLastWordAlone(*kind)) << EnumName(language) << " " << kind->GetText();
        }
    }
    LoadShippedTexts();
}
