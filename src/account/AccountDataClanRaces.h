#pragma once

// The clan's grand prix and clan battle.

#include <cstdint>
#include <string>

#include "data/TableEnums.h"
#include "wire/ClanRecords.h"
#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::EClanBattleState;
using Tolvenmark::ETrackDifficulty;
using Tolvenmark::RecordList;
using Tolvenmark::VCGPInfo;
using Tolvenmark::VCGPRank;
using Tolvenmark::VClanBattleBaseInfo;
using Tolvenmark::VClanBattleHistory;
using Tolvenmark::VClanMatchInfo;

// Clan grand prix
void SetClanGrandPrixInfo(const VCGPInfo& cgpInfo, const RecordList<VCGPRank>& cgpRank);
void SetClanGrandPrixPlayCount(int16_t remainPlayCnt);
void InitClanGrandPrix();
const VCGPInfo& CGPInfo();
/// Its time ran out on the page: finished, as the server will say.
void MarkClanGrandPrixFinished();
bool CGPOpen();
bool CGPSuccess();
/// What the server last said, which is known from the clan list before any grand-prix record arrives.
bool IsOpenCGP();
/// Plays used.
int16_t CGPPlayCnt();
int64_t CGPID();
int16_t CGPLevel();
int16_t CGPTrackID();
ETrackDifficulty CGPTrackDiff();
uint8_t CGPInitCnt();
int32_t CGPTotalGetPoint();

// Clan battle
void SetClanBattleInfo(const VClanBattleBaseInfo& vInfo);
void ChangeClanBattleState(EClanBattleState state);
void SetClanMatchInfo(const VClanMatchInfo& vInfo, const RecordList<VClanBattleHistory>& listRank);
/// Asks the server for the ghosts of the four racers ranked nearest to the player.
void ClanBattleGhostPlayRead();
void CheckOpenClanBattle();
bool CheckClanBattleInfo();
int16_t ClanBattleTrackID();
ETrackDifficulty ClanBattleTrackDiff();
int16_t ClanBattleFuelCnt();
EClanBattleState ClanBattleState();
const std::string& ClanBattleOtherNick();
uint8_t ClanBattleOtherLevel();
uint8_t ClanBattleOtherUserCnt();
int16_t ClanBattleOtherMarkID();
RecordList<VClanBattleHistory>& ClanBattleSGrpRank();
RecordList<VClanBattleHistory>& ClanBattleAGrpRank();
RecordList<VClanBattleHistory>& ClanBattleTotalRank();
int32_t ClanBattleMyJoinUser();
int32_t ClanBattleOtherJoinUser();
float ClanBattleMyTotalScore();
float ClanBattleOtherTotalScore();

}  // namespace AccountData
