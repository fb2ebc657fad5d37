// Clans, kept in the database and shared by the accounts: founding one for gold, finding and joining one (at once or
// by application), the officers' work by the grades' rights, attendance by day, donations and the clan's levels, and
// the history that these write. The account's clan name follows its membership, so that the login carries it.

#include <algorithm>
#include <limits>
#include <map>

#include "data/Data.h"
#include "data/DictClan.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Utf8.h"
#include "standin/ClanBattles.h"
#include "standin/ClanStores.h"
#include "standin/Clans.h"
#include "standin/PlayerTexts.h"
#include "standin/game/GameService.h"
#include "standin/game/Seeds.h"
#include "wire/ClanEmblem.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;
using Main = EClanHistoryMainType;
using Sub = EClanHistorySubType;

// Only clans with room count toward this number; SendClan skips the full ones before it counts.
constexpr int recommendedClans = 10;
constexpr int foundClans = 20;
// Older lines stay in the table and are merely not sent.
constexpr int historyLines = 100;

/// The withdrawal page tells a master who disperses his clan when he may found one again, and a member who leaves when
/// he may join one again: the next 05:00 in Korea, where the game's day of clan actions turns, or that hour's own while
/// it lasts.
constexpr Seconds koreaAhead = 9 * 60 * secondsPerMinute;
// An hour of the day in Korean time, as is the next one; NextClanActionTime shifts the clock
// before it uses them.
constexpr Seconds clanActionsOpenAt = 5 * 60 * secondsPerMinute;
// One hour after the opening: from 05:00 until 06:00 the answer is still that morning's 05:00,
// which has passed, so there is nothing left to wait for.
constexpr Seconds dayOfClanActionsTurnsAt = 6 * 60 * secondsPerMinute;

/// Days and weeks by midnight UTC; a week starts on a Monday (1 January 1970 was a Thursday).
int64_t DayOf(Seconds time) { return time / secondsPerDay; }
// Day 0 to day 3, Thursday to Sunday, give (0 + 3) / 7 to (3 + 3) / 7, all 0; day 4, a Monday,
// gives 7 / 7 = 1.
int64_t WeekOf(Seconds time) { return (DayOf(time) + 3) / 7; }

// Works in shifted time and shifts back at the end. At 20:30 UTC it is 05:30 in Korea, so the
// result is 20:00 UTC of the same day, already past. At 21:30 UTC it is 06:30, a day is added, and
// the result is 20:00 UTC of the next day.
Seconds NextClanActionTime(Seconds now) {
    Seconds korea = now + koreaAhead;
    if (korea % secondsPerDay >= dayOfClanActionsTurnsAt) korea += secondsPerDay;
    return DayOf(korea) * secondsPerDay + clanActionsOpenAt - koreaAhead;
}

// Takes the column by its bytes and their number, so the UTF-8 comes out just as it was stored.
std::string Text(const Rows& rows, int column) {
    const auto bytes = rows.Blob(column);
    return {bytes.begin(), bytes.end()};
}

// A level missing from the table gives 0 places, so HasRoom refuses the clan and SendClan does not
// recommend it.
uint8_t UserMaxAt(uint8_t level) {
    const VDictClanLvInfo* row = Data::Clan().GetDictClanLvInfo(level);
    return row ? row->m_byUserMaxCnt : 0;
}

/// What the clan requests share: the caller, his place and the clan's records.
class ClanDesk {
public:
    // The tables come first, since the seat is read from them. Building a desk also marks the
    // caller as seen now, which is what Members turns into his time since he was last connected.
    explicit ClanDesk(Call& call) : call(call), db(call.realm.database), today(DayOf(call.realm.now())) {
        MakeClanTables(db);
        seat = SeatOf(db, call.player.UID());
        if (seat) db.Run("UPDATE clan_members SET seen_at = ? WHERE account = ?", call.realm.now(), call.player.UID());
    }

    // For requests that make sense only inside a clan; a player without one is refused.
    ClanSeat Seat() const {
        Require(seat.has_value());
        return *seat;
    }

    // Tells apart two refusals: having no clan, and having a grade without the right.
    ClanSeat Officer(ClanRight right) const {
        const ClanSeat own = Seat();
        Require(MayDo(own.grade, right), eFRET_CLAN_CHANGE_AUTH_NOT);
        return own;
    }

    /// Another member of the caller's clan.
    ClanSeat MemberOfMine(int32_t account) {
        const std::optional<ClanSeat> other = SeatOf(db, account);
        // Leaving out the caller himself keeps Kick and ChangeGrade from being turned on one's own
        // seat.
        Require(other && other->clan == Seat().clan && account != call.player.UID());
        return *other;
    }

    bool Exists(int32_t clan) { return db.Query("SELECT 1 FROM clans WHERE uid = ?", clan).Next(); }

    // A bare count gives one row even for no members, so the result of Next needs no test.
    int MemberCount(int32_t clan) {
        Rows rows = db.Query("SELECT count(*) FROM clan_members WHERE clan = ?", clan);
        rows.Next();
        return static_cast<int>(rows.Integer(0));
    }

    int GradeCount(int32_t clan, EClanGrade grade) {
        Rows rows =
            db.Query("SELECT count(*) FROM clan_members WHERE clan = ? AND grade = ?", clan, static_cast<int>(grade));
        rows.Next();
        return static_cast<int>(rows.Integer(0));
    }

    // Strictly fewer than the level allows: with 30 places, 29 members leave room and 30 do not. A
    // clan that does not exist is refused.
    bool HasRoom(int32_t clan) {
        Rows rows = db.Query("SELECT level FROM clans WHERE uid = ?", clan);
        Require(rows.Next());
        return MemberCount(clan) < UserMaxAt(static_cast<uint8_t>(rows.Integer(0)));
    }

    /// Yesterday's count is the day before's only if someone attended then.
    void TurnDay(int32_t clan) {
        // The right-hand sides read the row as it was, so zeroing today's count does not spoil
        // yesterday's. With 12 attending on day 99, day 100 makes that yesterday's 12, while a
        // first look on day 102 gives 0. The last condition makes a second call on the same day do
        // nothing.
        db.Run(
            "UPDATE clans SET yesterday_attend = CASE WHEN attend_day = ? THEN today_attend ELSE 0 END, "
            "today_attend = 0, attend_day = ? WHERE uid = ? AND attend_day <> ?",
            today - 1, today, clan, today);
    }

    // Writes as well as reads: the day is turned first, or a clan nobody has looked at today would
    // show an old day's counts as today's. Places, gold, member count and master are worked out on
    // the spot, so they follow changes made earlier in the same request.
    VClanInfo Describe(int32_t clan) {
        TurnDay(clan);
        Rows rows = db.Query(
            "SELECT name, free_join, level, exp, total_exp, yesterday_attend, today_attend, notice, introduce, "
            "nation, mark FROM clans WHERE uid = ?",
            clan);
        Require(rows.Next());
        VClanInfo info;
        info.m_nClanUID = clan;
        info.m_strClanName = Text(rows, 0);
        info.m_bFreeJoin = rows.Integer(1) != 0;
        info.m_byClanLv = static_cast<uint8_t>(rows.Integer(2));
        info.m_nClanExp = static_cast<int32_t>(rows.Integer(3));
        info.m_nTotClanExp = static_cast<int32_t>(rows.Integer(4));
        info.m_byYesterdayAttendCnt = static_cast<uint8_t>(rows.Integer(5));
        info.m_byTodayAttendCnt = static_cast<uint8_t>(rows.Integer(6));
        info.m_strClanNotice = Text(rows, 7);
        info.m_strClanIntroduce = Text(rows, 8);
        info.m_strNationCode = Text(rows, 9);
        info.m_sClanMark = static_cast<int16_t>(rows.Integer(10));
        info.m_byUserMaxCnt = UserMaxAt(info.m_byClanLv);
        info.m_nClanGold = ClanGoldOf(db, clan);
        info.m_vClanBattleBaseInfo = BattleBaseOf(db, clan, call.player.UID(), call.realm.now());
        info.m_byUserCnt = static_cast<uint8_t>(MemberCount(clan));
        // The clan's row names no master; he is whoever holds the grade, which is why ChangeGrade
        // must keep that to one member.
        Rows master = db.Query("SELECT account FROM clan_members WHERE clan = ? AND grade = ?", clan,
                               static_cast<int>(EClanGrade::Master));
        if (master.Next()) info.m_strClanMasterNick = Account(static_cast<int32_t>(master.Integer(0))).m_strNick;
        return info;
    }

    RecordList<VClanUserInfo> Members(int32_t clan) {
        RecordList<VClanUserInfo> members;
        const Seconds now = call.realm.now();
        // Fetched once and used for the squad test of every member.
        const ClanBattle battle = BattleOf(db, clan, now);
        Rows rows = db.Query(
            "SELECT account, grade, week, week_contribute, total_contribute, attend_day, reward_day, donate_day, "
            "donate_count, seen_at FROM clan_members WHERE clan = ? ORDER BY account",
            clan);
        while (rows.Next()) {
            const auto account = static_cast<int32_t>(rows.Integer(0));
            const VAccountInfo& info = Account(account);
            auto member = std::make_shared<VClanUserInfo>();
            member->m_nAccountUID = account;
            member->m_byGrade = static_cast<uint8_t>(rows.Integer(1));
            member->m_strNick = info.m_strNick;
            member->m_sAccountLv = info.m_sAccountLv;
            // Whole minutes, never below 0: seen 150 seconds ago gives 2.
            member->m_nConnectTime = static_cast<int32_t>(std::max<int64_t>(0, now - rows.Integer(9)) / 60);
            // The weekly sum is valid only for the week stored beside it; an old week reads as 0,
            // so nothing has to reset it on Mondays. The day marks below work alike.
            member->m_nWeekContribute = rows.Integer(2) == WeekOf(now) ? static_cast<int32_t>(rows.Integer(3)) : 0;
            member->m_nTotContribute = static_cast<int32_t>(rows.Integer(4));
            member->m_bAttend = rows.Integer(5) == today;
            member->m_bAttendReward = rows.Integer(6) == today;
            member->m_byGoldDonateCnt = rows.Integer(7) == today ? static_cast<uint8_t>(rows.Integer(8)) : 0;
            member->m_strProfile = info.m_strFacebookProfileURL;
            member->m_strNationCode = info.m_strCountryCode;
            member->m_bClanBattleMember = IsInBattleSquad(db, battle, clan, account);
            members.push_back(std::move(member));
        }
        return members;
    }

    RecordList<VClanReqUserInfo> Requests(int32_t clan) {
        RecordList<VClanReqUserInfo> requests;
        // Oldest application first, the account deciding between those of the same second.
        Rows rows =
            db.Query("SELECT account, asked_at FROM clan_requests WHERE clan = ? ORDER BY asked_at, account", clan);
        while (rows.Next()) {
            const auto account = static_cast<int32_t>(rows.Integer(0));
            const VAccountInfo& info = Account(account);
            auto request = std::make_shared<VClanReqUserInfo>();
            request->m_nAccountUID = account;
            request->m_strNick = info.m_strNick;
            request->m_sLv = info.m_sAccountLv;
            request->m_strProfile = info.m_strFacebookProfileURL;
            request->m_strNationCode = info.m_strCountryCode;
            request->m_nReqTime = static_cast<int32_t>(std::max<int64_t>(0, call.realm.now() - rows.Integer(1)) / 60);
            requests.push_back(std::move(request));
        }
        return requests;
    }

    // The query must give the clan's uid as its first column. All uids are collected before
    // Describe runs, because Describe may update the very table that the query is reading.
    RecordList<VClanInfo> Clans(const char* sql, const auto&... values) {
        RecordList<VClanInfo> clans;
        std::vector<int32_t> uids;
        for (Rows rows = db.Query(sql, values...); rows.Next();) uids.push_back(static_cast<int32_t>(rows.Integer(0)));
        for (int32_t uid : uids) clans.push_back(std::make_shared<VClanInfo>(Describe(uid)));
        return clans;
    }

    /// The day's attendance, reward and donations are the player's, and come with him from the clan he was in.
    void Enlist(int32_t account, int32_t clan, EClanGrade grade) {
        // Joining onto a single made-up row yields one row even if nothing was kept for the
        // player; the marks are then -1, which is no day. Contributions start at 0 in the new
        // clan, while a reward taken or a donation made today still counts.
        db.Run(
            "INSERT INTO clan_members SELECT ?1, ?2, ?3, ?4, 0, 0, coalesce(attend_day, -1), coalesce(reward_day, -1), "
            "coalesce(donate_day, -1), coalesce(donate_count, 0), ?5 FROM (SELECT 1) LEFT JOIN clan_days ON account = "
            "?1",
            account, clan, static_cast<int>(grade), WeekOf(call.realm.now()), call.realm.now());
        // Drops his applications to other clans too, since a player sits in one clan at a time.
        db.Run("DELETE FROM clan_requests WHERE account = ?", account);
        Rename(account, ClanNameOf(db, clan));
    }

    // The day marks are copied out before the row that holds them is deleted; Enlist reads them
    // back when he next joins. Leaving and coming back on one day thus gives no second reward or
    // fresh donations.
    void Unseat(int32_t account) {
        db.Run(
            "INSERT OR REPLACE INTO clan_days SELECT account, attend_day, reward_day, donate_day, donate_count FROM "
            "clan_members WHERE account = ?",
            account);
        db.Run("DELETE FROM clan_members WHERE account = ?", account);
        Rename(account, "");
    }

    // The id is left to the database, and SendHistory sorts by it, so the order of these calls is
    // the order of the lines. `value` depends on the line: a new grade, a new level or an amount.
    void Write(int32_t clan, Main main, Sub sub, const std::string& command, const std::string& target,
               EItemType type = EItemType::None, int16_t id = 0, int32_t value = 0) {
        db.Run("INSERT INTO clan_history VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)", clan, static_cast<int>(main),
               static_cast<int>(sub), command, target, static_cast<int>(type), id, value, call.realm.now());
    }

    void BarFounding(int32_t account) {
        db.Run("INSERT OR REPLACE INTO clan_founding_waits VALUES (?, ?)", account,
               NextClanActionTime(call.realm.now()));
    }

    // The wait is over at the very second it names. A player with no row, or with an old one, may
    // found a clan, so past waits need no cleaning up.
    bool MayFound(int32_t account) {
        return !db.Query("SELECT 1 FROM clan_founding_waits WHERE account = ? AND until > ?", account, call.realm.now())
                    .Next();
    }

    /// A member who leaves waits as the withdrawal page tells him; a kicked one, whom no page told, joins at once.
    void BarJoining(int32_t account) {
        db.Run("INSERT OR REPLACE INTO clan_joining_waits VALUES (?, ?)", account,
               NextClanActionTime(call.realm.now()));
    }

    /// The client has no word of its own for the wait: the plain refusal, as for founding too soon.
    void RequireMayJoin(int32_t account) {
        Require(!db.Query("SELECT 1 FROM clan_joining_waits WHERE account = ? AND until > ?", account, call.realm.now())
                     .Next(),
                eFRET_FAILED);
    }

    // The caller comes from the request, with whatever it has changed so far. Another player is
    // loaded anew at each call and kept in `others`, so the reference stays valid while the desk
    // lives; a later call for the same account refreshes the object behind it.
    const VAccountInfo& Account(int32_t account) {
        if (account == call.player.UID()) return call.player.info;
        return others.insert_or_assign(account, call.realm.Get(account)).first->second.info;
    }

    const std::string& Nick(int32_t account) { return Account(account).m_strNick; }

    Call& call;
    Database& db;
    // Fixed when the desk is made, so that the day marks written and compared in one request agree
    // even if midnight passes meanwhile.
    const int64_t today;
    // As it was when the request came in. Enlist, Unseat and ChangeGrade do not renew it, so code
    // that runs after them must use its own clan number and grade.
    std::optional<ClanSeat> seat;

private:
    /// The caller's account is saved with the request; another's at once.
    void Rename(int32_t account, const std::string& name) {
        // A second copy saved here would be undone when the request's own copy is stored, so the
        // caller's is changed in place.
        if (account == call.player.UID()) {
            call.player.info.m_strClanName = name;
            return;
        }
        Player other = call.realm.Get(account);
        other.info.m_strClanName = name;
        call.realm.Save(other);
    }

    // Owns the players to whom Account has given out references.
    std::map<int32_t, Player> others;
};

/// Names as the game checks them: in UTF-16 units, without blanks or control characters, free of banned words; and
/// nothing in them that draws nothing, so that a name is told from another by what shows.
void RequireClanName(Call& call, const std::string& name) {
    Require(!name.empty(), eFRET_CLAN_NAME_EMPTY);
    // Taken as unsigned bytes: the bytes of a non-ASCII character in UTF-8 are 128 or more and
    // would be negative in a signed char, which would make them look like blanks.
    const bool hasBlank = std::ranges::any_of(name, [](uint8_t byte) { return byte <= ' '; });
    Require(!hasBlank && IsPlainText(name, LineBreaks::Refused) && !HasInvisibleCharacters(name),
            eFRET_NICK_STR_FILTER);
    Require(!call.realm.bannedWords.IsBanNick(name), eFRET_NICK_STR_FILTER);
    const int length = STR::GetStringLengthForUTF16(name);
    Require(length >= Data::Static().m_nMinClanNameLength && length <= Data::Static().m_nMaxClanNameLength,
            eFRET_NICK_LEN);
}

/// Every name in use is compared in the one form in which look-alikes are the same.
bool IsClanNameTaken(Database& db, const std::string& name) {
    // The key is not stored, so each clan's is worked out anew and compared here; comparing names
    // in SQL would let a look-alike through.
    const std::string key = ClanNameKey(name);
    for (Rows rows = db.Query("SELECT name FROM clans"); rows.Next();)
        if (ClanNameKey(Text(rows, 0)) == key) return true;
    return false;
}

void RequireClanLevel(const Player& player) { Require(player.info.m_sAccountLv >= Data::Static().m_sReqLevel_Clan); }

// The level at which this founder's clan starts: 1, unless a row names another. The table is made
// here because it may not exist when the first clan is founded.
uint8_t SeededLevel(Database& db, int32_t account) {
    db.Run("CREATE TABLE IF NOT EXISTS seeded_clan_levels (account INTEGER PRIMARY KEY, level INTEGER)");
    Rows rows = db.Query("SELECT level FROM seeded_clan_levels WHERE account = ?", account);
    return rows.Next() ? static_cast<uint8_t>(rows.Integer(0)) : 1;
}

// The gold added to this founder's new clan: 0, unless a row names another sum.
int32_t SeededGold(Database& db, int32_t account) {
    db.Run("CREATE TABLE IF NOT EXISTS seeded_clan_gold (account INTEGER PRIMARY KEY, gold INTEGER)");
    Rows rows = db.Query("SELECT gold FROM seeded_clan_gold WHERE account = ?", account);
    return rows.Next() ? static_cast<int32_t>(rows.Integer(0)) : 0;
}

constexpr bool rewardsOpen = true;  // attendance rewards, donations and the clan grand prix

void SendClan(Call& call) {
    ClanDesk desk(call);
    VClanInfo own;
    RecordList<VClanUserInfo> members;
    // Without a clan the answer still goes out, with an empty clan record and no members.
    if (desk.seat) {
        own = desk.Describe(desk.seat->clan);
        members = desk.Members(desk.seat->clan);
    }
    RecordList<VClanInfo> recommended;
    // A uid of -1 matches no clan, so a player without one is shown any. The query sets no limit,
    // since full clans are dropped only in the loop; a limit there could leave the list short
    // although clans with room exist.
    for (const auto& clan :
         desk.Clans("SELECT uid FROM clans WHERE uid <> ? ORDER BY uid DESC", desk.seat ? desk.seat->clan : -1)) {
        if (clan->m_byUserCnt >= clan->m_byUserMaxCnt) continue;
        recommended.push_back(clan);
        if (static_cast<int>(recommended.size()) == recommendedClans) break;
    }
    const bool grandPrixOpen = desk.seat && ClanGrandPrixOpen(call, desk.seat->clan);
    call.Reply(own, members, recommended, grandPrixOpen, desk.seat && rewardsOpen);
}

// The conditions on the player and the name are tested before the gold is charged. Enlist then
// makes the founder master, which also puts the clan's name on his account.
void CreateClan(Call& call) {
    const auto name = call.Take<std::string>();
    ClanDesk desk(call);
    Require(!desk.seat, eFRET_CLAN_JOIN_ALREADY);
    Require(desk.MayFound(call.player.UID()));
    RequireClanLevel(call.player);
    RequireClanName(call, name);
    Require(!IsClanNameTaken(desk.db, name), eFRET_CLAN_CREATE_SAME_EXISTS);
    VItemList changes;
    call.player.Charge(EItemType::Gold, Data::Static().m_nClanCreateGold, changes);

    const uint8_t level = SeededLevel(desk.db, call.player.UID());
    Require(Data::Clan().GetDictClanLvInfo(level) != nullptr);
    // The total covers the levels already behind it: a clan that starts at level 3 takes the total
    // of level 2, and one at level 1 has 0 without asking the table. Its experience within the
    // level starts at 0.
    const int32_t experience = level > 1 ? Data::Clan().GetClanTotalExp(static_cast<uint8_t>(level - 1)) : 0;
    desk.db.Run("INSERT INTO clans VALUES (NULL, ?, 1, ?, 0, ?, '', '', ?, 0, ?, 0, 0, ?)", name, level, experience,
                call.player.info.m_strCountryCode, desk.today, call.realm.now());
    // Must be read at once: the next insert, such as Enlist's, would change what it returns.
    const auto clan = static_cast<int32_t>(desk.db.LastInsertedId());
    desk.Enlist(call.player.UID(), clan, EClanGrade::Master);
    // Once a founder: else founding, handing the depot to himself and dispersing would mint it again and again.
    if (!desk.db.Query("SELECT 1 FROM clan_founders WHERE account = ?", call.player.UID()).Next()) {
        // Kept even after the clan disperses, for otherwise the founder would be stocked again
        // with the next one.
        desk.db.Run("INSERT INTO clan_founders VALUES (?)", call.player.UID());
        StockNewClan(desk.db, clan);
    }
    ChangeClanGold(desk.db, clan, SeededGold(desk.db, call.player.UID()));
    call.Reply(desk.Describe(clan), desk.Members(clan), changes, rewardsOpen);
}

// Depending on the clan's setting, the player either joins at once or leaves an application; the
// second value of the answer tells which. Level, wait and room are asked in both cases.
void AskToJoin(Call& call) {
    const auto clan = call.Take<int32_t>();
    ClanDesk desk(call);
    Require(desk.Exists(clan));
    Require(!desk.seat, eFRET_CLAN_JOIN_ALREADY);
    desk.RequireMayJoin(call.player.UID());
    RequireClanLevel(call.player);
    Require(desk.HasRoom(clan), eFRET_CLAN_USER_MAX);
    Rows joining = desk.db.Query("SELECT free_join FROM clans WHERE uid = ?", clan);
    Require(joining.Next());
    if (joining.Integer(0) != 0) {
        desk.Enlist(call.player.UID(), clan, EClanGrade::User);
        // He admits himself, so he stands as both the acting and the affected player; in Accept
        // the first is the officer.
        desk.Write(clan, Main::Active, Sub::ClanJoin, call.player.info.m_strNick, call.player.info.m_strNick);
        return call.Reply(clan, true, desk.Members(clan), rewardsOpen, VClanBattleBaseInfo());
    }
    // Refuses a second application to the same clan only; he may have others open with other clans
    // until one of them takes him.
    Require(
        !desk.db.Query("SELECT 1 FROM clan_requests WHERE account = ? AND clan = ?", call.player.UID(), clan).Next(),
        eFRET_CLAN_JOIN_REQ_ALREADY);
    desk.db.Run("INSERT INTO clan_requests VALUES (?, ?, ?)", call.player.UID(), clan, call.realm.now());
    call.Reply(clan, false, RecordList<VClanUserInfo>(), rewardsOpen, VClanBattleBaseInfo());
}

void SendRequests(Call& call) {
    ClanDesk desk(call);
    call.Reply(desk.Requests(desk.Officer(ClanRight::AcceptJoin).clan));
}

/// The applicant's request to the officer's clan, which is gone once answered.
void TakeRequest(ClanDesk& desk, int32_t clan, int32_t applicant) {
    // Asked before deleting, since a DELETE does not tell that there was nothing to delete. Accept
    // and Reject therefore cannot act on a player who never applied to this clan.
    Require(desk.db.Query("SELECT 1 FROM clan_requests WHERE account = ? AND clan = ?", applicant, clan).Next());
    desk.db.Run("DELETE FROM clan_requests WHERE account = ? AND clan = ?", applicant, clan);
}

void Accept(Call& call) {
    const auto applicant = call.Take<int32_t>();
    ClanDesk desk(call);
    const int32_t clan = desk.Officer(ClanRight::AcceptJoin).clan;
    TakeRequest(desk, clan, applicant);
    Require(!SeatOf(desk.db, applicant), eFRET_CLAN_JOIN_ALREADY);
    // Room is asked again, as the clan may have filled up since the application was made.
    Require(desk.HasRoom(clan), eFRET_CLAN_USER_MAX);
    desk.Enlist(applicant, clan, EClanGrade::User);
    desk.Write(clan, Main::Active, Sub::ClanJoin, call.player.info.m_strNick, desk.Nick(applicant));
    call.Reply(applicant, desk.Members(clan));
}

// Leaves no line in the history, and does not stop the player from applying again.
void Reject(Call& call) {
    const auto applicant = call.Take<int32_t>();
    ClanDesk desk(call);
    TakeRequest(desk, desk.Officer(ClanRight::AcceptJoin).clan, applicant);
    call.Reply(applicant);
}

void FlipJoining(Call& call) {
    ClanDesk desk(call);
    const int32_t clan = desk.Officer(ClanRight::ChangeJoinState).clan;
    // Turns 0 into 1 and 1 into 0 in one statement. Applications already waiting stay until an
    // officer answers them.
    desk.db.Run("UPDATE clans SET free_join = 1 - free_join WHERE uid = ?", clan);
    call.Reply(desk.Describe(clan).m_bFreeJoin);
}

/// The master hands the clan over or disperses it; he cannot leave it without a master.
void Leave(Call& call) {
    ClanDesk desk(call);
    const ClanSeat own = desk.Seat();
    Require(own.grade != EClanGrade::Master, eFRET_CLAN_MASTER_NOT_WITHDRAW);
    desk.Write(own.clan, Main::Active, Sub::ClanWithdraw, call.player.info.m_strNick, call.player.info.m_strNick);
    desk.Unseat(call.player.UID());
    // Only this way out brings the wait for joining; Disperse sets the one for founding, and Kick
    // sets neither.
    desk.BarJoining(call.player.UID());
}

void Disperse(Call& call) {
    ClanDesk desk(call);
    const int32_t clan = desk.Officer(ClanRight::Disperse).clan;
    // Collected in full first, because Unseat deletes from the table being read.
    std::vector<int32_t> members;
    for (Rows rows = desk.db.Query("SELECT account FROM clan_members WHERE clan = ?", clan); rows.Next();)
        members.push_back(static_cast<int32_t>(rows.Integer(0)));
    // One by one rather than in a single DELETE, so that each member's day marks are kept and the
    // clan's name leaves his account. The master is among them.
    for (int32_t member : members) desk.Unseat(member);
    desk.BarFounding(call.player.UID());
    desk.db.Run("DELETE FROM clan_requests WHERE clan = ?", clan);
    desk.db.Run("DELETE FROM clan_history WHERE clan = ?", clan);
    desk.db.Run("DELETE FROM clans WHERE uid = ?", clan);
    // Stores and battle data are kept outside the tables cleared above and have their own way to
    // be forgotten.
    ForgetClanStores(desk.db, clan);
    ForgetClanBattle(desk.db, clan);
}

void Kick(Call& call) {
    const auto target = call.Take<int32_t>();
    ClanDesk desk(call);
    const ClanSeat own = desk.Officer(ClanRight::Kick);
    const ClanSeat other = desk.MemberOfMine(target);
    // Holding the right to kick is not enough: the target must also stand lower than the caller.
    Require(Outranks(own.grade, other.grade), eFRET_CLAN_CHANGE_AUTH_NOT);
    desk.Write(own.clan, Main::Active, Sub::ClanKick, call.player.info.m_strNick, desk.Nick(target));
    desk.Unseat(target);
    call.Reply(target);
}

// The right depends on the grade to be given, not on the one the target holds. Making someone a
// plain member asks for the same right as any grade below sub-master.
ClanRight RightToGive(EClanGrade grade) {
    switch (grade) {
        case EClanGrade::Master: return ClanRight::DelegateMaster;
        case EClanGrade::SubMaster: return ClanRight::AssignSubMaster;
        default: return ClanRight::AssignActionUser;
    }
}

void ChangeGrade(Call& call) {
    const auto target = call.Take<int32_t>();
    const auto grade = static_cast<EClanGrade>(call.Take<uint8_t>());
    ClanDesk desk(call);
    // The grade is a raw byte from the client, so it is checked against the first and last grade
    // before anything is chosen by it.
    Require(grade >= EClanGrade::Master && grade <= EClanGrade::User);
    const ClanSeat own = desk.Officer(RightToGive(grade));
    const ClanSeat other = desk.MemberOfMine(target);
    Require(Outranks(own.grade, other.grade), eFRET_CLAN_CHANGE_AUTH_NOT);
    Require(other.grade != grade);
    // Staff and sub-masters have a fixed number of seats. Other grades get the largest int, so the
    // test below always passes for them, a hand-over included.
    const int limit = grade == EClanGrade::Staff       ? Data::Static().m_byClanStepCount
                      : grade == EClanGrade::SubMaster ? Data::Static().m_byClanSecondMasterCount
                                                       : std::numeric_limits<int>::max();
    // Counts the members who hold the grade now, the target not being among them: with 2 seats, 1
    // holder lets him in and 2 do not.
    Require(desk.GradeCount(own.clan, grade) < limit, eFRET_CLAN_USER_GRADE_NUMBER_OVER);
    // A hand-over leaves the clan with one master: the old one becomes a plain member.
    if (grade == EClanGrade::Master)
        desk.db.Run("UPDATE clan_members SET grade = ? WHERE account = ?", static_cast<int>(EClanGrade::User),
                    call.player.UID());
    desk.db.Run("UPDATE clan_members SET grade = ? WHERE account = ?", static_cast<int>(grade), target);
    desk.Write(own.clan, Main::Active, Sub::ClanUserGradeChange, call.player.info.m_strNick, desk.Nick(target),
               EItemType::None, 0, static_cast<int32_t>(grade));
    call.Reply(target, static_cast<uint8_t>(grade));
}

// SQLite's own `lower` folds ASCII letters only, so unless it is replaced, names in other scripts
// are found by their exact case.
void Search(Call& call) {
    const auto name = call.Take<std::string>();
    Require(!name.empty(), eFRET_CLAN_NAME_EMPTY);
    ClanDesk desk(call);
    // instr takes the text as it is: no character of it is a pattern.
    call.Reply(desk.Clans("SELECT uid FROM clans WHERE instr(lower(name), lower(?)) > 0 ORDER BY uid DESC LIMIT ?",
                          name, foundClans));
}

void Attend(Call& call) {
    ClanDesk desk(call);
    const ClanSeat own = desk.Seat();
    // The mark is on the member's row and moves with him through Unseat and Enlist, so changing
    // clans does not allow a second attendance that day.
    Require(
        !desk.db.Query("SELECT 1 FROM clan_members WHERE account = ? AND attend_day = ?", call.player.UID(), desk.today)
             .Next());
    // Must precede the increment. Otherwise the day's first attendance would be added to the old
    // day's count, and Describe would then turn the day and wipe it from today's.
    desk.TurnDay(own.clan);
    desk.db.Run("UPDATE clan_members SET attend_day = ? WHERE account = ?", desk.today, call.player.UID());
    // Held at 255 because Describe narrows it to a byte, where 256 would read as 0.
    desk.db.Run("UPDATE clans SET today_attend = min(today_attend + 1, 255) WHERE uid = ?", own.clan);
    call.player.Count(EMissionType::ClanAttendCnt);
    const VClanInfo clan = desk.Describe(own.clan);
    VClanAttendInfo counts;
    counts.m_byYesterdayAttendCnt = clan.m_byYesterdayAttendCnt;
    counts.m_byTodayAttendCnt = clan.m_byTodayAttendCnt;
    call.Reply(counts);
}

/// The row of the attendance table that yesterday's count earned: the last whose threshold it reached.
const VDictClanAttendInfo* EarnedAttendReward(uint8_t yesterday) {
    const VDictClanAttendInfo* earned = nullptr;
    // Relies on the thresholds coming in ascending order. With 5, 10 and 20, a count of 12 passes
    // 5 and 10 and stops at 20, so the row of 10 is earned. A count of 3 earns none, and
    // TakeAttendReward refuses.
    for (const auto& [threshold, row] : Data::Clan().m_dicClanAttend) {
        if (threshold > yesterday) break;
        earned = &row;
    }
    return earned;
}

void TakeAttendReward(Call& call) {
    ClanDesk desk(call);
    const ClanSeat own = desk.Seat();
    Require(
        !desk.db.Query("SELECT 1 FROM clan_members WHERE account = ? AND reward_day = ?", call.player.UID(), desk.today)
             .Next(),
        eFRET_CLAN_ATTEND_REWARD_ALREADY);
    // Taken through Describe so that the day is turned first, even when this is the clan's first
    // request of the day.
    const VDictClanAttendInfo* reward = EarnedAttendReward(desk.Describe(own.clan).m_byYesterdayAttendCnt);
    Require(reward != nullptr);
    VItemList changes;
    // A row of the table may have unused places, marked with no type; they are passed over.
    for (const VItemInfo& item : reward->m_listItemInfo)
        if (item.m_eType() != EItemType::None) call.player.Grant(item, changes);
    desk.db.Run("UPDATE clan_members SET reward_day = ? WHERE account = ?", desk.today, call.player.UID());
    // The history has room for one item a line, so the first of the reward stands for all of it.
    desk.Write(own.clan, Main::RewardGet, Sub::ClanRewardGet, call.player.info.m_strNick, call.player.info.m_strNick,
               reward->m_listItemInfo.empty() ? EItemType::None : reward->m_listItemInfo.front().m_eType(),
               reward->m_listItemInfo.empty() ? int16_t{0} : reward->m_listItemInfo.front().m_sID,
               reward->m_listItemInfo.empty() ? 0 : reward->m_listItemInfo.front().m_nValue);
    call.Reply(changes);
}

/// Experience raises the level by the table, each level asking for its own, up to the last. The change goes into the
/// answer as the clan's level and its experience within it.
void GainExperience(ClanDesk& desk, int32_t clan, int32_t gained, VItemList& changes) {
    Rows rows = desk.db.Query("SELECT level, exp FROM clans WHERE uid = ?", clan);
    Require(rows.Next());
    auto level = static_cast<uint8_t>(rows.Integer(0));
    // Put into the answer now with the old level and experience; the reference lets the end of the
    // function fill in the new ones.
    VLevelInfo& change = *changes.m_listLevelInfo.emplace_back(std::make_shared<VLevelInfo>());
    change.SetType(EItemType::ClanExp);
    change.m_sPreLv = level;
    change.m_nPrevValue = static_cast<int32_t>(rows.Integer(1));
    // Added in 64 bits, so that a large gain cannot overflow before the cap below.
    int64_t experience = rows.Integer(1) + gained;
    const DictClan& table = Data::Clan();
    // One gain can pass several levels. If level 1 asks for 100 and level 2 for 300, 20 + 450 =
    // 470 becomes 370 at level 2 and 70 at level 3. Each step gets its own history line, and a
    // missing row ends the climb.
    while (level < table.GetMaxClanLevel()) {
        const VDictClanLvInfo* row = table.GetDictClanLvInfo(level);
        if (!row || experience < row->m_nClanExp) break;
        experience -= row->m_nClanExp;
        ++level;
        desk.Write(clan, Main::Growth, Sub::ClanLvUp, "", "", EItemType::None, 0, level);
    }
    // At the last level nothing is subtracted any more, so the experience keeps growing and needs
    // a cap.
    experience = std::min<int64_t>(experience, std::numeric_limits<int32_t>::max());
    desk.db.Run("UPDATE clans SET level = ?, exp = ?, total_exp = total_exp + ? WHERE uid = ?", level, experience,
                gained, clan);
    change.m_sCurLv = level;
    change.m_nValue = static_cast<int32_t>(experience);
}

void Donate(Call& call) {
    const auto count = call.Take<uint8_t>();
    ClanDesk desk(call);
    const ClanSeat own = desk.Seat();
    // Several donations may come in one request, but 0 of them would charge nothing and still
    // write a history line.
    Require(count >= 1);
    const VClanDonateInfo& each = Data::Static().m_vClanDonateInfo;
    Rows rows =
        desk.db.Query("SELECT donate_day, donate_count, week, week_contribute FROM clan_members WHERE account = ?",
                      call.player.UID());
    Require(rows.Next());
    // A count left from another day reads as 0, as does the week's contribution from another week.
    const int done = rows.Integer(0) == desk.today ? static_cast<int>(rows.Integer(1)) : 0;
    const int64_t week = WeekOf(call.realm.now());
    const int64_t weekly = rows.Integer(2) == week ? rows.Integer(3) : 0;
    // Added as int, so two byte-sized counts cannot wrap round. With a maximum of 3 and 2 done,
    // one more passes and two are refused whole.
    Require(done + count <= each.m_byClanDonateMaxCnt, eFRET_CLAN_DONATE_MAX);

    VItemList changes;
    call.player.Charge(EItemType::Gold, each.m_nClanDonateGold * count, changes);
    call.player.Grant(EItemType::ClanCoin, each.m_nClanDonateClanCoin * count, changes);
    const int32_t contribution = each.m_nClanDonateContribute * count;
    // Day and week are written together with their counts, which starts new ones where the old had
    // expired; the total alone is added to in place.
    desk.db.Run(
        "UPDATE clan_members SET donate_day = ?, donate_count = ?, week = ?, week_contribute = ?, "
        "total_contribute = total_contribute + ? WHERE account = ?",
        desk.today, done + count, week, weekly + contribution, contribution, call.player.UID());
    // The contribution is kept on the member's row, not granted to the player, so its change is
    // put into the answer by hand: 40 this week and 20 more give 60, with 40 as the previous
    // value.
    auto& contributed = *changes.m_listMoneyInfo.emplace_back(
        std::make_shared<VItemInfo>(EItemType::ClanContribute, -1, static_cast<int32_t>(weekly + contribution)));
    contributed.m_nPrevValue = static_cast<int32_t>(weekly);
    desk.Write(own.clan, Main::Donate, Sub::ClanDonate, call.player.info.m_strNick, call.player.info.m_strNick,
               EItemType::Gold, -1, each.m_nClanDonateGold * count);
    // After the donation's own line, so that level-ups caused by it follow it in the history.
    GainExperience(desk, own.clan, each.m_nClanDonateExp * count, changes);
    call.player.Count(EMissionType::ClanGoldDonate, count);
    call.Reply(static_cast<uint8_t>(done + count), changes);
}

void SendHistory(Call& call) {
    ClanDesk desk(call);
    const int32_t clan = desk.Seat().clan;
    RecordList<VClanHistoryInfo> lines;
    // The inner query picks the newest lines, the outer one turns them back to oldest first.
    // Sorting upward with the limit directly would send the oldest ones.
    Rows rows = desk.db.Query(
        "SELECT main_type, sub_type, command_nick, target_nick, item_type, item_id, value, at FROM "
        "(SELECT * FROM clan_history WHERE clan = ? ORDER BY id DESC LIMIT ?) ORDER BY id",
        clan, historyLines);
    while (rows.Next()) {
        auto line = std::make_shared<VClanHistoryInfo>();
        line->m_nClanUID = clan;
        line->m_byMainType = static_cast<uint8_t>(rows.Integer(0));
        line->m_bySubType = static_cast<uint8_t>(rows.Integer(1));
        line->m_strCommandNick = Text(rows, 2);
        line->m_strTargetNick = Text(rows, 3);
        line->m_byType = static_cast<uint8_t>(rows.Integer(4));
        line->m_sID = static_cast<int16_t>(rows.Integer(5));
        line->m_nValue = static_cast<int32_t>(rows.Integer(6));
        line->m_dtRegDate =
            DateTime::FromSystemTime(std::chrono::system_clock::time_point(std::chrono::seconds(rows.Integer(7))));
        lines.push_back(std::move(line));
    }
    call.Reply(lines);
}

/// A notice or an introduction, within its length in UTF-16 units as the field that it is typed in counts them, each
/// unit once; it may run over several lines.
void ChangeText(Call& call, ClanRight right, const char* column, int32_t limit) {
    const auto text = call.Take<std::string>();
    ClanDesk desk(call);
    const int32_t clan = desk.Officer(right).clan;
    // Counted after conversion, as UTF-8 bytes would shorten the allowance for other scripts: an é
    // is two bytes but one unit.
    Require(static_cast<int32_t>(Utf8::ToUtf16(text).size()) <= limit);
    Require(IsPlainText(text, LineBreaks::Kept), eFRET_CHAT_INVALID_WORD_USE);
    // A column name cannot be bound as a value, so it is joined into the statement. It must remain
    // a literal from the two callers below; the player's text goes in as a bound value.
    const std::string sql = std::string("UPDATE clans SET ") + column + " = ? WHERE uid = ?";
    desk.db.Run(sql.c_str(), text, clan);
    call.Reply(text);
}

void ChangeNotice(Call& call) { ChangeText(call, ClanRight::Notice, "notice", Data::Static().m_nLimitClanNotice); }

void ChangeIntroduction(Call& call) {
    ChangeText(call, ClanRight::Introduce, "introduce", Data::Static().m_nLimitClanIntroduce);
}

void ChangeMark(Call& call) {
    const auto mark = call.Take<int16_t>();
    ClanDesk desk(call);
    const int32_t clan = desk.Officer(ClanRight::Manage).clan;
    // The number packs a colour and a mark: if a colour spanned 100 numbers, 203 would be colour
    // 2, mark 3. The sign is tested first, because C++ rounds toward zero: -1 would give colour 0
    // and remainder -1 and pass both upper bounds.
    Require(mark >= 0 && mark / ClanEmblem::ID_PER_COLOR < ClanEmblem::COLORS &&
            mark % ClanEmblem::ID_PER_COLOR < ClanEmblem::MARKS);
    desk.db.Run("UPDATE clans SET mark = ? WHERE uid = ?", mark, clan);
    call.Reply(mark);
}

/// A script's player who has left his clan joins one again without waiting for the next opening of clan actions.
void ClanRejoin(Seeding& seed) {
    // The order may run before any clan request has made the tables, and the DELETE needs them to
    // exist.
    MakeClanTables(seed.realm.database);
    seed.realm.database.Run("DELETE FROM clan_joining_waits WHERE account = ?", seed.player.UID());
}

const Routes routes = {
    {eClanList_REQ, SendClan},
    {eClanCreate_REQ, CreateClan},
    {eClanJoinReq_REQ, AskToJoin},
    {eClanJoinReqUserList_REQ, SendRequests},
    {eClanJoinAccept_REQ, Accept},
    {eClanJoinReject_REQ, Reject},
    {eClanJoinStateChange_REQ, FlipJoining},
    {eClanWithdrawal_REQ, Leave},
    {eClanDisperse_REQ, Disperse},
    {eClanKick_REQ, Kick},
    {eClanSearch_REQ, Search},
    {eClanAttend_REQ, Attend},
    {eClanAttendRewardGet_REQ, TakeAttendReward},
    {eClanDonate_REQ, Donate},
    {eClanGradeChange_REQ, ChangeGrade},
    {eClanHistoryList_REQ, SendHistory},
    {eClanNoticeChange_REQ, ChangeNotice},
    {eClanIntroduceChange_REQ, ChangeIntroduction},
    {eClanMarkChange_REQ, ChangeMark},
};

const SeedKinds seeds = {{"clan-rejoin", 0, 0, ClanRejoin}};

}  // namespace
}  // namespace StandIn
