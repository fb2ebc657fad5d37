#pragma once

/// What the clan grand prix's page asks of the game server. Each returns at once; the waiting page stays open until
/// the reply, which `VNetClientClanRace.cpp` handles.
namespace Tolvenmark::ClanRaceRequests {

void CGPList_REQ();
void CGPStart_REQ();
void CGPInit_REQ();

}  // namespace Tolvenmark::ClanRaceRequests
