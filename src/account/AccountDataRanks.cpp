/*
 * Dereferences the ranking managers that the account state holds, so the state must have them set
 * before a call.
 */
#include "account/AccountDataRanks.h"

#include "account/AccountState.h"

using namespace Tolvenmark;

RaceRankManager& AccountData::RaceRankMgr() { return *TheAccount().raceRank; }
WGPRankManager& AccountData::WGPRankMgr() { return *TheAccount().wgpRank; }
CGPRankManager& AccountData::CGPRankMgr() { return *TheAccount().cgpRank; }
CBRankManager& AccountData::CBRankMgr() { return *TheAccount().cbRank; }
