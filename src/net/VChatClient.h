#pragma once

#include <atomic>
#include <vector>

#include "net/VNClient.h"

namespace Tolvenmark {

/// The chat server's client: the channel, the clan's chat, rooms, notices and the clan-battle queue. It logs in by
/// itself whenever its connection comes up, and its handlers store everything in the account. A text shows when it is
/// echoed.
class VChatClient final : public VNClient {
public:
    static VChatClient& Obj();
    static void Clear();
    ~VChatClient() override;

    /// Connects unless it is connected or about to be.
    void CheckChatConnect();
    void Login_REQ();

    // The channel
    void Chat_REQ(const std::string& strMsg);
    void ChatLinkREQ(uint8_t byLinkType, int64_t nLinkUID, const std::string& strMsg, const ByteList& listVoiceData,
                     const ByteList& listVoiceLength);
    void ChatChannelChange_REQ(int16_t sChannelNum);

    // The clan. The game server decides on membership; these tell the chat server afterwards.
    void ChatClan_REQ(const std::string& strMsg);
    void ChatClanLink_REQ(uint8_t byLinkType, int64_t nLinkUID, const std::string& strMsg,
                          const ByteList& listVoiceData, const ByteList& listVoiceLength);
    void ClanChatRead_NOT();
    void ClanJoin_REQ(int32_t nClanUID);
    void ClanJoinAccept_REQ(int32_t nJoinAccountUID);
    void ClanWithdrawal_REQ();
    void ClanKick_REQ(int32_t nKickAccountUID);
    void ClanDisperse_REQ();
    void OnCHS_ClanBattle_Match_Apply_REQ();
    void OnCHS_ClanBattle_Match_Cancel_REQ();

    // Rooms
    void RoomCreate_REQ(const std::vector<int32_t>& listAccountUID);
    void RoomInvite_REQ(int64_t nRoomUID, const std::vector<int32_t>& listAccountUID);
    void RoomChat_REQ(int64_t nRoomUID, const std::string& strMsg);
    void ChatRoomLink_REQ(int64_t nRoomUID, uint8_t byLinkType, int64_t nLinkUID, const std::string& strMsg,
                          const ByteList& listVoiceData, const ByteList& listVoiceLength);
    void ChatRoom_Read_NOT(int64_t nRoomUID);
    void RoomLeave_REQ(int64_t nRoomUID);
    void RoomKick_REQ(int64_t nRoomUID, int32_t nKickAccountUID);

private:
    VChatClient();

    void InitializeJEvtMapper() override;
    void OnConnectStart() override;
    void OnConnect(bool bSuccess) override;
    void OnRefused(const VEvent& event) override;
    void SendLogin();

    void OnCHS_Login_ACK(VEvent& reply);
    void OnCHS_Chat_ACK(VEvent&) {}
    void OnCHS_Chat_NOT(VEvent& notice);
    void OnCHS_ChatChannelChange_ACK(VEvent& reply);
    void OnCHS_ChatOperNotice_NOT(VEvent& notice);
    void OnCHS_UserNotice_NOT(VEvent& notice);

    void OnCHS_ChatClan_ACK(VEvent&) {}
    void OnCHS_ChatClan_NOT(VEvent& notice);
    void OnCHS_ClanJoin_ACK(VEvent& reply);
    void OnCHS_ClanJoinAccept_NOT(VEvent& notice);
    void OnCHS_ClanWithdrawal_ACK(VEvent& reply);
    void OnCHS_ClanKick_NOT(VEvent& notice);
    void OnCHS_ClanBattle_Match_Apply_ACK(VEvent& reply);
    void OnCHS_ClanBattle_Match_Cancel_ACK(VEvent& reply);

    void OnCHS_ChatRoom_ACK(VEvent&) {}
    void OnCHS_ChatRoom_NOT(VEvent& notice);
    void OnCHS_Room_Create_ACK(VEvent& reply);
    void OnCHS_Room_Invite_ACK(VEvent& reply);
    void OnCHS_Room_Leave_ACK(VEvent& reply);
    void OnCHS_Room_Join_NOT(VEvent& notice);
    void OnCHS_Room_Invite_NOT(VEvent& notice);
    void OnCHS_Room_Leave_NOT(VEvent& notice);

    // Copies for the login, which goes out from the sockets' thread.
    std::atomic<int32_t> loginAccountUID = -1;
    std::atomic<int16_t> loginAuthCode = 0;
    /// The room of the last leave asked for, which a refusal leaves in place.
    int64_t leavingRoomUID = -1;
};

/// What the chat's pages tell the chat's notices. They fill these in; a program without them leaves them empty.
struct ChatScreens {
    /// The room that the chat board has open, or -1.
    int64_t (*openRoom)() = nullptr;
};

inline ChatScreens chatScreens;

}  // namespace Tolvenmark
