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

namespace Tolvenmark {

/// What the clan screens and the clan's chat room make of these replies once the account holds them. The social
/// screens fill these in; a program without them leaves them empty, and the replies change only the account.
struct ClanScreens {
    /// The player founded or joined that clan.
    void (*joined)(int32_t clanUID) = nullptr;
    /// The application waits for the officers of the clan of that name.
    void (*applied)(const std::string& clanName) = nullptr;
    void (*accepted)(int32_t accountUID) = nullptr;
    /// The player left his clan, or dispersed it.
    void (*left)(bool dispersed) = nullptr;
    void (*kicked)(int32_t accountUID) = nullptr;
    /// The player of that nickname joined the player's clan, or left it, as its chat room tells.
    void (*membersChanged)(const std::string& nick, bool joined) = nullptr;
    /// The player's clan is gone without his doing: he was removed, or it was dispersed.
    void (*ended)() = nullptr;
    void (*historyRead)() = nullptr;
    void (*noticeChanged)() = nullptr;
    void (*introduceChanged)() = nullptr;
};

inline ClanScreens clanScreens;

}  // namespace Tolvenmark
