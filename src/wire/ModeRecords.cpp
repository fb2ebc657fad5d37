/*
 * Lists the wire members of the grand prix and police records, and starts a grand prix's local
 * timer from the elapsed time received.
 */
#include "wire/ModeRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VGPInfo::Fields(WireFields& wire) {
    wire(m_nGPUID, m_sLV, m_nCurPoint, m_bPremium, m_nPastTime, m_sTrackID, m_byTrackDiff, m_byState, m_strNick,
         m_nFriendUID);
}

void VGPRank::Fields(WireFields& wire) {
    wire(m_byRank, m_nAccountUID, m_strNick, m_nGetPoint, m_byRaceCnt, m_bFriendJoin, m_strProfile, m_strNationCode);
}

void VGPReward::Fields(WireFields& wire) { wire(m_nGPUID, m_byRank, m_bPayComplete); }

void VWGPInfo::Fields(WireFields& wire) {
    wire(m_bWGPOpen, m_sWGPID, m_nRemainTime, m_byWGPPlayCnt, m_byTrackDiff, m_sLastWGPID, m_byLastTrackDiff);
}

void VPoliceInfo::Fields(WireFields& wire) { wire(m_sPoliceID, m_byStar); }

void VGPInfo::SetTimer() {
    // Needs m_nPastTime to be filled in first. Replacing any earlier timer keeps a repeated call
    // from adding the past twice: at 90 seconds, the shift is -90 from a new start.
    timer.emplace(/*isGameTime*/ false);
    timer->AddTime(-static_cast<float>(m_nPastTime));
}

}  // namespace Tolvenmark
