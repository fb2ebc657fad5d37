#include "data/DictCarPartTime.h"

#include "data/DataLoader.h"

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

}  // namespace Tolvenmark
