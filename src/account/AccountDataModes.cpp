/*
 * Keeps the account's grand prix records, police stages, part-time job and PvP track choice, and
 * raises broadcasts when some of them change. Grand prix data sits in maps keyed by grand prix
 * UID, while the player's own one is held apart in myGPInfo. The Insert overloads fill those maps,
 * and GetGPInfo and GetSortedGPList join the player's own with the rest. Count-downs are handed to
 * RemainTime, from which PartTimeState works out the job's state on demand.
 */
#include "account/AccountDataModes.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataMissions.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"
#include "data/RemainTime.h"

using namespace Tolvenmark;

namespace {

constexpr int16_t FIRST_POLICE_STAGE = 1;
constexpr int STARS_TO_SWEEP = 3;

AccountData::State::GrandPrix& GrandPrix() { return TheAccount().grandPrix; }

void StoreRanks(int64_t gpUID, RecordList<VGPRank> ranks) {
    GrandPrix().dicGPRank[gpUID] = std::make_shared<RecordList<VGPRank>>(std::move(ranks));
}

// The map shares the record with the caller's list, so the timer set here shows in both. A later
// record with the same UID replaces the earlier one.
void StoreRunning(std::map<int64_t, std::shared_ptr<VGPInfo>>& byUID, const std::shared_ptr<VGPInfo>& info) {
    info->SetTimer();
    byUID[info->m_nGPUID] = info;
}

// Tuples compare from left to right and false sorts before true, so a grand prix whose reward is
// still unpaid comes first. Then follow the smaller past time and the higher level; the UID
// settles ties and keeps the order stable between calls.
auto FinishedOrder(const VGPInfo& info) {
    const auto reward = AccountData::GetGPReward(info.m_nGPUID);
    const bool rewardWaits = reward && !reward->m_bPayComplete;
    return std::tuple(!rewardWaits, info.m_nPastTime, -info.m_sLV, info.m_nGPUID);
}

// The player's own comes first, then premium ones, then the longest running and the higher level.
// The past time is widened before the minus sign so that negating a 32-bit value cannot overflow.
auto RunningOrder(const VGPInfo& info) {
    const bool isMine = AccountData::MyGPUID() > 0 && info.m_nGPUID == AccountData::MyGPUID();
    return std::tuple(!isMine, !info.m_bPremium, -int64_t{info.m_nPastTime}, -info.m_sLV, info.m_nGPUID);
}

// A stage without a record counts as 0 stars, the same as one not yet won.
int PoliceStars(int16_t id) {
    const auto stage = AccountData::GetPoliceInfo(id);
    return stage ? stage->m_byStar : 0;
}

}  // namespace

bool GPExtension::IsActive(const VGPInfo& info) {
    return info.m_nGPUID > 0 && info.m_eState() == EGrandPrixState::Open;
}

// A nick of "-" also yields the player's own. The result may refer into info, so it must not
// outlive that record.
const std::string& GPExtension::GetNick(const VGPInfo& info) {
    return info.m_nGPUID != AccountData::MyGPUID() && info.m_strNick != "-" ? info.m_strNick : AccountData::Nick();
}

int16_t AccountData::GPRewardCount() { return GrandPrix().gpRewardCount; }

// std::exchange stores the new count and returns the old one, so setting the same number again
// raises nothing.
void AccountData::SetGPRewardCount(int16_t count) {
    if (std::exchange(GrandPrix().gpRewardCount, count) != count) BroadCaster::OnChangeGPRewardCount.Raise();
}

// Gives -1 unless the stored record has a positive UID and is open, so myGPInfo can hold a record
// while this reports none. It is dereferenced here and has to be set beforehand.
int64_t AccountData::MyGPUID() {
    const VGPInfo& mine = *GrandPrix().myGPInfo;
    return GPExtension::IsActive(mine) ? mine.m_nGPUID : -1;
}

void AccountData::Insert(const VGPInfo& myInfo, const RecordList<VGPInfo>& friends,
                         const Dictionary<int64_t, RecordList<VGPRank>>& ranks) {
    SetMyGPInfo(myInfo, nullptr);
    GrandPrix().dicGPInfo.clear();
    // The player's own grand prix is left out of the map because GetSortedGPList adds it back; a
    // UID of -1 means there is none to leave out.
    for (const auto& info : friends)
        if (myInfo.m_nGPUID == -1 || info->m_nGPUID != myInfo.m_nGPUID) StoreRunning(GrandPrix().dicGPInfo, info);
    for (const auto& [gpUID, list] : ranks) StoreRanks(gpUID, GetDuplicateGPRank(list));
}

// Works on a copy, so the timer does not touch the caller's record. Null ranks leave the stored
// rank list as it is.
void AccountData::SetMyGPInfo(const VGPInfo& info, const RecordList<VGPRank>* ranks) {
    const auto mine = std::make_shared<VGPInfo>(info);
    mine->SetTimer();
    GrandPrix().myGPInfo = mine;
    if (ranks) StoreRanks(mine->m_nGPUID, *ranks);
}

void AccountData::Insert(const RecordList<VGPInfo>& finished, const RecordList<VGPReward>& rewards) {
    GrandPrix().dicFinishedGPInfo.clear();
    for (const auto& info : finished) StoreRunning(GrandPrix().dicFinishedGPInfo, info);

    // Counts this batch alone: three rewards of which one is paid give 2. Rewards from earlier
    // batches stay in the map.
    int16_t unpaid = 0;
    for (const auto& reward : rewards) {
        GrandPrix().dicGPReward[reward->m_nGPUID] = reward;
        if (!reward->m_bPayComplete) ++unpaid;
    }
    SetGPRewardCount(unpaid);
}

void AccountData::Insert(int64_t gpUID, const RecordList<VGPRank>& ranks) {
    StoreRanks(gpUID, GetDuplicateGPRank(ranks));
    // Raised after the list is stored, so a listener that calls GetGPRank finds the new rows.
    BroadCaster::OnShowGrandPrixDetail.Raise(gpUID);
}

// Rows are shared pointers, so adding to the first row of an account changes the caller's row too.
// Rows of A with 30, B with 50 and A with 40 become A with 70 as rank 1 and B with 50 as rank 2.
RecordList<VGPRank> AccountData::GetDuplicateGPRank(const RecordList<VGPRank>& ranks) {
    RecordList<VGPRank> merged;
    for (const auto& row : ranks) {
        if (const auto first = FindBy(merged, &VGPRank::m_nAccountUID, row->m_nAccountUID)) {
            first->m_nGetPoint += row->m_nGetPoint;
            first->m_byRaceCnt += row->m_byRaceCnt;
        } else {
            merged.push_back(row);
        }
    }
    // Equal sizes mean nothing was merged, so the given order and ranks still hold.
    if (merged.size() == ranks.size()) return merged;

    SortBy(merged, [](const VGPRank& row) { return -int64_t{row.m_nGetPoint}; });
    uint8_t rank = 0;
    for (const auto& row : merged) row->m_byRank = ++rank;
    return merged;
}

// Without an active grand prix MyGPUID is -1, so asking for -1 yields the stored inactive record.
// Other UIDs are sought among the running ones first, then the finished; null if neither has it.
std::shared_ptr<VGPInfo> AccountData::GetGPInfo(int64_t uid) {
    if (uid == MyGPUID()) return GrandPrix().myGPInfo;
    const auto running = FindIn(GrandPrix().dicGPInfo, uid);
    return running ? running : FindIn(GrandPrix().dicFinishedGPInfo, uid);
}

std::shared_ptr<RecordList<VGPRank>> AccountData::GetGPRank(int64_t uid) { return FindIn(GrandPrix().dicGPRank, uid); }
std::shared_ptr<VGPReward> AccountData::GetGPReward(int64_t uid) { return FindIn(GrandPrix().dicGPReward, uid); }

RecordList<VGPInfo> AccountData::GetSortedGPList(bool finished) {
    // A copy of the map, so that adding the player's own below does not alter the stored one.
    auto byUID = finished ? GrandPrix().dicFinishedGPInfo : GrandPrix().dicGPInfo;
    if (!finished && MyGPUID() > 0) byUID[MyGPUID()] = GrandPrix().myGPInfo;

    RecordList<VGPInfo> list;
    for (const auto& [uid, info] : byUID) list.push_back(info);
    if (finished) {
        SortBy(list, FinishedOrder);
    } else {
        SortBy(list, RunningOrder);
    }
    return list;
}

// An unknown UID changes nothing and raises nothing. Otherwise the flag is set before the
// broadcasts, so a list sorted by a listener already puts this one behind those still waiting, and
// the count stops at 0.
void AccountData::ReceiveGPReward(int64_t uid) {
    const auto reward = GetGPReward(uid);
    if (!reward) return;
    reward->m_bPayComplete = true;
    if (GPRewardCount() > 0) SetGPRewardCount(static_cast<int16_t>(GPRewardCount() - 1));
    BroadCaster::OnRecieveGPReward.Raise(uid);
}

std::shared_ptr<VPoliceInfo> AccountData::GetPoliceInfo(int16_t id) {
    return FindBy(Account().m_listPoliceInfo, &VPoliceInfo::m_sPoliceID, id);
}

// The record is shared with the account's list, so writing through the pointer updates the list,
// for a new stage as well as a known one.
void AccountData::SetPoliceInfo(int16_t id, uint8_t star) {
    auto stage = GetPoliceInfo(id);
    if (!stage) stage = Account().m_listPoliceInfo.emplace_back(std::make_shared<VPoliceInfo>());
    stage->m_sPoliceID = id;
    stage->m_byStar = star;
}

void AccountData::SetPoliceCooltime(int32_t remainTime) {
    Account().m_nPoliceRemainTime = remainTime;
    RemainTime::SetOrExpire(RemainTime::Type::SupportPoliceCooltime, remainTime);
}

// A stage opens with at least one star on the one before it: stage 4 needs a star on stage 3.
bool AccountData::CheckOpen_SupportPolice(int16_t id) {
    return id == FIRST_POLICE_STAGE || PoliceStars(static_cast<int16_t>(id - 1)) > 0;
}

bool AccountData::CheckSweep_SupportPolice(int16_t id) { return PoliceStars(id) >= STARS_TO_SWEEP; }

int64_t AccountData::PartTimeCarUID() { return Account().m_vCarPartTimeInfo.m_nCarUID; }
int16_t AccountData::PartTimeID() { return Account().m_vCarPartTimeInfo.m_sPartTimeID; }

// The old car is read before the record is overwritten. Going from car 7 to car 9 tells listeners
// of both, going from -1 to 7 tells of 7 alone.
void AccountData::SetPartTimeInfo(const VCarPartTimeInfo& info) {
    const int64_t carBefore = PartTimeCarUID();
    Account().m_vCarPartTimeInfo = info;
    RemainTime::SetOrExpire(RemainTime::Type::PartTimeRemain, info.m_nCompleteRemainSec);

    if (carBefore != info.m_nCarUID) {
        for (const int64_t carUID : {carBefore, info.m_nCarUID})
            if (carUID != -1) BroadCaster::OnChangePartTimeCar.Raise(carUID);
    }
    BroadCaster::OnChangePartTimeState.Raise();
    // PartTimeState reads the stored car and the count-down, so both must be set before the alarm
    // is decided.
    SetAlarm(EAlarmType::PartTime, PartTimeState() == ECarPartTimeState::eComplete);
}

// A car UID of -1 means no job. With a car, fewer than 1 second left counts as complete, so a job
// that arrives with 0 seconds is complete at once.
ECarPartTimeState AccountData::PartTimeState() {
    if (PartTimeCarUID() == -1) return ECarPartTimeState::eReady;
    return RemainTime::Get(RemainTime::Type::PartTimeRemain) < 1 ? ECarPartTimeState::eComplete
                                                                 : ECarPartTimeState::ePartTime;
}

int16_t AccountData::PVPTrackID() { return TheAccount().pvp.m_sPVPTrackID; }
ETrackDifficulty AccountData::PVPTrackDiff() { return TheAccount().pvp.m_ePVPTrackDiff; }

void AccountData::SetPVPTrackDiff(int16_t trackID, ETrackDifficulty diff) {
    TheAccount().pvp.m_sPVPTrackID = trackID;
    TheAccount().pvp.m_ePVPTrackDiff = diff;
}

bool AccountData::NormalPVP() { return TheAccount().pvp.m_bNormal; }
void AccountData::SetPVPType(bool normal) { TheAccount().pvp.m_bNormal = normal; }
