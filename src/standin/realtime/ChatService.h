#pragma once

#include <chrono>
#include <deque>
#include <map>

#include "standin/Clans.h"
#include "standin/Realm.h"
#include "standin/realtime/RealTimeService.h"
#include "wire/ChatRecords.h"

namespace StandIn {

/// How fast one player may write, in all rooms together: past that many lines within the time, his lines are refused
/// for a while, each with the refusal that tells him so. A person types far slower; a script that floods the channel
/// would otherwise reach every member of it with every line.
struct ChatLimits {
    using Duration = std::chrono::system_clock::duration;

    size_t mostLines = 8;
    Duration within = std::chrono::seconds(10);
    Duration silence = std::chrono::seconds(20);
};

/// Channels, clan rooms and the rooms that players make. Conversations last as long as the process.
/// Clan membership and grades are the game stand-in's records; a clan room follows them.
class ChatService : public RealTimeService {
public:
    explicit ChatService(Realm& realm) : realm(realm) {}

    void OnEvent(Peer& peer, Tolvenmark::VEvent& event) override;
    void OnLeave(Peer& peer) override;

    /// They go by the rules' clock, as the rooms of the PvP stand-in do.
    ChatLimits limits;

private:
    using AccountUID = int32_t;

    struct Room {
        bool Has(AccountUID account) const { return readMarks.contains(account); }

        AccountUID owner = -1;
        Tolvenmark::Dictionary<AccountUID, int64_t> readMarks;  ///< One for each member.
        Tolvenmark::RecordList<Tolvenmark::VChatMsg> history;
        int64_t lastSerial = 0;
    };

    /// The lines that a player wrote lately, and until when he may write none.
    struct Pace {
        std::deque<Realm::Instant> lines;
        Realm::Instant silentUntil;
    };

    void LogIn(Peer& peer, Tolvenmark::VEventBuff& request);
    /// The line that the request brings, once it is plain text and the writer keeps to his pace.
    std::string TakeLine(AccountUID writer, Tolvenmark::VEventBuff& request);
    void RequireAcquainted(AccountUID host, const std::vector<AccountUID>& guests);
    void ChangeChannel(AccountUID account, int16_t channel);
    void EnterChannel(AccountUID account, int16_t channel);
    Room& ChannelOf(AccountUID account);

    /// Refuses a player without a clan.
    int32_t SeatedClan(AccountUID account);
    void JoinClan(AccountUID account, int32_t clanUID);
    void AcceptIntoClan(AccountUID account, AccountUID applicant);
    void KickFromClan(AccountUID account, AccountUID member);
    void DisperseClan(AccountUID account);
    /// Tells the members that one of them came or went, in the clan's room, so that their screens follow.
    void AnnounceInClan(int32_t clan, AccountUID member, std::string_view marker);
    int32_t BattleOfficersClan(AccountUID account);

    void OnRoomEvent(AccountUID account, Tolvenmark::VEvent& event);
    void CreateRoom(AccountUID account, const std::vector<AccountUID>& guests);
    void Invite(AccountUID account, int64_t roomUID, const std::vector<AccountUID>& guests);
    void RequireSpace(const Room& room, const std::vector<AccountUID>& guests);
    void LeaveRoom(AccountUID account, int64_t roomUID);
    void Admit(AccountUID host, int64_t roomUID, const std::vector<AccountUID>& guests);
    std::shared_ptr<Tolvenmark::VChatRoomInfo> Describe(int64_t roomUID, AccountUID reader);
    std::shared_ptr<Tolvenmark::VChatRoomUserInfo> DescribeMember(AccountUID account);

    const Tolvenmark::VChatMsg& Post(Room& room, AccountUID sender, Tolvenmark::VChatMsg::Type type, std::string text);
    void PostInRoom(int64_t roomUID, AccountUID sender, Tolvenmark::VChatMsg::Type type, std::string text);

    template <class... Field>
    void Tell(AccountUID account, Tolvenmark::EEventID id, const Field&... fields) {
        if (const auto peer = online.find(account); peer != online.end()) peer->second->Send(id, fields...);
    }

    template <class... Field>
    void TellAll(const Room& room, Tolvenmark::EEventID id, const Field&... fields) {
        for (const auto& [member, mark] : room.readMarks) Tell(member, id, fields...);
    }

    template <class... Field>
    void TellClan(int32_t clan, Tolvenmark::EEventID id, const Field&... fields) {
        for (AccountUID member : ClanMembers(realm.database, clan)) Tell(member, id, fields...);
    }

    Realm& realm;
    std::map<AccountUID, Peer*> online;
    std::map<AccountUID, Pace> paces;
    std::map<int16_t, Room> channels;
    std::map<int32_t, Room> clans;
    std::map<int64_t, Room> rooms;
    int64_t lastRoomUID = 0;
};

}  // namespace StandIn
