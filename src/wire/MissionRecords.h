#pragma once

#include "wire/VStructure.h"

namespace Tolvenmark {

/// The kind of a goal.
NAMED_ENUM(EMission, std::uint8_t, None, DailyMission, WeeklyMission, Achieve, ClanAchieve);

/// What a goal counts.
NAMED_ENUM(EMissionType, std::uint8_t, None, RaceClearCnt, RaceRank1ClearCnt, RaceTrackClearCnt, RaceTrackRank1ClearCnt,
           RaceOffRoadRank1ClearCnt, RaceNightDiffRank1ClearCnt, RaceRainDiffRank1ClearCnt,
           RaceNightRainDiffRank1ClearCnt, PVPPlayCnt, PVPRank1ClearCnt, GPPlayCnt, GPRank1ClearCnt, WGPPlayCnt,
           PoliceSupportClearCnt, RaceGoldGet, RaceBlueGet, CarPullCnt, CarGoldPullCnt, CarBluePullCnt, PartPullCnt,
           RacerChipPullCnt, PullTypeUseCnt, CarGradeGet, CarEvolutionCnt, CarEvolutionGradeGet, CarOverLimitCnt,
           CarPaintCnt, CarUpgCnt, PartUpgCnt, RacerChipUpgCnt, ConnectDay, RaceTurnOverCnt, ClanGoldDonate,
           ClanAttendCnt, AccountLv, BlueCharge, BlueConsume, GrowthPack, GrowthPack2, GoldUse, Max);

struct VMissionInfo : Record {
    std::int32_t m_nAccountUID = -1;
    std::int16_t m_sMissionID = -1;
    std::int32_t m_nCurValue = 0;
    bool bProgress = false;
    bool bComplete = false;
    bool m_bDaily = true;
    bool m_bReward = false;

protected:
    void Fields(WireFields& wire) override;
};

struct VMissionCountInfo : Record {
    std::uint8_t m_byWeeklyCompleteCnt = 0;
    std::uint8_t m_byTotWeeklyCompleteCnt = 0;
    std::uint8_t m_byWeeklyReceiptCnt = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// Progress on one mission or achievement, sent along with the reply that caused it.
struct VMissionProgressInfo : Record {
    std::int16_t m_sMssionID = -1;
    std::int32_t m_nValue = 0;
    bool m_bComplete = false;
    std::uint8_t m_byAchieveStep = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// Keyed by EMission.
using MissionProgressMap = Dictionary<std::uint8_t, RecordList<VMissionProgressInfo>>;

struct VAchieveInfo : Record {
    std::int32_t m_nAccountUID = -1;
    std::int16_t m_sAchieveID = -1;
    std::uint8_t m_byAchieveStep = 1;  // the step in progress
    std::uint8_t m_byRewardStep = 1;   // the next step whose reward is due
    std::int32_t m_nCurValue = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// A timed event. Unlike other records, the two kinds send these fields after their own.
struct VEventBase : Record {
    virtual std::int64_t GetUID() const = 0;

    float m_fRemainStart = 0;  // seconds, as of the record's arrival
    float m_fRemainFinish = 0;
};

/// The player's progress on one step of an event mission.
struct VEventInfo : VEventBase {
    /// All steps of one mission share an identity.
    std::int64_t GetUID() const override { return GenerateUID(m_sGroupID, m_byMissionType); }
    static std::int64_t GenerateUID(std::int16_t sGroupID, std::uint8_t byMissionType) {
        return (std::int64_t{sGroupID} << 16) | (std::int64_t{byMissionType} << 32);
    }

    std::int16_t m_sGroupID = -1;
    std::uint8_t m_byMissionType = 0;
    std::uint8_t m_byStep = 1;
    std::int32_t m_nGoalValue = 0;
    std::int32_t m_nCurValue = 0;
    bool m_bReward = false;
    bool m_bIsOrder = false;  // the steps must be done in order

protected:
    void Fields(WireFields& wire) override;
};

NAMED_ENUM(EEventDoubleType, std::uint8_t, None, RaceGold, RaceExp, CarUpgradeSale);

/// A double-reward event.
struct VEventDoubleInfo : VEventBase {
    std::int64_t GetUID() const override { return m_byEventDoubleType; }
    std::int32_t m_nUID() const { return m_byEventDoubleType << 16; }
    EEventDoubleType m_eType() const { return static_cast<EEventDoubleType>(m_byEventDoubleType); }

    std::uint8_t m_byEventDoubleType = 0;

protected:
    void Fields(WireFields& wire) override;
};

}  // namespace Tolvenmark
