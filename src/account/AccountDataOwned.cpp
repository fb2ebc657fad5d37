/*
 * Hands out mutable references to the lists inside the account record, so a change made through
 * them changes the record itself.
 */
#include "account/AccountDataOwned.h"

#include "account/AccountState.h"

using namespace Tolvenmark;

RecordList<VCarInfo>& AccountData::CarList() { return Account().m_listCarInfo; }
RecordList<VPartInfo>& AccountData::PartList() { return Account().m_listPartInfo; }
RecordList<VRacerChipInfo>& AccountData::RacerChipList() { return Account().m_listRacerChipInfo; }
