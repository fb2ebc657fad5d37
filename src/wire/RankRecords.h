/*
 * Defines the entries of the different rankings. All derive from VRankBase, so a RankWindow can
 * hold any of them and sort, merge and find them by m_nRank alone, while each type's Fields
 * override adds its own data after the common head.
 */
#pragma once

#include "wire/CarRecords.h"

namespace Tolvenmark {

/// The head of every ranking entry.
struct VRankBase : Record {
    // RankWindow expects ascending values from 1 and uses 0 as the bounds of an empty window.
    std::int32_t m_nRank = 0;
    std::int32_t m_nAccountUID = -1;
    std::string m_strNick;
    std::int16_t m_sAccountLv = 1;

protected:
    void Fields(WireFields& wire) override;
};

/// A best time on one track.
struct VRaceRank : VRankBase {
    float m_fRecordeSec = 0;
    std::int16_t m_sTrackID = -1;
    std::uint8_t m_byTrackLv = 0;
    bool m_bMajorLeague = false;
    VCarIDColor m_vCarIDColor;
    bool m_bGhostReplay = false;
    std::int32_t m_nOldRank = 0;
    std::string m_strProfile;
    std::string m_strNationCode;
    std::int32_t m_nLastEventRank = 0;

protected:
    void Fields(WireFields& wire) override;
};

struct VWGPRank : VRankBase {
    // Check this before comparing or formatting m_fPoint, since the same float serves both units.
    bool m_bPoint = false;  // m_fPoint holds points rather than seconds
    float m_fPoint = 0;
    RecordList<VCarIDColor> m_listCarIDColor;
    std::int32_t m_nPercentRank = 0;
    std::string m_strProfile;
    std::string m_strNationCode;

protected:
    void Fields(WireFields& wire) override;
};

struct VCGPRank : VRankBase {
    std::int32_t m_nGetPoint = 0;
    std::int16_t m_sRaceCnt = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// A best time in the clan battle.
struct VClanBattleHistory : VRankBase {
    std::int32_t m_nClanUID = -1;
    std::string m_strClanNick;
    float m_fRecordeSec = 0;
    bool m_bMajorLeague = false;
    VCarIDColor m_vCarIDColor;
    bool m_bGhostReplay = false;
    std::string m_strProfile;
    std::string m_strNationCode;

protected:
    void Fields(WireFields& wire) override;
};

// Must be declared before anything instantiates ListKind for this type, as C++ requires of an
// explicit specialization.
template <>
struct ListKind<VClanBattleHistory> : SingleKindList<VClanBattleHistory> {};

}  // namespace Tolvenmark
