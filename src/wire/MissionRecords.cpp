/*
 * Gives each mission, achievement and event record the list of members that it exchanges with the
 * wire, in the order given.
 */
#include "wire/MissionRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VMissionInfo::Fields(WireFields& wire) {
    wire(m_nAccountUID, m_sMissionID, m_nCurValue, bProgress, bComplete, m_bDaily, m_bReward);
}

void VMissionCountInfo::Fields(WireFields& wire) {
    wire(m_byWeeklyCompleteCnt, m_byTotWeeklyCompleteCnt, m_byWeeklyReceiptCnt);
}

void VMissionProgressInfo::Fields(WireFields& wire) { wire(m_sMssionID, m_nValue, m_bComplete, m_byAchieveStep); }

void VAchieveInfo::Fields(WireFields& wire) {
    wire(m_nAccountUID, m_sAchieveID, m_byAchieveStep, m_byRewardStep, m_nCurValue);
}

void VEventInfo::Fields(WireFields& wire) {
    wire(m_sGroupID, m_byMissionType, m_byStep, m_nGoalValue, m_nCurValue, m_bReward, m_bIsOrder);
    // These members belong to VEventBase, which has no Fields of its own to call, so both kinds of
    // event list them here, after their own.
    wire(m_fRemainStart, m_fRemainFinish);
}

void VEventDoubleInfo::Fields(WireFields& wire) {
    wire(m_byEventDoubleType);
    wire(m_fRemainStart, m_fRemainFinish);
}

}  // namespace Tolvenmark
