/*
 * Keeps the clan's grand prix record and its clan battle, and prepares the requests for the battle
 * list and for ghosts. A battle board arrives as one list, which SetClanMatchInfo splits into a
 * major and a minor league, each ranked by time. The ranks are written into records that all three
 * lists share, and the scores and the choice of ghosts depend on them. Grand prix state belongs to
 * the clan state, while battle state has its own place in the account.
 */
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataCar.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataRanks.h"
#include "account/AccountState.h"
#include "account/ClanRankings.h"
#include "account/NetworkHooks.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/Defines.h"
#include "data/DictCar.h"
#include "data/DictClan.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/TableEnums.h"
#include "data/VDictStaticInfo.h"
#include "ui/SystemMsg.h"

using namespace Tolvenmark;

namespace {

using Ranking = RecordList<VClanBattleHistory>;
using GhostTargets = RecordList<VClanBattleGhostPlayReadTargetInfo>;

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr size_t GHOST_COUNT = 4;

VCGPInfo& GrandPrixRecord() { return TheAccount().clan.CGPInfoMyClan; }
AccountData::State::ClanBattle& Battle() { return TheAccount().clanBattle; }
// Gives a copy, or a default record before the first reply. Changes have to go to
// Battle().infoClanBattleBase, since writing to this copy would be lost.
VClanBattleBaseInfo BattleRecord() { return Battle().infoClanBattleBase.value_or(VClanBattleBaseInfo()); }

bool IsClanmate(const VClanBattleHistory& entry) { return entry.m_nClanUID == AccountData::MyClanUID(); }

// Picks one league and numbers it from 1 by ascending time, so 61.2, 58.9 and 60.0 seconds get
// ranks 3, 1 and 2. The list is a copy but its records are not, so the ranks also appear in the
// total list.
Ranking RankLeague(const Ranking& all, bool major) {
    Ranking league = all;
    std::erase_if(league, [major](const auto& entry) { return entry->m_bMajorLeague != major; });
    SortBy(league, [](const VClanBattleHistory& entry) { return entry.m_fRecordeSec; });
    int32_t rank = 0;
    for (const auto& entry : league) entry->m_nRank = ++rank;
    return league;
}

/// Whoever raced in both leagues counts once.
void CountRacers() {
    auto& battle = Battle();
    battle.myHistoryCnt = battle.otherHistoryCnt = 0;
    for (const auto& entry : battle.listClanBattleTotalRank) {
        // A major entry counts at once; a minor one counts only if the same account is missing
        // from the major league. That list therefore has to be filled before this runs.
        if (entry->m_bMajorLeague ||
            !FindBy(battle.listClanBattleSGrpRank, &VClanBattleHistory::m_nAccountUID, entry->m_nAccountUID))
            ++(IsClanmate(*entry) ? battle.myHistoryCnt : battle.otherHistoryCnt);
    }
}

// Sums the points for each entry's rank within its own league. Unlike the racer counts, someone
// who raced in both leagues scores with both entries.
float ClanBattleTotalScore(bool isMy) {
    float score = 0;
    for (const auto& entry : Battle().listClanBattleTotalRank)
        if (IsClanmate(*entry) == isMy)
            score += Data::Clan().GetClanMatchScoreByRank(entry->m_nRank, entry->m_bMajorLeague);
    return score;
}

/// Takes the player's entry out of the league and answers its rank. Without one the player comes last.
int32_t TakeOwnRank(Ranking& league) {
    const auto own = FindBy(league, &VClanBattleHistory::m_nAccountUID, AccountData::AccountUID());
    std::erase(league, own);
    // The size is read after the erase, so it counts the others only: with 5 of them, a player
    // without an entry gets rank 6. A rank of 0 is treated as no entry.
    return own && own->m_nRank != 0 ? own->m_nRank : static_cast<int32_t>(league.size()) + 1;
}

// Answers false when nobody holds the rank, which tells NearestGhosts that this side has run out.
bool AddGhost(GhostTargets& targets, const Ranking& league, int32_t rank, bool isAhead) {
    const auto entry = FindBy(league, &VClanBattleHistory::m_nRank, rank);
    if (!entry) return false;
    auto& target = *targets.emplace_back(std::make_shared<VClanBattleGhostPlayReadTargetInfo>());
    target.m_nTargetAccountUID = entry->m_nAccountUID;
    target.m_nTargetClanUID = entry->m_nClanUID;
    target.m_bMajorLeague = entry->m_bMajorLeague;
    target.m_fRecordSec = entry->m_fRecordeSec;
    target.m_bGhostRed = isAhead;
    return true;
}

// Walks outwards from the player's rank, one ahead and one behind per step. From rank 2 in a long
// league it takes 1 and 3, then 4, then 5, because rank 0 does not exist.
GhostTargets NearestGhosts(const Ranking& league, int32_t ownRank) {
    GhostTargets targets;
    bool moreAhead = true, moreBehind = true;
    // Both sides add one per step until one runs out, and after that only one is added, so the
    // size cannot jump past GHOST_COUNT. A short league ends the loop with fewer.
    for (int32_t gap = 1; targets.size() < GHOST_COUNT && (moreAhead || moreBehind); ++gap) {
        moreAhead = moreAhead && AddGhost(targets, league, ownRank - gap, true);
        moreBehind = moreBehind && AddGhost(targets, league, ownRank + gap, false);
    }
    // Puts the fastest first, in place of the order of collection, which alternates between the
    // two sides.
    SortBy(targets, [](const auto& target) { return target.m_fRecordSec; });
    return targets;
}

}  // namespace

// The record is stored first because CGPOpen reads it. The countdown is set only for an open grand
// prix.
void AccountData::SetClanGrandPrixInfo(const VCGPInfo& cgpInfo, const RecordList<VCGPRank>& cgpRank) {
    GrandPrixRecord() = cgpInfo;
    TheAccount().clan.isCGPOpen = CGPOpen();
    CGPRankMgr().Insert(cgpRank);
    if (CGPOpen()) RemainTime::SetOrExpire(RemainTime::Type::ClanGrandPrixOpenTime, cgpInfo.m_nRemainTime);
}

void AccountData::SetClanGrandPrixPlayCount(int16_t remainPlayCnt) {
    GrandPrixRecord().m_sCGPRemainPlayCnt = remainPlayCnt;
}

void AccountData::InitClanGrandPrix() {
    // Counts one more reset, up to the weekly limit: with a limit of 3, a count of 2 becomes 3 and
    // stays there. The sum is made as int, so it cannot wrap before the limit is applied.
    GrandPrixRecord().m_byCGPInitCnt =
        static_cast<uint8_t>(std::min<int>(CGPInitCnt() + 1, Data::Static().m_byCGPWeeklyInitCnt));
    CGPRankMgr().ClearList();
}

const VCGPInfo& AccountData::CGPInfo() { return GrandPrixRecord(); }
// Makes CGPOpen false at once. IsOpenCGP reads a separate flag and stays as it was.
void AccountData::MarkClanGrandPrixFinished() { GrandPrixRecord().m_bFinish = true; }
// An id of -1 stands for no grand prix, so the other fields count only when the id differs from
// it.
bool AccountData::CGPOpen() { return CGPID() != -1 && !CGPInfo().m_bFinish; }
bool AccountData::CGPSuccess() { return CGPID() != -1 && CGPInfo().m_bFinish && CGPInfo().m_bSuccess; }
bool AccountData::IsOpenCGP() { return TheAccount().clan.isCGPOpen; }
int16_t AccountData::CGPPlayCnt() { return CGPInfo().m_sCGPRemainPlayCnt; }
int64_t AccountData::CGPID() { return CGPInfo().m_nCGPUID; }
int16_t AccountData::CGPLevel() { return CGPInfo().m_sCGPLv; }
int16_t AccountData::CGPTrackID() { return CGPInfo().m_sTrackID; }
ETrackDifficulty AccountData::CGPTrackDiff() { return static_cast<ETrackDifficulty>(CGPInfo().m_byTrackLv); }
uint8_t AccountData::CGPInitCnt() { return CGPInfo().m_byCGPInitCnt; }
int32_t AccountData::CGPTotalGetPoint() { return CGPInfo().m_nPoint; }

void AccountData::SetClanBattleInfo(const VClanBattleBaseInfo& vInfo) {
    Battle().infoClanBattleBase = vInfo;
    // The reply gives minutes and the timer takes seconds: 90 minutes become 5400.
    RemainTime::SetOrExpire(RemainTime::Type::ClanBattleRemainTime, vInfo.m_nClanBattleRemainMin * SECONDS_PER_MINUTE);
}

void AccountData::ChangeClanBattleState(EClanBattleState state) {
    // Compares with the old state, so it has to come before the new one is stored. Applying again
    // while already past None does not restart the wait.
    if (state == EClanBattleState::MatchApply && ClanBattleState() == EClanBattleState::None)
        RemainTime::Set(RemainTime::Type::ClanBattleRemainTime,
                        Data::Static().m_byClanMatchWaitHour * SECONDS_PER_HOUR);
    if (auto& record = Battle().infoClanBattleBase) record->m_byClanBattleState = static_cast<uint8_t>(state);
    BroadCaster::OnChangeClanBattleState.Raise();
}

// The order matters: ranking both leagues fills in the ranks, and counting racers needs the
// finished major league. The board event comes after all of it.
void AccountData::SetClanMatchInfo(const VClanMatchInfo& vInfo, const Ranking& listRank) {
    Battle().infoClanMatch = vInfo;
    ClanBattleTotalRank() = listRank;
    ClanBattleSGrpRank() = RankLeague(listRank, /*major*/ true);
    ClanBattleAGrpRank() = RankLeague(listRank, /*major*/ false);
    CountRacers();
    BroadCaster::OnChangeClanBattleBoard.Raise();
}

void AccountData::ClanBattleGhostPlayRead() {
    const auto car = GetCar(LocalSetting::GetLong(LSType::SelectedCar, -1, ToInt(ERaceType::ClanBattle), /*slot*/ 0));
    if (!car) return;
    // The grade of the car selected for clan battle decides the league, not the league in which
    // the player raced before.
    const bool major = Data::Car().GetCarGreadeByCarID(car->m_sID) >= ToInt(DictCar::HIGH_GRADE);
    Ranking& league = major ? ClanBattleSGrpRank() : ClanBattleAGrpRank();
    const int32_t ownRank = TakeOwnRank(league);
    SendRequest(networkHooks.OnClanBattleGhostPlayRead_REQ, NearestGhosts(league, ownRank));
}

// Checks the general switch first and the clan level second, each with its own message. The list
// is requested only when both pass.
void AccountData::CheckOpenClanBattle() {
    const int levelNeeded = Data::Static().m_byClanMatchReqClanLevel;
    if (Defines::Defined("DisableClanBattle")) return SystemMsg::Add("UI_0885");
    if (LevelMyClan() < levelNeeded) return SystemMsg::Add("UI_0862", levelNeeded);
    SendRequest(networkHooks.OnClanBattleList_REQ);
}

bool AccountData::CheckClanBattleInfo() { return Battle().infoClanBattleBase.has_value(); }
int16_t AccountData::ClanBattleTrackID() { return BattleRecord().m_sClanBattleTrackID; }
ETrackDifficulty AccountData::ClanBattleTrackDiff() {
    return static_cast<ETrackDifficulty>(BattleRecord().m_byClanBattleTrackDiff);
}
int16_t AccountData::ClanBattleFuelCnt() { return BattleRecord().m_sClanBattleFuel; }
EClanBattleState AccountData::ClanBattleState() {
    return static_cast<EClanBattleState>(BattleRecord().m_byClanBattleState);
}
const std::string& AccountData::ClanBattleOtherNick() { return Battle().infoClanMatch.m_strClanNick; }
uint8_t AccountData::ClanBattleOtherLevel() { return Battle().infoClanMatch.m_byClanLv; }
uint8_t AccountData::ClanBattleOtherUserCnt() { return Battle().infoClanMatch.m_byClanUserCount; }
int16_t AccountData::ClanBattleOtherMarkID() { return Battle().infoClanMatch.m_sMarkID; }
Ranking& AccountData::ClanBattleSGrpRank() { return Battle().listClanBattleSGrpRank; }
Ranking& AccountData::ClanBattleAGrpRank() { return Battle().listClanBattleAGrpRank; }
Ranking& AccountData::ClanBattleTotalRank() { return Battle().listClanBattleTotalRank; }
int32_t AccountData::ClanBattleMyJoinUser() { return Battle().myHistoryCnt; }
int32_t AccountData::ClanBattleOtherJoinUser() { return Battle().otherHistoryCnt; }
float AccountData::ClanBattleMyTotalScore() { return ClanBattleTotalScore(true); }
float AccountData::ClanBattleOtherTotalScore() { return ClanBattleTotalScore(false); }
