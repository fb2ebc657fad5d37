#pragma once

#include <cstdint>

#include "wire/Forward.h"

/// What the clan grand prix and the clan battle ask of the game server. Each returns at once; `ClanRaceMessages.cpp`
/// handles the replies.
namespace Tolvenmark::ClanRaceRequests {

void CGPList_REQ();
void CGPOpen_REQ(int16_t sCGPLv);
void CGPStart_REQ();
void CGPFinish_REQ(int16_t sTrackID, const Dictionary<uint8_t, float>& dictPoint);
void CGPInit_REQ();
void CGPPlayCntBuy_REQ();
void OnClanBattleList_REQ();
void OnClanBattleRaceStart_REQ();
void OnClanBattleRaceFinish_REQ(const VClanBattleRaceFinish& vClanBattleRaceFinish);
void OnClanBattleGhostPlaySave_REQ(bool bMajorLeague, const ByteList& listGhost);
void OnClanBattleGhostPlayRead_REQ(const RecordList<VClanBattleGhostPlayReadTargetInfo>& listTarget);

}  // namespace Tolvenmark::ClanRaceRequests

namespace Tolvenmark {

/// What the screens show of these replies once the account holds them. The screens fill these in; a program without
/// them leaves them empty.
struct ClanRaceScreens {
    /// The clan grand prix's page, loaded and then drawn; `noneOpen` when the clan runs none.
    void (*openClanGrandPrix)(bool noneOpen) = nullptr;
    /// Draws its open page again.
    void (*redrawClanGrandPrix)(bool isReqOpen, bool isImmediately) = nullptr;
    /// Tells of plays that were bought.
    void (*gained)(const VItemList& items) = nullptr;
    /// The result of the finishing race (`RaceResults`), if there is one.
    void (*clanBattleResult)(float record) = nullptr;
};

inline ClanRaceScreens clanRaceScreens;

}  // namespace Tolvenmark
