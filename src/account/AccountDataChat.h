#pragma once

// Chat rooms, their messages, last-read marks and voice clips.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "wire/ChatChannels.h"
#include "wire/ChatRecords.h"
#include "wire/Forward.h"

struct VChatRoomInfo_Client;

/// An encoded voice clip and the lengths of its pieces.
struct VoiceChatData {
    int64_t uid = 0;
    std::vector<uint8_t> listVoiceData;
    std::vector<uint8_t> listVoiceLength;
};

namespace AccountData {

using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::VChatMsg;
using Tolvenmark::VChatRoomInfo;
using Tolvenmark::VChatRoomUserInfo;

inline constexpr int64_t CHANNEL_CHAT_UID = -1000;
inline constexpr int64_t CLAN_CHAT_UID = -1001;
/// The last-read mark of a room in which nothing counts as unread.
inline constexpr int64_t NO_READ_MARK = std::numeric_limits<int64_t>::max();
inline constexpr int16_t MAX_CHAT_COUNT = 100;
inline constexpr int16_t MAX_CHAT_CHANNEL = Tolvenmark::ChatChannels::LAST;
inline constexpr int32_t MAX_CACHING_VOICE_DATA = 20;
/// Set when a room is added; the chat board clears it and opens that room.
inline bool is_Immediately_Join = false;
int16_t CurChatChannel();
void SetCurChatChannel(int16_t channel);
bool HasMyClan();
const std::string& MyClanName();
void SetClanName(const std::string& clanName);
void SetClanChatRoomName(const std::string& clanName);
/// Replaces a room's messages.
void Insert(int64_t uid, const RecordList<VChatMsg>& listMsg);
void Insert(int64_t uid, const VChatMsg& msg);
void AddChatMsg(int64_t uid, const VChatMsg& msg);
void AddChatMsg(int64_t uid, VChatMsg::Type type, std::string nick, std::string text);
void AddChatMsg(int64_t uid, const RecordList<VChatMsg>& listMsg, int64_t lastRead);
void SetLastChat(int64_t uid, const VChatMsg* msg, bool newMsg);
void SetLastRead(int64_t uid, int64_t lastRead);
int64_t GetLastRead(int64_t uid);
/// Newest first, with date separators and the read-here marker.
RecordList<VChatMsg> GetChatMsgList(int64_t uid);
void AddReadHereMsg(RecordList<VChatMsg>& list);
Ptr<VChatMsg> GetLatestChatMsg(int64_t uid, bool check_system_msg_type);
/// Fits a comma-separated list of names into `width` bytes; true when it had to be cut.
bool SubStringWidthPad(std::string& text, int width);
void MakeChatRoom(const RecordList<VChatRoomInfo>& listRoom);
void AddChatRoom(const VChatRoomInfo& chatRoom, bool immediately_join);
void ExitChatRoom(int64_t uid);
void AddChatUser(int64_t roomUID, const RecordList<VChatRoomUserInfo>& listChatUser);
void ExitChatUser(int64_t roomUID, int32_t nAccoutUID);
void LeaveClanChatRoom();
/// The clan's room tells of a member who went with the same line whether he left or was removed: the member's next
/// line, if it is a leaving, says that he was removed, as the clan's history does.
void TellRemovalFromClan(const std::string& nick);
/// The chat server refused the oldest removal still untold, which then brings no line of its own.
void ForgetRemovalFromClan();
void CanclePageCreateChatRoom();
Ptr<VChatRoomInfo_Client> GetChatRoomInfo(int64_t uid);
RecordList<VChatRoomInfo_Client> GetChatRoomList();
int32_t GetUserChatRoomCnt();
int32_t GetUserChatRoom_JoinUserCnt(int64_t uid);
int32_t GetAllChatRemainRead();
void Insert(int64_t voiceUID, std::vector<uint8_t> listVoiceData, std::vector<uint8_t> listVoiceLength);
Ptr<VoiceChatData> GetVoiceChatData(int64_t uid);

}  // namespace AccountData
