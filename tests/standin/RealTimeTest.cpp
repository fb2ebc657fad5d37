/*
 * Talks to the chat and PvP servers over loopback while the game server beside them holds the
 * accounts, clans and payments that they go by. A player first logs in to the game server, then
 * gives the code from that login to the chat or PvP server. Test players queue the events they
 * receive, and these arrive when a test dispatches, which the waiting helpers do in a loop. One
 * fixture puts the game's own chat client through the same servers, and another lets the test move
 * the servers' clock.
 */
#include <asio.hpp>
#include <optional>
#include <thread>

#include "account/AccountData.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataLogin.h"
#include "account/VChatRoomInfo_Client.h"
#include "data/Data.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "net/FriendRequests.h"
#include "net/LoginRequests.h"
#include "net/ScriptedPeer.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "standin/Guest.h"
#include "standin/Realm.h"
#include "standin/SeedOrders.h"
#include "standin/Servers.h"
#include "support/TempFolder.h"
#include "support/WorldTest.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"
#include "wire/PvpRecords.h"

namespace {

using namespace std::chrono_literals;

/// A guest on the game's own real-time transport, who keeps what he is told instead of acting on it.
class Caller : public VNClient {
public:
    // The guest logs in to the game server before the body runs, which gives the UID and the code
    // for the later login here. The handlers are registered before Connect, so that no event can
    // come before its handler.
    Caller(const StandIn::Ports& ports, uint16_t port, const std::string& nick)
        : VNClient(nick, ENetType::eUser, /*heartbeat*/ 1000, port), guest(Guest::OverTcp(ports.game), nick) {
        guest.Ask(eNickCreate_REQ, nick, std::string("US"));
        InitializeJEvtMapper();
        for (const auto [first, last] : {std::pair{ePVP_Login_REQ, ePVP_Tag_Report_Action_NOT},
                                         {eCHS_Login_REQ, eCHS_ClanBattle_Match_Force_Change_NOT}})
            for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id)
                Register(static_cast<EEventID>(id), &Caller::Keep);
        SetServerIPPort(StandIn::loopback, port);
        Connect();
        Eventually([this] { return isConnected(); });
    }
    // Finalize runs while `heard` and the handler still exist; the base's own destructor starts
    // after the members are gone.
    ~Caller() override { Finalize(); }

    int32_t UID() const { return guest.info.m_nAccountUID; }

    template <class... Field>
    void Say(EEventID id, const Field&... fields) {
        SendEvt(VEvent::Of(id, fields...));
    }

    /// The body of the oldest event of that kind, once one has come.
    VEventBuff Hear(EEventID id) {
        // Events of other kinds that come meanwhile stay in their own queues, so a test may ask
        // for kinds in an order other than that of arrival. Order shows within one kind.
        if (!Eventually([&] { return Dispatch(), !heard[id].empty(); }))
            throw std::runtime_error("No " + EnumName(id) + " came");
        VEventBuff body(std::move(heard[id].front()));
        heard[id].pop_front();
        return body;
    }

    // A refusal is known by the line that the transport logs while it dispatches. The tap hears
    // only what is logged during this call, so a refusal dispatched by an earlier Hear is past:
    // call this straight after the request that should fail.
    bool IsRefused(VError code) {
        bool refused = false;
        const Log::Tap tap([&](LogLevel, std::string_view line) {
            if (line.find("Dispatch Error: " + EnumName(code)) != std::string::npos) refused = true;
        });
        return Eventually([&] { return Dispatch(), refused; });
    }

    Guest guest;
    std::map<EEventID, std::deque<ByteList>> heard;

private:
    void OnConnect(bool) override {}
    void Keep(VEvent& event) { heard[event.m_eEventID].emplace_back(*event.m_vBuff.GetBuff()); }
};

// A racer with the number that the PvP server gave him at login, which names him in its events in
// place of his account's UID.
struct PvpEntrant {
    Caller* operator->() const { return caller.get(); }
    std::unique_ptr<Caller> caller;
    int32_t hostID;
};

class NetStandIns : public WorldTest {
protected:
    /// The login reply is left for the test to hear.
    std::unique_ptr<Caller> Chatter(const std::string& nick) {
        auto caller = std::make_unique<Caller>(ports, ports.chat, nick);
        caller->Say(eCHS_Login_REQ, caller->UID(), caller->guest.info.m_sAuthCode);
        // `contains` looks without taking, so the reply stays queued. It serves here because no
        // Hear has yet made an empty entry for the id.
        Eventually([&] { return caller->Dispatch(), caller->heard.contains(eCHS_Login_ACK); });
        return caller;
    }

    /// A clan founded by the caller's account, which the seeds give the level and gold for.
    int32_t Found(Caller& caller, const std::string& name) {
        ReadyForClans(caller);
        VEvent created = caller.guest.Ask(eClanCreate_REQ, name);
        return created.IsOK() ? created.Read().Take<VClanInfo>().m_nClanUID : -1;
    }

    /// A room takes only friends and clan mates.
    static void BeFriends(Caller& asker, Caller& asked) {
        // An ASSERT in a helper leaves just the helper, so after a failure here the test itself
        // goes on.
        ASSERT_EQ(asker.guest.Try(eFriendReq_REQ, asked.UID(), std::string(), std::string()), eFRET_OK);
        ASSERT_EQ(asked.guest.Try(eFriendReqAccept_REQ, asker.UID()), eFRET_OK);
    }

    // Each order is awaited before the next is given, so level and gold are both in place when
    // this returns. The caller's own `info` still shows the values from his login.
    void ReadyForClans(Caller& caller) {
        const SeedOrders orders(profile.Path());
        const std::string account = SeedOrders::Account(ELoginType::Guest, caller.guest.id);
        for (const std::string& order :
             {"level " + std::to_string(Data::Static().m_sReqLevel_Clan), std::string("gold 50000")})
            orders.Await(orders.Give(account, order));
    }

    using Racer = PvpEntrant;

    Racer Entrant(const std::string& nick) {
        auto caller = std::make_unique<Caller>(ports, ports.pvp, nick);
        caller->Say(ePVP_Login_REQ, caller->UID(), StandIn::databaseIndex, caller->guest.info.m_sAuthCode);
        const auto hostID = caller->Hear(ePVP_Login_ACK).Take<int32_t>();
        return {std::move(caller), hostID};
    }

    // Each racer reports his loading in the first loop and waits for the start in the second. In a
    // single loop the first racer would wait for a start that needs the second one's report.
    static void Load(std::initializer_list<Racer*> racers) {
        for (Racer* racer : racers) {
            (*racer)->Hear(ePVP_Normal_PreStart_NOT);
            (*racer)->Say(eEIT_HEARTBIT_NOT);
            (*racer)->Say(ePVP_Normal_LoadingComplete_NOT);
        }
        for (Racer* racer : racers) (*racer)->Hear(ePVP_Normal_Start_NOT);
    }

    // The key is the finishing place, so the first argument is the winner.
    static PvpResultMap Results(const Racer& first, const Racer& second) {
        PvpResultMap results;
        results[1].m_nHostID = first.hostID;
        results[2].m_nHostID = second.hostID;
        return results;
    }

    /// Ends the stand-ins and starts them again on the same profile, as a restart of their machine does.
    void Restart() {
        // The old servers must be gone before the next open the same profile. The ports are read
        // again, and callers made earlier still point at the old ones.
        servers.reset();
        servers.emplace(profile.Path(), Content::Folder(), timings);
        ports = servers->ListeningOn();
    }

    // Without these waits a room goes on at once when a second racer joins. The other limits keep
    // their defaults.
    static constexpr StandIn::PvpTimings timings{.waitInCompany = 0ms, .chooseCars = 0ms};
    // Members are built in the order of these lines: the servers start with the data loaded and
    // the folder made, and the ports are read from running servers.
    const bool dataLoaded = (LoadShippedData(), true);
    const TempFolder profile;
    std::optional<StandIn::Servers> servers{std::in_place, profile.Path(), Content::Folder(), timings};
    StandIn::Ports ports = servers->ListeningOn();
};

TEST_F(NetStandIns, EchoesChatToTheWholeChannelWithRisingSerials) {
    const auto ada = Chatter("Ada"), bob = Chatter("Bob"), eve = Chatter("Eve");
    // Eve leaves for another channel before anything is said, so her empty queue at the end shows
    // that chat stays within its channel.
    eve->Say(eCHS_ChatChannelChange_REQ, int16_t{7});
    EXPECT_EQ(eve->Hear(eCHS_ChatChannelChange_ACK).Take<int16_t>(), 7);

    for (const std::string text : {"one", "two"}) ada->Say(eCHS_Chat_REQ, text);
    for (Caller* listener : {ada.get(), bob.get()}) {
        const auto first = listener->Hear(eCHS_Chat_NOT).Take<VChatMsg>();
        const auto second = listener->Hear(eCHS_Chat_NOT).Take<VChatMsg>();
        EXPECT_EQ(first.m_strNick + first.m_strMsg + second.m_strMsg, "Adaonetwo");
        EXPECT_LT(first.m_nClanChatCnt, second.m_nClanChatCnt);
    }
    eve->Say(eCHS_ChatChannelChange_REQ, int16_t{101});
    EXPECT_TRUE(eve->IsRefused(eFRET_CHAT_CHANNEL_NOT_EXIST));
    EXPECT_TRUE(eve->heard[eCHS_Chat_NOT].empty());
}

TEST_F(NetStandIns, KeepsRoomsToTheirMembersAndReadMarksAcrossLogins) {
    const auto ada = Chatter("Ada"), eve = Chatter("Eve");
    auto bob = Chatter("Bob");
    BeFriends(*ada, *bob);
    ada->Say(eCHS_Room_Create_REQ, std::vector{bob->UID()});
    const int64_t room = ada->Hear(eCHS_Room_Create_ACK).Take<VChatRoomInfo>().m_nRoomUID;
    EXPECT_EQ(bob->Hear(eCHS_Room_Join_NOT).Take<int64_t>(), room);
    eve->Say(eCHS_ChatRoom_REQ, room, std::string("let me in"));
    EXPECT_TRUE(eve->IsRefused(eFRET_FAILED));
    ada->Say(eCHS_Room_Invite_REQ, room, std::vector{bob->UID()});
    EXPECT_TRUE(ada->IsRefused(eFRET_CHAT_ROOM_EXIST_INVITE));

    // Bob's read marks are set between a line he has read and one he has not, in the room and in
    // the clan, so that the next login can show where they stand.
    bob->Say(eCHS_RoomChatReadUpdate_REQ, room);
    bob->Say(eCHS_ClanJoin_REQ, Found(*bob, "Comets"));
    bob->Say(eCHS_ChatClan_REQ, std::string("read"));
    bob->Say(eCHS_ClanChatReadUpdate_REQ);
    bob->Say(eCHS_ChatClan_REQ, std::string("unread"));
    for (int line = 0; line < 2; ++line) bob->Hear(eCHS_ChatClan_NOT);
    ada->Say(eCHS_ChatRoom_REQ, room, std::string("unread"));
    ada->Hear(eCHS_ChatRoom_ACK);

    // The new Bob is logged in before the assignment destroys the old one, so for a while the
    // account has two connections.
    bob = Chatter("Bob");
    VEventBuff login = bob->Hear(eCHS_Login_ACK);
    // Fields are read in the order sent: channel, its lines, the clan's lines, the clan's read
    // mark and the rooms. The two results dropped here just move the reader on.
    login.Take<int16_t>();
    login.Take<RecordList<VChatMsg>>();
    const auto clanHistory = login.Take<RecordList<VChatMsg>>();
    EXPECT_EQ(login.Take<int64_t>(), clanHistory.at(0)->m_nClanChatCnt);
    const auto rejoined = login.Take<RecordList<VChatRoomInfo>>().at(0);
    EXPECT_EQ(rejoined->m_listMsg.back()->m_strMsg, "unread");
    EXPECT_EQ(rejoined->m_nRoomChatCnt, rejoined->m_listMsg.back()->m_nClanChatCnt - 1);
}

// The clan rooms follow the game's records: who is in, who may kick whom, who is master after a hand-over.
TEST_F(NetStandIns, KeepsClanRoomsToTheGamesMembersAndGrades) {
    const auto ada = Chatter("Ada"), bob = Chatter("Bob"), cid = Chatter("Cid");
    const int32_t clan = Found(*ada, "Comets");
    bob->Say(eCHS_ClanJoin_REQ, clan);
    EXPECT_TRUE(bob->IsRefused(eFRET_FAILED)) << "not a member yet";
    for (Caller* member : {bob.get(), cid.get()}) {
        ReadyForClans(*member);
        ASSERT_EQ(member->guest.Try(eClanJoinReq_REQ, clan), eFRET_OK);
    }
    for (Caller* member : {ada.get(), bob.get(), cid.get()}) {
        member->Say(eCHS_ClanJoin_REQ, clan);
        member->Hear(eCHS_ClanJoin_ACK);
    }
    // The room tells its members who came, but for the founder, whom nobody was there to greet.
    const auto clanLine = [](Caller& member) { return member.Hear(eCHS_ChatClan_NOT).Take<VChatMsg>().m_strMsg; };
    EXPECT_EQ(clanLine(*ada), fmt::format("{},Bob", VChatMsg::CLAN_CHAT_ENTER));
    EXPECT_EQ(clanLine(*ada), fmt::format("{},Cid", VChatMsg::CLAN_CHAT_ENTER));
    // Comings and goings travel as ordinary clan lines that begin with a marker, so a member's own
    // text of that form has to be refused.
    bob->Say(eCHS_ChatClan_REQ, fmt::format("{},Eve", VChatMsg::CLAN_CHAT_EXIT));
    EXPECT_TRUE(bob->IsRefused(eFRET_CHAT_INVALID_WORD_USE)) << "a member cannot pose as the room";
    ASSERT_EQ(ada->guest.Try(eClanGradeChange_REQ, bob->UID(), uint8_t{2}), eFRET_OK);  // sub-master
    // A kick takes two steps: the game server removes the member from the clan, then the chat
    // server puts him out of the room. The second without the first is refused, though Bob's grade
    // would allow it.
    bob->Say(eCHS_ClanKick_REQ, cid->UID());
    EXPECT_TRUE(bob->IsRefused(eFRET_CLAN_CHANGE_AUTH_NOT)) << "the game has not let him go";
    ASSERT_EQ(bob->guest.Try(eClanKick_REQ, cid->UID()), eFRET_OK);
    bob->Say(eCHS_ClanKick_REQ, cid->UID());
    EXPECT_TRUE(cid->Hear(eCHS_ClanKick_NOT).Take<bool>()) << "expelled";
    EXPECT_EQ(clanLine(*ada), fmt::format("{},Cid", VChatMsg::CLAN_CHAT_EXIT));

    bob->Say(eCHS_ChatClan_REQ, std::string("without Cid"));
    EXPECT_EQ(clanLine(*ada), "without Cid");
    cid->Say(eCHS_ChatClan_REQ, std::string("still here?"));
    EXPECT_TRUE(cid->IsRefused(eFRET_FAILED));

    // Grade 1 makes Bob master in Ada's place, so it is he who disperses the clan. The members'
    // notice then carries false, where an expulsion carries true.
    ASSERT_EQ(ada->guest.Try(eClanGradeChange_REQ, bob->UID(), uint8_t{1}), eFRET_OK);  // hand-over
    ASSERT_EQ(bob->guest.Try(eClanDisperse_REQ), eFRET_OK);
    bob->Say(eCHS_ClanDisperse_REQ);
    for (Caller* member : {ada.get(), bob.get()}) EXPECT_FALSE(member->Hear(eCHS_ClanKick_NOT).Take<bool>());
    EXPECT_TRUE(cid->heard[eCHS_ClanKick_NOT].empty());
}

// A clan is the game's record, which outlasts the stand-ins: after a restart its room takes its members back by it and
// lets the sub-master named before remove one.
TEST_F(NetStandIns, KeepsClansAndTheirRoomsAcrossARestart) {
    int32_t clan = -1, cidUID = -1;
    {
        const auto ada = Chatter("Ada"), bob = Chatter("Bob"), cid = Chatter("Cid");
        clan = Found(*ada, "Comets");
        for (Caller* member : {bob.get(), cid.get()}) {
            ReadyForClans(*member);
            ASSERT_EQ(member->guest.Try(eClanJoinReq_REQ, clan), eFRET_OK);
        }
        ASSERT_EQ(ada->guest.Try(eClanGradeChange_REQ, bob->UID(), uint8_t{2}), eFRET_OK);  // sub-master
        cidUID = cid->UID();
    }
    Restart();

    // Ada, the master, stays away: Bob's right to remove Cid has to come from the clan's record.
    const auto bob = Chatter("Bob"), cid = Chatter("Cid");
    EXPECT_EQ(bob->guest.info.m_strClanName, "Comets");
    for (Caller* member : {bob.get(), cid.get()}) {
        member->Say(eCHS_ClanJoin_REQ, clan);
        member->Hear(eCHS_ClanJoin_ACK);
    }
    ASSERT_EQ(bob->guest.Try(eClanKick_REQ, cidUID), eFRET_OK);
    bob->Say(eCHS_ClanKick_REQ, cidUID);
    EXPECT_TRUE(cid->Hear(eCHS_ClanKick_NOT).Take<bool>()) << "expelled";
}

TEST_F(NetStandIns, PairsTwoClansWhoseOfficersApplyForABattle) {
    const auto ada = Chatter("Ada"), bob = Chatter("Bob"), cid = Chatter("Cid");
    const SeedOrders orders(profile.Path());
    // The two clans that are to be paired get their level by an order to the master's account;
    // Cid's gets none and stays at 1.
    for (Caller* master : {ada.get(), bob.get()})
        orders.Await(orders.Give(SeedOrders::Account(ELoginType::Guest, master->guest.id), "clan-level 2"));
    Found(*ada, "Comets");
    Found(*bob, "Meteors");
    Found(*cid, "Pebbles");
    // The state is asked of the game server while the applications go to the chat server: 1 is
    // waiting, 2 is paired.
    const auto state = [](Caller& member) {
        return member.guest.Ask(eClanList_REQ).Read().Take<VClanInfo>().m_vClanBattleBaseInfo.m_byClanBattleState;
    };
    cid->Say(eCHS_ClanBattle_Match_Apply_REQ);
    EXPECT_TRUE(cid->IsRefused(eFRET_FAILED)) << "a clan of level 1";
    ada->Say(eCHS_ClanBattle_Match_Apply_REQ);
    ada->Hear(eCHS_ClanBattle_Match_Apply_ACK);
    EXPECT_EQ(state(*ada), 1);
    ada->Say(eCHS_ClanBattle_Match_Apply_REQ);
    EXPECT_TRUE(ada->IsRefused(eFRET_FAILED)) << "once";
    bob->Say(eCHS_ClanBattle_Match_Apply_REQ);
    bob->Hear(eCHS_ClanBattle_Match_Apply_ACK);
    for (Caller* master : {ada.get(), bob.get()}) EXPECT_EQ(state(*master), 2) << master->guest.id;
    ada->Say(eCHS_ClanBattle_Match_Cancel_REQ);
    EXPECT_TRUE(ada->IsRefused(eFRET_FAILED)) << "paired already";
}

/// The game's own clients and account, logged in as Ada, with Bob for company.
class NetChatWithStandIn : public NetStandIns {
protected:
    NetChatWithStandIn() {
        // This guest lasts for one statement and gives the account its nickname, so that the
        // client's login below finds it already named.
        Guest(Guest::OverTcp(ports.game), "Ada").Ask(eNickCreate_REQ, std::string("Ada"), std::string("US"));
        AccountData::Init();
        VNetClient::Obj().SetServerIPPort(StandIn::loopback, ports.game);
        LoginRequests::AccountLogin_REQ("Ada", ELoginType::Guest, "", "-", 0, "-");
        // An ASSERT returns from the function with a value, which a constructor does not allow, so
        // failures here are noted and the test body still runs.
        EXPECT_TRUE(Await(AccountData::LoggedIn));
        chat.SetServerIPPort(StandIn::loopback, ports.chat);
        chat.CheckChatConnect();
        EXPECT_TRUE(Await([] { return AccountData::CurChatChannel() == 1; }));
    }

    ~NetChatWithStandIn() override {
        // The clients are cleared while the servers still run, since the base class, which owns
        // them, is destroyed afterwards.
        VChatClient::Clear();
        VNetClient::Clear();
    }

    bool Await(const std::function<bool()>& condition) {
        return Eventually([&] { return VNetClient::Obj().Dispatch(), chat.Dispatch(), condition(); });
    }

    /// What players have written there, oldest first.
    static std::string Talk(int64_t room) {
        std::string lines;
        for (const auto& row : AccountData::GetChatMsgList(room))
            if (!row->splitLine) lines.insert(0, fmt::format("{}: {}|", row->m_strNick, row->m_strMsg));
        return lines;
    }

    VChatClient& chat = VChatClient::Obj();
    const std::unique_ptr<Caller> bob = Chatter("Bob");
};

TEST_F(NetChatWithStandIn, TwoPlayersTalkInTheChannelAndNeitherCanPoseAsAnEvent) {
    chat.Chat_REQ("Ready?");
    chat.Chat_REQ("준비됐어?");
    for (const std::string text : {"Ready?", "준비됐어?"})
        EXPECT_EQ(bob->Hear(eCHS_Chat_NOT).Take<VChatMsg>().m_strMsg, text);

    // The blank in front of the marker must not get the line through, and the talk compared at the
    // end has no trace of it.
    bob->Say(eCHS_Chat_REQ, fmt::format(" {},Eve", VChatMsg::ROOM_CHAT_EXIT));
    EXPECT_TRUE(bob->IsRefused(eFRET_CHAT_INVALID_WORD_USE));
    bob->Say(eCHS_Chat_REQ, std::string("Go"));
    ASSERT_TRUE(Await([] { return Talk(AccountData::CHANNEL_CHAT_UID).ends_with("Go|"); }));
    EXPECT_EQ(Talk(AccountData::CHANNEL_CHAT_UID), "Ada: Ready?|Ada: 준비됐어?|Bob: Go|");
}

TEST_F(NetChatWithStandIn, FollowsARoomFromTheInvitationToItsUnreadLinesAfterANewLogin) {
    FriendRequests::FriendReq_REQ(bob->UID());
    // The client's request may not have arrived at the first try, so Bob accepts again and again
    // until it has.
    ASSERT_TRUE(Await([&] { return bob->guest.Try(eFriendReqAccept_REQ, AccountData::AccountUID()) == eFRET_OK; }));
    bob->Say(eCHS_Room_Create_REQ, std::vector{AccountData::AccountUID()});
    const int64_t uid = bob->Hear(eCHS_Room_Create_ACK).Take<VChatRoomInfo>().m_nRoomUID;
    // Makes a condition for Await. The UID and the text are held by value, because the condition
    // is used after this call has returned; it stays false while the room is not yet known.
    const auto lastLineIs = [uid](std::string text) {
        return [uid, text] {
            const auto room = AccountData::GetChatRoomInfo(uid);
            return room && room->strLastChat == text;
        };
    };
    ASSERT_TRUE(Await(lastLineIs("Bob invited Ada.")));
    EXPECT_EQ(AccountData::GetChatRoomInfo(uid)->strRoomName, "Bob(2)");

    chat.ChatRoom_Read_NOT(uid);
    chat.RoomChat_REQ(uid, "Hi");
    ASSERT_TRUE(Await(lastLineIs("Hi")));
    bob->Say(eCHS_Room_Leave_REQ, uid);
    ASSERT_TRUE(Await(lastLineIs("Bob left the room.")));
    EXPECT_EQ(AccountData::GetUserChatRoom_JoinUserCnt(uid), 1);

    AccountData::ExitChatRoom(uid);  // a known room would keep its messages over the login
    chat.Connect();
    ASSERT_TRUE(Await(lastLineIs("Bob left the room.")));
    EXPECT_EQ(Talk(uid), "Ada: Hi|");
    // Two lines came after the room was marked as read: Ada's own "Hi" and the word that Bob left.
    EXPECT_EQ(AccountData::GetAllChatRemainRead(), 2);
}

TEST_F(NetStandIns, ServesNobodyWithoutTheLatestLoginsCode) {
    Caller chat(ports, ports.chat, "Ada"), pvp(ports, ports.pvp, "Bob");
    // Each gives the other's UID with code 0. The request after it then comes from a caller who is
    // not logged in, so each of them is refused twice.
    chat.Say(eCHS_Login_REQ, pvp.UID(), int16_t{0});
    pvp.Say(ePVP_Login_REQ, chat.UID(), StandIn::databaseIndex, int16_t{0});
    chat.Say(eCHS_Chat_REQ, std::string("hello"));
    pvp.Say(ePVP_Normal_MatchStart_REQ, pvp.guest.CarUID());
    for (Caller* caller : {&chat, &chat, &pvp, &pvp}) EXPECT_TRUE(caller->IsRefused(eFRET_WRONG_AUTH_CODE));
}

TEST_F(NetStandIns, MatchesTwoRacersRelaysTheirActionsInOrderAndPaysThem) {
    Racer ada = Entrant("Ada"), bob = Entrant("Bob");
    ada->Say(ePVP_Normal_MatchStart_REQ, ada->guest.CarUID());
    EXPECT_EQ(ada->Hear(ePVP_Normal_MatchStart_ACK).Take<VPVPRoom>().m_nAdminID, ada.hostID);
    bob->Say(ePVP_Normal_MatchStart_REQ, bob->guest.CarUID());
    EXPECT_EQ(ada->Hear(ePVP_Normal_JoinRoom_NOT).Take<VNPVPUserInfo>().m_strNick, "Bob");
    Load({&ada, &bob});

    for (uint8_t action = 0; action < 200; ++action) ada->Say(ePVP_Normal_Report_Action_NOT, ByteList{action});
    for (uint8_t action = 0; action < 200; ++action) {
        VEventBuff relayed = bob->Hear(ePVP_Normal_Report_Action_NOT);
        ASSERT_EQ(relayed.Take<int32_t>(), ada.hostID);
        ASSERT_EQ(relayed.Take<ByteList>(), ByteList{action});
    }
    VEvent datagramOnly = VEvent::Of(ePVP_Normal_Report_Action_NOT, ByteList{7});
    datagramOnly.m_bReliable = false;
    bob->SendEvt(std::move(datagramOnly));
    EXPECT_EQ(ada->Hear(ePVP_Normal_Report_Action_NOT).Take<int32_t>(), bob.hostID);

    bob->Say(ePVP_Normal_Finish_REQ, Results(bob, ada));
    EXPECT_TRUE(bob->IsRefused(eFRET_FAILED)) << "only the admin reports";
    ada->Say(ePVP_Normal_Finish_REQ, Results(ada, bob));
    const auto winnersPoints = ada->Hear(ePVP_Normal_Finish_NOT).Take<int32_t>();
    EXPECT_GT(winnersPoints, bob->Hear(ePVP_Normal_Finish_NOT).Take<int32_t>());

    // Taken before LogIn, which replaces the guest's record with the server's present one.
    const int fuelBefore = ada->guest.info.m_vNPVPFuel.m_sFuel;
    EXPECT_EQ(ada->guest.LogIn().m_nPVPPoint, winnersPoints);
    EXPECT_EQ(ada->guest.info.m_vNPVPFuel.m_sFuel, fuelBefore - 1);

    // Static, so that the lambda can bind a reference to it without a capture.
    static constexpr int16_t pvpWinsAchievement = 11;
    const auto wins = [](Racer& racer) {
        auto list = racer->guest.Ask(eAchieveList_REQ).Read().Take<RecordList<VAchieveInfo>>();
        return (*std::ranges::find(list, pvpWinsAchievement, &VAchieveInfo::m_sAchieveID))->m_nCurValue;
    };
    EXPECT_EQ(wins(ada), 1);
    EXPECT_EQ(wins(bob), 0) << "only the first place is a win";
}

TEST_F(NetStandIns, HandsACodeMatchToANewAdminAndChargesNothing) {
    Racer ada = Entrant("Ada"), bob = Entrant("Bob"), eve = Entrant("Eve");
    // Eve comes between the two with another code, so Bob's room of two shows that codes decide
    // and not the order of arrival.
    for (const auto& [racer, code] : {std::pair{&ada, "ours"}, {&eve, "other"}, {&bob, "ours"}}) {
        (*racer)->Say(ePVP_Normal_CodeMatchStart_REQ, (*racer)->guest.CarUID(), std::string(code));
        const auto room = (*racer)->Hear(ePVP_Normal_CodeMatchStart_ACK).Take<VPVPRoom>();
        EXPECT_EQ(room.m_listUser.size(), racer == &bob ? 2u : 1u);
    }
    Load({&ada, &bob});

    // The admin goes in the middle of the race. Bob is told of the departure and then that he is
    // admin himself; his results may still name Ada, and both entries come back.
    ada->Shutdown();
    EXPECT_EQ(bob->Hear(ePVP_Normal_LeaveRoom_NOT).Take<int32_t>(), ada.hostID);
    EXPECT_EQ(bob->Hear(ePVP_Normal_ChangeRoomAdmin_NOT).Take<int32_t>(), bob.hostID);
    bob->Say(ePVP_Normal_CodeMatchFinish_NOT, Results(bob, ada));
    EXPECT_EQ(bob->Hear(ePVP_Normal_CodeMatchFinish_NOT).Take<PvpResultMap>().size(), 2u);
    const int fuelBefore = bob->guest.info.m_vNPVPFuel.m_sFuel;
    EXPECT_EQ(bob->guest.LogIn().m_vNPVPFuel.m_sFuel, fuelBefore);
}

// A client that fills an empty slot with a car that another slot holds sends it twice: the room must not take it.
TEST_F(NetStandIns, TakesATagRacerOnlyWithThreeDifferentCarsOfHisOwn) {
    const SeedOrders orders(profile.Path());
    // Each order adds a car, so with the one she starts with Eve holds three. They are given
    // before she logs in, as the list is read from the login.
    for (int more = 0; more < 2; ++more)
        orders.Await(orders.Give(SeedOrders::Account(ELoginType::Guest, "Eve"), "car * B"));
    Racer eve = Entrant("Eve"), bob = Entrant("Bob");
    const auto& own = eve->guest.info.m_listCarInfo;
    ASSERT_EQ(own.size(), 3u);
    const int64_t a = own[0]->m_nUID, b = own[1]->m_nUID, c = own[2]->m_nUID;

    // In turn: a car twice, two cars where three are needed, and a car of Bob's.
    for (const std::vector<int64_t>& refused : {std::vector{a, a, b}, {a, b}, {a, b, bob->guest.CarUID()}}) {
        eve->Say(ePVP_Tag_MatchStart_REQ, refused);
        EXPECT_TRUE(eve->IsRefused(eFRET_FAILED)) << refused.size() << " cars";
    }
    EXPECT_TRUE(eve->heard[ePVP_Tag_MatchStart_ACK].empty());
    eve->Say(ePVP_Tag_MatchStart_REQ, std::vector{c, a, b});
    const auto room = eve->Hear(ePVP_Tag_MatchStart_ACK).Take<VPVPRoom>();
    ASSERT_EQ(room.m_listUser.size(), 1u);
    EXPECT_EQ(room.m_listUser[0]->GetCarCount(), 3);
    EXPECT_EQ(room.m_listUser[0]->GetCar(0)->m_nUID, c);
}

TEST_F(NetStandIns, OutlivesClientsThatSplitTruncateOrGarbleTheirPackets) {
    asio::io_context io;
    const auto dial = [&](uint16_t port) {
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address(StandIn::loopback), port});
        // Without this, TCP could gather the single bytes sent below into one packet, and nothing
        // would be split.
        socket.set_option(asio::ip::tcp::no_delay(true));
        return socket;
    };
    const ByteList login = GameRequest{VEvent::Of(eAccountLogin_REQ, std::string("Ada"), ELoginType::Guest)}.Encode();
    std::array<uint8_t, 4> answer;
    std::error_code error;

    for (const uint16_t port : {ports.game, ports.chat, ports.pvp}) {
        dial(port).send(asio::buffer(login, 5));
        auto garbling = dial(port);
        garbling.send(asio::buffer(ByteList(64, 0xff)));
        asio::read(garbling, asio::buffer(answer), error);
        EXPECT_TRUE(error) << "an impossible length ends the connection";
    }
    auto splitting = dial(ports.game);
    for (const uint8_t& byte : login) splitting.send(asio::buffer(&byte, 1));
    // Four bytes of an answer show that the login was put together from its single bytes. The two
    // lines after it show that chat and PvP, and the game server behind both, still take players.
    EXPECT_EQ(asio::read(splitting, asio::buffer(answer), error), answer.size());
    EXPECT_NO_THROW(Chatter("Bob")->Hear(eCHS_Login_ACK));
    EXPECT_GT(Entrant("Eve").hostID, 0);
}

/// Stand-ins whose rules go by a clock that the test moves, as a script's do.
class NetPvpClock : public WorldTest {
protected:
    PvpEntrant Entrant(const std::string& nick) {
        auto caller = std::make_unique<Caller>(ports, ports.pvp, nick);
        caller->Say(ePVP_Login_REQ, caller->UID(), StandIn::databaseIndex, caller->guest.info.m_sAuthCode);
        const auto hostID = caller->Hear(ePVP_Login_ACK).Take<int32_t>();
        return {std::move(caller), hostID};
    }
    // Read and write are two steps, which is enough as the test's thread alone moves the clock; it
    // is atomic because the servers read it from theirs.
    void Pass(std::chrono::milliseconds time) { now = now.load() + time; }

    const bool dataLoaded = (LoadShippedData(), true);
    std::atomic<StandIn::Realm::Instant> now = StandIn::Realm::Instant(std::chrono::hours(500'000));
    const TempFolder profile;
    // The empty braces leave the default timings in force, unlike the zero waits of the other
    // fixture.
    const StandIn::Servers servers{profile.Path(), Content::Folder(), {}, [this] { return now.load(); }};
    const StandIn::Ports ports = servers.ListeningOn();
};

// The wall clock stands still here: whatever fixes the room is the stand-ins' own time.
TEST_F(NetPvpClock, TimesARoomAloneInCompanyAndForTheChoiceOfCarsByTheRealmsClock) {
    auto ada = Entrant("Ada");
    ada->Say(ePVP_Normal_MatchStart_REQ, ada->guest.CarUID());
    EXPECT_EQ(ada->Hear(ePVP_Normal_MatchStart_ACK).Take<VPVPRoom>().m_sRemainTime, 120);

    Pass(115s);
    // A lone room waits 120 seconds. Bob comes with 5 of them left, less than the ten in company
    // that the next test shows, and the shorter time holds.
    auto bob = Entrant("Bob");
    bob->Say(ePVP_Normal_MatchStart_REQ, bob->guest.CarUID());
    EXPECT_EQ(bob->Hear(ePVP_Normal_MatchStart_ACK).Take<VPVPRoom>().m_sRemainTime, 5) << "alone it had five left";
    VEventBuff joined = ada->Hear(ePVP_Normal_JoinRoom_NOT);
    joined.Take<VNPVPUserInfo>();
    EXPECT_EQ(joined.Take<int16_t>(), 5);

    Pass(5s);
    for (PvpEntrant* racer : {&ada, &bob}) EXPECT_EQ((*racer)->Hear(ePVP_Normal_FixMap_NOT).Take<int16_t>(), 10);
    Pass(10s);
    for (PvpEntrant* racer : {&ada, &bob})
        EXPECT_EQ((*racer)->Hear(ePVP_Normal_PreStart_NOT).Take<VPVPRoom>().m_listUser.size(), 2u);
}

// Without word of the start, a racer who does not load in time would wait on his track for ever.
TEST_F(NetPvpClock, StartsWithoutARacerWhoHasNotLoadedInTimeAndTellsHimSo) {
    auto ada = Entrant("Ada"), bob = Entrant("Bob");
    for (PvpEntrant* racer : {&ada, &bob}) {
        (*racer)->Say(ePVP_Normal_MatchStart_REQ, (*racer)->guest.CarUID());
        (*racer)->Hear(ePVP_Normal_MatchStart_ACK);
    }
    Pass(10s);
    for (PvpEntrant* racer : {&ada, &bob}) (*racer)->Hear(ePVP_Normal_FixMap_NOT);
    Pass(10s);
    for (PvpEntrant* racer : {&ada, &bob}) (*racer)->Hear(ePVP_Normal_PreStart_NOT);
    ada->Say(eEIT_HEARTBIT_NOT);
    ada->Say(ePVP_Normal_LoadingComplete_NOT);
    // Cars are fixed once the loading has begun; the refusal also shows that what came before has been read.
    ada->Say(ePVP_Normal_ChangeCar_REQ, ada->guest.CarUID());
    ASSERT_TRUE(ada->IsRefused(eFRET_FAILED));

    // One second short of the limit. A thing that must not happen cannot be waited for, hence the
    // short real sleep before the look.
    Pass(StandIn::PvpTimings{}.load - 1s);
    std::this_thread::sleep_for(300ms);  // several of the stand-in's ticks
    ada->Dispatch();
    EXPECT_TRUE(ada->heard[ePVP_Normal_Start_NOT].empty()) << "the room waits for its last racer until the time-out";
    // The last second brings the limit: Bob is put out of the room, the race starts for Ada, and
    // Bob's word of it is a refusal.
    Pass(1s);
    EXPECT_EQ(ada->Hear(ePVP_Normal_LeaveRoom_NOT).Take<int32_t>(), bob.hostID);
    ada->Hear(ePVP_Normal_Start_NOT);
    EXPECT_TRUE(bob->IsRefused(eFRET_FAILED));
}

}  // namespace
