/*
 * Hands the fields of each ranking entry to a WireFields, starting with the shared head from
 * VRankBase and then the entry's own fields. The order of arguments here decides the sequence, not
 * the order of declarations in the structs.
 */
#include "wire/RankRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VRankBase::Fields(WireFields& wire) { wire(m_nRank, m_nAccountUID, m_strNick, m_sAccountLv); }

void VRaceRank::Fields(WireFields& wire) {
    VRankBase::Fields(wire);
    wire(m_fRecordeSec, m_sTrackID, m_byTrackLv, m_bMajorLeague, m_vCarIDColor, m_bGhostReplay, m_nOldRank,
         m_strProfile, m_strNationCode, m_nLastEventRank);
}

// Carries a list of cars where the race and clan entries carry a single one.
void VWGPRank::Fields(WireFields& wire) {
    VRankBase::Fields(wire);
    wire(m_bPoint, m_fPoint, m_listCarIDColor, m_nPercentRank, m_strProfile, m_strNationCode);
}

void VCGPRank::Fields(WireFields& wire) {
    VRankBase::Fields(wire);
    wire(m_nGetPoint, m_sRaceCnt);
}

void VClanBattleHistory::Fields(WireFields& wire) {
    VRankBase::Fields(wire);
    wire(m_nClanUID, m_strClanNick, m_fRecordeSec, m_bMajorLeague, m_vCarIDColor, m_bGhostReplay, m_strProfile,
         m_strNationCode);
}

}  // namespace Tolvenmark
