#pragma once

#include <cstdint>
#include <vector>

#include "data/TableEnums.h"
#include "wire/Forward.h"
#include "wire/NetEnums.h"

/// What the races ask of the game server: a race, its ghosts and rankings, the police chases and the fuel. Each
/// returns at once; `RaceMessages.cpp` handles the replies. A start rank of -1 asks for the page around the player.
namespace Tolvenmark::RaceRequests {

void RaceStart_REQ(int16_t sTrackID, ETrackDifficulty eDifficulty, int64_t nCarUID, EGhostType eGhostType,
                   int64_t nGhostReplayClientUID, int32_t nTargetAccountUID, bool bTargetMajorLeague);
void RaceFinish_REQ(int64_t nCarUID, int16_t sTrackID, ETrackDifficulty eDifficulty, uint8_t byRank, float fRecordSec,
                    const std::vector<float>& listLapTime, ERaceBonusType eRaceBonusType, int16_t sRaceBonusCnt,
                    int32_t nGetGold, int32_t nGetBlue, int32_t nRaceTurnOverCnt, int16_t sSuggestID);
void RaceRank_REQ(int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague, int32_t nStartRank);
void OnRaceMyRank_REQ(bool bMajorLeague);
void GhostPlaySave_REQ(int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague, const ByteList& listGhost);
void GhostPlayRead_REQ(int32_t nTargetAccountUID, int16_t sTrackID, uint8_t byTrackLv, bool bMajorLeague);
void SupportPoliceList_REQ();
void SupportPoliceStart_REQ(int16_t sPoliceID, int64_t nCarUID);
void SupportPoliceFinish_REQ(int16_t sPoliceID, uint8_t byStar);
void SupportPoliceSweep_REQ(int16_t sPoliceID);
void PVPNormalFinish_REQ(uint8_t byRank);
void FuelCharge_REQ(int16_t sFuel);
void GPFuelCharge_REQ(int16_t sFuel);
void NPVPFuelCharge_REQ(int16_t sFuel);
void TPVPFuelCharge_REQ(int16_t sFuel);
void OnClanBattleFuelCharge_REQ();

}  // namespace Tolvenmark::RaceRequests

namespace Tolvenmark {

/// What the screens show of these replies once the account holds them. The screens fill these in; a program without
/// them leaves them empty.
struct RaceScreens {
    /// The result of the finishing race (`RaceResults`), if there is one.
    void (*normalResult)(uint8_t rank, int64_t carUID, float record, float bestBefore, const VItemList& items,
                         int32_t gainedGold, int32_t rankGold) = nullptr;
    void (*policeResult)(uint8_t stars, const VItemList& items) = nullptr;
    /// The rankings of that track, on their page, which opens if it is not open.
    void (*rankRead)(int16_t trackID, ETrackDifficulty difficulty, bool majorLeague, bool scrollToMe) = nullptr;
    void (*myRankRead)(bool majorLeague) = nullptr;
};

inline RaceScreens raceScreens;

}  // namespace Tolvenmark
