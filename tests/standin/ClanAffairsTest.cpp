/*
 * Plays clan requests against an in-memory realm and checks the replies, from shop and depot
 * through achievements to grand prix and battle. The fixture founds one clan, with ada as master
 * and bob as plain member, and a guest's request goes straight to AnswerGameRequest on the realm
 * they share. Tests use Ask to read a reply or Try to get its result code, then check the effect
 * by a second request or in the database. Clan gold, battle applications and extra deeds are
 * written directly to the database where a test needs them.
 */
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/DictGrandPrix.h"
#include "data/DictMission.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/ClanBattles.h"
#include "standin/ClanStores.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"
#include "wire/ClanRecords.h"
#include "wire/MissionRecords.h"
#include "wire/ShopRecords.h"

namespace {

// Products of the shop table: a member's (limit 5, from level 1; limit 3 from level 2), a gift (limit 3), the master's.
constexpr int16_t fuelPack = 1, upgradePoints = 3, giftFuel = 7, masterGold = 10;

// The clock stands still, so no daily or weekly count rolls over during a test. What would have to
// grow over several days is counted into the database instead.
class StandInClanAffairs : public testing::Test {
protected:
    StandInClanAffairs() {
        realm.now = [] { return 20'000 * StandIn::secondsPerDay + 3600; };
        clan = Found(ada);
        // A new clan is open, so bob becomes a member at once. ASSERT_EQ returns from its function
        // and cannot be used in a constructor, hence EXPECT_EQ.
        EXPECT_EQ(bob.Try(eClanJoinReq_REQ, clan), eFRET_OK);
    }

    Guest Member(const std::string& id) {
        // The callback captures the fixture and not the guest, so the Guest can be returned by
        // value. It must not be used once the fixture's realm is gone.
        Guest guest({[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, id});
        StandIn::Player player = realm.Get(guest.info.m_nAccountUID);
        player.info.m_sAccountLv = Data::Static().m_sReqLevel_Clan;
        player.info.m_strNick = id;
        player.info.m_nGold = 3 * Data::Static().m_nClanCreateGold;
        player.info.m_nClanCoin = 1000;
        realm.Save(player);
        guest.LogIn();
        return guest;
    }

    // Returns the new clan's UID, or -1 after recording a failure. ASSERT_TRUE would not compile
    // in a function that returns a value, so the second check keeps a refused reply from being
    // read.
    int32_t Found(Guest& master, const std::string& name = "Pitcrew") {
        VEvent created = master.Ask(eClanCreate_REQ, name);
        EXPECT_TRUE(created.IsOK());
        return created.IsOK() ? created.Read().Take<VClanInfo>().m_nClanUID : -1;
    }

    RecordList<VItemInfo> Depot(Guest& guest) {
        return guest.Ask(eClanDepotList_REQ).Read().Take<RecordList<VItemInfo>>();
    }

    // Gives the value of the first entry of that type, or 0 when the depot lists none, which is
    // how a test sees that an item is gone.
    int32_t DepotCount(Guest& guest, EItemType type) {
        for (const auto& item : Depot(guest))
            if (item->m_eType() == type) return item->m_nValue;
        return 0;
    }

    RecordList<VPostMainInfo> Posts(Guest& guest) {
        return guest.Ask(ePostList_REQ, int64_t{-1}).Read().Take<RecordList<VPostMainInfo>>();
    }

    // Declared before the guests because members are initialised in this order, and Member already
    // reads and saves players in the realm.
    StandIn::Realm realm{":memory:", Content::Folder()};
    Guest ada = Member("ada"), bob = Member("bob");
    int32_t clan = -1;
};

// The limit of five belongs to the clan: ada buys the 1st, 3rd and 5th, bob the 2nd and 4th, so
// bob's next try is refused though he bought just two himself.
TEST_F(StandInClanAffairs, SellsEachProductUpToTheClansLimitAndLevel) {
    const int32_t coins = ada.info.m_nClanCoin;
    for (int32_t bought = 1; bought <= 5; ++bought) {
        VEvent reply = (bought % 2 ? ada : bob).Ask(eClanShopBuy_REQ, fuelPack);
        ASSERT_TRUE(reply.IsOK());
        EXPECT_EQ(reply.Read().Take<int16_t>(), fuelPack);
        EXPECT_EQ(reply.Read().Take<int32_t>(), bought) << "the count is the clan's";
    }
    EXPECT_EQ(bob.Try(eClanShopBuy_REQ, fuelPack), eFRET_CLAN_SHOP_BUY_COUNT_NOT);
    EXPECT_EQ(ada.Try(eClanShopBuy_REQ, upgradePoints), eFRET_CLAN_SHOP_BUY_LV_NOT);
    EXPECT_EQ(ada.Try(eClanShopBuy_REQ, giftFuel), eFRET_FAILED) << "a gift is not bought for oneself";
    // Ada's three purchases at 40 coins make 120. Her two refused tries, for the level and for the
    // gift, must cost nothing for this to hold.
    EXPECT_EQ(ada.LogIn().m_nClanCoin, coins - 3 * 40);

    const auto counts = ada.Ask(eClanShopList_REQ).Read().Take<RecordList<VClanShopBuyInfo>>();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0]->m_sProductID, fuelPack);
    EXPECT_EQ(counts[0]->m_nBuyCount, 5);
}

// A gift must go to another member of the giver's clan. Ada herself and cy, who has an account but
// no clan, are refused with the same code.
TEST_F(StandInClanAffairs, AGiftReachesTheMemberAsAClanShopPost) {
    EXPECT_EQ(ada.Try(eClanShopGift_REQ, ada.info.m_nAccountUID, giftFuel), eFRET_CLAN_SHOP_GIFT_USER_NOT_EXIST);
    Guest cy = Member("cy");
    EXPECT_EQ(ada.Try(eClanShopGift_REQ, cy.info.m_nAccountUID, giftFuel), eFRET_CLAN_SHOP_GIFT_USER_NOT_EXIST);

    const size_t before = Posts(bob).size();
    VEvent reply = ada.Ask(eClanShopGift_REQ, bob.info.m_nAccountUID, giftFuel);
    ASSERT_TRUE(reply.IsOK());
    VEventBuff& body = reply.Read();
    EXPECT_EQ(body.Take<int32_t>(), bob.info.m_nAccountUID);
    EXPECT_EQ(body.Take<int16_t>(), giftFuel);
    EXPECT_EQ(body.Take<int32_t>(), 1);
    const auto posts = Posts(bob);
    ASSERT_EQ(posts.size(), before + 1);
    EXPECT_EQ(posts.front()->m_byPostTitle, static_cast<uint8_t>(EPostType::eClanShopGift));
    EXPECT_EQ(posts.front()->m_strSenderNick, "ada");
}

// The clan's gold pays here, not the master's own: ada still has gold from Member and is refused
// while the clan has none.
TEST_F(StandInClanAffairs, TheMasterBuysWithTheClansGoldIntoTheDepot) {
    EXPECT_EQ(ada.Try(eClanMasterShopBuy_REQ, masterGold), eFRET_MONEY_NOT_ENOUGH);
    StandIn::ChangeClanGold(realm.database, clan, 5000);
    EXPECT_EQ(bob.Try(eClanMasterShopBuy_REQ, masterGold), eFRET_CLAN_CHANGE_AUTH_NOT);
    VEvent reply = ada.Ask(eClanMasterShopBuy_REQ, masterGold);
    ASSERT_TRUE(reply.IsOK());
    reply.Read().Take<int16_t>();
    reply.Read().Take<int32_t>();
    const auto changes = reply.Read().Take<VItemList>();
    ASSERT_EQ(changes.m_listMoneyInfo.size(), 1u);
    EXPECT_EQ(changes.m_listMoneyInfo[0]->m_eType(), EItemType::ClanGold);
    // The value is the balance after the purchase, 5000 less a price of 2000, and not the amount
    // spent.
    EXPECT_EQ(changes.m_listMoneyInfo[0]->m_nValue, 3000);
    EXPECT_EQ(DepotCount(ada, EItemType::Gold), 20000);
}

TEST_F(StandInClanAffairs, OfficersHandOutTheDepotByPostWithinWhatItHolds) {
    const int32_t fuel = DepotCount(ada, EItemType::Fuel);
    ASSERT_GT(fuel, 2) << "a new clan's depot has fuel";
    const auto handOut = [&](Guest& officer, Dictionary<int32_t, int32_t> counts) {
        return officer.Try(eClanDepotReward_REQ, static_cast<uint8_t>(EItemType::Fuel), int16_t{-1}, counts);
    };
    const int32_t bobUID = bob.info.m_nAccountUID;
    EXPECT_EQ(handOut(bob, {{bobUID, 1}}), eFRET_CLAN_CHANGE_AUTH_NOT);
    // An amount must lie between 1 and what the depot holds, so fuel + 1 and 0 get the same
    // refusal.
    EXPECT_EQ(handOut(ada, {{bobUID, fuel + 1}}), eFRET_CLAN_DEPOT_REWARD_VALUE_NOT);
    EXPECT_EQ(handOut(ada, {{bobUID, 0}}), eFRET_CLAN_DEPOT_REWARD_VALUE_NOT);
    // The temporary Guest ends with this line but cy's account stays in the realm. It is refused
    // because it is not in the clan.
    EXPECT_EQ(handOut(ada, {{Member("cy").info.m_nAccountUID, 1}}), eFRET_CLAN_DEPOT_REWARD_USER_NOT);

    const size_t before = Posts(bob).size();
    // The sum over the receivers leaves the depot, here 2 + 1 = 3, and the officer may be one of
    // them. Bob gets a single post for his two units.
    ASSERT_EQ(handOut(ada, {{bobUID, 2}, {ada.info.m_nAccountUID, 1}}), eFRET_OK);
    EXPECT_EQ(DepotCount(ada, EItemType::Fuel), fuel - 3);
    EXPECT_EQ(Posts(bob).size(), before + 1);
    ASSERT_EQ(handOut(ada, {{bobUID, fuel - 3}}), eFRET_OK);
    EXPECT_EQ(DepotCount(ada, EItemType::Fuel), 0) << "an item used up leaves the depot";
}

TEST_F(StandInClanAffairs, TheMembersDeedsMoveTheClansAchievementsWhoseStepsOneCollects) {
    const auto attendance = [&] {
        for (const auto& info : ada.Ask(eAchieveClanList_REQ).Read().Take<RecordList<VAchieveInfo>>())
            if (info->m_sAchieveID == 1) return *info;
        return VAchieveInfo();
    };
    ASSERT_EQ(bob.Try(eClanAttend_REQ), eFRET_OK);
    ASSERT_EQ(ada.Try(eClanAttend_REQ), eFRET_OK);
    EXPECT_EQ(attendance().m_nCurValue, 2);
    EXPECT_EQ(ada.Try(eAchieveClanRewardReceipt_REQ, int16_t{1}), eFRET_MISSION_NOT_COMPLETE);

    // A member attends once a day and the clock stands still, so three more attendances are
    // counted straight into the database: 2 + 3 = 5, enough for the first step where 2 was not.
    StandIn::CountClanDeeds(realm.database, bob.info.m_nAccountUID, StandIn::ClanWeekOf(realm.now()),
                            {{static_cast<uint8_t>(EMissionType::ClanAttendCnt), 0}},
                            {{static_cast<uint8_t>(EMissionType::ClanAttendCnt), 3}});
    EXPECT_EQ(attendance().m_nCurValue, 5);
    const int32_t gold = StandIn::ClanGoldOf(realm.database, clan);
    ASSERT_EQ(bob.Try(eAchieveClanRewardReceipt_REQ, int16_t{1}), eFRET_OK);
    EXPECT_EQ(StandIn::ClanGoldOf(realm.database, clan), gold + 500) << "the first step pays the clan's gold";
    // Bob's receipt moves the whole clan on to step 2, so ada's try meets that step, which a value
    // of 5 does not complete.
    EXPECT_EQ(attendance().m_byRewardStep, 2);
    EXPECT_EQ(ada.Try(eAchieveClanRewardReceipt_REQ, int16_t{1}), eFRET_MISSION_NOT_COMPLETE) << "once a step";
    EXPECT_EQ(ada.Try(eAchieveClanRewardReceipt_REQ, int16_t{99}), eFRET_FAILED);
}

TEST_F(StandInClanAffairs, TheGrandPrixOpensByLevelAndGoldCountsPlaysUsedAndResetsWeekly) {
    const auto list = [&](Guest& guest) {
        VEvent reply = guest.Ask(eCGPList_REQ);
        return std::pair(reply.Read().Take<VCGPInfo>(), reply.Read().Take<RecordList<VCGPRank>>());
    };
    EXPECT_EQ(list(ada).first.m_nCGPUID, -1);
    EXPECT_EQ(ada.Try(eCGPOpen_REQ, int16_t{1}), eFRET_MONEY_NOT_ENOUGH);
    StandIn::ChangeClanGold(realm.database, clan, 5000);
    EXPECT_EQ(bob.Try(eCGPOpen_REQ, int16_t{1}), eFRET_CLAN_CHANGE_AUTH_NOT);
    EXPECT_EQ(ada.Try(eCGPOpen_REQ, int16_t{2}), eFRET_FAILED) << "level 2 wants a clan of level 3";
    ASSERT_EQ(ada.Try(eCGPOpen_REQ, int16_t{1}), eFRET_OK);
    EXPECT_EQ(ada.Try(eCGPOpen_REQ, int16_t{1}), eFRET_CGP_OPEN_ALREADY);
    EXPECT_EQ(StandIn::ClanGoldOf(realm.database, clan), 5000 - Data::GrandPrix().GetCGPInfo(1)->m_nOpenClanGold);

    const VCGPInfo open = list(bob).first;
    ASSERT_NE(open.m_nCGPUID, -1);
    EXPECT_FALSE(open.m_bFinish);
    EXPECT_GT(open.m_nRemainTime, 0);
    for (int16_t used = 1; used <= Data::Static().m_byCGPDailyPlayCnt; ++used)
        EXPECT_EQ(bob.Ask(eCGPStart_REQ).Read().Take<int16_t>(), used) << "plays used, not left";
    EXPECT_EQ(bob.Try(eCGPStart_REQ), eFRET_CGP_PLAY_COUNT_NOT);
    // Despite its name the field holds the plays used, so it equals the limit when bob has none
    // left.
    EXPECT_EQ(list(bob).first.m_sCGPRemainPlayCnt, Data::Static().m_byCGPDailyPlayCnt);

    const Dictionary<uint8_t, float> tooFast{{1, 1.f}}, honest{{1, 400.f}};
    EXPECT_EQ(bob.Try(eCGPFinish_REQ, open.m_sTrackID, tooFast), eFRET_FAILED);
    // The refused finish gives bob no play back. Ada can still start, as plays are counted for
    // each member.
    ASSERT_EQ(bob.Try(eCGPStart_REQ), eFRET_CGP_PLAY_COUNT_NOT);
    ASSERT_EQ(ada.Try(eCGPStart_REQ), eFRET_OK);
    VEvent finished = ada.Ask(eCGPFinish_REQ, open.m_sTrackID, honest);
    ASSERT_TRUE(finished.IsOK());
    finished.Read().Take<int32_t>();
    const auto score = finished.Read().Take<int32_t>();
    EXPECT_GT(score, 0);
    EXPECT_EQ(ada.Try(eCGPFinish_REQ, open.m_sTrackID, honest), eFRET_FAILED) << "one finish a start";
    const auto [after, standings] = list(bob);
    EXPECT_EQ(after.m_nPoint, score);
    // Bob has no accepted finish, so the standings hold ada alone and the clan's points equal her
    // score.
    ASSERT_EQ(standings.size(), 1u);
    EXPECT_EQ(standings[0]->m_nAccountUID, ada.info.m_nAccountUID);
    EXPECT_EQ(standings[0]->m_nGetPoint, score);

    EXPECT_EQ(bob.Try(eCGPInit_REQ), eFRET_CGP_INIT_NOT);
    // A pass resets and then reopens, so the last one leaves a grand prix open. The refusal after
    // the loop is then about the used-up resets and not about having nothing to reset.
    for (int reset = 0; reset < Data::Static().m_byCGPWeeklyInitCnt; ++reset) {
        ASSERT_EQ(ada.Try(eCGPInit_REQ), eFRET_OK);
        EXPECT_EQ(list(ada).first.m_nCGPUID, -1);
        EXPECT_EQ(list(ada).first.m_byCGPInitCnt, reset + 1);
        ASSERT_EQ(ada.Try(eCGPOpen_REQ, int16_t{1}), eFRET_OK);
    }
    EXPECT_EQ(ada.Try(eCGPInit_REQ), eFRET_CGP_INIT_CNT_NOT);
}

TEST_F(StandInClanAffairs, AClanBattleRacesItsTrackWithFuelAndKeepsEachLeaguesBestWithItsGhost) {
    Guest cy = Member("cy");
    const int32_t rivals = Found(cy, "Rivals");
    // Without a WHERE clause this raises both clans, so it has to come after Rivals is founded.
    realm.database.Run("UPDATE clans SET level = 2");
    const auto base = [&](Guest& guest) {
        return guest.Ask(eClanList_REQ).Read().Take<VClanInfo>().m_vClanBattleBaseInfo;
    };

    // One application alone leaves the clan waiting. When the second clan applies for the same
    // track, the two become opponents.
    StandIn::ApplyForBattle(realm.database, clan, realm.now(), Guest::firstTrack);
    EXPECT_EQ(base(bob).m_byClanBattleState, static_cast<uint8_t>(EClanBattleState::MatchApply));
    EXPECT_EQ(bob.Try(eClanBattleRaceStart_REQ), eFRET_FAILED) << "no battle yet";
    StandIn::ApplyForBattle(realm.database, rivals, realm.now(), Guest::firstTrack);
    for (Guest* member : {&ada, &bob, &cy}) {
        const VClanBattleBaseInfo battle = base(*member);
        EXPECT_EQ(battle.m_byClanBattleState, static_cast<uint8_t>(EClanBattleState::ClanBattle));
        EXPECT_EQ(battle.m_sClanBattleTrackID, Guest::firstTrack);
        EXPECT_EQ(battle.m_nClanBattleRemainMin, Data::Static().m_byClanMatchRaceHour * 60);
        EXPECT_EQ(battle.m_sClanBattleFuel, Data::Static().m_byClanMatchFuelMax);
    }
    VEvent listed = bob.Ask(eClanBattleList_REQ);
    listed.Read().Take<RecordList<VClanBattleHistory>>();
    EXPECT_EQ(listed.Read().Take<VClanMatchInfo>().m_strClanNick, "Rivals");

    VClanBattleRaceFinish run;
    run.m_nCarUID = bob.CarUID();
    run.m_fRecordSec = 400;
    EXPECT_EQ(bob.Try(eClanBattleRaceFinish_REQ, run), eFRET_FAILED) << "not started";
    VEvent started = bob.Ask(eClanBattleRaceStart_REQ);
    ASSERT_TRUE(started.IsOK());
    const auto spent = started.Read().Take<VItemList>();
    ASSERT_EQ(spent.m_listMoneyInfo.size(), 1u);
    EXPECT_EQ(spent.m_listMoneyInfo[0]->m_nValue, Data::Static().m_byClanMatchFuelMax - 1);
    // Differs from run in the car alone, so the car is what gets refused. The refusal must not end
    // the race, or the valid finish after it would fail.
    VClanBattleRaceFinish borrowed = run;
    borrowed.m_nCarUID = 999999;
    EXPECT_EQ(bob.Try(eClanBattleRaceFinish_REQ, borrowed), eFRET_FAILED) << "a car he does not own";
    VEvent finished = bob.Ask(eClanBattleRaceFinish_REQ, run);
    ASSERT_TRUE(finished.IsOK()) << "the refused finish left the race to end";
    EXPECT_EQ(finished.Read().Take<float>(), 400.f);
    // The reply tells which league the race counted for. The ghost is saved, and later read by cy,
    // under this same value.
    const bool major = finished.Read().Take<bool>();
    ASSERT_EQ(bob.Try(eClanBattleGhostPlaySave_REQ, major, ByteList{1, 2, 3}), eFRET_OK);

    const auto ranking = cy.Ask(eClanBattleList_REQ).Read().Take<RecordList<VClanBattleHistory>>();
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0]->m_nClanUID, clan);
    EXPECT_TRUE(ranking[0]->m_bGhostReplay);
    VClanBattleGhostPlayReadTargetInfo target;
    target.m_nTargetAccountUID = bob.info.m_nAccountUID;
    target.m_bMajorLeague = major;
    target.m_bGhostRed = true;
    const auto ghosts = cy.Ask(eClanBattleGhostPlayRead_REQ,
                               RecordList<VClanBattleGhostPlayReadTargetInfo>{
                                   std::make_shared<VClanBattleGhostPlayReadTargetInfo>(target)})
                            .Read()
                            .Take<RecordList<VClanBattleGhostPlayReadInfo>>();
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(ghosts[0]->m_listGhost, (ByteList{1, 2, 3}));
    EXPECT_EQ(ghosts[0]->m_strClanNick, "Pitcrew");
}

}  // namespace
