/*
 * Checks the account's social side: clan rights and attendance, the clan depot and battles,
 * friends, and the waiting room for races against players. Each test feeds AccountData records as
 * a server would send them, then reads the lists, alarm dots, timers or events that follow. The
 * tests lean on the fixture's small tables and on account 77 being logged in, since the player's
 * own entries are found by that id.
 */
#include "account/AccountDataAlarms.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataFriends.h"
#include "account/AccountDataPvp.h"
#include "account/AccountFixture.h"
#include "account/FriendInfo.h"
#include "account/PVPUserManager.h"
#include "data/RemainTime.h"
#include "engine/core/ScopeExit.h"
#include "ui/BroadCaster.h"

using namespace Tolvenmark;

namespace {

class AccountCommunity : public AccountTest {
protected:
    // The member list holds the player's own record, from which his grade is taken. His attendance
    // reward starts as not yet received.
    static void JoinClan(EClanGrade grade) {
        const auto me = Make<VClanUserInfo>(&VClanUserInfo::m_nAccountUID, 77, &VClanUserInfo::m_byGrade, grade,
                                            &VClanUserInfo::m_bAttendReward, false);
        AccountData::SetClanInfo(*Make<VClanInfo>(&VClanInfo::m_nClanUID, 1, &VClanInfo::m_strClanName, "Embers"), {me},
                                 false, true);
    }

    static std::shared_ptr<VFriendInfo> Person(int uid, int level = 1) {
        return Make<VFriendInfo>(&VFriendInfo::m_nAccountUID, uid, &VFriendInfo::m_sLv, level, &VFriendInfo::m_strNick,
                                 "Bo");
    }
};

TEST_F(AccountCommunity, AGradeAllowsWhatEveryLowerGradeMayDo) {
    JoinClan(EClanGrade::None);
    // One character for each action, in the order of the enum, with x for allowed. Read downwards,
    // an x never turns back into a dash.
    for (auto [grade, allowed] : {std::pair{EClanGrade::None, "---------------"},
                                  {EClanGrade::User, "---------------"},
                                  {EClanGrade::Staff, "---xxxx-x---xx-"},
                                  {EClanGrade::SubMaster, "--xxxxx-xxxxxxx"},
                                  {EClanGrade::Master, "xxxxxxxxxxxxxxx"}}) {
        AccountData::SetClanGradeChange(77, grade, false);
        std::string answers;
        for (const auto action : EnumValues<EItemsClanAuthority>())
            answers += AccountData::hasAuthority(action) ? 'x' : '-';
        EXPECT_EQ(answers, allowed);
        // In this loop Staff cannot be chosen just while the player already holds that grade.
        EXPECT_EQ(AccountData::IsAvailableChangeGrade(EClanGrade::Staff), grade != EClanGrade::Staff);
    }
}

TEST_F(AccountCommunity, TheClanDotAsksForAttendanceAndThenForItsReward) {
    // The rows are deliberately not in ascending order: the lowest step is 5, so 4 attendants
    // yesterday earn nothing and 5 earn a reward.
    LoadTables({{"xls.ClanAttend", "AttendUserCnt;10;5"}});
    const auto dotAfterAttending = [](int yesterday) {
        AccountData::SetMyAttendInfoOnClan(*Make<VClanAttendInfo>(&VClanAttendInfo::m_byYesterdayAttendCnt, yesterday));
        return AccountData::GetAlarm(EAlarmType::ClanAttend);
    };
    JoinClan(EClanGrade::User);
    // No attendance has been recorded yet, so this dot asks for it. The later ones depend on
    // yesterday's count.
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::ClanAttend));
    EXPECT_FALSE(dotAfterAttending(4));
    EXPECT_TRUE(dotAfterAttending(5));
    AccountData::SetMyAttendRewardOnClan(true);
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::ClanAttend));
}

TEST_F(AccountCommunity, ADepotItemLeavesOnceItIsAllHandedOut) {
    AccountData::SetClanDepotInfo({std::make_shared<VItemInfo>(EItemType::Gold, -1, 10)});
    AccountData::SetSelectedDepotItem(EItemType::Gold, -1);
    Listen(BroadCaster::OnChangeClanDepotItemCount, "left");
    // The depot has no such item, so nothing changes and no event comes.
    AccountData::SetClanDepotReward(EItemType::Blue, -1, {{1, 10}});
    // Each pair ends with an amount: 10 less 3 and 4 leaves 3. The next call hands out those 3,
    // which removes the item and clears the selection that pointed at it.
    AccountData::SetClanDepotReward(EItemType::Gold, -1, {{1, 3}, {2, 4}});
    AccountData::SetClanDepotReward(EItemType::Gold, -1, {{1, 3}});
    EXPECT_THAT(Heard(), ElementsAre("left 3", "left 0"));
    EXPECT_THAT(AccountData::DepotItemsMyClan(), IsEmpty());
    EXPECT_EQ(AccountData::SelectedDepotItemMyClan(), nullptr);
}

TEST_F(AccountCommunity, AClanBattleRanksEachLeagueByTimeAndCountsRacersOnce) {
    LoadTables({{"xls.ClanMatchScore", "Ranking|SGroupScore|AGroupScore;1|100|60;2|90|50"}});
    JoinClan(EClanGrade::User);
    const auto run = [](int uid, int clan, bool major, float seconds) {
        using Run = VClanBattleHistory;
        return Make<Run>(&Run::m_nAccountUID, uid, &Run::m_nClanUID, clan, &Run::m_bMajorLeague, major,
                         &Run::m_fRecordeSec, seconds);
    };
    // In the major league 61 seconds beats 62, so the other clan gets 100 and the player's 90. In
    // the minor one 70 seconds earns 60 and 75 earns 50, while the third place has no row in the
    // table and earns nothing. Account 77 raced in both leagues but counts as one racer.
    AccountData::SetClanMatchInfo({}, {run(77, 1, false, 70), run(77, 1, true, 62), run(8, 2, true, 61),
                                       run(9, 2, false, 75), run(10, 2, false, 80)});
    EXPECT_THAT(Each(AccountData::ClanBattleSGrpRank(), &VRankBase::m_nAccountUID), ElementsAre(8, 77));
    EXPECT_EQ(std::pair(AccountData::ClanBattleMyJoinUser(), AccountData::ClanBattleOtherJoinUser()), std::pair(1, 3));
    EXPECT_EQ(AccountData::ClanBattleMyTotalScore(), 90 + 60);
    EXPECT_EQ(AccountData::ClanBattleOtherTotalScore(), 100 + 50);
}

TEST_F(AccountCommunity, OnlyTheFirstApplicationStartsTheMatchWait) {
    AccountData::SetClanBattleInfo({});
    AccountData::ChangeClanBattleState(EClanBattleState::MatchApply);
    // The table sets a wait of 2 hours, or 7200 seconds, and 200 of them pass here. A second
    // application that restarted the wait would show 7200 instead of 7000.
    World::Step(200);
    AccountData::ChangeClanBattleState(EClanBattleState::MatchApply);
    EXPECT_EQ(RemainTime::Get(RemainTime::Type::ClanBattleRemainTime), 7000);
}

TEST_F(AccountCommunity, AnAcceptedRequestBecomesAFriendAndClearsTheDot) {
    AccountData::SetFriendList({Person(1, 3), Person(2, 9)}, {Person(3, 50)});
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::Chat_Friend));
    AccountData::ChangeFriend(EEltFriendType::eReqToMe, EEltFriendType::eFriend, 3);
    // The level 9 friend stands before the level 3 one, but the newly accepted friend goes to the
    // end in spite of level 50.
    EXPECT_THAT(Each(AccountData::GetFriendList(), &FriendInfo::m_nAccountUID), ElementsAre(2, 1, 3));
    EXPECT_EQ(AccountData::GetFriendInfo(3)->m_eEltFriendType, EEltFriendType::eFriend);
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Chat_Friend));
    // A gift waiting to be received lights the same dot as an open request.
    AccountData::SetFriendGiftReceipt(1, true);
    EXPECT_TRUE(AccountData::GetAlarm(EAlarmType::Chat_Friend));
}

TEST_F(AccountCommunity, ListsTheSocialFriendsOfThePageWhoPlay) {
    AccountData::SetFriendList({Person(1)}, {});
    FBFriendDataInfo page;
    for (const char* id : {"100", "200", "300"}) page.listFriend.push_back(std::make_shared<FBFriendInfo>(id, "Kim"));
    AccountData::SetFBFriendData(page, {});
    // Social id 200 has no player and 999 is not on the page, so both are left out.
    AccountData::SetFacebookFriendList({{"300", Person(3)}, {"100", Person(1)}, {"999", Person(9)}},
                                       /*ignored*/ {"100"});

    EXPECT_THAT(Each(AccountData::GetPlusFriendList(), &FriendInfo::m_nAccountUID), ElementsAre(1, 3));
    EXPECT_EQ(AccountData::GetPlusFriendInfo(3)->m_strNick, "Bo<color='#0088ff'>(Kim)</color>");
    // The flags are read through the local page because its entries are shared pointers. Account 1
    // is already a friend, so a request can go to account 3 alone.
    EXPECT_THAT(Each(page.listFriend, &FBFriendInfo::isGameFriend), ElementsAre(true, false, false));
    EXPECT_THAT(Each(page.listFriend, &FBFriendInfo::isFriendReq), ElementsAre(false, false, true));
}

TEST_F(AccountCommunity, APvpRoomRemembersItsFullestStateAndItsFixedMembers) {
    using enum PVPUserManager::State;
    PVPUserManager& room = AccountData::PVPUsers();
    std::vector<PVPUserManager::State> states;
    for (const int host : {1, 2, 3}) {
        room.AddUser(Make<VNPVPUserInfo>(&VPVPUserInfo::m_nHostID, host));
        states.push_back(room.m_state);
    }
    room.FixMember();
    for (const int host : {1, 2, 3}) {
        room.RemoveUser(host);
        states.push_back(room.m_state);
    }
    // Removing the first host leaves two, yet the state stays at Wait45 instead of going back to
    // Wait60. It returns to Alone when one member is left.
    EXPECT_THAT(states, ElementsAre(Alone, Wait60, Wait45, Wait45, Alone, Alone));
    // Host 3 is the last in the room and stays there even after its removal, while host 2 is still
    // found for the UI through the fixed members. An index outside the room's members gives
    // nothing.
    EXPECT_TRUE(room.GetUserForUI(2) && room.GetUser(3) && room.GetUserForInitRacer(0));
    EXPECT_FALSE(room.GetUser(2) || room.GetUserForInitRacer(1) || room.GetUserForInitRacer(-1));
}

// A room record that the server sends whole sets the state and the seconds at once; a car change reaches the player's
// entry in the room and in the fixed list, also once a newer record has given the room new member objects.
TEST_F(AccountCommunity, APvpRoomTakesTheServersRecordAndChangesOnlyThePlayersOwnCars) {
    using enum PVPUserManager::State;
    PVPUserManager& room = AccountData::PVPUsers();
    int announced = 0;
    const Subscription counting = BroadCaster::OnChangePvpUser.Add([&] { ++announced; });
    // The callback refers to a local counter and the event outlives this test, so it must be
    // removed however the test ends.
    const ScopeExit stopCounting([counting] { BroadCaster::OnChangePvpUser.Remove(counting); });
    const int32_t own = AccountData::NetHostID();
    // Every call builds new member objects, with the player first and no cars on anyone.
    const auto record = [own](std::vector<int> others) {
        VPVPRoom info;
        info.m_sRemainTime = 37;
        info.m_listUser.push_back(Make<VTPVPUserInfo>(&VPVPUserInfo::m_nHostID, own));
        for (const int host : others) info.m_listUser.push_back(Make<VTPVPUserInfo>(&VPVPUserInfo::m_nHostID, host));
        return info;
    };
    room.strCodeMatch = "cinder";
    room.SetRoomInfo(record({2, 3, 4, 5}));
    EXPECT_TRUE(room.isReady());
    EXPECT_EQ(announced, 2);
    // The tolerance allows for a timer that may already have run a little.
    EXPECT_NEAR(RemainTime::GetF(RemainTime::Type::PVPMatching), 37, 0.5f);
    room.FixMember();
    room.RemoveUser(5);
    EXPECT_EQ(room.m_state, Wait5) << "a leaver does not lower the state";
    // Host 5 has left the room but is still among the fixed members, so the UI can go on showing
    // it.
    EXPECT_THAT(Each(room.GetOtherUserList(), &VPVPUserInfo::m_nHostID), ElementsAre(2, 3, 4));
    EXPECT_TRUE(room.GetUserForUI(5));

    room.SetRoomInfo(record({2, 3}));
    EXPECT_EQ(room.m_state, Wait5);
    RecordList<VCarInfo> cars;
    for (const int16_t id : {7, 8, 9}) cars.push_back(Make<VCarInfo>(&VCarInfo::m_sID, id));
    // Three cars go in, so index 2 is the last, with id 9. Host 2 must still have none in either
    // list.
    room.ChangeCar(cars, {Make<VPartBaseInfo>(&VPartBaseInfo::m_nUID, 40)});
    for (const auto& me : {room.GetUser(own), room.GetUserForUI(own)}) {
        EXPECT_EQ(me->GetCar(2)->m_sID, 9);
        EXPECT_EQ(me->m_listPart.size(), 1u);
    }
    EXPECT_EQ(room.GetUser(2)->GetCarCount() + room.GetUserForUI(2)->GetCarCount(), 0);

    // Init empties the room, and with nobody in it the admin's id reads as -1.
    room.Init();
    EXPECT_TRUE(room.strCodeMatch.empty()) << "a later normal match must not finish as a code match";
    EXPECT_FALSE(room.isWaiting());
    EXPECT_EQ(std::pair(room.userCount(), room.roomAdminID()), std::pair(0, -1));
}

}  // namespace
