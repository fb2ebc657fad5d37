/*
 * Checks what records from the server do to the account once they are handed over. Item bundles go
 * in through Insert, while whole records go through LogIn or a setter of their own. The tests then
 * look at the totals, timers, local settings and alarms that follow, and at the broadcasts where
 * their order or number matters. Most of this state is static and carries over from one step of a
 * test to the next.
 */
#include "account/AccountData.h"
#include "account/AccountDataAffinity.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataServers.h"
#include "account/AccountDataServices.h"
#include "account/AccountFixture.h"
#include "account/GameServerInfo.h"
#include "account/ServerListInfo.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "engine/core/Preferences.h"
#include "service/MissionAlarmChecker.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

namespace {

using Timer = RemainTime::Type;

class AccountItems : public AccountTest {
protected:
    // The value travels in the money list whatever its type is, so Insert has to sort it by
    // m_byType-like information in the item itself and not by the list it came in.
    static void Receive(EItemType type, int value, int16_t id = -1) {
        VItemList bundle;
        bundle.m_listMoneyInfo = {std::make_shared<VItemInfo>(type, id, value)};
        AccountData::Insert(bundle, false);
    }

    // A level arrives as a record of type Exp with the new level in m_sCurLv. It may also be lower
    // than the present one, which lets a test go back and climb again.
    static void ReachLevel(int level) {
        VItemList bundle;
        bundle.m_listLevelInfo = {
            Make<VLevelInfo>(&VLevelInfo::m_byType, EItemType::Exp, &VLevelInfo::m_sCurLv, level)};
        AccountData::Insert(bundle, false);
    }
};

TEST_F(AccountItems, ANewInstanceForgetsTheAccount) {
    ReachLevel(4);
    AccountData::SetAlarm(EAlarmType::Post, true);
    AccountData::Init();
    EXPECT_FALSE(AccountData::LoggedIn());
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Main_Office));
    EXPECT_EQ(AccountData::Level(), 1);

    AccountData::Destroy();
    // Without an instance the getters differ: the level falls back to 1 and the options to null,
    // but reading the gold throws.
    EXPECT_EQ(AccountData::Level(), 1);
    EXPECT_EQ(AccountData::Option(), nullptr);
    EXPECT_THROW(AccountData::Gold(), std::logic_error);
}

TEST_F(AccountItems, EachCurrencyTakesTheNewTotalBeforeItsEventIsRaised) {
    using enum EItemType;
    const std::pair<EItemType, Event<>*> currencies[] = {
        {Gold, &BroadCaster::OnChangeGold},
        {Blue, &BroadCaster::OnChangeBlue},
        {Fuel, &BroadCaster::OnChangeFuel},
        {CarUpgPoint, &BroadCaster::OnChangeCarUpgPoint},
        {FuelGP, &BroadCaster::OnChangeGPFuel},
        {ClanCoin, &BroadCaster::OnChangeClanCoin},
        {FuelNPVP, &BroadCaster::OnChangeNPVPFuel},
        {NPVPPoint, &BroadCaster::OnChangeNPVPPoint},
        {CarCoupon, &BroadCaster::OnChangeCarCoupon},
        {PartCoupon, &BroadCaster::OnChangePartCoupon},
        {RacerChipCoupon, &BroadCaster::OnChangeRacerChipCoupon},
        {FuelTPVP, &BroadCaster::OnChangeTPVPFuel},
    };
    for (const auto& [type, changed] : currencies) {
        std::vector<int> seen = {AccountData::GetItemCount(type)};
        // The listener reads the total from inside the event, so it would record the old value if
        // the event were raised before the total is stored. The values replace one another: 500
        // and then 120 gives 120, not 620.
        const Subscription listener = changed->Add([&] { seen.push_back(AccountData::GetItemCount(type)); });
        Receive(type, 500);
        Receive(type, 120);
        // The listener refers to this round's vector, so it has to go before the vector does.
        changed->Remove(listener);
        EXPECT_THAT(seen, ElementsAre(0, 500, 120)) << EnumName(type);
    }
}

TEST_F(AccountItems, ItemsWithNoRecordToGoToAreSkipped) {
    Listen(BroadCaster::OnChangeClanContribute, "contribute");
    Listen(BroadCaster::OnChangeClanBattleFuel, "battle fuel");
    Listen(BroadCaster::OnChangeCGPFuel, "plays");
    Listen(BroadCaster::OnChangeAffinity, "npc");
    Listen(BroadCaster::OnChangePresent, "present");
    using enum EItemType;
    for (const EItemType type : {Exp, ClanGold, ClanContribute, ClanBattleFuel, FuelCGP, EItemType::Affinity,
                                 AffinityPresent, AffinityPresent})
        Receive(type, 9, 4);

    // Only the play count and the presents raise their event, and the former does so although the
    // count stays 0. The second present has the same id as the first and takes its place, so one
    // entry of 9 is left, not two entries or one of 18.
    EXPECT_THAT(Heard(), ElementsAre("plays", "present 4", "present 4"));
    EXPECT_EQ(AccountData::Exp() + AccountData::GoldMyClan() + AccountData::CGPPlayCnt(), 0);
    EXPECT_THAT(Each(AccountData::PresentList(), &VItemInfo::m_nValue), ElementsAre(9));
}

TEST_F(AccountItems, OnlyCarsThatAreNewJoinTheGarage) {
    AddCar(10, 2);
    Listen(BroadCaster::OnChangeCarList, "list");
    Listen(BroadCaster::OnChangeInvenSize, "size");
    VItemList bundle;
    bundle.m_listCarInfo = {Make<VCarInfo>(&VCarInfo::m_nUID, 10, &VCarInfo::m_sID, 4),
                            Make<VCarInfo>(&VCarInfo::m_nUID, 11, &VCarInfo::m_sID, 1)};
    AccountData::Insert(bundle, false);
    // The second pass brings no new car and therefore raises nothing. Car 10 keeps its id 2
    // although the bundle says 4, since a known uid is skipped and not updated.
    AccountData::Insert(bundle, false);
    EXPECT_THAT(Each(AccountData::CarList(), &VCarInfo::m_sID), ElementsAre(2, 1));
    EXPECT_THAT(Heard(), ElementsAre("list", "size"));
}

TEST_F(AccountItems, ALevelUpSelectsAndAnnouncesWhatItOpens) {
    LoadTables({}, "UI_0828\t_1_ is open\nUI_0159\tPvP");
    ReachLevel(5);
    EXPECT_EQ(LocalSetting::GetInt(LSType::SelectedTrack, -1), 2);
    EXPECT_EQ(MissionAlarmChecker::trackOpenMsg, "Harbour is open");
    EXPECT_EQ(MissionAlarmChecker::contentsOpenMsg, "PvP is open");

    // This jump from 5 to 11 passes over 10 without leaving the review key, whereas climbing from
    // 9 to 10 sets it.
    ReachLevel(11);
    EXPECT_EQ(MissionAlarmChecker::trackOpenMsg + MissionAlarmChecker::contentsOpenMsg, "");
    EXPECT_FALSE(Preferences::HasKey("check_review"));
    ReachLevel(9);
    ReachLevel(10);
    EXPECT_EQ(Preferences::GetInt("check_review"), 1);
}

TEST_F(AccountItems, ZeroSecondsFromTheServerEndsATimerThatWasRunning) {
    const Timer timers[] = {Timer::FreePullBlueCar, Timer::PartTimeRemain, Timer::SupportPoliceCooltime,
                            Timer::ClanGrandPrixOpenTime, Timer::ClanBattleRemainTime};
    for (const Timer timer : timers) RemainTime::Set(timer, 600);
    // The account record of the fixture has no time left on these timers, and that zero must
    // overwrite the 600 seconds instead of being taken for a missing value.
    LogIn();
    for (const Timer timer : timers) EXPECT_EQ(RemainTime::Get(timer), 0) << ToInt(timer);

    auto job = Make<VCarPartTimeInfo>(&VCarPartTimeInfo::m_nCarUID, 10, &VCarPartTimeInfo::m_nCompleteRemainSec, 600);
    AccountData::SetPartTimeInfo(*job);
    EXPECT_EQ(AccountData::PartTimeState(), ECarPartTimeState::ePartTime);
    // The same job sent again with no time left counts as complete, and that lights the dot on the
    // world map.
    job->m_nCompleteRemainSec = 0;
    AccountData::SetPartTimeInfo(*job);
    EXPECT_EQ(AccountData::PartTimeState(), ECarPartTimeState::eComplete);
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::Main_WorldMap));
}

TEST_F(AccountItems, ANewFuelRecordRestartsItsRecovery) {
    AccountData::SetFuelInfo(*Make<VFuelInfo>(&VFuelInfo::m_nFuelRecRemainTime, 30));
    World::Step(29);
    EXPECT_EQ(RemainTime::GetLoop(Timer::Loop_RecFuel), 0);
    // The first recovery is due after 30 seconds, so 29 is one too few. By 331 seconds the next
    // one has come as well.
    World::Step(302);
    EXPECT_EQ(RemainTime::GetLoop(Timer::Loop_RecFuel), 2);
}

TEST_F(AccountItems, ClearingAHarderTrackPreselectsTheNextDifficulty) {
    // The cases build on each other. Clearing 2 preselects 3, clearing the easier 1 afterwards
    // leaves that 3 alone, and clearing 4 stays at 4 because it has no next difficulty.
    for (auto [cleared, preselected] : {std::pair{2, 3}, {1, 3}, {4, 4}}) {
        AccountData::SetTrackDiff(2, cleared);
        EXPECT_EQ(LocalSetting::GetInt(LSType::TrackDiff, -1, 2), preselected);
    }
    EXPECT_EQ(AccountData::GetTrackDiffForPlay(1), 1);
}

TEST_F(AccountItems, TheServerListSelectsTheLastServerWhileItIsOnOffer) {
    ServerListInfo list{.MaxServer = 2, .RecommendServer = 1, .RecentConnectServer = 2};
    for (const int16_t index : {2, 3, 1}) list.DBList.push_back(Make<DBInfo>(&DBInfo::DBIdx, index));
    for (const int16_t index : {1, 2, 2})
        list.GameServerList.push_back(Make<GameServerInfo>(&GameServerInfo::DBIdx, index));
    Listen(BroadCaster::OnChangeServer, "server");
    AccountData::SetServerListInfo(list);
    // Server 3 has a database record but no game server and lies above MaxServer, so the choice
    // falls back to the recommended 1.
    list.RecentConnectServer = 3;
    AccountData::SetServerListInfo(list);

    EXPECT_THAT(Heard(), ElementsAre("server 2", "server 1"));
    // The two game servers of index 2 give one entry, and the order is that of DBList, not of
    // GameServerList.
    EXPECT_THAT(Each(AccountData::GetServerList(), &GameServerInfo::DBIdx), ElementsAre(2, 1));
    EXPECT_EQ(AccountData::GetDBInfo(4), nullptr);
}

}  // namespace
