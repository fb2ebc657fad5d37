#pragma once

#include "data/Dict.h"

namespace Tolvenmark {

struct VDictAccountInfo : VDict {
    int32_t GetKey() const override { return m_sLevel; }
    void GetData(const TableRow& row) override;

    int16_t m_sLevel = 0;
    int32_t m_nExp = 0;  // to be earned within this level
    int32_t m_nTotalExp = 0;
    int16_t m_sGoldCarCnt = 0;
    float m_fBonusStat = 0;  // added to the power, handling and grip of every car
};

/// The player's levels.
class DictAccount : public Dict {
public:
    DictAccount();
    void AfterLoadData() override;

    const VDictAccountInfo* GetAccountInfo(int16_t lv) const;

    KeyedRows<int16_t, VDictAccountInfo> m_dicAccount;
    int16_t m_sMaxLevel = 0;
};

}  // namespace Tolvenmark
