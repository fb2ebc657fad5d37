#pragma once

#include <optional>
#include "wire/TimeStamp.h"
#include "wire/VStructure.h"

namespace Tolvenmark {

NAMED_ENUM(EGrandPrixState, std::uint8_t, Open, Calculate, End, Fail);

/// A grand prix of the player or of a friend.
struct VGPInfo : Record {
    EGrandPrixState m_eState() const { return static_cast<EGrandPrixState>(m_byState); }
    /// Starts the timer so that it reads the time since the grand prix began.
    void SetTimer();

    std::int64_t m_nGPUID = -1;
    std::int16_t m_sLV = 0;
    std::int32_t m_nCurPoint = 0;
    bool m_bPremium = false;
    std::int32_t m_nPastTime = 0;  // seconds
    std::int16_t m_sTrackID = -1;
    std::uint8_t m_byTrackDiff = 1;
    std::uint8_t m_byState = 0;
    std::string m_strNick = "-";  // "-" stands for the player
    std::int32_t m_nFriendUID = -1;

    // Not sent.
    std::optional<TimeStamp> timer;

protected:
    void Fields(WireFields& wire) override;
};

/// One standing in a grand prix.
struct VGPRank : Record {
    std::uint8_t m_byRank = 0;
    std::int32_t m_nAccountUID = -1;
    std::string m_strNick = "-";
    std::int32_t m_nGetPoint = 0;
    std::uint8_t m_byRaceCnt = 0;
    bool m_bFriendJoin = false;
    std::string m_strProfile;
    std::string m_strNationCode;

protected:
    void Fields(WireFields& wire) override;
};

struct VGPReward : Record {
    std::int64_t m_nGPUID = -1;
    std::uint8_t m_byRank = 0;
    bool m_bPayComplete = false;

protected:
    void Fields(WireFields& wire) override;
};

/// The current world grand prix and the one before it.
struct VWGPInfo : Record {
    bool m_bWGPOpen = false;
    std::int16_t m_sWGPID = -1;
    std::int32_t m_nRemainTime = 0;  // seconds
    std::uint8_t m_byWGPPlayCnt = 0;
    std::uint8_t m_byTrackDiff = 0;
    std::int16_t m_sLastWGPID = -1;
    std::uint8_t m_byLastTrackDiff = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// The stars earned on one police chase.
struct VPoliceInfo : Record {
    /// The most that a chase earns: the police pages show as many, and the server takes no finish that claims more.
    static constexpr std::uint8_t MOST_STARS = 3;

    std::int16_t m_sPoliceID = -1;
    std::uint8_t m_byStar = 0;

protected:
    void Fields(WireFields& wire) override;
};

}  // namespace Tolvenmark
