/*
 * Serves chat in public channels, clan rooms and rooms that players open for themselves. All three
 * share one Room record, where the keys of readMarks are the members and history holds the latest
 * messages. OnEvent finds the account behind the peer and dispatches; a written line passes
 * TakeLine, is stored by Post and then sent to those online. Login has to come first, since it
 * fills online and puts the account into a channel, which the other handlers count on. Clan seats
 * and grades are read from the database, while who belongs to a player's room is known only here.
 */
#include "standin/realtime/ChatService.h"

#include <set>

#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "standin/ClanBattles.h"
#include "standin/Clans.h"
#include "standin/PlayerTexts.h"
#include "standin/game/GameService.h"
#include "wire/ChatChannels.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;
using enum VChatMsg::Type;

constexpr int16_t firstChannel = ChatChannels::FIRST;
constexpr int16_t lastChannel = ChatChannels::LAST;
// These two keep the login reply, with all its histories, inside one frame.
constexpr size_t historyMessages = 20;
constexpr size_t maxTextBytes = 400;

std::string TakeText(VEventBuff& request) {
    auto text = OnOneLine(request.Take<std::string>());
    Require(!text.empty() && text.size() <= maxTextBytes);
    Require(IsPlainText(text, LineBreaks::Refused), eFRET_CHAT_INVALID_WORD_USE);
    // Clients act on a marker wherever it stands in the text.
    const bool posesAsEvent =
        std::ranges::any_of(std::array{VChatMsg::ROOM_CHAT_INVITE, VChatMsg::ROOM_CHAT_EXIT, VChatMsg::CLAN_CHAT_ENTER,
                                       VChatMsg::CLAN_CHAT_EXIT},
                            [&](std::string_view marker) { return text.find(marker) != std::string::npos; });
    // The server's own announcements go straight to Post and do not pass here, so they may carry
    // the markers that are refused in a player's line.
    Require(!posesAsEvent, eFRET_CHAT_INVALID_WORD_USE);
    return text;
}

}  // namespace

void ChatService::OnEvent(Peer& peer, VEvent& event) {
    VEventBuff& request = event.Read();
    if (event.m_eEventID == eCHS_Login_REQ) return LogIn(peer, request);

    const auto sender = std::ranges::find(online, &peer, [](const auto& entry) { return entry.second; });
    Require(sender != online.end(), eFRET_WRONG_AUTH_CODE);
    const AccountUID account = sender->first;

    switch (event.m_eEventID) {
        case eCHS_Chat_REQ:
            // TakeLine finishes before Post begins, so a refused line leaves nothing in the
            // history. The writer is in the channel too and gets the notice ahead of his ACK.
            TellAll(ChannelOf(account), eCHS_Chat_NOT,
                    Post(ChannelOf(account), account, eChannel, TakeLine(account, request)));
            return peer.Send(eCHS_Chat_ACK);
        case eCHS_ChatChannelChange_REQ: return ChangeChannel(account, request.Take<int16_t>());

        case eCHS_ChatClan_REQ: {
            const int32_t clan = SeatedClan(account);
            TellClan(clan, eCHS_ChatClan_NOT, Post(clans[clan], account, eClan, TakeLine(account, request)));
            return peer.Send(eCHS_ChatClan_ACK);
        }
        case eCHS_ClanJoin_REQ: return JoinClan(account, request.Take<int32_t>());
        case eCHS_ClanJoinAccept_REQ: return AcceptIntoClan(account, request.Take<AccountUID>());
        case eCHS_ClanWithdrawal_REQ:
            // The database must have released him already. Each room that still holds his mark,
            // except his present clan's, drops him and is told. A repeated request finds no mark
            // and announces nothing, but is acknowledged all the same.
            for (auto& [clan, room] : clans)
                if (SeatOf(realm.database, account).value_or(ClanSeat()).clan != clan &&
                    room.readMarks.erase(account) > 0)
                    AnnounceInClan(clan, account, VChatMsg::CLAN_CHAT_EXIT);
            return peer.Send(eCHS_ClanWithdrawal_ACK);
        case eCHS_ClanKick_REQ: return KickFromClan(account, request.Take<AccountUID>());
        case eCHS_ClanDisperse_REQ: return DisperseClan(account);
        case eCHS_ClanChatReadUpdate_REQ: {
            Room& clan = clans[SeatedClan(account)];
            clan.readMarks[account] = clan.lastSerial;
            return;
        }

        case eCHS_ClanBattle_Match_Apply_REQ:
            ApplyForBattle(realm.database, BattleOfficersClan(account), realm.now(), RankingEventTrack());
            return peer.Send(eCHS_ClanBattle_Match_Apply_ACK);
        case eCHS_ClanBattle_Match_Cancel_REQ:
            CancelBattleApplication(realm.database, BattleOfficersClan(account), realm.now());
            return peer.Send(eCHS_ClanBattle_Match_Cancel_ACK);

        case eCHS_Room_Create_REQ: return CreateRoom(account, request.Take<std::vector<AccountUID>>());
        default: return OnRoomEvent(account, event);
    }
}

void ChatService::OnRoomEvent(AccountUID account, VEvent& event) {
    VEventBuff& request = event.Read();
    const auto roomUID = request.Take<int64_t>();
    // The test with contains comes first because operator[] would create an empty room for an
    // unknown number. The cases below rely on the room existing and the account being in it.
    Require(rooms.contains(roomUID) && rooms[roomUID].Has(account));
    switch (event.m_eEventID) {
        case eCHS_ChatRoom_REQ:
            PostInRoom(roomUID, account, eRoom, TakeLine(account, request));
            return Tell(account, eCHS_ChatRoom_ACK);
        case eCHS_Room_Invite_REQ: return Invite(account, roomUID, request.Take<std::vector<AccountUID>>());
        case eCHS_Room_Leave_REQ: return LeaveRoom(account, roomUID);
        case eCHS_RoomChatReadUpdate_REQ: rooms[roomUID].readMarks[account] = rooms[roomUID].lastSerial; return;
        default: throw Refusal{eFRET_FAILED};
    }
}

/// The battle's application is the master's and the sub-masters'.
int32_t ChatService::BattleOfficersClan(AccountUID account) {
    const std::optional<ClanSeat> seat = SeatOf(realm.database, account);
    Require(seat.has_value());
    Require(MayDo(seat->grade, ClanRight::BattleMatch), eFRET_CLAN_CHANGE_AUTH_NOT);
    MakeClanBattleTables(realm.database);
    return seat->clan;
}

// Paces go by account, so a new login does not reset them. Text that TakeText refuses does not
// count. With the default limits, lines at seconds 0 to 7 pass; a ninth at second 8 is refused and
// silences him until second 28. Attempts during the silence do not prolong it.
std::string ChatService::TakeLine(AccountUID writer, VEventBuff& request) {
    std::string line = TakeText(request);
    Pace& pace = paces[writer];
    const Realm::Instant now = realm.clock();
    Require(now >= pace.silentUntil, eFRET_CHAT_INPUT_FAST);
    while (!pace.lines.empty() && now - pace.lines.front() >= limits.within) pace.lines.pop_front();
    // Only lines younger than the window are left here. Clearing them gives him a full allowance
    // after the silence, even if that is set shorter than the window.
    if (pace.lines.size() >= limits.mostLines) {
        pace.lines.clear();
        pace.silentUntil = now + limits.silence;
        throw Refusal{eFRET_CHAT_INPUT_FAST};
    }
    pace.lines.push_back(now);
    return line;
}

// Only the link to the peer goes; the account keeps its channel and rooms, and Tell skips it while
// offline. If the account has since logged in from another peer, nothing matches here and the new
// link stays.
void ChatService::OnLeave(Peer& peer) {
    std::erase_if(online, [&](const auto& entry) { return entry.second == &peer; });
}

void ChatService::LogIn(Peer& peer, VEventBuff& request) {
    const auto account = request.Take<AccountUID>();
    realm.Authenticate(account, request.Take<int16_t>());
    // Without this, a peer that logs in again under a second account would stand in online twice,
    // and OnEvent would take the lower account number for the sender.
    OnLeave(peer);
    online[account] = &peer;
    EnterChannel(account, firstChannel);

    RecordList<VChatRoomInfo> ownRooms;
    for (const auto& [roomUID, room] : rooms)
        if (room.Has(account)) ownRooms.push_back(Describe(roomUID, account));
    const std::optional<ClanSeat> seat = SeatOf(realm.database, account);
    // A clan's room is made at its first use. The mark is added only where it is missing: a
    // returning member keeps his, a new one starts at 0.
    Room* clan = seat ? &clans[seat->clan] : nullptr;
    if (clan) clan->readMarks.try_emplace(account, 0);
    peer.Send(eCHS_Login_ACK, firstChannel, channels[firstChannel].history,
              clan ? clan->history : RecordList<VChatMsg>(), clan ? clan->readMarks.at(account) : int64_t{0}, ownRooms);
}

// Stores the message as the room's newest and returns a reference into the history. Later posts
// push it out, so callers send it at once. Nickname and level are copied as they are now; a later
// change does not reach old messages.
const VChatMsg& ChatService::Post(Room& room, AccountUID sender, VChatMsg::Type type, std::string text) {
    const VAccountInfo author = realm.Get(sender).info;
    if (room.history.size() == historyMessages) room.history.erase(room.history.begin());
    VChatMsg& message = *room.history.emplace_back(std::make_shared<VChatMsg>());
    message.m_strNick = author.m_strNick;
    message.m_sAccountLv = author.m_sAccountLv;
    message.m_strProfile = author.m_strFacebookProfileURL;
    message.m_strNationCode = author.m_strCountryCode;
    message.m_strMsg = std::move(text);
    message.m_dTime = DateTime::UtcNow();
    message.m_eType = type;
    // Serials run on though old messages are dropped: after 25 posts the history holds 6 to 25.
    // The first is 1, so a read mark of 0 means nothing read.
    message.m_nClanChatCnt = ++room.lastSerial;
    return message;
}

void ChatService::ChangeChannel(AccountUID account, int16_t channel) {
    // Must precede EnterChannel, which would take him out of his channel and create one for
    // whatever number came in.
    Require(channel >= firstChannel && channel <= lastChannel, eFRET_CHAT_CHANNEL_NOT_EXIST);
    EnterChannel(account, channel);
    Tell(account, eCHS_ChatChannelChange_ACK, channel, channels[channel].history);
}

// Leaving all channels before entering one keeps an account in a single channel. The 0 only fills
// the key's place; no request updates marks in channels.
void ChatService::EnterChannel(AccountUID account, int16_t channel) {
    for (auto& [number, room] : channels) room.readMarks.erase(account);
    channels[channel].readMarks[account] = 0;
}

// The result is used unchecked. LogIn puts the account into a channel and only EnterChannel takes
// it out, so this holds for accounts that have logged in, and for no others.
ChatService::Room& ChatService::ChannelOf(AccountUID account) {
    return std::ranges::find_if(channels, [&](const auto& entry) { return entry.second.Has(account); })->second;
}

int32_t ChatService::SeatedClan(AccountUID account) {
    const std::optional<ClanSeat> seat = SeatOf(realm.database, account);
    Require(seat.has_value());
    return seat->clan;
}

void ChatService::JoinClan(AccountUID account, int32_t clanUID) {
    Require(SeatedClan(account) == clanUID);
    Room& clan = clans[clanUID];
    // A founder's room is new, and there is nobody to tell.
    const bool joinsOthers = !clan.readMarks.empty();
    clan.readMarks.try_emplace(account, 0);
    Tell(account, eCHS_ClanJoin_ACK, clan.history);
    if (joinsOthers) AnnounceInClan(clanUID, account, VChatMsg::CLAN_CHAT_ENTER);
}

// The applicant must have his seat in the database before this request comes. He gets his mark
// even when offline; then Tell sends nothing and LogIn brings him the history later.
void ChatService::AcceptIntoClan(AccountUID account, AccountUID applicant) {
    const std::optional<ClanSeat> seat = SeatOf(realm.database, account);
    Require(seat && MayDo(seat->grade, ClanRight::AcceptJoin), eFRET_CLAN_CHANGE_AUTH_NOT);
    Require(SeatOf(realm.database, applicant).value_or(ClanSeat()).clan == seat->clan);
    Room& clan = clans[seat->clan];
    clan.readMarks.try_emplace(applicant, 0);
    Tell(applicant, eCHS_ClanJoinAccept_NOT, ClanNameOf(realm.database, seat->clan), clan.history);
    AnnounceInClan(seat->clan, applicant, VChatMsg::CLAN_CHAT_ENTER);
}

/// The game has taken the member out of the officer's clan already; one who is still in it stays.
void ChatService::KickFromClan(AccountUID account, AccountUID member) {
    const std::optional<ClanSeat> seat = SeatOf(realm.database, account);
    Require(seat && MayDo(seat->grade, ClanRight::Kick), eFRET_CLAN_CHANGE_AUTH_NOT);
    Require(SeatOf(realm.database, member).value_or(ClanSeat()).clan != seat->clan, eFRET_CLAN_CHANGE_AUTH_NOT);
    // The erasure is also the test that he was still in the room, so a second kick is refused and
    // not announced again.
    Require(clans[seat->clan].readMarks.erase(member) > 0);
    // He is told directly, because TellClan goes by the database, where he has left the clan.
    Tell(member, eCHS_ClanKick_NOT, /*expelled*/ true);
    AnnounceInClan(seat->clan, member, VChatMsg::CLAN_CHAT_EXIT);
}

// The game's clients read the marker and the nickname after it; a member's own text may not carry one.
void ChatService::AnnounceInClan(int32_t clan, AccountUID member, std::string_view marker) {
    const std::string nick = realm.Get(member).info.m_strNick;
    TellClan(clan, eCHS_ChatClan_NOT, Post(clans[clan], member, eClan, fmt::format("{},{}", marker, nick)));
}

/// Once the game has dispersed the clan, its room lets everybody go.
void ChatService::DisperseClan(AccountUID account) {
    // His seat is gone with the clan, so the room is found by its marks, which still name the
    // members. A clan that still has a name counts as not dispersed.
    const auto room = std::ranges::find_if(clans, [&](const auto& entry) { return entry.second.Has(account); });
    Require(room != clans.end() && ClanNameOf(realm.database, room->first).empty());
    for (const auto& [member, mark] : room->second.readMarks) Tell(member, eCHS_ClanKick_NOT, /*expelled*/ false);
    clans.erase(room);
}

// All checks come before the number is drawn and the room stored, so a refusal leaves no room
// behind. The owner takes a place himself: three guests need a limit of at least four.
void ChatService::CreateRoom(AccountUID account, const std::vector<AccountUID>& guests) {
    Room room{.owner = account, .readMarks = {{account, 0}}};
    RequireAcquainted(account, guests);
    // Treats the owner as the guest of an empty room, which tests how many rooms he is in.
    RequireSpace({}, {account});
    RequireSpace(room, guests);
    const int64_t roomUID = ++lastRoomUID;
    rooms[roomUID] = std::move(room);
    // Describe looks the room up by its number, so it must be stored by now. The ACK goes ahead of
    // the notices that Admit sends about the room.
    Tell(account, eCHS_Room_Create_ACK, Describe(roomUID, account));
    Admit(account, roomUID, guests);
}

void ChatService::Invite(AccountUID account, int64_t roomUID, const std::vector<AccountUID>& guests) {
    RequireAcquainted(account, guests);
    RequireSpace(rooms[roomUID], guests);
    Tell(account, eCHS_Room_Invite_ACK);
    Admit(account, roomUID, guests);
}

/// The client offers a player's friends and clan mates; a room that anyone else could put him in would count against
/// his rooms, and strangers could so leave him no room of his own.
void ChatService::RequireAcquainted(AccountUID host, const std::vector<AccountUID>& guests) {
    // A single guest who is neither friend nor clan mate refuses the whole list. Two players
    // without a clan are not clan mates.
    const std::optional<ClanSeat> hostSeat = SeatOf(realm.database, host);
    for (const AccountUID guest : guests) {
        const std::optional<ClanSeat> seat = SeatOf(realm.database, guest);
        Require(AreFriends(realm, host, guest) || (hostSeat && seat && hostSeat->clan == seat->clan));
    }
}

// Tests the whole list before anyone is admitted, so an invitation holds for all its guests or for
// none. A guest named twice is refused.
void ChatService::RequireSpace(const Room& room, const std::vector<AccountUID>& guests) {
    const VDictStaticInfo& rules = Data::Static();
    Require(!guests.empty() && std::set(guests.begin(), guests.end()).size() == guests.size());
    Require(std::ssize(room.readMarks) + std::ssize(guests) <= rules.m_sRoomChatMaxRoomNumber,
            eFRET_CHAT_ROOM_EXCEED_NUMBER);
    for (const AccountUID guest : guests) {
        Require(realm.Find(guest).has_value());
        Require(!room.Has(guest), eFRET_CHAT_ROOM_EXIST_INVITE);
        const auto roomsJoined =
            std::ranges::count_if(rooms, [&](const auto& entry) { return entry.second.Has(guest); });
        Require(roomsJoined < rules.m_sRoomChatMaxRoomCount, eFRET_CHAT_ROOM_EXCEED_COUNT);
    }
}

// Does no checks; callers run RequireSpace first. Earlier members get the invite notice before the
// guests are added, so guests do not receive it. All marks are set before the first Describe, so
// each guest sees the full list of members. The announcement comes last and reaches everyone: with
// lastSerial at 7, guests start at 7 and it becomes 8, their first unread message.
void ChatService::Admit(AccountUID host, int64_t roomUID, const std::vector<AccountUID>& guests) {
    Room& room = rooms[roomUID];
    RecordList<VChatRoomUserInfo> newcomers;
    std::string announcement = fmt::format("{},{}", VChatMsg::ROOM_CHAT_INVITE, DescribeMember(host)->m_strNick);
    for (const AccountUID guest : guests)
        announcement += ',' + newcomers.emplace_back(DescribeMember(guest))->m_strNick;

    TellAll(room, eCHS_Room_Invite_NOT, roomUID, newcomers);
    for (const AccountUID guest : guests) room.readMarks[guest] = room.lastSerial;
    for (const AccountUID guest : guests) Tell(guest, eCHS_Room_Join_NOT, roomUID, Describe(roomUID, guest));
    PostInRoom(roomUID, host, eRoomSystem, std::move(announcement));
}

void ChatService::LeaveRoom(AccountUID account, int64_t roomUID) {
    Room& room = rooms[roomUID];
    room.readMarks.erase(account);
    Tell(account, eCHS_Room_Leave_ACK, roomUID);
    TellAll(room, eCHS_Room_Leave_NOT, roomUID, account);
    PostInRoom(roomUID, account, eRoomSystem,
               fmt::format("{},{}", VChatMsg::ROOM_CHAT_EXIT, DescribeMember(account)->m_strNick));
    // This has to come last, since PostInRoom uses operator[] and would make the room anew. The
    // last member's exit line goes to nobody and vanishes with the room.
    if (room.readMarks.empty()) rooms.erase(roomUID);
}

void ChatService::PostInRoom(int64_t roomUID, AccountUID sender, VChatMsg::Type type, std::string text) {
    Room& room = rooms[roomUID];
    TellAll(room, eCHS_ChatRoom_NOT, roomUID, Post(room, sender, type, std::move(text)));
}

// The reader must be a member already, as at() throws for anyone else; that is why Admit sets the
// marks first.
std::shared_ptr<VChatRoomInfo> ChatService::Describe(int64_t roomUID, AccountUID reader) {
    const Room& room = rooms[roomUID];
    auto info = std::make_shared<VChatRoomInfo>();
    info->m_nRoomUID = roomUID;
    info->m_nAccountUID = room.owner;
    for (const auto& [member, mark] : room.readMarks) info->m_listUser.push_back(DescribeMember(member));
    info->m_listMsg = room.history;
    info->m_nRoomChatCnt = room.readMarks.at(reader);  // the client takes this for its read mark
    info->m_dLastMsgTime = room.history.empty() ? DateTime::UtcNow() : room.history.back()->m_dTime;
    return info;
}

std::shared_ptr<VChatRoomUserInfo> ChatService::DescribeMember(AccountUID account) {
    const VAccountInfo player = realm.Find(account).value_or(Player()).info;  // he may have withdrawn since
    auto member = std::make_shared<VChatRoomUserInfo>();
    member->m_nAccountUID = account;
    member->m_sAccountLv = player.m_sAccountLv;
    member->m_strNick = player.m_strNick;
    member->m_strProfile = player.m_strFacebookProfileURL;
    member->m_strNationCode = player.m_strCountryCode;
    return member;
}

}  // namespace StandIn
