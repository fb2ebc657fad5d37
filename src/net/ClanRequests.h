#pragma once

/// What the clan screens, the chat board and its room creation ask of the game server about the player's clan. Each
/// returns at once; the waiting page stays open until the reply, which `ClanMessages.cpp` handles.
namespace Tolvenmark::ClanRequests {

void ClanList_REQ();

}  // namespace Tolvenmark::ClanRequests
