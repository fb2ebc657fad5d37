#pragma once

#include "data/Dict.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

struct VDictClanLvInfo : VDict {
    int32_t GetKey() const override { return m_byClanLv; }
    void GetData(const TableRow& row) override;

    uint8_t m_byClanLv = 0;
    int32_t m_nClanExp = 0;  // to be earned within this level
    uint8_t m_byUserMaxCnt = 0;
};

/// The clan shop's tabs: what a member buys with clan coins, gives another member, and what the master buys with the
/// clan's gold.
NAMED_ENUM(EClanShopType, std::uint8_t, None, ClanUser, ClanGift, ClanMaster, Max);

/// What each member gets once this many have attended on one day.
struct VDictClanAttendInfo : VDict {
    int32_t GetKey() const override { return m_byAttendCnt; }
    void GetData(const TableRow& row) override;

    uint8_t m_byAttendCnt = 0;
    std::vector<VItemInfo> m_listItemInfo;
};

struct VDictClanShopInfo : VDict {
    int32_t GetKey() const override { return m_sProductID; }
    void GetData(const TableRow& row) override;

    uint8_t m_byShopType = 0;  // the tab, from 1
    int16_t m_sProductID = 0;
    uint8_t m_byLimitClanLv = 0;
    int32_t m_nLimitBuyCnt = 0;
    VItemInfo m_vUseItemInfo;  // the price
    VItemInfo m_vItemInfo;
};

/// The score for a place in a clan battle's upper (S) and lower (A) group.
struct VDictClanMatchScoreInfo : VDict {
    int32_t GetKey() const override { return m_nRank; }
    void GetData(const TableRow& row) override;

    int32_t m_nRank = 0;
    float m_fSGroupScore = 0;
    float m_fAGroupScore = 0;
};

struct VDictClanMatchRewardInfo : VDict {
    int32_t GetKey() const override { return m_byLv; }
    void GetData(const TableRow& row) override;

    uint8_t m_byLv = 0;
    std::vector<VItemInfo> m_listWinRewardInfo;
    VItemInfo m_vLoseItemInfo;
};

/// Clan levels, attendance, the clan shop and clan battles.
class DictClan : public Dict {
public:
    DictClan();
    void AfterLoadData() override;

    const VDictClanLvInfo* GetDictClanLvInfo(uint8_t clanLv) const;
    /// Includes the level's own experience.
    int32_t GetClanTotalExp(uint8_t clanLv) const;
    uint8_t GetMaxClanLevel() const { return m_byMaxClanLv; }
    const VDictClanShopInfo* GetShopProductInfo(int16_t idProduct) const;
    float GetClanMatchScoreByRank(int32_t rank, bool major) const;
    const VDictClanMatchRewardInfo* GetClanMatchReward(uint8_t level) const;

    KeyedRows<uint8_t, VDictClanLvInfo> m_dicClanLv;
    KeyedRows<uint8_t, VDictClanAttendInfo> m_dicClanAttend;
    std::vector<VDictClanShopInfo> m_listClanShop;
    KeyedRows<int32_t, VDictClanMatchScoreInfo> m_dicClanMatchScore;
    KeyedRows<uint8_t, VDictClanMatchRewardInfo> m_dicClanMatchReward;

    tsl::ordered_map<uint8_t, RowList<VDictClanShopInfo>> m_dicClanShop;  // by tab
    uint8_t m_byMaxClanLv = 0;
};

}  // namespace Tolvenmark
