#include "data/DictCarPartTime.h"

#include <cmath>

#include "data/Data.h"
#include "data/DataLoader.h"
#include "data/DictCar.h"
#include "data/VDictStaticInfo.h"

namespace Tolvenmark {

void VDictCarPartTimeInfo::GetData(const TableRow& row) {
    row.GetData("PartTimeID", m_sPartTimeID);
    row.GetDataStrID("Desc1", m_strDescReady);
    row.GetDataStrID("Desc2", m_strDescNormal);
    row.GetDataStrID("Desc3", m_strDescBonus);
    row.GetDataStrID("Desc4", m_strDescComplete);
    row.GetData("NpcID", m_sNpcID);
    row.GetData("BonusStatType", m_byBonusRewardType);
}

DictCarPartTime::DictCarPartTime() : Dict("DictCarPartTime") {
    AddData("xls.CarPartTime", m_dicCarPartTime);
    AddText("Text_CarPartTime_loc_Kor");
}

const VDictCarPartTimeInfo* DictCarPartTime::GetCarPartTimeInfo(int16_t sID) const {
    return GetInfo(m_dicCarPartTime, sID);
}

PartTimePay PartTimePay::Of(const VCarInfo& car, const VDictCarPartTimeInfo& job, const VDictCarInfo* model) {
    const VDictStaticInfo& rules = Data::Static();
    const auto stat = static_cast<ECarBaseStatType>(job.m_byBonusRewardType);
    // The four paid stats only: the rest of the enumeration counts nothing here.
    const auto upgradePoints =
        static_cast<int16_t>(car.m_vUpgCarAbility.GetTotal() + car.m_vBonusCarAbility.GetTotal());
    const int32_t bonusPoints = car.m_vUpgCarAbility.Get(stat) + car.m_vBonusCarAbility.Get(stat);
    PartTimePay pay;
    pay.upgradeGold = upgradePoints * rules.m_nPartTimeUpgGold;
    pay.bonusGold = bonusPoints * rules.m_nPartTimeBonusStatGold;
    if (model && model->m_sCarPartTimeID == job.m_sPartTimeID) pay.rate = model->m_fCarPartTimeRewardRate;
    // Figured in floats, as the rate is one: the float nearest 1.3 lies a shade under it, and widened to a double it
    // would pay 1,299 gold for 1.3 x 1,000.
    const auto sum = static_cast<float>(rules.m_nPartTimeBaseGold + pay.upgradeGold + pay.bonusGold);
    pay.total = static_cast<int32_t>(std::floor(pay.rate * sum));
    return pay;
}

}  // namespace Tolvenmark
