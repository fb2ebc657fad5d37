// What a clan holds beside its members: the shop, whose products each clan buys up to their limits, with the members'
// clan coins, as gifts to another member, or in the master's tab with the clan's gold into the depot; the depot, which
// the officers hand out by post; and the clan's achievements, counted from what its members do in a week, whose step
// rewards one member collects for the clan.

#include <array>

#include "data/Data.h"
#include "data/DictClan.h"
#include "data/DictMission.h"
#include "standin/ClanStores.h"
#include "standin/Clans.h"
#include "standin/game/GameService.h"
#include "standin/game/Seeds.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;

// Serves the clan's shop, depot and weekly achievements, all kept in database tables by clan. Each
// request first passes Seated, which finds the caller's clan and grade and prepares the store
// tables. The three kinds of purchase share BuyOne for the level and limit checks and differ in
// who pays and where the goods go: to the buyer, to another member by post, or into the depot. The
// depot is also filled by achievement rewards and emptied by HandOut. The two seed orders at the
// end write clan gold and achievement progress directly.
constexpr int32_t postMinutes = 7 * 24 * 60;

/// Seconds to the next Monday at midnight UTC, when the clans' achievements start again.
int32_t SecondsToNextWeek(Seconds now) {
    constexpr Seconds week = 7 * secondsPerDay;
    // Day 0 of Unix time was a Thursday, so the Monday of its week lies 3 days earlier. For now =
    // 0 in week 0, start is -259200 and the result is 345600 seconds, the 4 days to the next
    // Monday. At the very start of a week the result is a full week, not 0.
    const Seconds start = ClanWeekOf(now) * week - 3 * secondsPerDay;
    return static_cast<int32_t>(start + week - now);
}

struct Member {
    int32_t clan;
    EClanGrade grade;
};

Member Seated(Call& call) {
    // The seat is read from the database on each request, so a member who has left or changed
    // grade is judged by the present state. The tables are made here so that the queries that
    // follow find them.
    const std::optional<ClanSeat> seat = SeatOf(call.realm.database, call.player.UID());
    Require(seat.has_value());
    MakeClanStoreTables(call.realm.database);
    return {seat->clan, seat->grade};
}

uint8_t ClanLevel(Database& db, int32_t clan) {
    Rows rows = db.Query("SELECT level FROM clans WHERE uid = ?", clan);
    Require(rows.Next());
    return static_cast<uint8_t>(rows.Integer(0));
}

int32_t Bought(Database& db, int32_t clan, int16_t product) {
    Rows rows = db.Query("SELECT count FROM clan_shop_bought WHERE clan = ? AND product = ?", clan, product);
    // A product the clan has never bought has no row, which counts as 0.
    return rows.Next() ? static_cast<int32_t>(rows.Integer(0)) : 0;
}

/// The product of that shop type, if the clan may buy one more of it; the clan's count afterwards.
std::pair<const VDictClanShopInfo*, int32_t> BuyOne(Call& call, const Member& member, int16_t productID,
                                                    EClanShopType shop) {
    const VDictClanShopInfo* product = Data::Clan().GetShopProductInfo(productID);
    Require(product && product->m_byShopType == static_cast<uint8_t>(shop));
    Database& db = call.realm.database;
    Require(ClanLevel(db, member.clan) >= product->m_byLimitClanLv, eFRET_CLAN_SHOP_BUY_LV_NOT);
    // The count includes the purchase being made: with a limit of 5, a clan that has bought 4 gets
    // 5 and passes, and the next try gives 6 and is refused. The limit is shared by the whole
    // clan, whichever member buys.
    const int32_t bought = Bought(db, member.clan, productID) + 1;
    Require(bought <= product->m_nLimitBuyCnt, eFRET_CLAN_SHOP_BUY_COUNT_NOT);
    db.Run("INSERT OR REPLACE INTO clan_shop_bought VALUES (?, ?, ?)", member.clan, productID, bought);
    // The product points into the game's table and is not the caller's to free or change.
    return {product, bought};
}

/// The clan's gold as the client keeps it: the whole amount, with what it was.
void ChangeGoldOfClan(Call& call, int32_t clan, int64_t by, VItemList& changes) {
    // The amount is read before and after the change, so the entry carries the stored total and
    // not the difference: 500 less 200 is reported as 300 with a previous value of 500. The sign
    // of by decides between spending and earning.
    const int32_t before = ClanGoldOf(call.realm.database, clan);
    ChangeClanGold(call.realm.database, clan, by);
    auto entry = std::make_shared<VItemInfo>(EItemType::ClanGold, -1, ClanGoldOf(call.realm.database, clan));
    entry->m_nPrevValue = before;
    changes.m_listMoneyInfo.push_back(std::move(entry));
}

void SendShop(Call& call) {
    const Member member = Seated(call);
    RecordList<VClanShopBuyInfo> counts;
    Rows rows = call.realm.database.Query("SELECT product, count FROM clan_shop_bought WHERE clan = ? ORDER BY product",
                                          member.clan);
    while (rows.Next()) {
        const auto productID = static_cast<int16_t>(rows.Integer(0));
        const VDictClanShopInfo* product = Data::Clan().GetShopProductInfo(productID);
        // A bought product that the table does not list is left out of the reply, as there is no
        // item to describe it with.
        if (!product) continue;
        auto count = std::make_shared<VClanShopBuyInfo>();
        // Only the item part of the record is assigned from the table; the buyer, product and
        // count are filled in separately.
        static_cast<VItemInfo&>(*count) = product->m_vItemInfo;
        count->m_nAccountUID = call.player.UID();
        count->m_sProductID = productID;
        count->m_nBuyCount = static_cast<int32_t>(rows.Integer(1));
        counts.push_back(std::move(count));
    }
    call.Reply(counts);
}

void Buy(Call& call) {
    const auto productID = call.Take<int16_t>();
    const Member member = Seated(call);
    // The shop type is fixed here and not taken from the request, so a gift or master product
    // cannot be bought through this route.
    const auto [product, bought] = BuyOne(call, member, productID, EClanShopType::ClanUser);
    VItemList changes;
    call.player.Charge(product->m_vUseItemInfo.m_eType(), product->m_vUseItemInfo.m_nValue, changes);
    call.player.Grant(product->m_vItemInfo, changes);
    call.Reply(productID, bought, changes);
}

void Gift(Call& call) {
    const auto receiver = call.Take<int32_t>();
    const auto productID = call.Take<int16_t>();
    const Member member = Seated(call);
    const std::optional<ClanSeat> other = SeatOf(call.realm.database, receiver);
    // The receiver must sit in the same clan and be someone other than the giver.
    Require(other && other->clan == member.clan && receiver != call.player.UID(), eFRET_CLAN_SHOP_GIFT_USER_NOT_EXIST);
    const auto [product, bought] = BuyOne(call, member, productID, EClanShopType::ClanGift);
    // Only the giver's payment is listed in the changes, because the item itself travels in the
    // post.
    VItemList changes;
    call.player.Charge(product->m_vUseItemInfo.m_eType(), product->m_vUseItemInfo.m_nValue, changes);

    VPostInfo post;
    post.m_byPostTitle = static_cast<uint8_t>(EPostType::eClanShopGift);
    post.m_strSenderNick = call.player.info.m_strNick;
    post.m_strPostContent = call.player.info.m_strNick;  // the mail's text names the giver
    // The post gets its own copy of the item, so nothing done to the mail reaches the shop table.
    post.m_listItemInfo.push_back(std::make_shared<VItemInfo>(product->m_vItemInfo));
    SendPost(call.realm, receiver, post, postMinutes);
    call.Reply(receiver, productID, bought, changes);
}

/// The master buys for the clan, with its gold, into its depot.
void MasterBuy(Call& call) {
    const auto productID = call.Take<int16_t>();
    const Member member = Seated(call);
    // The grade is checked before BuyOne, which already raises the clan's count.
    Require(member.grade == EClanGrade::Master, eFRET_CLAN_CHANGE_AUTH_NOT);
    const auto [product, bought] = BuyOne(call, member, productID, EClanShopType::ClanMaster);
    // The price is taken from the clan's gold alone, so a product priced in anything else is
    // refused here.
    Require(product->m_vUseItemInfo.m_eType() == EItemType::ClanGold);
    VItemList changes;
    // Widening to 64 bits before the minus sign keeps the negation from overflowing.
    ChangeGoldOfClan(call, member.clan, -int64_t{product->m_vUseItemInfo.m_nValue}, changes);
    StoreInDepot(call.realm.database, member.clan, product->m_vItemInfo);
    call.Reply(productID, bought, changes);
}

RecordList<VItemInfo> Depot(Database& db, int32_t clan) {
    RecordList<VItemInfo> items;
    // The fixed order by type and ID gives the client the same list for the same contents.
    Rows rows = db.Query("SELECT type, id, count FROM clan_depot WHERE clan = ? AND count > 0 ORDER BY type, id", clan);
    while (rows.Next())
        items.push_back(std::make_shared<VItemInfo>(static_cast<uint8_t>(rows.Integer(0)),
                                                    static_cast<int16_t>(rows.Integer(1)),
                                                    static_cast<int32_t>(rows.Integer(2))));
    return items;
}

void SendDepot(Call& call) { call.Reply(Depot(call.realm.database, Seated(call).clan)); }

/// Every count goes to a member of the clan, by post, out of what the depot holds.
void HandOut(Call& call) {
    const auto type = call.Take<uint8_t>();
    const auto id = call.Take<int16_t>();
    const auto counts = call.Take<Dictionary<int32_t, int32_t>>();
    const Member member = Seated(call);
    Require(MayDo(member.grade, ClanRight::Reward), eFRET_CLAN_CHANGE_AUTH_NOT);
    Database& db = call.realm.database;
    Rows rows = db.Query("SELECT count FROM clan_depot WHERE clan = ? AND type = ? AND id = ?", member.clan,
                         static_cast<int>(type), id);
    Require(rows.Next());
    const int64_t held = rows.Integer(0);
    // The sum is 64 bits wide, since several int32_t counts together could pass the 32-bit range
    // and slip under the held amount.
    int64_t total = 0;
    // All receivers and counts are checked before the first write, so one stranger or one count of
    // 0 refuses the whole request and no post goes out.
    for (const auto& [account, count] : counts) {
        const std::optional<ClanSeat> seat = SeatOf(db, account);
        Require(seat && seat->clan == member.clan, eFRET_CLAN_DEPOT_REWARD_USER_NOT);
        Require(count > 0, eFRET_CLAN_DEPOT_REWARD_VALUE_NOT);
        total += count;
    }
    // With 10 held, counts of 4 and 6 pass and empty the entry, while 4 and 7 are refused. An
    // empty list is refused as well.
    Require(!counts.empty() && total <= held, eFRET_CLAN_DEPOT_REWARD_VALUE_NOT);
    db.Run("UPDATE clan_depot SET count = ? WHERE clan = ? AND type = ? AND id = ?", held - total, member.clan,
           static_cast<int>(type), id);
    // An entry that has reached 0 is removed; the condition names no clan, so it clears spent
    // entries of every clan.
    db.Run("DELETE FROM clan_depot WHERE count <= 0");
    for (const auto& [account, count] : counts) {
        VPostInfo post;
        post.m_byPostTitle = static_cast<uint8_t>(EPostType::eClan);
        post.m_strSenderNick = call.player.info.m_strNick;
        post.m_listItemInfo.push_back(std::make_shared<VItemInfo>(type, id, count));
        SendPost(call.realm, account, post, postMinutes);
    }
    call.Reply(type, id, counts);
}

struct Progress {
    int32_t value = 0;
    // Counts from 1 and names the next step to collect, not the last one collected.
    uint8_t rewardStep = 1;
};

Progress ProgressOf(Call& call, int32_t clan, int16_t achievement) {
    // The week is part of the condition, so a row left from an earlier week does not match and the
    // clan reads as starting afresh, with value 0 and step 1. No separate weekly reset is needed
    // for reading.
    Rows rows = call.realm.database.Query(
        "SELECT value, reward_step FROM clan_achievements WHERE clan = ? AND achievement = ? AND week = ?", clan,
        achievement, ClanWeekOf(call.realm.now()));
    if (!rows.Next()) return {};
    return {static_cast<int32_t>(rows.Integer(0)), static_cast<uint8_t>(rows.Integer(1))};
}

void SendAchievements(Call& call) {
    const Member member = Seated(call);
    RecordList<VAchieveInfo> list;
    for (const auto& [id, steps] : Data::Mission().m_dicAchieveClan) {
        const Progress progress = ProgressOf(call, member.clan, id);
        auto info = std::make_shared<VAchieveInfo>();
        info->m_nAccountUID = call.player.UID();
        info->m_sAchieveID = id;
        info->m_nCurValue = progress.value;
        info->m_byRewardStep = progress.rewardStep;
        // Each step whose target is met moves the mark to the one after it. With targets 10, 20
        // and 30, a value of 25 meets the first two and gives 3; a value of 30 gives 4, which the
        // cap below brings back to 3, the last step there is.
        uint8_t reached = 1;
        for (const VDictAchieveClanInfo* step : steps)
            if (progress.value >= DictMission::GetTargetValueOnMission(*step)) reached = step->m_byStep + 1;
        info->m_byAchieveStep = std::min<uint8_t>(reached, static_cast<uint8_t>(steps.size()));
        list.push_back(std::move(info));
    }
    call.Reply(list, SecondsToNextWeek(call.realm.now()));
}

/// One member collects the step: his own rewards, and the clan's into its gold or its depot.
void CollectAchievement(Call& call) {
    const auto id = call.Take<int16_t>();
    const Member member = Seated(call);
    const auto steps = Data::Mission().m_dicAchieveClan.find(id);
    Require(steps != Data::Mission().m_dicAchieveClan.end());
    const Progress progress = ProgressOf(call, member.clan, id);
    // Collecting the last step leaves the reward step one past the end, so this check must come
    // before the lookup by index. With 3 steps, a reward step of 4 is refused as already rewarded.
    Require(progress.rewardStep >= 1 && progress.rewardStep <= steps->second.size(), eFRET_MISSION_ALREADY_REWARD);
    // Steps count from 1 and the list from 0, so reward step 2 pays the entry at index 1.
    const VDictAchieveClanInfo& step = *steps->second.at(progress.rewardStep - 1);
    Require(progress.value >= DictMission::GetTargetValueOnMission(step), eFRET_MISSION_NOT_COMPLETE);

    VItemList changes;
    for (const VItemInfo& reward : step.m_listRewardItemInfo)
        if (reward.m_eType() != EItemType::None) call.player.Grant(reward, changes);
    // The member's own rewards and the clan's are separate: this one never enters the member's
    // possessions, and only clan gold shows up in the changes.
    const VItemInfo& forClan = step.m_ClanRewardItemInfo;
    if (forClan.m_eType() == EItemType::ClanGold)
        ChangeGoldOfClan(call, member.clan, forClan.m_nValue, changes);
    else if (forClan.m_eType() != EItemType::None)
        StoreInDepot(call.realm.database, member.clan, forClan);
    // The step belongs to the clan, so once one member has collected it, the next request from any
    // member is for the following step.
    call.realm.database.Run(
        "UPDATE clan_achievements SET reward_step = reward_step + 1 WHERE clan = ? AND achievement = ?", member.clan,
        id);
    call.Reply(changes);
}

/// Kept for the clan that the account has, or else for the one it will found.
void ClanGold(Seeding& seed) {
    const int64_t gold = seed.Number(0, 0, std::numeric_limits<int32_t>::max());
    Database& db = seed.realm.database;
    MakeClanStoreTables(db);
    // Holds gold for an account without a clan, by account, since there is no clan ID yet to store
    // it under.
    db.Run("CREATE TABLE IF NOT EXISTS seeded_clan_gold (account INTEGER PRIMARY KEY, gold INTEGER)");
    if (const std::optional<ClanSeat> seat = SeatOf(db, seed.player.UID()))
        db.Run("INSERT OR REPLACE INTO clan_gold VALUES (?, ?)", seat->clan, gold);
    else
        db.Run("INSERT OR REPLACE INTO seeded_clan_gold VALUES (?, ?)", seed.player.UID(), gold);
}

/// That much done this week toward one of the clan's achievements, for the account's clan.
void ClanAchievement(Seeding& seed) {
    const auto id = static_cast<int16_t>(seed.Number(0, 0, std::numeric_limits<int16_t>::max()));
    const int64_t value = seed.Number(1, 0, std::numeric_limits<int32_t>::max());
    // The ID is checked before the seat, so a wrong one is refused even for an account without a
    // clan.
    if (!Data::Mission().m_dicAchieveClan.contains(id)) throw SeedRefusal("the clan achievement table has no such id");
    const std::optional<ClanSeat> seat = SeatOf(seed.realm.database, seed.player.UID());
    if (!seat) return;  // the order is tried on an account of its own, which has no clan
    MakeClanStoreTables(seed.realm.database);
    seed.realm.database.Run(
        "INSERT INTO clan_achievements VALUES (?, ?, ?, ?, 1) ON CONFLICT (clan, achievement) DO UPDATE SET "
        "value = excluded.value, reward_step = CASE WHEN week = excluded.week THEN reward_step ELSE 1 END, "
        "week = excluded.week",
        seat->clan, id, ClanWeekOf(seed.realm.now()), value);
}

const Routes routes = {
    {eClanShopList_REQ, SendShop},
    {eClanShopBuy_REQ, Buy},
    {eClanShopGift_REQ, Gift},
    {eClanMasterShopBuy_REQ, MasterBuy},
    {eClanDepotList_REQ, SendDepot},
    {eClanDepotReward_REQ, HandOut},
    {eAchieveClanList_REQ, SendAchievements},
    {eAchieveClanRewardReceipt_REQ, CollectAchievement},
};

// Both orders take a fixed number of arguments: the gold alone, or an achievement ID and a value.
const SeedKinds seeds = {{"clan-gold", 1, 1, ClanGold}, {"clan-achievement", 2, 2, ClanAchievement}};

}  // namespace
}  // namespace StandIn
