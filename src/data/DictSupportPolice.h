#pragma once

#include "data/Dict.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

struct VDictSupportPoliceInfo : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;
    VItemInfo GetSweepPrice() const { return VItemInfo(EItemType::Blue, -1, m_nSweepPrice); }

    int16_t m_sID = 0;
    int16_t m_sTrackID = 0;
    float m_fAILevel = 0;
    int16_t m_sCarID = 0;       // the criminal's
    int16_t m_sCarColorID = 0;  // no column: chosen when the tables load
    int16_t m_sNpcID = 0;
    float m_fPower = 0;
    float m_fHP = 0;
    uint8_t m_byAbaloneCount = 0;
    int32_t m_nLimitTime = 0;
    int32_t m_nSweepPrice = 0;
    std::vector<VItemInfo> m_listRewardInfo;
};

class DictCar;

/// The stages of the police chase.
class DictSupportPolice : public Dict {
public:
    DictSupportPolice();

    /// Gives each criminal a colour to keep, so that the stage list and the race agree.
    void PaintCars(const DictCar& cars);
    const VDictSupportPoliceInfo* GetPoliceInfo(int16_t id) const;

    KeyedRows<int16_t, VDictSupportPoliceInfo> m_dicSupportPolice;
};

}  // namespace Tolvenmark
