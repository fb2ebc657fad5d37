/*
 * Holds the server's daily record inside the shared account and answers from it. SetDailyInfo
 * replaces the record whole and restarts its two timers; the grand prix getters then pick the
 * running event's fields or the last one's by the open flag. Attendance and cleared track
 * difficulties sit in the account record instead.
 */
#include "account/AccountDataDaily.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictGrandPrix.h"
#include "data/LocalSetting.h"
#include "data/RemainTime.h"
#include "data/SimpleLog.h"

using namespace Tolvenmark;

namespace {

// The new day is asked for a little late, so that the server has surely turned it.
constexpr int DAILY_RESET_GRACE_SECONDS = 300;

VDailyInitInfo& Daily() { return TheAccount().vDailyInitInfo; }
VWGPInfo& WorldGrandPrix() { return Daily().m_vWGPInfo; }

}  // namespace

// The record is stored before the event goes out, so listeners read the new day. With 3600 seconds
// left, the DailyInit timer gets 3600 + 300 = 3900.
void AccountData::SetDailyInfo(const VDailyInitInfo& info) {
    Daily() = info;
    RemainTime::Set(RemainTime::Type::DailyInit, info.m_nInitRemainTime + DAILY_RESET_GRACE_SECONDS);
    RemainTime::SetOrExpire(RemainTime::Type::WorldGrandPrix, info.m_vWGPInfo.m_nRemainTime);
    BroadCaster::OnChangeDailyInfo.Raise();
}

int16_t AccountData::RankEventTrackID() { return Daily().m_sEventTrackID; }
ETrackDifficulty AccountData::RankEventTrackDiff() { return static_cast<ETrackDifficulty>(Daily().m_byEventTrackLv); }

bool AccountData::WGPOpen() { return WorldGrandPrix().m_bWGPOpen; }
int16_t AccountData::WGPID() { return WGPOpen() ? WorldGrandPrix().m_sWGPID : WorldGrandPrix().m_sLastWGPID; }

ETrackDifficulty AccountData::WGPTrackDiff() {
    return static_cast<ETrackDifficulty>(WGPOpen() ? WorldGrandPrix().m_byTrackDiff
                                                   : WorldGrandPrix().m_byLastTrackDiff);
}

int16_t AccountData::WGPTrackID() {
    const VDictWGPInfo* row = Data::GrandPrix().GetWGPInfo(WGPID());
    return row ? row->m_sTrackID : int16_t{-1};
}

// An event without a table row counts as true.
bool AccountData::IsWGPRaceWithAllMyCars() {
    const VDictWGPInfo* row = Data::GrandPrix().GetWGPInfo(WGPID());
    return !row || row->m_bPoint;
}

uint8_t AccountData::WGPPlayCnt() { return WorldGrandPrix().m_byWGPPlayCnt; }

void AccountData::SetWGPPlayCount(uint8_t byWGPPlayCnt) {
    WorldGrandPrix().m_byWGPPlayCnt = byWGPPlayCnt;
    BroadCaster::OnChangeWGPFuel.Raise();
}

// Raises no event; from here on WGPID and WGPTrackDiff answer from the last event's fields.
void AccountData::WGPFinish() { WorldGrandPrix().m_bWGPOpen = false; }

// The flag is set while the reward still waits, hence the negation.
bool AccountData::IsAttendedToday() { return !Account().m_bAttendReward; }
bool AccountData::IsFirstAttend() { return Account().m_bFirstAttend; }
uint8_t AccountData::AttendDay() { return Account().m_byAttendDay; }

void AccountData::AttendToday(bool onError) {
    Account().m_bAttendReward = false;
    // After an error the day is not counted, though today's reward is still closed.
    if (!onError) ++Account().m_byAttendDay;
    BroadCaster::OnChangeAttend.Raise();
}

uint8_t AccountData::GetTrackDiff(int32_t trackID) {
    return ValueOr(Account().m_dictRaceTrackInfo, static_cast<int16_t>(trackID), 0);
}

int32_t AccountData::GetTrackDiffForPlay(int32_t trackID) {
    const int cleared = GetTrackDiff(trackID);
    // With nothing cleared this gives 0 + 1 = 1; NightRain is the ceiling.
    return cleared < ToInt(ETrackDifficulty::NightRain) ? cleared + 1 : cleared;
}

void AccountData::SetTrackDiff(int32_t trackID, uint8_t diff) {
    // Stored first, because GetTrackDiffForPlay below reads the new value.
    const uint8_t before = std::exchange(Account().m_dictRaceTrackInfo[static_cast<int16_t>(trackID)], diff);
    if (before < diff && MaySelectNewTrack())
        LocalSetting::SetInt(LSType::TrackDiff, GetTrackDiffForPlay(trackID), trackID);
    SimpleLog::Log("Track Diff", fmt::format("TrackID: {}, Diff: {}", trackID, diff));
}
