/*
 * Loads the account level table and looks up its rows by level, giving null for an unknown one;
 * the highest level is known only after AfterLoadData has run.
 */
#include "data/DictAccount.h"

#include "data/DataLoader.h"

namespace Tolvenmark {

void VDictAccountInfo::GetData(const TableRow& row) {
    row.GetData("Level", m_sLevel);
    row.GetData("Exp", m_nExp);
    row.GetData("TotalExp", m_nTotalExp);
    row.GetData("GoldCarCnt", m_sGoldCarCnt);
    row.GetData("BonusStat", m_fBonusStat);
}

DictAccount::DictAccount() : Dict("DictAccount") { AddData("xls.Account", m_dicAccount); }

void DictAccount::AfterLoadData() { m_sMaxLevel = HighestKey(m_dicAccount); }

const VDictAccountInfo* DictAccount::GetAccountInfo(int16_t lv) const { return GetInfo(m_dicAccount, lv); }

}  // namespace Tolvenmark
