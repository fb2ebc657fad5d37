/*
 * Runs a game and a chat server over real sockets and sends them requests that try to gain more
 * than the rules grant: repeated rewards, skipped waits, unwanted rooms, too many lines or
 * misleading texts. Both servers share one realm, so what a player does in the game, such as
 * joining a clan, counts in the chat as well. The tests move the realm's clock by hand to cross
 * the daily limits and the waits. Levels and gold come from seed orders, which are left in the
 * profile folder and awaited before the test goes on.
 */
#include <atomic>

#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/RawClient.h"
#include "standin/Realm.h"
#include "standin/SeedOrders.h"
#include "standin/Sockets.h"
#include "standin/realtime/ChatService.h"
#include "support/TempFolder.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"
#include "wire/VUtil.h"

// Requests that the game's own screens never send, made over the wire as a client that wants more than its due would
// make them.
namespace {

using namespace std::chrono_literals;
using StandIn::Seconds;
using StandIn::secondsPerDay;

constexpr Seconds hour = 60 * StandIn::secondsPerMinute;

/// A player on the game and the chat stand-ins at once.
struct Player {
    // Connects at the first use and logs in with the uid and code of the game login, then waits
    // for the answer, so that what is said next comes from a known player.
    RawClient& Chat() {
        if (!chat) {
            chat.emplace(chatPort);
            chat->Say(VEvent::Of(eCHS_Login_REQ, UID(), game.info.m_sAuthCode));
            Heard(eCHS_Login_ACK);
        }
        return *chat;
    }

    template <class... Field>
    void Say(EEventID id, const Field&... fields) {
        Chat().Say(VEvent::Of(id, fields...));
    }

    /// The next event of that kind, past any others.
    VEvent Heard(EEventID id) {
        // Events of other kinds are dropped on the way, so wait for them in the order in which
        // they arrive. The chat must already be open, because `chat` is used here directly: a
        // player who only listens has to call Chat() first.
        while (true) {
            std::optional<VEvent> event = chat->Hear();
            if (!event) throw std::runtime_error("The chat shut the connection before " + EnumName(id));
            if (event->m_eEventID == id) return std::move(*event);
        }
    }

    int32_t UID() const { return game.info.m_nAccountUID; }

    Guest game;
    uint16_t chatPort;
    std::optional<RawClient> chat;
};

// Each test gets its own folder, realm, servers and ports, so players and clans of the same name
// in different tests do not meet.
class HostileClients : public testing::Test {
protected:
    HostileClients() {
        VUtil::SetKeys("HostileClientsKey20x", "TestKey8");
        realm.profile = profile.Path();
        // The servers answer while the test's thread waits for a reply, so they read the clock
        // from another thread; that is why `now` is atomic.
        realm.now = [this] { return now.load(); };
        // Both services are registered before Start, and the ports they return are what players
        // connect to.
        gamePort = sockets.ServeGame(realm, [](std::string_view) {});
        chatPort = sockets.ServeRealTime(chat, [](std::string_view) {});
        sockets.Start();
    }

    // The nick doubles as the login id, so two calls with one nick would mean the same account.
    // Creating the nick is part of joining, and a test that needs a player without one builds a
    // Guest instead.
    Player Join(const std::string& nick) {
        Player player{{Guest::OverTcp(gamePort), nick}, chatPort, {}};
        EXPECT_EQ(player.game.Try(eNickCreate_REQ, nick, std::string("KR")), eFRET_OK);
        return player;
    }

    // Waits until the order has been carried out, but does not touch `game.info`; log in again if
    // the test reads what the order changed.
    void Seed(Player& player, const std::string& order) {
        const SeedOrders orders(profile.Path());
        orders.Await(orders.Give(SeedOrders::Account(ELoginType::Guest, player.game.id), order));
    }

    /// Of the level for clans and their battles, with gold to found one and to donate.
    Player Clansman(const std::string& nick) {
        Player player = Join(nick);
        Seed(player, "level " + std::to_string(Data::Static().m_sReqLevel_Clan));
        Seed(player, "gold 500000");
        player.game.LogIn();
        return player;
    }

    // Gives the clan's uid, or -1 after a recorded failure, so that the test goes on instead of
    // reading a clan from a refusal.
    int32_t Found(Player& master, const std::string& name) {
        VEvent created = master.game.Ask(eClanCreate_REQ, name);
        EXPECT_EQ(created.m_eRetValue, eFRET_OK) << name;
        return created.IsOK() ? created.Read().Take<VClanInfo>().m_nClanUID : -1;
    }

    static void BeFriends(Player& asker, Player& asked) {
        ASSERT_EQ(asker.game.Try(eFriendReq_REQ, asked.UID(), std::string(), std::string()), eFRET_OK);
        ASSERT_EQ(asked.game.Try(eFriendReqAccept_REQ, asker.UID()), eFRET_OK);
    }

    // The clan's own record comes before the members in the reply and must be taken first, or the
    // list would be read from the wrong place.
    static RecordList<VClanUserInfo> Members(Player& member) {
        VEvent list = member.game.Ask(eClanList_REQ);
        list.Read().Take<VClanInfo>();
        return list.Read().Take<RecordList<VClanUserInfo>>();
    }

    static RecordList<VItemInfo> Depot(Player& member) {
        return member.game.Ask(eClanDepotList_REQ).Read().Take<RecordList<VItemInfo>>();
    }

    /// Noon, in UTC, of a day long after 1970.
    std::atomic<Seconds> now = 20'000 * secondsPerDay + 12 * hour;
    // Members are built from top to bottom and destroyed in reverse. The realm's file lies in this
    // folder, the chat works on the realm and the sockets serve both, so the sockets have to go
    // first and the folder last.
    const TempFolder profile;
    StandIn::Realm realm{profile.Path() / "stand-in.sqlite", Content::Folder()};
    StandIn::ChatService chat{realm};
    StandIn::Sockets sockets;
    uint16_t gamePort = 0, chatPort = 0;
};

TEST_F(HostileClients, GetTheStartingStockOfAClanOnceHoweverOftenTheyFoundOne) {
    Player ada = Clansman("Ada");
    Found(ada, "Comets");
    const RecordList<VItemInfo> stock = Depot(ada);
    // If the first clan had no stock, an empty depot in the second would prove nothing.
    ASSERT_FALSE(stock.empty());
    ASSERT_EQ(ada.game.Try(eClanDisperse_REQ), eFRET_OK);
    // A day later the wait before founding again is over, so the empty depot below belongs to a
    // clan that was really founded.
    now += secondsPerDay;
    Found(ada, "Meteors");
    EXPECT_TRUE(Depot(ada).empty());

    Player bob = Clansman("Bob");
    Found(bob, "Pebbles");
    EXPECT_EQ(Depot(bob).size(), stock.size()) << "another founder gets his own";
}

// The withdrawal page tells a master who disperses his clan that he may found one again from the next 05:00 in Korea:
// at noon UTC that is 20:00 UTC the same day.
TEST_F(HostileClients, WaitUntilTheTimeThatTheWithdrawalPageGivesBeforeFoundingAgain) {
    Player ada = Clansman("Ada"), bob = Clansman("Bob");
    Found(ada, "Comets");
    ASSERT_EQ(ada.game.Try(eClanDisperse_REQ), eFRET_OK);
    const int32_t pebbles = Found(bob, "Pebbles");

    const Seconds opening = 20'000 * secondsPerDay + 20 * hour;
    // Tries at noon and one second before the opening, which in seconds of the day are 43,200 and
    // 71,999.
    for (const Seconds at : {now.load(), opening - 1}) {
        now = at;
        EXPECT_EQ(ada.game.Try(eClanCreate_REQ, std::string("Meteors")), eFRET_FAILED) << at % secondsPerDay;
    }
    // The wait after dispersing concerns founding alone. The clock stands at 19:59:59 here, so the
    // withdrawal that follows has its own wait end at the same 20:00, and one step to the opening
    // covers both.
    EXPECT_EQ(ada.game.Try(eClanJoinReq_REQ, pebbles), eFRET_OK) << "he may join one";
    ASSERT_EQ(ada.game.Try(eClanWithdrawal_REQ), eFRET_OK);
    now = opening;
    EXPECT_EQ(ada.game.Try(eClanCreate_REQ, std::string("Meteors")), eFRET_OK);
}

// The withdrawal page tells a member who leaves that he may join a clan again from the next 05:00 in Korea, at noon
// UTC 20:00 UTC the same day: neither by a free join nor by an application.
TEST_F(HostileClients, WaitUntilTheTimeThatTheWithdrawalPageGivesBeforeJoiningAgain) {
    Player ada = Clansman("Ada"), bob = Clansman("Bob"), cid = Clansman("Cid");
    const int32_t comets = Found(ada, "Comets"), meteors = Found(bob, "Meteors");
    // A new clan admits players at once, as Comets does below; this request switches Meteors over,
    // so that both ways of joining can be tried.
    ASSERT_EQ(bob.game.Try(eClanJoinStateChange_REQ), eFRET_OK) << "Meteors takes applications";
    ASSERT_EQ(cid.game.Try(eClanJoinReq_REQ, comets), eFRET_OK);
    ASSERT_EQ(cid.game.Try(eClanWithdrawal_REQ), eFRET_OK);

    const Seconds opening = 20'000 * secondsPerDay + 20 * hour;
    for (const Seconds at : {now.load(), opening - 1}) {
        now = at;
        EXPECT_EQ(cid.game.Try(eClanJoinReq_REQ, comets), eFRET_FAILED) << "a free join at " << at % secondsPerDay;
        EXPECT_EQ(cid.game.Try(eClanJoinReq_REQ, meteors), eFRET_FAILED) << "an application at " << at % secondsPerDay;
    }
    // The refusals must leave no trace either: Comets still has its master alone, and no
    // application waits with Meteors.
    EXPECT_EQ(Members(ada).size(), 1u);
    EXPECT_TRUE(bob.game.Ask(eClanJoinReqUserList_REQ).Read().Take<RecordList<VClanReqUserInfo>>().empty());
    now = opening;
    ASSERT_EQ(cid.game.Try(eClanJoinReq_REQ, meteors), eFRET_OK);
    EXPECT_EQ(bob.game.Try(eClanJoinAccept_REQ, cid.UID()), eFRET_OK);
}

// A script's order ends the wait at once, for that player only.
TEST_F(HostileClients, JoinAgainAtOnceOnlyWhenSeededSo) {
    // The clock is not moved in this test, so both former members are still within their wait, and
    // the order is the one difference between them.
    Player ada = Clansman("Ada"), cid = Clansman("Cid"), dan = Clansman("Dan");
    const int32_t comets = Found(ada, "Comets");
    for (Player* member : {&cid, &dan}) {
        ASSERT_EQ(member->game.Try(eClanJoinReq_REQ, comets), eFRET_OK);
        ASSERT_EQ(member->game.Try(eClanWithdrawal_REQ), eFRET_OK);
    }
    Seed(cid, "clan-rejoin");
    EXPECT_EQ(cid.game.Try(eClanJoinReq_REQ, comets), eFRET_OK);
    EXPECT_EQ(dan.game.Try(eClanJoinReq_REQ, comets), eFRET_FAILED);
}

TEST_F(HostileClients, KeepTheirDailyClanCountsWhenTheyChangeClans) {
    Player ada = Clansman("Ada"), bob = Clansman("Bob"), cid = Clansman("Cid");
    const int32_t comets = Found(ada, "Comets"), meteors = Found(bob, "Meteors");
    ASSERT_EQ(cid.game.Try(eClanJoinReq_REQ, comets), eFRET_OK);
    ASSERT_EQ(cid.game.Try(eClanAttend_REQ), eFRET_OK);
    const uint8_t donations = Data::Static().m_vClanDonateInfo.m_byClanDonateMaxCnt;
    // Uses up the day's donations in one request, so that a single further one must go over the
    // most.
    ASSERT_EQ(cid.game.Try(eClanDonate_REQ, donations), eFRET_OK);

    // A kick leaves no wait before another clan.
    ASSERT_EQ(ada.game.Try(eClanKick_REQ, cid.UID()), eFRET_OK);
    ASSERT_EQ(cid.game.Try(eClanJoinReq_REQ, meteors), eFRET_OK);
    // Attendance and donations belong to the player and not to his membership, so the new clan
    // finds both already used for the day.
    EXPECT_EQ(cid.game.Try(eClanAttend_REQ), eFRET_FAILED);
    EXPECT_EQ(cid.game.Try(eClanDonate_REQ, uint8_t{1}), eFRET_CLAN_DONATE_MAX);
    const auto members = Members(bob);
    const auto entry = std::ranges::find(members, cid.UID(), [](const auto& member) { return member->m_nAccountUID; });
    // Stops the test before the entry is dereferenced if the new clan does not list him.
    ASSERT_NE(entry, members.end());
    EXPECT_TRUE((*entry)->m_bAttend);
    EXPECT_EQ((*entry)->m_byGoldDonateCnt, donations);

    now += secondsPerDay;
    EXPECT_EQ(cid.game.Try(eClanAttend_REQ), eFRET_OK) << "a new day";
}

// Who may race is settled at the pairing. One player leaves his clan for the other side afterwards
// and another joins late, and neither may race for the clan he is in now.
TEST_F(HostileClients, RaceAClanBattleOnlyForTheClanTheyWereInWhenItWasPaired) {
    Player ada = Clansman("Ada"), bob = Clansman("Bob"), cid = Clansman("Cid"), dan = Clansman("Dan");
    for (Player* master : {&ada, &bob})
        Seed(*master, "clan-level " + std::to_string(Data::Static().m_byClanMatchReqClanLevel));
    const int32_t comets = Found(ada, "Comets"), meteors = Found(bob, "Meteors");
    ASSERT_EQ(cid.game.Try(eClanJoinReq_REQ, comets), eFRET_OK);
    // The first application waits for an opponent and the second supplies it, so the two clans are
    // paired once both masters have their answer.
    for (Player* master : {&ada, &bob}) {
        master->Say(eCHS_ClanBattle_Match_Apply_REQ);
        ASSERT_EQ(master->Heard(eCHS_ClanBattle_Match_Apply_ACK).m_eRetValue, eFRET_OK);
    }
    ASSERT_EQ(dan.game.Try(eClanJoinReq_REQ, meteors), eFRET_OK) << "after the pairing";
    // Cid may race while he is still in the clan he was paired with, which shows that his later
    // refusal comes from the change of clan.
    ASSERT_EQ(cid.game.Try(eClanBattleRaceStart_REQ), eFRET_OK);

    ASSERT_EQ(ada.game.Try(eClanKick_REQ, cid.UID()), eFRET_OK);
    ASSERT_EQ(cid.game.Try(eClanJoinReq_REQ, meteors), eFRET_OK);
    for (Player* late : {&cid, &dan})
        EXPECT_EQ(late->game.Try(eClanBattleRaceStart_REQ), eFRET_CLAN_BATTLE_START_MEMBER_NOT) << late->game.id;
    EXPECT_EQ(bob.game.Try(eClanBattleRaceStart_REQ), eFRET_OK);
    // The client tells them so before they ask.
    const auto members = Members(bob);
    // Keyed by uid, so the comparison does not depend on the order in which the server lists the
    // members.
    std::map<int32_t, bool> squad;
    for (const auto& member : members) squad[member->m_nAccountUID] = member->m_bClanBattleMember;
    EXPECT_EQ(squad, (std::map<int32_t, bool>{{bob.UID(), true}, {cid.UID(), false}, {dan.UID(), false}}));
}

TEST_F(HostileClients, CannotGiveAFriendTwoGiftsInADayByBefriendingHimAgain) {
    Player ada = Join("Ada"), bob = Join("Bob");
    BeFriends(ada, bob);
    ASSERT_EQ(ada.game.Try(eFriendGift_REQ, bob.UID()), eFRET_OK);
    ASSERT_EQ(ada.game.Try(eFriendDel_REQ, bob.UID()), eFRET_OK);
    // This time the other one asks, so the day's gift is remembered for the pair whoever renews
    // the friendship.
    BeFriends(bob, ada);
    EXPECT_EQ(ada.game.Try(eFriendGift_REQ, bob.UID()), eFRET_FRIEND_GIFT_SEND_NOT_TIME);
    EXPECT_EQ(bob.game.Try(eFriendGift_REQ, ada.UID()), eFRET_OK) << "the other way is a gift of its own";
    now += secondsPerDay;
    EXPECT_EQ(ada.game.Try(eFriendGift_REQ, bob.UID()), eFRET_OK);
}

TEST_F(HostileClients, CannotPutStrangersIntoRoomsThatCountAgainstTheirOwn) {
    Player ada = Clansman("Ada"), bob = Clansman("Bob"), cid = Join("Cid");
    const int32_t comets = Found(ada, "Comets");
    BeFriends(ada, cid);
    // Creates a room with a single invited player and returns the host's result; saying something
    // first also opens the host's chat.
    const auto invite = [](Player& host, Player& guest) {
        host.Say(eCHS_Room_Create_REQ, std::vector{guest.UID()});
        return host.Heard(eCHS_Room_Create_ACK).m_eRetValue;
    };
    const auto rooms = Data::Static().m_sRoomChatMaxRoomCount;
    // As many strangers try as a player may have rooms. Had their attempts counted against cid, he
    // would have no room left for the one he creates below.
    for (int stranger = 0; stranger < rooms; ++stranger) {
        Player other = Join("Stranger" + std::to_string(stranger));
        EXPECT_EQ(invite(other, cid), eFRET_FAILED);
    }
    EXPECT_EQ(invite(cid, ada), eFRET_OK) << "a friend";
    // Bob and ada are not friends, so sharing the clan is what allows this invitation.
    ASSERT_EQ(bob.game.Try(eClanJoinReq_REQ, comets), eFRET_OK);
    EXPECT_EQ(invite(bob, ada), eFRET_OK) << "a clan mate";
}

TEST_F(HostileClients, AreHeldToAPaceOfChatLinesAndToldWhenTheyPassIt) {
    // Three lines fit into an hour, which the test never outlasts, so the fourth must be refused.
    // The silence is short enough to wait for in real time.
    chat.limits = {.mostLines = 3, .within = 1h, .silence = 300ms};
    Player ada = Join("Ada"), bob = Join("Bob");
    // Bob has to be connected before ada speaks, because Heard does not open the chat for him.
    bob.Chat();
    const auto say = [&](const std::string& line) {
        ada.Say(eCHS_Chat_REQ, line);
        return ada.Heard(eCHS_Chat_ACK).m_eRetValue;
    };
    for (const std::string line : {"one", "two", "three"}) EXPECT_EQ(say(line), eFRET_OK) << line;
    EXPECT_EQ(say("four"), eFRET_CHAT_INPUT_FAST);
    EXPECT_EQ(say("five"), eFRET_CHAT_INPUT_FAST) << "for a while";
    // Outlasts the silence of 300 ms. The next line is accepted although the first three are still
    // less than an hour old, so serving the silence gives a new start.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(say("six"), eFRET_OK);
    std::string heard;
    for (int line = 0; line < 4; ++line) heard += bob.Heard(eCHS_Chat_NOT).Read().Take<VChatMsg>().m_strMsg + ' ';
    // Bob receives the accepted lines in order and neither of the two refused ones.
    EXPECT_EQ(heard, "one two three six ");
}

/// Each would garble or turn around what others see. The wire's reader has made each byte that is not UTF-8 a U+FFFD.
const std::vector<std::string> unreadable = {
    "bad\xC3",           // cut short
    "over\xC0\xAFlong",  // a slash in two bytes
    "half\xED\xA0\x80",  // a surrogate
    std::string("a\0b", 3),
    "clear\x1B[2J",
    "next\xC2\x85line",  // a control character of the upper half
    "\xE2\x80\xAE"
    "desrever",
    "\xE2\x81\xA7isolated\xE2\x81\xA9",
};

TEST_F(HostileClients, CannotWriteTextsThatGarbleOrTurnAroundWhatOthersSee) {
    Player ada = Clansman("Ada"), bob = Clansman("Bob");
    // Has no nick yet, and as each attempt is refused he can try the next text in the same state.
    Guest nameless{Guest::OverTcp(gamePort), "Nameless"};
    Found(ada, "Comets");
    bob.Chat();
    // Sends each text through all the places where others would read it: nicks, open chat, clan
    // chat, the clan's notice and introduction, and clan names.
    for (const std::string& text : unreadable) {
        EXPECT_EQ(nameless.Try(eNickCreate_REQ, "N" + text, std::string("KR")), eFRET_NICK_STR_FILTER)
            << "a nick, which names the rooms he is in: " << text;
        ada.Say(eCHS_Chat_REQ, text);
        EXPECT_EQ(ada.Heard(eCHS_Chat_ACK).m_eRetValue, eFRET_CHAT_INVALID_WORD_USE) << text;
        ada.Say(eCHS_ChatClan_REQ, text);
        EXPECT_EQ(ada.Heard(eCHS_ChatClan_ACK).m_eRetValue, eFRET_CHAT_INVALID_WORD_USE) << text;
        for (const EEventID change : {eClanNoticeChange_REQ, eClanIntroduceChange_REQ})
            EXPECT_EQ(ada.game.Try(change, text), eFRET_CHAT_INVALID_WORD_USE) << EnumName(change) << ' ' << text;
        EXPECT_EQ(bob.game.Try(eClanCreate_REQ, "C" + text), eFRET_NICK_STR_FILTER) << text;
    }
    ada.Say(eCHS_Chat_REQ, std::string("two\nlines"));
    // Heard gives bob the earliest line not yet read, so this match also shows that none of the
    // refused texts was passed on to him.
    EXPECT_EQ(bob.Heard(eCHS_Chat_NOT).Read().Take<VChatMsg>().m_strMsg, "two lines") << "as the client sends it";
    // A notice may keep its line break, where a chat line has it turned into a space.
    EXPECT_EQ(ada.game.Try(eClanNoticeChange_REQ, std::string("Race at nine\nWin at ten")), eFRET_OK);
    EXPECT_EQ(ada.game.Try(eClanIntroduceChange_REQ, std::string("We race 매일")), eFRET_OK);
}

TEST_F(HostileClients, CannotFoundAClanUnderANameThatLooksLikeATakenOne) {
    Player ada = Clansman("Ada"), bob = Clansman("Bob"), cid = Clansman("Cid");
    Found(ada, "Comets");
    // Names are compared by how they look: differences in case, full-width letters, a letter from
    // another script and a zero for an o all lead back to Comets.
    for (const std::string name : {"COMETS", "ＣＯＭＥＴＳ", "C\xD0\xBEmets" /* a Cyrillic o */, "C0mets"})
        EXPECT_EQ(bob.game.Try(eClanCreate_REQ, name), eFRET_CLAN_CREATE_SAME_EXISTS) << name;
    // These are refused as unfit names and not as taken ones, since the player could not see what
    // sets them apart.
    const std::vector<std::string> invisible = {
        "Com\u200Bets",  // a zero-width space
        "Com\u200Dets",  // a joiner between letters
        "Com\u00A0ets",  // a no-break space
        "Com\u00ADets",  // a soft hyphen
        "Comets\uFEFF",
        "Comets\u2800",  // a braille pattern without dots
    };
    for (const std::string& name : invisible)
        EXPECT_EQ(bob.game.Try(eClanCreate_REQ, name), eFRET_NICK_STR_FILTER) << "invisible in " << name;
    // The many refusals have neither founded a clan for bob nor started a wait, and a name in
    // Korean is accepted.
    EXPECT_EQ(bob.game.Try(eClanCreate_REQ, std::string("혜성")), eFRET_OK);

    // An emoji's own selector and joiners draw, and its name is the same without them.
    Found(cid, "\U0001F468\u200D\U0001F469\u200D\U0001F467");
    ASSERT_EQ(cid.game.Try(eClanDisperse_REQ), eFRET_OK);
    // Each founder here has just dispersed a clan, so the clock moves on a day to get past the
    // wait before the next founding.
    now += secondsPerDay;
    Found(cid, "Racers\U0001F3CE\uFE0F");
    EXPECT_EQ(ada.game.Try(eClanDisperse_REQ), eFRET_OK);
    now += secondsPerDay;
    // The taken name ends in a selector that this one lacks; it is left out of the comparison, so
    // both count as the same.
    EXPECT_EQ(ada.game.Try(eClanCreate_REQ, std::string("Racers\U0001F3CE")), eFRET_CLAN_CREATE_SAME_EXISTS);
}

TEST_F(HostileClients, HearARefusalUnderTheIdOfARequestThatHasNoReply) {
    Player ada = Join("Ada");
    ada.Say(eCHS_Chat_Link_REQ, std::string("look"), uint8_t{9}, int64_t{-1}, ByteList(), std::vector<int32_t>());
    // Other events may arrive first. They carry no error and are skipped until a refusal comes,
    // and `value` throws if the connection ends before that.
    std::optional<VEvent> refusal = ada.Chat().Hear();
    while (refusal && refusal->IsOK()) refusal.emplace(ada.Chat().Hear().value());
    ASSERT_TRUE(refusal.has_value());
    // Compares names instead of numbers, so that a failure tells which event came.
    EXPECT_EQ(EnumName(refusal->m_eEventID), EnumName(eCHS_Chat_Link_REQ));
    EXPECT_NE(refusal->m_eRetValue, eFRET_OK);
}

}  // namespace
