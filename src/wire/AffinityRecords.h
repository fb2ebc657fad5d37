#pragma once

#include "wire/ItemRecords.h"

namespace Tolvenmark {

/// How far the player has come with one character.
struct VAffinityCharacterInfo : Record {
    std::int16_t m_sCharacterID = 0;
    std::int16_t m_sAffinityStep = -1;
    std::int16_t m_sAffinityCurStoryGroupID = 0;
    std::uint8_t m_byAffinityCurStoryGroupIDStep = 0;
    std::uint8_t m_byAffinityStepMissionIdx = 0;
    bool m_bAffinityStepMissionIdxComplete = false;
    std::int64_t m_nCurValue = 0;

protected:
    void Fields(WireFields& wire) override;
};

struct VAffinityPresentInfo : VItemInfo {};

struct VAffinityProgressInfo : Record {
    std::int16_t m_sNpcID = 0;
    std::int16_t m_sCurAffinityStep = -2;
    std::int64_t m_nValue = 0;
    bool m_bComplete = false;

protected:
    void Fields(WireFields& wire) override;
};

/// Hand over m_nValue presents of id m_sID, or have reached step m_nValue with character m_sID.
NAMED_ENUM(EAffinityStepUpRequireType, std::uint8_t, None, AffinityPresent, CharacterStep);

/// One condition for raising an affinity step.
struct VAffinityStepRequireInfo : Record {
    VAffinityStepRequireInfo() = default;
    VAffinityStepRequireInfo(std::uint8_t byType, std::int16_t sID, std::int32_t nValue)
        : m_byType(byType), m_sID(sID), m_nValue(nValue) {}

    EAffinityStepUpRequireType m_eType() const { return static_cast<EAffinityStepUpRequireType>(m_byType); }

    std::uint8_t m_byType = 0;
    std::int16_t m_sID = -1;
    std::int32_t m_nValue = 0;

protected:
    void Fields(WireFields& wire) override;
};

}  // namespace Tolvenmark
