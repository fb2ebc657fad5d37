/*
 * Talks to the chat server over one shared connection, and keeps the channel, clan and private
 * rooms in AccountData up to date. A connection begins with a login that carries the account and
 * the game login's code; its answer fills in the rooms and their histories. After that, the
 * sending methods pack their arguments into an event and return, and handlers registered by event
 * id apply what the server answers or announces. Most changes to the account therefore wait for
 * the server's word. Screens are reached through hooks, pages and broadcasts, after the account
 * has changed.
 */
#include "net/VChatClient.h"

#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataNotices.h"
#include "data/Parse.h"
#include "data/STR.h"
#include "net/ClanRequests.h"
#include "net/GameReplies.h"
#include "net/RequestState.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SysMsgMgr.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;
using History = RecordList<VChatMsg>;

constexpr double heartbeatSeconds = 15;
constexpr uint16_t defaultPort = 10253;
// Stands where a login passes the server's last-read mark of the clan room; zero leaves the whole
// history unread.
constexpr int64_t allUnread = 0;

// A unique_ptr inside the static, and returned by reference, so that Clear can destroy the client
// and the next Obj build a new one. A reference kept from Obj does not outlive Clear.
std::unique_ptr<VChatClient>& Instance() {
    static std::unique_ptr<VChatClient> instance;
    return instance;
}

void AddSystemLine(int64_t roomUID, VChatMsg::Type type, std::string text) {
    AccountData::AddChatMsg(roomUID, type, "", std::move(text));
}

// A founder joined nobody, and his room is not told that he did.
void EnterClanChat(const History& history) {
    // The history goes in first, so that the line about joining follows it. That line reads the
    // clan's name from the account, which must already hold it.
    AccountData::AddChatMsg(clanChatRoomUID, history, allUnread);
    if (AccountData::MyGradeOnClan() != EClanGrade::Master)
        AddSystemLine(clanChatRoomUID, VChatMsg::Type::eSystem,
                      STR::Get("UI_0360", STR::Literal(AccountData::MyClanName())));
}

/// The room's own line of a member who came or went: "MARKER,nick".
void TellOfMembers(const VChatMsg& message) {
    const std::string& text = message.m_strMsg;
    // An ordinary message has neither marker and ends here, so past the next line a false `joined`
    // can only mean that the member left.
    const bool joined = text.starts_with(VChatMsg::CLAN_CHAT_ENTER);
    if (!joined && !text.starts_with(VChatMsg::CLAN_CHAT_EXIT)) return;
    // The nick is everything after the first comma, further commas included: the exit marker
    // followed by ",Mika" reports "Mika" and false. Without a comma nobody is reported.
    const size_t comma = text.find(',');
    if (comma != std::string::npos) ShowOnScreen(clanScreens.membersChanged, text.substr(comma + 1), joined);
}

}  // namespace

VChatClient& VChatClient::Obj() {
    if (!Instance()) Instance().reset(new VChatClient);
    return *Instance();
}

void VChatClient::Clear() { Instance().reset(); }

VChatClient::VChatClient() : VNClient("VChatClient", ENetType::eChat, heartbeatSeconds, defaultPort) {
    // Called from this constructor because a call in the base's would run the base's version: this
    // class's part does not exist yet at that point.
    InitializeJEvtMapper();
}

// Done here and not left to the base's destructor, which runs when this class's own members are
// already gone.
VChatClient::~VChatClient() { Finalize(); }

void VChatClient::InitializeJEvtMapper() {
    VNClient::InitializeJEvtMapper();
    Register(eCHS_Login_ACK, &VChatClient::OnCHS_Login_ACK);
    Register(eCHS_Chat_ACK, &VChatClient::OnCHS_Chat_ACK);
    Register(eCHS_Chat_NOT, &VChatClient::OnCHS_Chat_NOT);
    Register(eCHS_ChatChannelChange_ACK, &VChatClient::OnCHS_ChatChannelChange_ACK);
    Register(eCHS_ChatOperNotice_NOT, &VChatClient::OnCHS_ChatOperNotice_NOT);
    Register(eCHS_UserNotice_NOT, &VChatClient::OnCHS_UserNotice_NOT);
    Register(eCHS_ChatClan_ACK, &VChatClient::OnCHS_ChatClan_ACK);
    Register(eCHS_ChatClan_NOT, &VChatClient::OnCHS_ChatClan_NOT);
    Register(eCHS_ClanJoin_ACK, &VChatClient::OnCHS_ClanJoin_ACK);
    Register(eCHS_ClanJoinAccept_NOT, &VChatClient::OnCHS_ClanJoinAccept_NOT);
    Register(eCHS_ClanWithdrawal_ACK, &VChatClient::OnCHS_ClanWithdrawal_ACK);
    Register(eCHS_ClanKick_NOT, &VChatClient::OnCHS_ClanKick_NOT);
    Register(eCHS_ClanBattle_Match_Apply_ACK, &VChatClient::OnCHS_ClanBattle_Match_Apply_ACK);
    Register(eCHS_ClanBattle_Match_Cancel_ACK, &VChatClient::OnCHS_ClanBattle_Match_Cancel_ACK);
    Register(eCHS_ChatRoom_ACK, &VChatClient::OnCHS_ChatRoom_ACK);
    Register(eCHS_ChatRoom_NOT, &VChatClient::OnCHS_ChatRoom_NOT);
    Register(eCHS_Room_Create_ACK, &VChatClient::OnCHS_Room_Create_ACK);
    Register(eCHS_Room_Invite_ACK, &VChatClient::OnCHS_Room_Invite_ACK);
    Register(eCHS_Room_Leave_ACK, &VChatClient::OnCHS_Room_Leave_ACK);
    Register(eCHS_Room_Join_NOT, &VChatClient::OnCHS_Room_Join_NOT);
    Register(eCHS_Room_Invite_NOT, &VChatClient::OnCHS_Room_Invite_NOT);
    Register(eCHS_Room_Leave_NOT, &VChatClient::OnCHS_Room_Leave_NOT);
}

void VChatClient::CheckChatConnect() {
    if (!isConnected()) Connect();
}

void VChatClient::OnConnectStart() {
    // SendLogin reads these atomics and not the account, so it may run on another thread than the
    // one that started the connection.
    loginAccountUID = AccountData::AccountUID();
    loginAuthCode = RequestState::AuthCode();
}

void VChatClient::OnConnect(bool bSuccess) {
    if (!bSuccess) return LogFailedConnect("[Chat]");
    Log::Info("[Chat] Succeed to connet server. My HostID = {}", AddressText());
    SendLogin();
}

void VChatClient::Login_REQ() {
    // Taken afresh before anything is sent, since SendLogin sends whatever was stored last: after
    // a new game login that would be the old code.
    OnConnectStart();
    ConnectForLogin();
    SendLogin();
}

void VChatClient::SendLogin() { SendEvt(VEvent::Of(eCHS_Login_REQ, loginAccountUID.load(), loginAuthCode.load())); }

void VChatClient::OnCHS_Login_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // All five fields are taken, in the body's order, before the account is touched, so a Take
    // that throws would leave the account as it was.
    const auto channel = body.Take<int16_t>();
    const auto channelHistory = body.Take<History>();
    const auto clanHistory = body.Take<History>();
    const auto clanLastRead = body.Take<int64_t>();
    const auto rooms = body.Take<RecordList<VChatRoomInfo>>();

    AccountData::SetCurChatChannel(channel);
    // The channel's history has no read mark, while the clan's comes with the one that the server
    // keeps.
    AccountData::AddChatMsg(channelChatRoomUID, channelHistory, AccountData::NO_READ_MARK);
    AccountData::AddChatMsg(clanChatRoomUID, clanHistory, clanLastRead);
    AccountData::MakeChatRoom(rooms);
}

void VChatClient::Chat_REQ(const std::string& strMsg) { SendEvt(VEvent::Of(eCHS_Chat_REQ, strMsg)); }

void VChatClient::ChatLinkREQ(uint8_t byLinkType, int64_t nLinkUID, const std::string& strMsg,
                              const ByteList& listVoiceData, const ByteList& listVoiceLength) {
    // The body's order is not the parameters': the text goes before the link's type and id. The
    // clan's version does the same, and the room's puts the room id before them.
    SendEvt(VEvent::Of(eCHS_Chat_Link_REQ, strMsg, byLinkType, nLinkUID, listVoiceData, listVoiceLength));
}

void VChatClient::OnCHS_Chat_NOT(VEvent& notice) {
    AccountData::AddChatMsg(channelChatRoomUID, notice.Read().Take<VChatMsg>());
}

void VChatClient::ChatChannelChange_REQ(int16_t sChannelNum) {
    SendEvt(VEvent::Of(eCHS_ChatChannelChange_REQ, sChannelNum));
}

/// Dispatch has closed the waiting page that the board opened for this.
void VChatClient::OnCHS_ChatChannelChange_ACK(VEvent& reply) {
    const auto channel = reply.Read().Take<int16_t>();
    const auto history = reply.Read().Take<History>();

    // Every channel shares one local room, so the line naming the new channel is added after that
    // channel's history.
    AccountData::AddChatMsg(channelChatRoomUID, history, AccountData::NO_READ_MARK);
    AddSystemLine(channelChatRoomUID, VChatMsg::Type::eSystem, STR::Get("UI_0364", channel));
    AccountData::SetCurChatChannel(channel);
}

void VChatClient::OnCHS_ChatOperNotice_NOT(VEvent& notice) {
    auto message = notice.Read().Take<VChatMsg>();
    Log::Info("Received ChatOperNotice_NOT");
    // The notice is dropped when it has no text for the player's language. Otherwise the chosen
    // text replaces the original before both uses, so that the chat line and the system message
    // agree.
    const std::string inOwnLanguage = Parse::GetStringByNatLanguage(message.m_strMsg);
    if (inOwnLanguage.empty()) return;
    message.m_strMsg = Parse::ConvertKoreanTimeToLocal(inOwnLanguage);
    AccountData::AddChatMsg(channelChatRoomUID, message);
    SysMsgMgr::AddMsg(message);
}

void VChatClient::OnCHS_UserNotice_NOT(VEvent& notice) {
    const auto news = notice.Read().Take<RecordList<VChatUserNoticeMsg>>();
    Log::Info("Received ChatUserNotice_NOT");
    AccountData::AddChatMsg(news);
    SysMsgMgr::AddMsg(news);
}

void VChatClient::ChatClan_REQ(const std::string& strMsg) { SendEvt(VEvent::Of(eCHS_ChatClan_REQ, strMsg)); }

void VChatClient::ChatClanLink_REQ(uint8_t byLinkType, int64_t nLinkUID, const std::string& strMsg,
                                   const ByteList& listVoiceData, const ByteList& listVoiceLength) {
    SendEvt(VEvent::Of(eCHS_ChatClan_Link_REQ, strMsg, byLinkType, nLinkUID, listVoiceData, listVoiceLength));
}

void VChatClient::OnCHS_ChatClan_NOT(VEvent& notice) {
    const auto message = notice.Read().Take<VChatMsg>();
    AccountData::AddChatMsg(clanChatRoomUID, message);
    TellOfMembers(message);
}

void VChatClient::ClanChatRead_NOT() { SendEvt(VEvent(eCHS_ClanChatReadUpdate_REQ)); }

void VChatClient::ClanJoin_REQ(int32_t nClanUID) { SendEvt(VEvent::Of(eCHS_ClanJoin_REQ, nClanUID)); }

// Unlike the notice of an accepted request, this reply brings no clan name: EnterClanChat uses the
// one that the account already has.
void VChatClient::OnCHS_ClanJoin_ACK(VEvent& reply) { EnterClanChat(reply.Read().Take<History>()); }

void VChatClient::ClanJoinAccept_REQ(int32_t nJoinAccountUID) {
    SendEvt(VEvent::Of(eCHS_ClanJoinAccept_REQ, nJoinAccountUID));
}

void VChatClient::OnCHS_ClanJoinAccept_NOT(VEvent& notice) {
    const auto clanName = notice.Read().Take<std::string>();
    const auto history = notice.Read().Take<History>();

    // Must come before EnterClanChat, whose line would otherwise name whatever clan the account
    // held before.
    AccountData::SetClanName(clanName);
    EnterClanChat(history);
}

void VChatClient::ClanWithdrawal_REQ() { SendEvt(VEvent(eCHS_ClanWithdrawal_REQ)); }

void VChatClient::OnCHS_ClanWithdrawal_ACK(VEvent&) { AccountData::LeaveClanChatRoom(); }

void VChatClient::ClanKick_REQ(int32_t nKickAccountUID) { SendEvt(VEvent::Of(eCHS_ClanKick_REQ, nKickAccountUID)); }

void VChatClient::ClanDisperse_REQ() { SendEvt(VEvent(eCHS_ClanDisperse_REQ)); }

void VChatClient::OnCHS_ClanKick_NOT(VEvent& notice) {
    const auto expelled = notice.Read().Take<bool>();  // otherwise the clan was dispersed

    // Left before the open room is asked for, so that the answer is the one that holds afterwards.
    AccountData::LeaveClanChatRoom();
    // An empty hook and a hook that answers -1 end alike: the line goes to the channel's room.
    // With room 42 open it goes there.
    const int64_t openRoom = chatScreens.openRoom ? chatScreens.openRoom() : -1;
    AddSystemLine(openRoom == -1 ? channelChatRoomUID : openRoom, VChatMsg::Type::eError,
                  STR::Get(expelled ? "UI_0361" : "UI_0362"));
    BroadCaster::OnChangeChatChannel.Raise();
    // Nothing else will tell the clan's screens, which would offer a clan that is gone until they were opened again.
    AccountData::SetClanInfo(VClanInfo(), {}, /*isCGPOpen*/ false, /*isEnableRewardDonateCGP*/ false);
    // Comes after the clan's data has been emptied, so that a screen that reads the account now
    // finds no clan.
    ShowOnScreen(clanScreens.ended);
}

// Sends, for all its On prefix. The battle state changes when the ACK arrives, not here.
void VChatClient::OnCHS_ClanBattle_Match_Apply_REQ() { SendEvt(VEvent(eCHS_ClanBattle_Match_Apply_REQ)); }

void VChatClient::OnCHS_ClanBattle_Match_Apply_ACK(VEvent&) {
    AccountData::ChangeClanBattleState(EClanBattleState::MatchApply);
}

void VChatClient::OnCHS_ClanBattle_Match_Cancel_REQ() { SendEvt(VEvent(eCHS_ClanBattle_Match_Cancel_REQ)); }

void VChatClient::OnCHS_ClanBattle_Match_Cancel_ACK(VEvent&) {
    PageMgr::Remove<PageMsgBox>();
    AccountData::ChangeClanBattleState(EClanBattleState::None);
}

void VChatClient::RoomCreate_REQ(const std::vector<int32_t>& listAccountUID) {
    SendEvt(VEvent::Of(eCHS_Room_Create_REQ, listAccountUID));
}

void VChatClient::OnCHS_Room_Create_ACK(VEvent& reply) {
    // The player asked for this room and so enters it at once; a room announced by
    // OnCHS_Room_Join_NOT is added without that.
    AccountData::AddChatRoom(reply.Read().Take<VChatRoomInfo>(), /*immediately_join*/ true);
}

void VChatClient::RoomInvite_REQ(int64_t nRoomUID, const std::vector<int32_t>& listAccountUID) {
    SendEvt(VEvent::Of(eCHS_Room_Invite_REQ, nRoomUID, listAccountUID));
}

// The new members are not added here: OnCHS_Room_Invite_NOT brings them.
void VChatClient::OnCHS_Room_Invite_ACK(VEvent&) { AccountData::CanclePageCreateChatRoom(); }

void VChatClient::OnCHS_Room_Join_NOT(VEvent& notice) {
    // The value is not used, but it stands before the room's record and has to be read past to
    // reach it.
    notice.Read().Take<int64_t>();
    AccountData::AddChatRoom(notice.Read().Take<VChatRoomInfo>(), /*immediately_join*/ false);
}

void VChatClient::OnCHS_Room_Invite_NOT(VEvent& notice) {
    const auto roomUID = notice.Read().Take<int64_t>();
    AccountData::AddChatUser(roomUID, notice.Read().Take<RecordList<VChatRoomUserInfo>>());
}

void VChatClient::RoomChat_REQ(int64_t nRoomUID, const std::string& strMsg) {
    SendEvt(VEvent::Of(eCHS_ChatRoom_REQ, nRoomUID, strMsg));
}

void VChatClient::ChatRoomLink_REQ(int64_t nRoomUID, uint8_t byLinkType, int64_t nLinkUID, const std::string& strMsg,
                                   const ByteList& listVoiceData, const ByteList& listVoiceLength) {
    SendEvt(VEvent::Of(eCHS_ChatRoom_Link_REQ, nRoomUID, strMsg, byLinkType, nLinkUID, listVoiceData, listVoiceLength));
}

void VChatClient::OnCHS_ChatRoom_NOT(VEvent& notice) {
    const auto roomUID = notice.Read().Take<int64_t>();
    AccountData::AddChatMsg(roomUID, notice.Read().Take<VChatMsg>());
}

void VChatClient::ChatRoom_Read_NOT(int64_t nRoomUID) { SendEvt(VEvent::Of(eCHS_RoomChatReadUpdate_REQ, nRoomUID)); }

void VChatClient::RoomLeave_REQ(int64_t nRoomUID) {
    // Stored before sending, as OnRefused takes the room from here and not from the refusal. A
    // granted leave carries its own room id.
    leavingRoomUID = nRoomUID;
    SendEvt(VEvent::Of(eCHS_Room_Leave_REQ, nRoomUID));
}

void VChatClient::OnCHS_Room_Leave_ACK(VEvent& reply) { AccountData::ExitChatRoom(reply.Read().Take<int64_t>()); }

// The player stays in the room, and its own lines say so beside the refusal's message.
// Requests are answered in the order sent.
void VChatClient::OnRefused(const VEvent& event) {
    // Without the room in the account there is nowhere to put the line, so it is left out.
    if (event.m_eEventID == eCHS_Room_Leave_ACK && AccountData::GetChatRoomInfo(leavingRoomUID))
        AddSystemLine(leavingRoomUID, VChatMsg::Type::eError, STR::Get("UI_0683"));
    // The list of handlers above has none for this ACK: a kick that is granted needs nothing from
    // it, and a refused one is undone here.
    if (event.m_eEventID == eCHS_ClanKick_ACK) AccountData::ForgetRemovalFromClan();
}

void VChatClient::RoomKick_REQ(int64_t nRoomUID, int32_t nKickAccountUID) {
    SendEvt(VEvent::Of(eCHS_Room_Kick_REQ, nRoomUID, nKickAccountUID));
}

void VChatClient::OnCHS_Room_Leave_NOT(VEvent& notice) {
    const auto roomUID = notice.Read().Take<int64_t>();
    // Takes another member out of the room; the player's own leaving goes through
    // OnCHS_Room_Leave_ACK.
    AccountData::ExitChatUser(roomUID, notice.Read().Take<int32_t>());
}

}  // namespace Tolvenmark
