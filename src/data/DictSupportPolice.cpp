/*
 * Loads the stages of the police chase and gives the car of each a colour. PaintCars must run
 * after the rows are loaded, since the colour has no column and stays 0 until then.
 */
#include "data/DictSupportPolice.h"

#include "data/DataLoader.h"
#include "data/DictCar.h"

namespace Tolvenmark {

void VDictSupportPoliceInfo::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetData("TrackID", m_sTrackID);
    row.GetData("AILevel", m_fAILevel);
    row.GetData("CarID", m_sCarID);
    row.GetData("NpcID", m_sNpcID);
    row.GetData("Power", m_fPower);
    row.GetData("HP", m_fHP);
    row.GetData("AbaloneCount", m_byAbaloneCount);
    row.GetData("LimitTime", m_nLimitTime);
    row.GetData("SweepPrice", m_nSweepPrice);
    row.GetData(m_listRewardInfo, "Reward");
}

DictSupportPolice::DictSupportPolice() : Dict("DictSupportPolice") { AddData("xls.SupportPolice", m_dicSupportPolice); }

// The colours are picked at random, so another call may change those already handed out.
void DictSupportPolice::PaintCars(const DictCar& cars) {
    // An iterator of tsl::ordered_map gives only const access through `second`; writing to a row
    // needs its value().
    for (auto stage = m_dicSupportPolice.begin(); stage != m_dicSupportPolice.end(); ++stage)
        stage.value().m_sCarColorID =
            cars.GetRandomCarColorID(stage->second.m_sCarID, /*isTraffic*/ false, /*avoidColorID*/ -1);
}

const VDictSupportPoliceInfo* DictSupportPolice::GetPoliceInfo(int16_t id) const {
    return GetInfo(m_dicSupportPolice, id);
}

}  // namespace Tolvenmark
