#pragma once

#include <limits>

#include "data/Dict.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

/// One tier of a ranking season's rewards.
struct VDictRaceRankRewardBase : VDict {
    int32_t GetKey() const override { return m_nMinRank; }
    void GetData(const TableRow& row) override;

    int32_t m_nMinRank = 0;
    int32_t m_nMaxRank = 0;
    std::vector<VItemInfo> m_listItemInfo;
};

struct VDictRaceRankRewardInfo : VDictRaceRankRewardBase {
    void GetData(const TableRow& row) override;

    bool m_bMajor = false;
};

struct VDictWGPRewardInfo : VDictRaceRankRewardBase {
    void GetData(const TableRow& row) override;

    bool m_bRank = false;  // the bounds are places, not percentages
};

struct VDictCGPRewardInfo : VDictRaceRankRewardBase {};

struct VDictPvPRewardInfo : VDict {
    int32_t GetKey() const override { return m_sPvPLevel; }
    void GetData(const TableRow& row) override;

    int16_t m_sPvPLevel = 0;
    int32_t m_nRewardPoint = 0;
    int32_t m_nTagRewardPoint = 0;
};

/// The wording of one kind of mail.
struct VDictPostInfo : VDict {
    int32_t GetKey() const override { return m_byPostType; }
    void GetData(const TableRow& row) override;

    uint8_t m_byPostType = 0;
    stringLoc m_strPostTitle;
    stringLoc m_strSenderNick;
    stringLoc m_strContent;
};

struct VDictAttendInfo : VDict {
    int32_t GetKey() const override { return m_byAttendDay; }
    void GetData(const TableRow& row) override;

    uint8_t m_byAttendDay = 0;
    VItemInfo m_vRewardItemInfo;
    VItemInfo m_vFirstRewardItemInfo;  // during the first cycle
};

/// Season and PvP rewards, the kinds of mail and the daily attendance cycle.
class DictReward : public Dict {
public:
    DictReward();
    void AfterLoadData() override;

    RowList<VDictRaceRankRewardInfo> GetRaceRankReward(bool isMajor) const;
    /// A level outside the table counts as the nearest end of it.
    const VDictPvPRewardInfo* GetPvPRewardInfo(int16_t pvpLevel) const;
    const VDictPostInfo* GetPostInfo(uint8_t byPostType) const;
    const VDictAttendInfo* GetAttendInfo(uint8_t byAttendDay) const;
    /// One item a day, an empty one for a day without a row.
    std::vector<VItemInfo> GetAttendRewardList(bool isFirst) const;

    std::vector<VDictRaceRankRewardInfo> m_listRaceRankReward;
    std::vector<VDictWGPRewardInfo> m_listWGPRankReward;
    std::vector<VDictCGPRewardInfo> m_listCGPReward;
    KeyedRows<int16_t, VDictPvPRewardInfo> m_dicPvPReward;
    KeyedRows<uint8_t, VDictPostInfo> m_dicPost;
    KeyedRows<uint8_t, VDictAttendInfo> m_dicAttend;

    int16_t PvPRewardLevelMin = std::numeric_limits<int16_t>::max();
    int16_t PvPRewardLevelMax = -1;
};

}  // namespace Tolvenmark
