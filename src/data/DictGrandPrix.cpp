/*
 * Loads the level, rank, world and clan tables of the grand prix into a keyed container each and
 * looks rows up in them. The constructor ties table names to containers, the row types pull their
 * fields out by column name, and the getters search by the number that serves as the row's key. A
 * getter answers null when no row has that key, so the pointer must be tested before it is read.
 */
#include "data/DictGrandPrix.h"

#include "data/DataLoader.h"

namespace Tolvenmark {

void VDictGPInfo::GetData(const TableRow& row) {
    row.GetData("Level", m_sLv);
    row.GetData("AILevelMin", m_fAILevelMin);
    row.GetData("AILevelMax", m_fAILevelMax);
    row.GetData("FinishPoint", m_nFinishPoint);
    row.GetData("RandomBoxID_1", m_sRandomBoxID_1st);
    row.GetData("RandomBoxID_2", m_sRandomBoxID_2st);
    row.GetData("RandomBoxID_3", m_sRandomBoxID_3st);
    row.GetData("RandomBoxID_4", m_sRandomBoxID_4st);
    row.GetData("RandomBoxID_5", m_sRandomBoxID_5st);
    row.GetData("Trophy", m_nRewardTrophy);
    row.GetData("Gold", m_nRewardGold);
}

void VDictGPRankInfo::GetData(const TableRow& row) {
    row.GetData("Rank", m_byRank);
    row.GetData("Point", m_nPoint);
}

void VDictWGPInfo::GetData(const TableRow& row) {
    row.GetData("ID", m_sID);
    row.GetData("TrackID", m_sTrackID);
    row.GetData("IsPoint", m_bPoint);
}

void VDictCGPInfo::GetData(const TableRow& row) {
    row.GetData("Level", m_sLv);
    row.GetData("OpenLimitClanLv", m_byOpenLimitClanLv);
    row.GetData("AILevelMin", m_fAILevelMin);
    row.GetData("AILevelMax", m_fAILevelMax);
    row.GetData("FinishPoint", m_nFinishPoint);
    row.GetData("RewardRatio", m_fRewardRatio);
    row.GetData("OpenClanGold", m_nOpenClanGold);
}

DictGrandPrix::DictGrandPrix() : Dict("DictGrandPrix") {
    AddData("xls.GrandPrix_Lv", m_dicGPLv);
    AddData("xls.GrandPrix_Rank", m_dicGPRank);
    AddData("xls.WGP", m_dicWGP);
    AddData("xls.CGPLv", m_dicCGPLv);
}

const VDictGPInfo* DictGrandPrix::GetGPInfo(int16_t sLv) const { return GetInfo(m_dicGPLv, sLv); }

const VDictGPRankInfo* DictGrandPrix::GetGPRankInfo(uint8_t rank) const { return GetInfo(m_dicGPRank, rank); }

// A rank without a row earns 0 instead of failing, so DictMgr::GetGPPoint can add the result
// unchecked and such a place is left with its time bonus alone.
int32_t DictGrandPrix::GetGPRankPoint(uint8_t rank) const {
    const VDictGPRankInfo* info = GetGPRankInfo(rank);
    return info ? info->m_nPoint : 0;
}

const VDictWGPInfo* DictGrandPrix::GetWGPInfo(int16_t id) const { return GetInfo(m_dicWGP, id); }

const VDictCGPInfo* DictGrandPrix::GetCGPInfo(int16_t sLv) const { return GetInfo(m_dicCGPLv, sLv); }

}  // namespace Tolvenmark
