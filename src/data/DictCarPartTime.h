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

struct VCarInfo;
struct VDictCarInfo;

/// What a job pays for a car, in the parts that the job's page shows. The page and the server pay by this one rule.
struct PartTimePay {
    /// `model` is the car's row of the car table, or null.
    static PartTimePay Of(const VCarInfo& car, const VDictCarPartTimeInfo& job, const VDictCarInfo* model);

    int32_t upgradeGold = 0;  ///< for the upgrade and bonus points of speed, acceleration, handling and power
    int32_t bonusGold = 0;    ///< for those points of the job's own stat
    float rate = 1;           ///< above 1 for the job's special cars
    int32_t total = 0;
};

/// The part-time jobs that idle cars can be sent on.
class DictCarPartTime : public Dict {
public:
    DictCarPartTime();

    const VDictCarPartTimeInfo* GetCarPartTimeInfo(int16_t sID) const;

    KeyedRows<int16_t, VDictCarPartTimeInfo> m_dicCarPartTime;
};

}  // namespace Tolvenmark
