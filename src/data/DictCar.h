#pragma once

#include <set>

#include "data/Dict.h"
#include "data/TableEnums.h"
#include "engine/math/Color.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

/// A car model. Its icon is also the name of the model's asset.
struct VDictCarInfo : VDictSlot {
    void GetData(const TableRow& row) override;
    ECarGrade m_eGrade() const { return static_cast<ECarGrade>(m_byGrade); }
    int32_t GetMaxUpgrade(uint8_t overlimit, int16_t overlimitStat) const;
    int32_t GetMaxUpgrade(ECarBaseStatType type, uint8_t overlimit, int16_t overlimitStat) const;

    uint8_t m_byGrade = 0;
    bool m_bUsage_Race = false;  // may be driven by an AI racer
    bool m_bUsage_Traffic = false;
    int16_t m_sDefaultColorID = 0;  // 0 or less: any colour
    int16_t m_sMaxUpgrade = 0;      // upgrade steps without over-limit
    VCarAbility m_vUpgCarAbility;   // gained over all those steps
    VCarAbility m_vMinBonusCarAbility;
    VCarAbility m_vMaxBonusCarAbility;
    int16_t m_sCarPartTimeID = 0;  // the job that this car is special for, or 0
    float m_fCarPartTimeRewardRate = 0;
    std::string m_strCarType;
};

struct VDictCarGradeInfo : VDict {
    int32_t GetKey() const override { return m_byGrade; }
    void GetData(const TableRow& row) override;
    ECarGrade m_eGrade() const { return static_cast<ECarGrade>(m_byGrade); }
    VItemInfo GetSellInfo() const { return VItemInfo(EItemType::CarUpgPoint, -1, m_nCarUpgPoint); }

    uint8_t m_byGrade = 0;
    int32_t m_nCarUpgPoint = 0;  // what a car of this grade sells for
    uint8_t m_byOverLimitMaxCnt = 0;
    float m_fOverLimitPriceRate = 0;  // also scales the price of slots
    int16_t m_sOverLimitStat = 0;     // extra upgrade steps for each over-limit
    bool m_bCarProtect = false;
    float m_fCarEvolProb = 0;
    float m_fCarEvolBonusProb = 0;  // added for each failed evolution
};

/// A car's step is the sum of its four upgrade stats.
struct VDictCarUpgradeInfo : VDict {
    int32_t GetKey() const override { return m_sStep; }
    void GetData(const TableRow& row) override;
    VItemInfo GetPriceInfo() const { return VItemInfo(EItemType::CarUpgPoint, -1, m_nPrice); }

    int16_t m_sStep = 0;
    int32_t m_nPrice = 0;       // of the upgrade bought at this step
    int32_t m_nTotalPrice = 0;  // spent to get here
};

struct VDictCarColor : VDict {
    int32_t GetKey() const override { return m_sID; }
    void GetData(const TableRow& row) override;
    Color GetColor() const { return GetColor(m_byRed, m_byGreen, m_byBlue); }
    static Color GetColor(uint8_t r, uint8_t g, uint8_t b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

    int16_t m_sID = 0;
    uint8_t m_byRed = 0;
    uint8_t m_byGreen = 0;
    uint8_t m_byBlue = 0;
    bool m_bTraffic = false;
};

struct VDictOverLimitInfo : VDict {
    int32_t GetKey() const override { return m_byOverLimitCnt; }
    void GetData(const TableRow& row) override;

    uint8_t m_byOverLimitCnt = 0;
    float m_fOverLimitProb = 0;
    int32_t m_nOverLimitPrice = 0;
    int32_t m_nOverLimitTotalPrice = 0;
    float m_fEvolBonusRate = 0;
};

/// How one final stat follows from the base stats.
struct VDictCarStatInfo : VDict {
    int32_t GetKey() const override { return m_byType; }
    void GetData(const TableRow& row) override;
    ECarFinalStatType m_eType() const { return static_cast<ECarFinalStatType>(m_byType); }

    uint8_t m_byType = 0;
    float m_fMin = 0;
    float m_fMax = 0;
    float m_fTraffic = 0;
    tsl::ordered_map<ECarBaseStatType, float> m_dicVal;  // the coefficients that are not 0
};

/// Cars, their grades, upgrades, colours and over-limits, and the way from base stats to driving stats.
class DictCar : public Dict {
public:
    static constexpr ECarGrade HIGH_GRADE = ECarGrade::S;

    DictCar();
    void AfterLoadData() override;

    const VDictCarInfo* GetCarInfo(int16_t id) const;
    const VDictCarUpgradeInfo* GetCarUpgradeInfo(int16_t step) const;
    const RowList<VDictCarInfo>* GetCarList(ECarGrade grade) const;
    const VDictCarGradeInfo* GetCarGradeInfo(ECarGrade grade) const;
    const VDictCarColor* GetCarColor(int16_t id) const;
    const VDictOverLimitInfo* GetOverlimitInfo(uint8_t count) const;
    const VDictCarStatInfo* GetCarStatInfo(ECarFinalStatType type) const;

    int32_t GetCarCount() const { return static_cast<int32_t>(m_dicCar.size()); }
    std::set<int16_t> GetCarIDList(ECarGrade grade) const;
    /// 0 for an unknown car.
    uint8_t GetCarGreadeByCarID(int16_t sID) const;
    RowList<VDictCarInfo> GetSpecialCarList(int16_t partTimeID) const;

    /// The car's fixed colour when it has one. `avoidColorID` is -1 for none, and does not bind traffic.
    int16_t GetRandomCarColorID(int16_t carID, bool isTraffic, int16_t avoidColorID) const;
    /// A higher `trackRatio` picks a race car from a slice of higher grades, about 2 / `trackCount` of them all.
    int16_t GetRandomCarID(bool isTraffic, float trackRatio, int32_t trackCount) const;

    /// Fusing a car over-limited `matLv` times into one over-limited `baseLv` times. The whole part of `prob` is a
    /// certain gain, and its fraction the chance of one more.
    bool GetOverlimitInfo(int16_t carID, uint8_t baseLv, uint8_t matLv, float& prob, VItemInfo& priceInfo) const;

    KeyedRows<int16_t, VDictCarInfo> m_dicCar;
    KeyedRows<uint8_t, VDictCarGradeInfo> m_dicCarGrade;
    KeyedRows<int16_t, VDictCarUpgradeInfo> m_dicCarUpgrade;
    KeyedRows<int16_t, VDictCarColor> m_dicCarColor;
    KeyedRows<uint8_t, VDictOverLimitInfo> m_dicOverLimit;
    KeyedRows<uint8_t, VDictCarStatInfo> m_dicCarStat;

    tsl::ordered_map<uint8_t, RowList<VDictCarInfo>> m_dicCarListByGrade;
    std::vector<int16_t> m_listRaceCar;  // by grade, then id
    std::vector<int16_t> m_listTrafficCar;
    std::vector<int16_t> m_listRaceCarColor;
    std::vector<int16_t> m_listTrafficCarColor;
    ECarGrade MAX_GRADE = ECarGrade::F;
};

}  // namespace Tolvenmark
