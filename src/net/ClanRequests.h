#pragma once

#include <cstdint>
#include <string>

/// What the clan screens, the chat board and its room creation ask of the game server about the player's clan. Each
/// returns at once; the waiting page stays open until the reply, which `ClanMessages.cpp` handles.
namespace Tolvenmark::ClanRequests {

void ClanList_REQ();

// Founding and joining
void ClanCreate_REQ(const std::string& strClanName);
void ClanJoinReq_REQ(int32_t nClanUID);
void ClanSearch_REQ(const std::string& strClanName);

// Applications and the members
void ClanJoinReqUserList_REQ();
void ClanJoinAccept_REQ(int32_t nAcceptAccountUID);
void ClanJoinReject_REQ(int32_t nRejectAccountUID);
void ClanJoinStateChange_REQ();
void ClanWithdrawal_REQ();
void ClanDisperse_REQ();
void ClanKick_REQ(int32_t nKickAccountUID);
void ClanGradeChange_REQ(int32_t nTargetAccountUID, uint8_t byGrade);

// Attendance, donations, the history, the notice, the introduction and the emblem
void ClanAttend_REQ();
void ClanAttendRewardGet_REQ();
void ClanDonate_REQ(uint8_t byDonateCnt);
void ClanHistoryList_REQ();
void ClanNoticeChange_REQ(const std::string& strClanNotice);
void ClanIntroduceChange_REQ(const std::string& strClanIntroduce);
void ClanMarkChange_REQ(int16_t sClanMarkID);

}  // namespace Tolvenmark::ClanRequests
