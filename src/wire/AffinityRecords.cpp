/*
 * Each Fields method passes its record's members to the given WireFields in one call, in the order
 * the header declares them, so change both lists together.
 */
#include "wire/AffinityRecords.h"

#include "wire/WireFields.h"

namespace Tolvenmark {

void VAffinityCharacterInfo::Fields(WireFields& wire) {
    wire(m_sCharacterID, m_sAffinityStep, m_sAffinityCurStoryGroupID, m_byAffinityCurStoryGroupIDStep,
         m_byAffinityStepMissionIdx, m_bAffinityStepMissionIdxComplete, m_nCurValue);
}

void VAffinityProgressInfo::Fields(WireFields& wire) { wire(m_sNpcID, m_sCurAffinityStep, m_nValue, m_bComplete); }

void VAffinityStepRequireInfo::Fields(WireFields& wire) { wire(m_byType, m_sID, m_nValue); }

}  // namespace Tolvenmark
