#pragma once

#include "data/Dict.h"
#include "data/TableEnums.h"

namespace Tolvenmark {

/// A course. Its icon is also the name of its scene, which a reversed course shares with the forward one.
struct VDictTrackInfo : VDictSlot {
    void GetData(const TableRow& row) override;
    ETrackType m_eType() const { return static_cast<ETrackType>(m_byType); }

    uint8_t m_byReqLevel = 0;
    bool m_bReverse = false;
    uint8_t m_byType = 0;
    int32_t m_nExp = 0;
    int32_t m_nGoldReward = 0;
    int32_t m_nGroundGold = 0;  // spread over the road as coins
    uint8_t m_byLap = 0;
    float m_fDistance = 0;  // of one lap, in kilometres
    stringLoc m_strDesc;
    bool m_bOffRoad = false;
};

/// A time of day with its weather.
struct VDictTrackDiffInfo : VDict {
    int32_t GetKey() const override { return m_byDiff; }
    void GetData(const TableRow& row) override;

    float m_fRewardRate = 0;
    uint8_t m_byDiff = 0;
    stringLoc m_strName;
    std::string m_strIcon;
};

/// The tracks and their difficulties. Row 0, which comes last, stands for a track chosen at random.
class DictTrack : public Dict {
public:
    DictTrack();
    void AfterLoadData() override;

    const VDictTrackInfo* GetTrackInfo(int16_t id) const;
    const VDictTrackInfo* GetTrackInfo(ETrackType type) const;
    const VDictTrackInfo* GetTrackInfoByName(std::string_view iconName) const;
    RowList<VDictTrackInfo> GetTrackList(ETrackType type) const;
    const VDictTrackDiffInfo* GetTrackDiffInfo(uint8_t diff) const;
    const VDictTrackDiffInfo* GetTrackDiffInfo(ETrackDifficulty diff) const {
        return GetTrackDiffInfo(static_cast<uint8_t>(diff));
    }
    bool GetTrackExp(int16_t sTrackID, int32_t& nExp, int32_t& nGoldReward) const;

    /// The normal track that `level` opened last.
    const VDictTrackInfo* GetTrackInfoByLevel(int16_t level) const;
    RowList<VDictTrackInfo> GetTrackListByLevel(int16_t level) const;

    /// The place on the difficulty curve: 0 for the first track by day, 1 for the last, more at night or in rain.
    float GetTrackRatio(int16_t trackID, ETrackDifficulty difficulty) const;

    KeyedRows<int16_t, VDictTrackInfo> m_dicTrack;
    KeyedRows<uint8_t, VDictTrackDiffInfo> m_dicTrackDiff;
};

}  // namespace Tolvenmark
