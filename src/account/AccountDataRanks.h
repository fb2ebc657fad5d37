#pragma once

// The rankings of races, the world grand prix, the clan grand prix and clan battles.

namespace Tolvenmark {
class CBRankManager;
class CGPRankManager;
class WGPRankManager;
}  // namespace Tolvenmark

class RaceRankManager;

namespace AccountData {

using Tolvenmark::CBRankManager;
using Tolvenmark::CGPRankManager;
using Tolvenmark::WGPRankManager;

RaceRankManager& RaceRankMgr();
WGPRankManager& WGPRankMgr();
CGPRankManager& CGPRankMgr();
CBRankManager& CBRankMgr();

}  // namespace AccountData
