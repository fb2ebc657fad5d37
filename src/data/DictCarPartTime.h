#pragma once

#include "data/Dict.h"

namespace Tolvenmark {

struct VDictCarPartTimeInfo : VDict {
    int32_t GetKey() const override { return m_sPartTimeID; }
    void GetData(const TableRow& row) override;

    int16_t m_sPartTimeID = 0;
    stringLoc m_strDescReady;
    stringLoc m_strDescNormal;
    stringLoc m_strDescBonus;  // while one of the job's special cars is on it
    stringLoc m_strDescComplete;
    int16_t m_sNpcID = 0;
    uint8_t m_byBonusRewardType = 0;  // the ECarBaseStatType that raises the pay
};

/// The part-time jobs that idle cars can be sent on.
class DictCarPartTime : public Dict {
public:
    DictCarPartTime();

    const VDictCarPartTimeInfo* GetCarPartTimeInfo(int16_t sID) const;

    KeyedRows<int16_t, VDictCarPartTimeInfo> m_dicCarPartTime;
};

}  // namespace Tolvenmark
