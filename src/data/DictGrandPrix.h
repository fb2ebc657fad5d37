#pragma once

#include "data/Dict.h"

namespace Tolvenmark {

struct VDictGPInfo : VDict {
    int32_t GetKey() const override { return m_sLv; }
    void GetData(const TableRow& row) override;

    int16_t m_sLv = 0;
    float m_fAILevelMin = 0;
    float m_fAILevelMax = 0;
    int32_t m_nFinishPoint = 0;
    int16_t m_sRandomBoxID_1st = 0;  // the prizes of the first five places
    int16_t m_sRandomBoxID_2st = 0;
    int16_t m_sRandomBoxID_3st = 0;
    int16_t m_sRandomBoxID_4st = 0;
    int16_t m_sRandomBoxID_5st = 0;
    int32_t m_nRewardTrophy = 0;
    int32_t m_nRewardGold = 0;
};

struct VDictGPRankInfo : VDict {
    int32_t GetKey() const override { return m_byRank; }
    void GetData(const TableRow& row) override;

    uint8_t m_byRank = 0;
    int32_t m_nPoint = 0;
};

/// A world grand prix.
struct VDictWGPInfo : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;

    int16_t m_sID = 0;
    int16_t m_sTrackID = 0;
    bool m_bPoint = false;  // ranked by points, not by time
};

/// A level of the clan grand prix.
struct VDictCGPInfo : VDict {
    int32_t GetKey() const override { return m_sLv; }
    void GetData(const TableRow& row) override;

    int16_t m_sLv = 0;
    uint8_t m_byOpenLimitClanLv = 0;
    float m_fAILevelMin = 0;
    float m_fAILevelMax = 0;
    int32_t m_nFinishPoint = 0;
    float m_fRewardRatio = 0;
    int32_t m_nOpenClanGold = 0;
};

/// The three kinds of grand prix: the player's own, the world's and the clan's.
class DictGrandPrix : public Dict {
public:
    DictGrandPrix();

    const VDictGPInfo* GetGPInfo(int16_t sLv) const;
    const VDictGPRankInfo* GetGPRankInfo(uint8_t rank) const;
    int32_t GetGPRankPoint(uint8_t rank) const;
    const VDictWGPInfo* GetWGPInfo(int16_t id) const;
    const VDictCGPInfo* GetCGPInfo(int16_t sLv) const;

    KeyedRows<int16_t, VDictGPInfo> m_dicGPLv;
    KeyedRows<uint8_t, VDictGPRankInfo> m_dicGPRank;
    KeyedRows<int16_t, VDictWGPInfo> m_dicWGP;
    KeyedRows<int16_t, VDictCGPInfo> m_dicCGPLv;
};

}  // namespace Tolvenmark
