/*
 * Runs the account's chat on the chat part of the shared state. A single arriving message has its
 * marker line turned into a sentence, is stored, and updates the room's last line and unread count
 * through SetLastChat before OnAddNewChat is raised. GetChatMsgList builds the rows for a screen
 * afresh from the stored messages, adding date lines and the read marker, which are not stored. A
 * room's record must exist before its messages come in, since naming, unread counts and the last
 * line are skipped for an unknown room.
 */
#include "account/AccountDataChat.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataNotices.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"
#include "account/VChatRoomInfo_Client.h"
#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/canvas/text/RichText.h"
#include "engine/core/Utf8.h"

using namespace Tolvenmark;

namespace {

using MsgType = VChatMsg::Type;
using RoomType = VChatRoomInfo_Client::Type;

constexpr int INVITED_NICKS_WIDTH = 64;
constexpr int ROOM_TITLE_WIDTH = 40;

AccountData::State::Chat& Chat() { return TheAccount().chat; }

const RecordList<VChatMsg>& MessagesOf(int64_t uid) {
    static const RecordList<VChatMsg> none;
    const auto found = Chat().dicChat.find(uid);
    return found == Chat().dicChat.end() ? none : found->second;
}

VChatRoomInfo_Client& AddRoomRecord(int64_t uid, RoomType type) {
    auto& room = *(Chat().dicChatRoom[uid] = std::make_shared<VChatRoomInfo_Client>());
    room.nUID = uid;
    room.roomType = type;
    return room;
}

void MakeUserRoom(const VChatRoomInfo& room) {
    // A room already known keeps its record and its messages; the new ones are ignored.
    if (Chat().dicChatRoom.contains(room.m_nRoomUID)) return;
    // The record comes first, because AddChatMsg writes the last line and the unread count into
    // it.
    AddRoomRecord(room.m_nRoomUID, RoomType::UserChat).ChangeRoomName(room.m_listUser);
    AccountData::AddChatMsg(room.m_nRoomUID, room.m_listMsg, room.m_nRoomChatCnt);
}

void NameRoom(int64_t uid, std::string name) {
    if (const auto room = AccountData::GetChatRoomInfo(uid)) room->strRoomName = std::move(name);
}

std::string ListInvited(std::span<const std::string_view> nicks) {
    std::string list;
    for (size_t i = 0; i < nicks.size(); ++i) list.append(i > 0 ? ", " : "").append(nicks[i]);
    if (AccountData::SubStringWidthPad(list, INVITED_NICKS_WIDTH)) list += fmt::format("...({})", nicks.size());
    return list;
}

/// A clan's member came or went: "MARKER,nick" as a sentence.
bool ChangeClanMembershipLine(VChatMsg& msg) {
    // The clan markers count only at the start of the text, the room markers below anywhere in it.
    const bool enters = msg.m_strMsg.starts_with(VChatMsg::CLAN_CHAT_ENTER);
    if (!enters && !msg.m_strMsg.starts_with(VChatMsg::CLAN_CHAT_EXIT)) return false;
    const std::vector<std::string_view> fields = TextTools::Split(msg.m_strMsg, ",");
    if (fields.size() < 2) return false;
    // Whatever the member's next line says, the removal's own line has come or will not come.
    const bool removed = std::erase(Chat().listRemovedFromClan, fields[1]) > 0 && !enters;
    msg.m_strMsg = STR::Get(enters ? "UI_0269" : (removed ? "UI_0271" : "UI_0270"), STR::Literal(fields[1]));
    msg.splitLine = true;
    return true;
}

/// Turns "MARKER,nick,nick..." into a sentence. Anyone can type a marker, so it may well come without a nick.
void change_room_alarm_chat_info(VChatMsg& msg) {
    if (ChangeClanMembershipLine(msg)) return;
    const bool invites = msg.m_strMsg.find(VChatMsg::ROOM_CHAT_INVITE) != std::string::npos;
    if (!invites && msg.m_strMsg.find(VChatMsg::ROOM_CHAT_EXIT) == std::string::npos) return;
    const std::vector<std::string_view> fields = TextTools::Split(msg.m_strMsg, ",");
    if (fields.size() < 2) return;

    const std::string nick = STR::Literal(fields[1]);
    // "MARKER,Ann,Bob,Cid" makes Ann the one who invites, and Bob and Cid the list.
    msg.m_strMsg = invites ? STR::Get("UI_0679", nick, STR::Literal(ListInvited(std::span(fields).subspan(2))))
                           : STR::Get("UI_0680", nick);
    msg.splitLine = true;
}

std::chrono::days DayOf(DateTime time) { return std::chrono::floor<std::chrono::days>(time - DateTime()); }

/// The date is written the Korean way in every language.
std::shared_ptr<VChatMsg> DateSeparator(int64_t roomUID, DateTime time) {
    constexpr std::array<std::string_view, 7> weekdays = {"월", "화", "수", "목",
                                                          "금", "토", "일"};  // day 0 was a Monday
    const DateTime::Calendar date = time.ToCalendar();
    const auto separator = std::make_shared<VChatMsg>();
    // Counting from Monday, day 8 gives 8 % 7 = 1, the second entry.
    separator->m_strMsg = fmt::format("{}년 {}월 {}일 {}요일", date.year, date.month, date.day,
                                      weekdays[DayOf(time).count() % weekdays.size()]);
    separator->splitLine = true;
    separator->SetClientValue(roomUID);
    return separator;
}

}  // namespace

// The list comes by value, since AddChatUser and ExitChatUser pass the room's own. An empty one
// changes nothing, so the old name stays.
void VChatRoomInfo_Client::ChangeRoomName(RecordList<VChatRoomUserInfo> listUser) {
    if (listUser.empty()) return;
    listUserInfo = std::move(listUser);
    listUserUID.clear();

    // The player's own nick is left out of the title but counted in the number: Ann, Bob and the
    // player give "Ann,Bob" and (3). If the player comes last, the comma left behind is taken off
    // by SubStringWidthPad.
    std::string title;
    for (const auto& user : listUserInfo) {
        listUserUID.push_back(user->m_nAccountUID);
        if (user->m_strNick != AccountData::Nick())
            title += user->m_strNick + (&user == &listUserInfo.back() ? "" : ",");
    }
    if (title.empty()) title = STR::Get("UI_0706");
    if (AccountData::SubStringWidthPad(title, ROOM_TITLE_WIDTH)) title += "...";
    strRoomName = fmt::format("{}({})", STR::Literal(title), listUserInfo.size());
    std::ranges::sort(listUserUID);
}

bool AccountData::SubStringWidthPad(std::string& text, int width) {
    const bool cut = std::ssize(text) > width;
    if (cut) {
        // A wide character has three bytes but counts for two, so a long text can run out before it fits.
        std::u16string units = Utf8::ToUtf16(text);
        // Takes characters off the end until the counted width fits: 20 Korean characters are 60
        // bytes, so for a width of 40 ten are dropped at two each. The ten left have 30 bytes and
        // are padded with spaces to 40.
        for (auto count = std::ssize(text); count > width && !units.empty(); units.pop_back())
            count -= units.back() > 127 ? 2 : 1;
        text = std::string(Utf8::Prefix(text, static_cast<int>(units.size())));
        if (std::ssize(text) < width) text.resize(width, ' ');
    }
    // Runs for uncut text too. The space goes before the comma, so that a cut after ", " loses
    // both.
    if (text.ends_with(' ')) text.pop_back();
    if (text.ends_with(',')) text.pop_back();
    return cut;
}

// Both rooms get their names later, from SetCurChatChannel and SetClanName, which need the records
// to be there.
void MakeDefaultChatRoom() {
    AddRoomRecord(AccountData::CHANNEL_CHAT_UID, RoomType::ChannelChat);
    AddRoomRecord(AccountData::CLAN_CHAT_UID, RoomType::ClanChat);
}

int16_t AccountData::CurChatChannel() { return Chat().sCurChatChannel; }

void AccountData::SetCurChatChannel(int16_t channel) {
    Chat().sCurChatChannel = channel;
    NameRoom(CHANNEL_CHAT_UID, STR::Get("UI_0366", channel));
    BroadCaster::OnChangeChatChannel.Raise();
}

bool AccountData::HasMyClan() { return !MyClanName().empty(); }
const std::string& AccountData::MyClanName() { return Account().m_strClanName; }

void AccountData::SetClanName(const std::string& clanName) {
    Account().m_strClanName = clanName;
    // Must follow the assignment: the room's name is built from the stored clan name, not from the
    // argument.
    SetClanChatRoomName(clanName);
    BroadCaster::OnChangeClanName.Raise();
}

void AccountData::SetClanChatRoomName(const std::string& clanName) {
    NameRoom(CLAN_CHAT_UID, clanName.empty() ? STR::Get("UI_0460") : STR::Get("UI_0403", STR::Literal(MyClanName())));
}

void AccountData::Insert(int64_t uid, const RecordList<VChatMsg>& listMsg) {
    for (const auto& msg : listMsg) {
        // The records are shared, so the caller's messages are changed as well.
        change_room_alarm_chat_info(*msg);
        msg->SetClientValue(uid);
    }
    Chat().dicChat[uid] = listMsg;
    // An empty list clears the room's last line. Nothing is counted as unread here; SetLastRead
    // does that for a whole list.
    SetLastChat(uid, listMsg.empty() ? nullptr : listMsg.back().get(), false);
}

void AccountData::Insert(int64_t uid, const VChatMsg& msg) {
    const auto stored = std::make_shared<VChatMsg>(msg);
    change_room_alarm_chat_info(*stored);
    stored->SetClientValue(uid);

    RecordList<VChatMsg>& messages = Chat().dicChat[uid];
    messages.push_back(stored);
    if (std::ssize(messages) > MAX_CHAT_COUNT) messages.erase(messages.begin(), messages.end() - MAX_CHAT_COUNT);
    SetLastChat(uid, stored.get(), true);
    BroadCaster::OnAddNewChat.Raise(uid);
}

void AccountData::AddChatMsg(int64_t uid, const VChatMsg& msg) { Insert(uid, msg); }

void AccountData::AddChatMsg(int64_t uid, MsgType type, std::string nick, std::string text) {
    VChatMsg msg;
    msg.m_eType = type;
    msg.m_strNick = std::move(nick);
    msg.m_strMsg = std::move(text);
    Insert(uid, msg);
}

void AccountData::AddChatMsg(int64_t uid, const RecordList<VChatMsg>& listMsg, int64_t lastRead) {
    // The messages go in first, because SetLastRead counts the unread among the stored ones.
    Insert(uid, listMsg);
    SetLastRead(uid, lastRead);
}

void AccountData::SetLastChat(int64_t uid, const VChatMsg* msg, bool newMsg) {
    // These types leave the room's last line, time and unread count alone.
    constexpr std::array unlisted = {MsgType::eNotice, MsgType::eChangeChannel, MsgType::eSystem, MsgType::eError};
    const auto room = GetChatRoomInfo(uid);
    if (!room || (msg && Contains(unlisted, msg->m_eType))) return;

    // A room's line shows the newest words as written; a success notice, written here in colour, keeps its words.
    const bool colouredHere = msg && msg->m_eType == MsgType::eUserNotice;
    room->strLastChat = !msg ? "" : colouredHere ? RichText::Parse(msg->m_strMsg).plain : msg->m_strMsg;
    // Without a message the line is emptied but the room keeps its time, and with it its place in
    // the list.
    if (msg) room->dtLast = msg->m_dTime;
    // Only a newly arrived message counts, and none in the channel's room.
    if (msg && newMsg && uid != CHANNEL_CHAT_UID) ++room->remainRead;
    BroadCaster::OnChangeChatRoom.Raise(uid);
}

void AccountData::SetLastRead(int64_t uid, int64_t lastRead) {
    Chat().dicLastRead[uid] = lastRead;
    const RecordList<VChatMsg>& messages = MessagesOf(uid);
    // Walks back from the newest message to the first one already read; the steps taken are the
    // unread. Counts 4, 5, 6, 7 with a mark of 5 give 2. If none is read, the whole list is
    // unread.
    const auto newestRead = std::find_if(messages.rbegin(), messages.rend(),
                                         [&](const auto& msg) { return msg->m_nClanChatCnt <= lastRead; });
    if (const auto room = GetChatRoomInfo(uid)) room->remainRead = static_cast<int16_t>(newestRead - messages.rbegin());
    BroadCaster::OnChangeChatLastRead.Raise(uid);
}

int64_t AccountData::GetLastRead(int64_t uid) {
    // A negative mark, like a missing one, means that nothing is unread.
    const int64_t mark = ValueOr(Chat().dicLastRead, uid, NO_READ_MARK);
    return mark < 0 ? NO_READ_MARK : mark;
}

RecordList<VChatMsg> AccountData::GetChatMsgList(int64_t uid) {
    const RecordList<VChatMsg>& messages = MessagesOf(uid);
    if (messages.empty()) return {};

    const int64_t mark = GetLastRead(uid);
    RecordList<VChatMsg> rows;
    DateTime later = messages.back()->m_dTime;
    for (auto at = messages.rbegin(); at != messages.rend(); ++at) {
        const VChatMsg& msg = **at;
        // A day's date line is added when the walk reaches another day, so it comes after that
        // day's messages. From Monday, Monday, Tuesday come the rows Tuesday, Tuesday's date,
        // Monday, Monday: the oldest day has no date line.
        if (DayOf(later) != DayOf(msg.m_dTime)) rows.push_back(DateSeparator(uid, later));
        later = msg.m_dTime;
        rows.push_back(*at);
        // With counts 4 to 7 and a mark of 5, the marker follows message 6: 7, 6, marker, 5, 4.
        // NO_READ_MARK is tested first because adding 1 to it would overflow.
        if (mark != NO_READ_MARK && msg.m_nClanChatCnt == mark + 1) AddReadHereMsg(rows);
    }
    // Covers a gap after the mark: if the oldest message is 6 and the mark is 3, none has the
    // count 4, so the marker goes to the end.
    if (messages.front()->m_nClanChatCnt > mark) AddReadHereMsg(rows);
    return rows;
}

void AccountData::AddReadHereMsg(RecordList<VChatMsg>& list) {
    // One marker is enough: with a mark of 5 and 6 as the oldest message, both calls in
    // GetChatMsgList ask for it.
    if (FindBy(list, &VChatMsg::m_eType, MsgType::eReadHere)) return;
    VChatMsg& marker = *list.emplace_back(std::make_shared<VChatMsg>());
    marker.m_eType = MsgType::eReadHere;
    marker.m_strMsg = STR::Get("UI_0458");
    marker.splitLine = true;
}

std::shared_ptr<VChatMsg> AccountData::GetLatestChatMsg(int64_t uid, bool check_system_msg_type) {
    constexpr std::array madeLocally = {MsgType::eSystem, MsgType::eError, MsgType::eReadHere, MsgType::eUserNotice};
    const RecordList<VChatMsg>& messages = MessagesOf(uid);
    if (messages.empty()) return nullptr;
    // Looks back one message at most, so the one before is returned whatever its type.
    const bool stepBack =
        check_system_msg_type && messages.size() > 1 && Contains(madeLocally, messages.back()->m_eType);
    return messages[messages.size() - (stepBack ? 2 : 1)];
}

void AccountData::MakeChatRoom(const RecordList<VChatRoomInfo>& listRoom) {
    for (const auto& room : listRoom) MakeUserRoom(*room);
}

void AccountData::AddChatRoom(const VChatRoomInfo& chatRoom, bool immediately_join) {
    // Set before the event, so that its listeners can read it.
    is_Immediately_Join = immediately_join;
    MakeUserRoom(chatRoom);
    BroadCaster::OnAddChatRoom.Raise(chatRoom.m_nRoomUID);
}

void AccountData::ExitChatRoom(int64_t uid) {
    Chat().dicChatRoom.erase(uid);
    Chat().dicChat.erase(uid);
    BroadCaster::OnExitChatRoom.Raise(uid);
}

void AccountData::AddChatUser(int64_t roomUID, const RecordList<VChatRoomUserInfo>& listChatUser) {
    const auto room = GetChatRoomInfo(roomUID);
    if (!room) return;
    room->listUserInfo.insert(room->listUserInfo.end(), listChatUser.begin(), listChatUser.end());
    room->ChangeRoomName(room->listUserInfo);
    BroadCaster::OnRefreshChatRoomName.Raise(roomUID);
}

void AccountData::ExitChatUser(int64_t roomUID, int32_t nAccoutUID) {
    const auto room = GetChatRoomInfo(roomUID);
    if (!room) return;
    std::erase(room->listUserInfo, FindBy(room->listUserInfo, &VChatRoomUserInfo::m_nAccountUID, nAccoutUID));
    // Needed for the last user: ChangeRoomName leaves listUserUID alone when the list is empty.
    std::erase(room->listUserUID, nAccoutUID);
    room->ChangeRoomName(room->listUserInfo);
    BroadCaster::OnRefreshChatRoomName.Raise(roomUID);
}

void AccountData::TellRemovalFromClan(const std::string& nick) { Chat().listRemovedFromClan.push_back(nick); }

void AccountData::ForgetRemovalFromClan() {
    auto& removed = Chat().listRemovedFromClan;
    if (!removed.empty()) removed.erase(removed.begin());
}

void AccountData::LeaveClanChatRoom() {
    Chat().dicChat.erase(CLAN_CHAT_UID);
    Chat().listRemovedFromClan.clear();
    SetLastChat(CLAN_CHAT_UID, nullptr, false);
    // A missing mark already means that nothing is unread, so none is created.
    if (Chat().dicLastRead.contains(CLAN_CHAT_UID)) Chat().dicLastRead[CLAN_CHAT_UID] = 0;
    // With the name gone, HasMyClan is false and GetChatRoomList leaves the room out, though its
    // record stays.
    SetClanName("");
    BroadCaster::OnChangeChatLastRead.Raise(CLAN_CHAT_UID);
    BroadCaster::OnChangeOpenedChatRoom.Raise(CHANNEL_CHAT_UID);
}

void AccountData::CanclePageCreateChatRoom() { BroadCaster::OnCanclePageCreateChatRoom.Raise(); }

std::shared_ptr<VChatRoomInfo_Client> AccountData::GetChatRoomInfo(int64_t uid) {
    return FindIn(Chat().dicChatRoom, uid);
}

RecordList<VChatRoomInfo_Client> AccountData::GetChatRoomList() {
    RecordList<VChatRoomInfo_Client> rooms;
    for (const auto& [uid, room] : Chat().dicChatRoom)
        if (uid != CLAN_CHAT_UID || HasMyClan()) rooms.push_back(room);
    // By type, then the newest last message first, then the higher id first: the swapped x and y
    // turn the order round.
    std::sort(rooms.begin(), rooms.end(), [](const auto& x, const auto& y) {
        return std::tie(x->roomType, y->dtLast, y->nUID) < std::tie(y->roomType, x->dtLast, x->nUID);
    });
    return rooms;
}

int32_t AccountData::GetUserChatRoomCnt() {
    return static_cast<int32_t>(std::ranges::count_if(
        Chat().dicChatRoom, [](const auto& entry) { return entry.second->roomType == RoomType::UserChat; }));
}

int32_t AccountData::GetUserChatRoom_JoinUserCnt(int64_t uid) {
    const auto room = GetChatRoomInfo(uid);
    return room ? static_cast<int32_t>(room->listUserInfo.size()) : 0;
}

int32_t AccountData::GetAllChatRemainRead() {
    int32_t unread = 0;
    // Goes through GetChatRoomList, so the clan's room does not count without a clan.
    for (const auto& room : GetChatRoomList()) unread += room->remainRead;
    return unread;
}

void AccountData::Insert(int64_t voiceUID, std::vector<uint8_t> listVoiceData, std::vector<uint8_t> listVoiceLength) {
    UIDList& order = Chat().listVoiceChatUID;
    // A clip sent again moves to the end and is kept as the newest.
    std::erase(order, voiceUID);
    order.push_back(voiceUID);
    Chat().dicVoiceChatData[voiceUID] =
        std::make_shared<VoiceChatData>(voiceUID, std::move(listVoiceData), std::move(listVoiceLength));

    // The list and the dictionary shrink together. The 21st clip drops the oldest one, and the new
    // one, being last, stays.
    while (std::ssize(order) > MAX_CACHING_VOICE_DATA) {
        const int64_t oldest = order.front();
        order.erase(order.begin());
        Chat().dicVoiceChatData.erase(oldest);
        BroadCaster::OnRemoveVoiceChatData.Raise(oldest);
    }
    // Raised last, when GetVoiceChatData can already find the clip.
    BroadCaster::OnPlayVoiceChat.Raise(voiceUID);
}

std::shared_ptr<VoiceChatData> AccountData::GetVoiceChatData(int64_t uid) {
    return FindIn(Chat().dicVoiceChatData, uid);
}
