/*
 * Feeds the race result page with invented outcomes and checks what it then shows: lines, rewards,
 * verdict colours, stamps and buttons. A test opens the page for one kind of result, passes the
 * data to the matching setter, lets simulated time run until the bars have appeared and reads the
 * texts back. The result type and the race, room and stage data sit in shared statics, so they are
 * filled before the setter is called.
 */
#include "account/AccountDataOwned.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/DictCar.h"
#include "data/DictMission.h"
#include "data/DictSupportPolice.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "modes/PageRaceResult.h"
#include "modes/RaceResultPanels.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/TrackCamera.h"
#include "race/UIRaceSuggest.h"
#include "support/Kept.h"
#include "ui/AccountPageTest.h"

using namespace Tolvenmark;

// Tests go through Open, a setter, then Reveal or a shorter StepSeconds. Reading sooner would meet
// bars that have not appeared or counted up yet.
class RaceResultPage : public AccountPageTest {
protected:
    static constexpr float RevealSeconds = 6;

    // A test may open several pages in turn, so the previous one is destroyed first; on the first
    // call there is none. The type is set before the page is added, so the page finds it from its
    // creation on.
    void Open(RaceResultActive::EType type) {
        DestroyImmediate(page ? page->Owner() : nullptr);
        RaceResultActive::type = type;
        page = PageMgr::Add<PageRaceResult>();
    }

    void Reveal(const std::string& name) {
        StepSeconds(RevealSeconds);
        Inspect(page, "result-" + name);
    }

    bool IsShown(std::string_view path) const { return page->Owner()->Find(path)->ActiveInHierarchy(); }
    // Lines count from 1 by position on the board, not by rank: a car ranked third can stand on
    // Line2. The texts come back joined by a bar, and a line without a car reads as empty.
    std::string Line(int place) const { return Read(page, fmt::format("Board/Lines/Line{}", place)); }

    static std::shared_ptr<VCarInfo> Car(int id) {
        return Make<VCarInfo>(&VCarInfo::m_sID, id, &VCarInfo::m_sCarColorID, id);
    }

    Ref<PageRaceResult> page;
};

TEST_F(RaceResultPage, CountsUpANormalRaceOnlyAsItsBarsAppear) {
    // Money takes an amount before and one after. Blue goes from 10 to 12 and the present from 0
    // to 1, so the total bar has to show 2 and 1.
    VItemList items;
    items.m_listMoneyInfo = {Money(EItemType::Blue, 10, 12), Money(EItemType::AffinityPresent, 0, 1, 2)};
    items.m_listLevelInfo = {Make<VLevelInfo>(&VLevelInfo::m_byType, EItemType::Exp, &VLevelInfo::m_sPreLv, 1,
                                              &VLevelInfo::m_sCurLv, 2, &VLevelInfo::m_nValue, 5)};
    Open(RaceResultActive::eNormal);
    // The two gold amounts, 1000 and 240, add up to the 1,240 of the total bar. 125.5 seconds
    // beats 130.25, so the line gets the record words and still lists the old best.
    page->SetNormal(2, Car(4), 125.5f, 130.25f, &items, 1000, 240);
    StepSeconds(0.7f);
    SaveShot("result-revealing");
    EXPECT_EQ(Read(page, "Board/Reward/Total/Face/GetList/GoldVal"), "0");

    Reveal("normal");
    EXPECT_EQ(Line(1), "2ND|02:05.50|New record|02:10.25");
    EXPECT_EQ(Read(page, "Board/Reward/Total"), "Total|1|2|1,240");
    EXPECT_EQ(Read(page, "Board/Trophy/Face/Val"), std::to_string(items.m_listLevelInfo[0]->DeltaValue()));
    EXPECT_TRUE(IsShown("Board/LevelUpStamp"));
    EXPECT_TRUE(IsShown("Buttons/Retry"));
    EXPECT_FALSE(IsShown("Board/Lines/Line2") || IsShown("Board/GoalStamp") || IsShown("Board/Reward/Talk"));
}

TEST_F(RaceResultPage, WaitsForTheRaceAndSplitsOffTheGoldOfASideGoal) {
    const auto offstage = Spawn("Race: {active: false}");
    Race::single = offstage->AddComponent<Race>();
    Race::single->curRaceInfo = std::make_shared<RaceInfo>();
    Race::single->cam = offstage->AddComponent<TrackCamera>();
    UIRaceSuggest::single = offstage->AddComponent<UIRaceSuggest>();
    // With nothing counted against a target of 0, "at least" (3) is met and "fewer than" (2) is not.
    const struct {
        int16_t goal;
        int paid;
        std::string collected, bonus, verdict;
    } cases[] = {{3, 1000, "800", "200", "UI_0654"}, {3, 150, "0", "200", "UI_0654"}, {2, 900, "900", "0", "UI_0655"}};
    // The payout already contains the side goal's bonus, so a met goal moves 200 out of the
    // collected gold: 1000 splits into 800 and 200. With 150 paid, the collected part stops at 0
    // instead of reaching -50. A missed goal leaves 900 whole.
    for (const auto& [goal, paid, collected, bonus, verdict] : cases) {
        // The pass before left this flag true, and with it the page would not wait.
        Race::single->showPageResult = false;
        Race::single->curRaceInfo->suggestID = goal;
        UIRaceSuggest::single->info = Data::Mission().GetSuggestInfo(goal);
        Open(RaceResultActive::eNormal);
        page->SetNormal(1, Car(4), 61, 60, nullptr, paid, 0);
        // While the race holds the page back, two seconds must change nothing: no line is filled
        // and the lobby button still lies outside the screen.
        StepSeconds(2);
        EXPECT_EQ(Line(1), "");
        EXPECT_LT(CentreOf(page->Owner()->Find("Buttons/Lobby")).y, 0);

        Race::single->showPageResult = true;
        Reveal("goal-" + bonus);
        EXPECT_EQ(Read(page, "Board/Reward/Gained"), "Collected|" + collected);
        EXPECT_EQ(Read(page, "Board/Reward/MissionGold"), "Side goal|" + bonus);
        EXPECT_EQ(Read(page, "Board/Reward/Talk"), STR::Get(verdict));
        EXPECT_EQ(IsShown("Board/GoalStamp"), bonus != "0");
    }
}

TEST_F(RaceResultPage, MarksARecordOnlyWhenTheBestIsBeatenOrMissingAndShowsNoMissingBest) {
    // A best of 0 means there is none: the run is a record and no best is printed. Equalling 60 is
    // not a record, beating 60.5 is. These values are exact as floats, so the tie is a real one.
    const struct {
        float best;
        bool isRecord;
        std::string shownBest;
    } cases[] = {{0, true, ""}, {60, false, "01:00.00"}, {60.5f, true, "01:00.50"}};
    for (const auto& [best, isRecord, shownBest] : cases) {
        Open(RaceResultActive::eNormal);
        page->SetNormal(1, Car(4), 60, best, nullptr, 0, 0);
        StepSeconds(3);
        EXPECT_EQ(IsShown("Board/Lines/Line1/Face/Record/NewRecord"), isRecord) << best;
        EXPECT_EQ(Read(page, "Board/Lines/Line1/Face/RecordBest"), shownBest) << best;
        EXPECT_FALSE(IsShown("Board/LevelUpStamp"));
    }
}

TEST_F(RaceResultPage, GivesEachKindOfGrandPrixItsOwnColumns) {
    RaceResultInfo result;
    // The last two numbers are read by result type: 80.5 is a score of 80 in a grand prix, but
    // 01:20.50 with a best of 01:15.00 in the relay. The second car has rank 3, which proves that
    // labels follow the row's rank and not its position.
    result.elts = {{1, Car(4), 0, 123.9f, 130}, {3, Car(9), 0, 80.5f, 75}};
    const std::string name = Data::Car().GetCarInfo(9)->m_strName.Text();
    const struct {
        RaceResultActive::EType type;
        std::string shot, header, second;
    } cases[] = {{RaceResultActive::eGrandPrix, "grand-prix", "Rank|Car|Score", "3RD|" + name + "|80"},
                 {RaceResultActive::eWorldGP, "world", "Rank|Car|Score", "3RD|" + name + "|80"},
                 {RaceResultActive::eClanGP, "clan", "Rank|Car", "3RD"}};
    for (const auto& [type, shot, header, second] : cases) {
        Open(type);
        page->SetGrandPrix(result, 204, nullptr);
        Reveal(shot);
        EXPECT_EQ(Read(page, "Board/Title"), header);
        EXPECT_EQ(Line(2), second);
        EXPECT_EQ(Line(3), "");
        EXPECT_FALSE(IsShown("Board/Lines/Line3")) << "a line without a car stays out of sight";
        EXPECT_EQ(Read(page, "Ribbon"), type == RaceResultActive::eClanGP    ? "CLAN GRAND PRIX RESULT"
                                        : type == RaceResultActive::eWorldGP ? "WORLD GRAND PRIX RESULT"
                                                                             : "GRAND PRIX RESULT");
        EXPECT_EQ(Read(page, "Board/Score/Value"), "204");
        EXPECT_FALSE(IsShown("Buttons/Retry") || IsShown("Board/Reward"));
    }

    VItemList items;
    items.m_listMoneyInfo = {Money(EItemType::AffinityPresent, 1, 3, 1)};
    Open(RaceResultActive::eWorldGPTag);
    page->SetWorldGPTag(result, 204.5f, 205, &items);
    Reveal("relay");
    EXPECT_EQ(Read(page, "Board/Title"), "Order|Car|Time|Best");
    EXPECT_EQ(Line(2), "3RD|01:20.50|01:15.00");
    EXPECT_EQ(Read(page, "Board/Record/Value"), "03:24.50");
    EXPECT_EQ(Read(page, "Board/RecordBest/Value"), "03:25.00");
    EXPECT_EQ(Read(page, "Board/Reward"), "Collected|2");

    // A first relay has no best times, for its cars or in total.
    for (RaceResultCarInfo& row : result.elts) row.pointBest = 0;
    Open(RaceResultActive::eWorldGPTag);
    // A total best of 0 hides the whole best-time bar, while a car's line stays and puts the
    // record words where its best time stood.
    page->SetWorldGPTag(result, 204.5f, 0, &items);
    Reveal("first-relay");
    EXPECT_EQ(Line(2), "3RD|01:20.50|New record");
    EXPECT_FALSE(IsShown("Board/RecordBest"));
}

// A German reader groups thousands with a point: a grand prix's scores count up to 1.234 and 12.040 in full.
TEST_F(RaceResultPage, CountsUpTheScoresAsTheLanguageGroupsThem) {
    const Kept<NatCode> language{Languages::curNatCode};
    Languages::curNatCode = NatCode::Germany;
    RaceResultInfo result;
    result.elts = {{1, Car(4), 0, 1234.9f, 0}, {3, Car(9), 0, 80.5f, 0}};
    Open(RaceResultActive::eGrandPrix);
    page->SetGrandPrix(result, 12040, nullptr);
    Reveal("grand-prix-grouped");
    // The fraction is dropped, not rounded: 1234.9 ends at 1.234. A count-up that took the
    // grouping point for a decimal point would end near 1.
    EXPECT_THAT(Line(1), testing::EndsWith("|1.234"));
    EXPECT_THAT(Line(2), testing::EndsWith("|80"));
    EXPECT_EQ(Read(page, "Board/Score/Value"), "12.040");
}

TEST_F(RaceResultPage, ShowsWhoRetiredOrLeftAPvPRace) {
    VPVPRoom room;
    // Without a connection the player's own host id is -1.
    for (const auto& [host, nick] : {std::pair{5, "<size=90>Bo"}, {-1, "Ash"}})
        room.m_listUser.push_back(Make<VNPVPUserInfo>(&VNPVPUserInfo::m_nHostID, host, &VNPVPUserInfo::m_strNick, nick,
                                                      &VNPVPUserInfo::m_vCarInfo, Car(4)));
    AccountData::PVPUsers().m_infoRoom = room;
    // Three outcomes are covered: host 5 has a time, the player's record of 0 counts as retired
    // but keeps its 4 points, and host 9 is not in the room's user list, so its line says
    // disconnected.
    PvpResultMap results;
    for (uint8_t place = 0;
         const auto [host, record, points] : {std::tuple{5, 90.25f, 30}, {-1, 0.f, 4}, {9, 0.f, 0}}) {
        // The place is raised before use, giving the keys 1, 2 and 3. Indexing creates the map
        // entry, and the tie writes into it through the reference.
        VNPVPClientResult& result = results[++place];
        std::tie(result.m_nHostID, result.m_fRecord, result.m_nGetNPVPPoint) = std::tie(host, record, points);
    }
    for (const auto type : {RaceResultActive::eNPVP, RaceResultActive::eTPVP}) {
        Open(type);
        page->SetPVP(results, nullptr);
        Reveal("pvp");
        EXPECT_THAT(Line(1), testing::AllOf(testing::HasSubstr("size=90"), testing::EndsWith("|01:30.25|30pt")));
        EXPECT_EQ(Line(2), "2ND|Ash|RETIRE|4pt");
        EXPECT_EQ(Line(3), "DISCONNECTED");
        EXPECT_FALSE(IsShown("Board/Lines/Line4") || IsShown("Board/Lines/Line5"));
    }
}

TEST_F(RaceResultPage, ShowsAClanBattleOnItsOwn) {
    const auto car = AccountData::CarList().emplace_back(Car(4));
    car->m_nUID = 3;
    Open(RaceResultActive::eClanBattle);
    // The row's own best is 0, so the expected 01:05.00 can come only from the 65 passed beside
    // the result.
    page->SetClanBattle({.point = 70, .elts = {{1, car, 70, 70, 0}}}, 65);
    Reveal("clan-battle");
    EXPECT_EQ(Line(1), "1ST|01:10.00|01:05.00");
}

TEST_F(RaceResultPage, JudgesAChaseByItsThreeGoals) {
    VDictSupportPoliceInfo stage;
    stage.m_byAbaloneCount = 3;
    stage.m_nLimitTime = 100;
    stage.m_listRewardInfo = {VItemInfo(EItemType::Gold, -1, 1000)};
    // SetPolice is not given the goals or the base pay. They come from the stage that Race holds,
    // so it must be set before the page is filled.
    Race::SetSupportPoliceInfo(stage);
    // Reads the judgement from the value's colour, green for met and red for missed. Another
    // colour gives a question mark, so a value that was not judged cannot pass for a missed goal.
    const auto verdict = [this](const std::string& bar) -> std::string {
        const Color shown = page->Owner()->Find("Board/Police/" + bar + "/Face/Val")->GetComponent<Text>()->GetColor();
        return shown == Color{48 / 255.f, 1, 48 / 255.f, 1} ? "met"
               : shown == Color{214 / 255.f, 0, 0, 1}       ? "missed"
                                                            : "?";
    };
    const auto revealed = [this](const std::string& bar) {
        return page->Owner()->Find("Board/Police/" + bar + "/Face")->GetComponent<CanvasGroup>()->Alpha() > 0;
    };
    const VDictStaticInfo& rules = Data::Static();
    // The stage's 1000 gold times the two-star bonus is the expected pay. Whatever the reward
    // holds beyond it, here 50, belongs in the gained bar.
    const int pay = static_cast<int>(1000 * rules.m_fPolice2StarBonus);

    // A record and a gap exactly at their goals meet them.
    Open(RaceResultActive::ePolice);
    // The 2 agrees with the goals met: three roll-overs of three and a time right at its limit.
    // The gap is one above its goal and misses, so smaller gaps are better.
    page->SetPolice(2, Car(4), 100 * rules.m_fPoliceExStarTimeRate,
                    {Money(EItemType::Gold, 0, pay + 50), Money(EItemType::Fuel, 0, 2)}, *Car(9), 3,
                    static_cast<float>(rules.m_nPoliceExStarDistance + 1));
    Reveal("chase");
    EXPECT_EQ(verdict("RollOvers"), "met");
    EXPECT_EQ(verdict("Record"), "met");
    EXPECT_EQ(verdict("Distance"), "missed");
    EXPECT_EQ(Read(page, "Board/Police/Gained"), "Affinity|50");
    EXPECT_TRUE(revealed("Gained"));
    EXPECT_TRUE(IsShown("Board/ChaseStamp"));

    // An arrest with no roll-over and the stage's pay alone: the count stays hidden and the gained bar is skipped.
    Open(RaceResultActive::ePolice);
    // The gold equals the stage's pay, so nothing is left for the gained bar. The total that
    // follows must still appear: a skipped bar may not end the reveal.
    page->SetPolice(1, Car(4), 80, {Money(EItemType::Gold, 0, 1000)}, *Car(9), 0,
                    static_cast<float>(rules.m_nPoliceExStarDistance));
    Reveal("chase-plain");
    EXPECT_EQ(Read(page, "Board/Police/RollOvers"), "Roll-overs");
    EXPECT_EQ(verdict("Record"), "missed");
    EXPECT_EQ(verdict("Distance"), "met");
    EXPECT_FALSE(revealed("Gained"));
    EXPECT_TRUE(revealed("Total"));
    EXPECT_EQ(Read(page, "Board/Police/Total"), "Total|1,000");
    EXPECT_TRUE(IsShown("Board/ChaseStamp"));

    Open(RaceResultActive::ePolice);
    // With 0 goals met the chase is lost. Roll-overs are still counted, but time and gap keep bare
    // labels although 100 and 400 were passed.
    page->SetPolice(0, Car(4), 100, {}, *Car(9), 1, 400);
    Reveal("chase-lost");
    EXPECT_EQ(Read(page, "Board/Police"), "Roll-overs|1 / 3|Chase time|Widest gap");
    EXPECT_EQ(verdict("RollOvers"), "missed");
    EXPECT_FALSE(revealed("Total") || IsShown("Board/ChaseStamp"));
}

TEST_F(RaceResultPage, SpeaksKoreanToAKoreanPlayer) {
    LoadShippedTexts(NatCode::Korean);
    Open(RaceResultActive::eNormal);
    page->SetNormal(2, Car(4), 61, 60, nullptr, 0, 0);
    Reveal("normal-korean");
    EXPECT_EQ(Read(page, "Ribbon"), "레이스 결과");
    EXPECT_EQ(Line(1), "2위|01:01.00|01:00.00");

    VDictSupportPoliceInfo stage;
    stage.m_byAbaloneCount = 1;
    stage.m_nLimitTime = 100;
    Race::SetSupportPoliceInfo(stage);
    Open(RaceResultActive::ePolice);
    page->SetPolice(3, Car(4), 50, {}, *Car(9), 1, 54);
    Reveal("chase-korean");
    EXPECT_EQ(Read(page, "Ribbon"), "경찰 지원 결과");
    EXPECT_EQ(Line(1), "00:50.00|54m");
    EXPECT_THAT(Read(page, "Board/Police/Distance"),
                testing::EndsWith("54m / " + std::to_string(Data::Static().m_nPoliceExStarDistance) + "m"));
    EXPECT_EQ(Read(page, "Board/ChaseStamp"), "검거");
}

// A place of one race or another, up to a field of twenty, stands at its size a gap clear of the car beside it, in each
// language's words for it.
TEST_F(RaceResultPage, APlaceStandsClearOfItsCarInEachLanguage) {
    constexpr float Gap = 8;
    for (const NatCode language :
         {NatCode::English, NatCode::Korean, NatCode::Japanese, NatCode::Chinese, NatCode::Germany}) {
        LoadShippedTexts(language);
        for (const int place : {1, 9, 20}) {
            Open(RaceResultActive::eNormal);
            page->SetNormal(place, Car(4), 61, 60, nullptr, 0, 0);
            StepSeconds(RevealSeconds);
            const Ref<SceneObject> rank = page->Owner()->Find("Board/Lines/Line1/Face/Rank");
            const Ref<SceneObject> car = page->Owner()->Find("Board/Lines/Line1/Face/Car/Icon");
            const Ref<Text> text = rank->GetComponent<Text>();
            const Rect letters = text->LetterBox(), icon = car->GetRect()->LocalRect();
            // Rank and icon have separate local spaces, so the right end of the letters and the
            // left side of the icon are both converted to screen positions before they are
            // compared.
            const float end = Canvas::LocalToScreen(rank, {letters.Max().x, letters.Center().y}).x;
            const float start = Canvas::LocalToScreen(car, {icon.x, icon.Center().y}).x;
            SCOPED_TRACE(fmt::format("{} {}", EnumName(language), text->GetText()));
            // Shrunken text would also leave a gap, so the letters must be drawn at their full
            // font size too.
            EXPECT_FLOAT_EQ(text->DrawnSize(), text->FontSize());
            EXPECT_GE(start - end, Gap);
        }
    }
    LoadShippedTexts();
}
