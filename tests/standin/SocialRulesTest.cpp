/*
 * Plays friends, gifts, mail and clan requests against the game service and checks both the
 * answers and what other players see afterwards. A guest hands its requests straight to
 * AnswerGameRequest, and the guests of a test share one realm, so an act of one player shows up in
 * the lists and alarms of another. Time is a number in the fixture that the tests push forward to
 * pass cooldowns, day limits and expiry. Reply bodies are read in sequence, so the values must be
 * taken in the order in which the reply holds them.
 */
#include "data/Data.h"
#include "data/VDictStaticInfo.h"
#include "engine/assets/Content.h"
#include "standin/Guest.h"
#include "standin/game/GameService.h"
#include "wire/ClanRecords.h"
#include "wire/ShopRecords.h"

namespace {

using Friends = RecordList<VFriendInfo>;

class StandInSocial : public testing::Test {
protected:
    StandInSocial() {
        // The realm asks for the time through this callback, so a plain "now +=" in a test counts
        // from the next request on.
        realm.now = [this] { return now; };
    }

    // The nick doubles as the id the guest logs in with, so two guests of a test need different
    // nicks. The request callback holds the fixture's address, so a guest must not outlive its
    // test. EXPECT is used because ASSERT cannot return from a function that has a result.
    Guest Join(const std::string& nick, const std::string& country = "KR") {
        Guest guest{[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, nick};
        EXPECT_EQ(guest.Try(eNickCreate_REQ, nick, country), eFRET_OK);
        return guest;
    }

    // Keeps the order of the list, so comparing the result checks the order of the entries too.
    static std::vector<std::string> Nicks(const Friends& list) {
        std::vector<std::string> nicks;
        for (const auto& entry : list) nicks.push_back(entry->m_strNick);
        return nicks;
    }

    /// The friends and the requests to the player.
    static std::pair<Friends, Friends> Lists(Guest& guest) {
        // The body is a reference obtained from the reply, so the reply is kept in a variable
        // while it is read. The friends come first and have to be taken before the requests can be
        // reached.
        VEvent reply = guest.Ask(eFriendList_REQ);
        VEventBuff& body = reply.Read();
        auto friends = body.Take<Friends>();
        return {friends, body.Take<Friends>()};
    }

    static Friends Found(Guest& guest, const std::string& text) {
        return guest.Ask(eFriendSearch_REQ, text).Read().Take<Friends>();
    }

    // Takes both steps, the request and its acceptance by the other side. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    static void BeFriends(Guest& asker, Guest& asked) {
        ASSERT_EQ(asker.Try(eFriendReq_REQ, asked.info.m_nAccountUID, std::string(), std::string()), eFRET_OK);
        ASSERT_EQ(asked.Try(eFriendReqAccept_REQ, asker.info.m_nAccountUID), eFRET_OK);
    }

    static VAlarmInfo Alarms(Guest& guest) { return guest.Ask(eAlarmInfoUpdate_REQ).Read().Take<VAlarmInfo>(); }

    // Lists the posts whose uid is greater than the one given. The default of -1 lies below the
    // uids in use and so lists them all.
    static RecordList<VPostMainInfo> Posts(Guest& guest, int64_t above = -1) {
        return guest.Ask(ePostList_REQ, above).Read().Take<RecordList<VPostMainInfo>>();
    }

    // A whole number of days, so a test starts exactly on a day boundary and stays in that day
    // until it adds a full one.
    StandIn::Seconds now = 20'000 * StandIn::secondsPerDay;
    StandIn::Realm realm{":memory:", Content::Folder()};
};

TEST_F(StandInSocial, AsksAcceptsAndRemovesFriends) {
    Guest ada = Join("Ada"), bob = Join("Bob"), cid = Join("Cid");
    const int32_t bobUID = bob.info.m_nAccountUID, adaUID = ada.info.m_nAccountUID;

    VEvent recommended = ada.Ask(eFriendRecommendList_REQ);
    // Bob joined before Cid, so the later account comes first, and Ada herself is left out.
    EXPECT_EQ(Nicks(recommended.Read().Take<Friends>()), (std::vector<std::string>{"Cid", "Bob"}));
    EXPECT_EQ(Nicks(Found(ada, "bo")), (std::vector<std::string>{"Bob"})) << "any case, any part of the nick";
    EXPECT_TRUE(Found(ada, "%").empty()) << "the text is only text";
    EXPECT_TRUE(Found(ada, "Ada").empty()) << "not the player himself";

    ASSERT_EQ(ada.Try(eFriendReq_REQ, bobUID, std::string(), std::string()), eFRET_OK);
    // Each row is the asker, the uid asked and the refusal expected while Ada's request to Bob is
    // open: the same request again, Bob asking back instead of accepting, Ada asking herself, and
    // a uid that belongs to nobody.
    for (const auto& [asker, asked, refusal] :
         {std::tuple{&ada, bobUID, eFRET_FRIEND_REQ_ALREADY}, std::tuple{&bob, adaUID, eFRET_FRIEND_REQ_OTHER_ALREADY},
          std::tuple{&ada, adaUID, eFRET_FAILED}, std::tuple{&ada, 9999, eFRET_FAILED}})
        EXPECT_EQ(asker->Try(eFriendReq_REQ, asked, std::string(), std::string()), refusal) << asked;
    VEvent afterAsking = ada.Ask(eFriendRecommendList_REQ);
    VEventBuff& lists = afterAsking.Read();
    EXPECT_EQ(Nicks(lists.Take<Friends>()), (std::vector<std::string>{"Cid"}));
    EXPECT_EQ(Nicks(lists.Take<Friends>()), (std::vector<std::string>{"Bob"})) << "the open requests follow";
    EXPECT_EQ(Nicks(Lists(bob).second), (std::vector<std::string>{"Ada"}));
    EXPECT_TRUE(Alarms(bob).m_bFriend);

    EXPECT_EQ(ada.Try(eFriendReqAccept_REQ, bobUID), eFRET_FRIEND_ACCEPT_NOT_EXIST) << "only the one asked accepts";
    ASSERT_EQ(bob.Try(eFriendReqAccept_REQ, adaUID), eFRET_OK);
    EXPECT_EQ(Nicks(Lists(ada).first), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(Nicks(Lists(bob).first), (std::vector<std::string>{"Ada"}));
    EXPECT_TRUE(Lists(bob).second.empty());
    EXPECT_FALSE(Alarms(bob).m_bFriend);
    EXPECT_TRUE(Found(ada, "Bob").empty()) << "friends are not searched for";

    ASSERT_EQ(cid.Try(eFriendReq_REQ, adaUID, std::string(), std::string()), eFRET_OK);
    EXPECT_EQ(ada.Try(eFriendReqReject_REQ, cid.info.m_nAccountUID), eFRET_OK);
    EXPECT_TRUE(Lists(ada).second.empty());
    // A rejection does not bar the asker, so Cid can ask again at once, which also gives the
    // cancel below something to remove.
    ASSERT_EQ(cid.Try(eFriendReq_REQ, adaUID, std::string(), std::string()), eFRET_OK);
    EXPECT_EQ(cid.Try(eFriendReqCancel_REQ, adaUID), eFRET_OK);
    EXPECT_EQ(cid.Try(eFriendReqCancel_REQ, adaUID), eFRET_FRIEND_REQ_DELETE_NOT_EXIST);
    EXPECT_TRUE(Lists(ada).second.empty());

    EXPECT_EQ(bob.Try(eFriendDel_REQ, adaUID), eFRET_OK);
    EXPECT_TRUE(Lists(ada).first.empty()) << "both ways";
    // The first removal ended the friendship for both, so there is nothing left to remove.
    EXPECT_EQ(bob.Try(eFriendDel_REQ, adaUID), eFRET_FAILED);
}

TEST_F(StandInSocial, RemovesOnlyAFewFriendsADay) {
    Guest ada = Join("Ada");
    const int most = Data::Static().m_byFriendDayDelCnt;
    std::vector<Guest> pals;
    // Runs to most inclusive to make one friend more than a day allows. With a limit of 5 there
    // are six pals, 0 to 5, and pals[5] is the one refused until the next day.
    for (int pal = 0; pal <= most; ++pal) {
        pals.push_back(Join("Pal" + std::to_string(pal)));
        // The new guest is used through back() at once, since a later push_back may move the
        // guests in memory.
        BeFriends(pals.back(), ada);
    }
    for (int pal = 0; pal < most; ++pal) ASSERT_EQ(ada.Try(eFriendDel_REQ, pals[pal].info.m_nAccountUID), eFRET_OK);
    EXPECT_EQ(ada.Try(eFriendDel_REQ, pals[most].info.m_nAccountUID), eFRET_FRIEND_DELETE_COUNT_MAX);
    now += StandIn::secondsPerDay;
    EXPECT_EQ(ada.Try(eFriendDel_REQ, pals[most].info.m_nAccountUID), eFRET_OK);
}

TEST_F(StandInSocial, GivesAGiftADayWhichTheFriendCollectsOnce) {
    Guest ada = Join("Ada"), bob = Join("Bob");
    const int32_t bobUID = bob.info.m_nAccountUID, adaUID = ada.info.m_nAccountUID;
    EXPECT_EQ(ada.Try(eFriendGift_REQ, bobUID), eFRET_FAILED) << "only to a friend";
    BeFriends(ada, bob);

    VEvent given = ada.Ask(eFriendGift_REQ, bobUID);
    VEventBuff& body = given.Read();
    EXPECT_EQ(body.Take<int32_t>(), bobUID);
    const auto cooldown = body.Take<int32_t>();
    EXPECT_GT(cooldown, 0);
    // The clock has not moved since the gift, so the friend list shows the full cooldown.
    EXPECT_EQ(Lists(ada).first.at(0)->m_nGiftRemainTime, cooldown);
    EXPECT_TRUE(Lists(bob).first.at(0)->m_bGiftReceipt);
    EXPECT_TRUE(Alarms(bob).m_bFriend);
    // Stops 10 seconds short of the cooldown, so the gift is still refused and the list shows 10.
    // The 10 seconds added at the end reach the cooldown exactly, which is enough.
    now += cooldown - 10;
    EXPECT_EQ(ada.Try(eFriendGift_REQ, bobUID), eFRET_FRIEND_GIFT_SEND_NOT_TIME);
    EXPECT_EQ(Lists(ada).first.at(0)->m_nGiftRemainTime, 10);

    // Read before collecting. The clock stands still until the second login, so the difference in
    // fuel is the gift alone.
    const int16_t fuel = bob.LogIn().m_vFuelInfo.m_sFuel;
    VEvent collected = bob.Ask(eFriendGiftReceipt_REQ, adaUID);
    VEventBuff& receipt = collected.Read();
    EXPECT_EQ(receipt.Take<int32_t>(), adaUID);
    receipt.Take<VItemList>();
    EXPECT_EQ(bob.LogIn().m_vFuelInfo.m_sFuel, fuel + Data::Static().m_nFriendGiftReward);
    EXPECT_EQ(bob.Try(eFriendGiftReceipt_REQ, adaUID), eFRET_FRIEND_GIFT_RECIEVE_NOT);
    EXPECT_FALSE(Lists(bob).first.at(0)->m_bGiftReceipt);
    now += 10;
    EXPECT_EQ(ada.Try(eFriendGift_REQ, bobUID), eFRET_OK);
}

TEST_F(StandInSocial, NamesTheAccountsLinkedToNetworkFriends) {
    Guest ada = Join("Ada"), bob = Join("Bob");
    // The link is made directly in the realm, without a request from Bob.
    realm.Link({ELoginType::Facebook, "fb-bob"}, bob.info.m_nAccountUID);
    // The reply holds the linked accounts by network id, then the ids already asked for
    // friendship. An id without an account, such as fb-nobody, appears in neither.
    VEvent none = ada.Ask(eFacebookFriendList_REQ, std::vector<std::string>{"fb-bob", "fb-nobody"});
    VEventBuff& first = none.Read();
    const auto playing = first.Take<Dictionary<std::string, std::shared_ptr<VFriendInfo>>>();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing.at("fb-bob")->m_strNick, "Bob");
    EXPECT_TRUE(first.Take<std::vector<std::string>>().empty());

    ASSERT_EQ(ada.Try(eFriendReq_REQ, bob.info.m_nAccountUID, std::string(), std::string()), eFRET_OK);
    VEvent asked = ada.Ask(eFacebookFriendList_REQ, std::vector<std::string>{"fb-bob"});
    VEventBuff& second = asked.Read();
    // Taken only to get to the list behind it.
    second.Take<Dictionary<std::string, std::shared_ptr<VFriendInfo>>>();
    EXPECT_EQ(second.Take<std::vector<std::string>>(), std::vector<std::string>{"fb-bob"});
}

TEST_F(StandInSocial, WelcomesANewAccountByMail) {
    Guest ada = Join("Ada");
    EXPECT_TRUE(Alarms(ada).m_bPost);
    const auto posts = Posts(ada);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_GT(posts[0]->m_nPostUID, posts[1]->m_nPostUID) << "newest first";
    EXPECT_TRUE(Posts(ada, posts[0]->m_nPostUID).empty()) << "only those above the uid held";
    EXPECT_EQ(Posts(ada, posts[1]->m_nPostUID).size(), 1u);

    std::vector<size_t> items;
    for (const auto& post : posts) {
        // Asking for the detail marks a post as read, so the post alarm goes out once both have
        // been opened.
        VEvent detail = ada.Ask(ePostDetail_REQ, post->m_nPostUID);
        const auto full = detail.Read().Take<VPostInfo>();
        EXPECT_TRUE(full.m_bRead);
        items.push_back(full.m_listItemInfo.size());
    }
    // In the order of the posts, newest first: posts[0] carries nothing and posts[1], the older
    // one, carries the gift collected below.
    EXPECT_EQ(items, (std::vector<size_t>{0, 1})) << "a welcome with a gift, and one without";
    EXPECT_FALSE(Alarms(ada).m_bPost);
    EXPECT_TRUE(Posts(ada)[1]->m_bRead);

    const int32_t gold = ada.LogIn().m_nGold;
    VEvent received = ada.Ask(ePostReceipt_REQ, posts[1]->m_nPostUID);
    VEventBuff& body = received.Read();
    body.Take<VItemList>();
    EXPECT_EQ(body.Take<int64_t>(), posts[1]->m_nPostUID);
    EXPECT_GT(ada.LogIn().m_nGold, gold);
    EXPECT_EQ(ada.Try(ePostReceipt_REQ, posts[1]->m_nPostUID), eFRET_FAILED) << "paid once";
    EXPECT_EQ(Posts(ada).size(), 1u);

    Guest bob = Join("Bob");
    // Ada has not collected posts[0], so it still exists and the refusal can only come from whose
    // post it is.
    EXPECT_EQ(bob.Try(ePostDetail_REQ, posts[0]->m_nPostUID), eFRET_FAILED) << "another's post";
    EXPECT_EQ(bob.Try(ePostReceipt_REQ, posts[0]->m_nPostUID), eFRET_FAILED);
}

TEST_F(StandInSocial, WelcomesInTheLanguageOfTheAccountsCountry) {
    // The country code counts in either case, as "jp" shows, Austria gets the German text, and a
    // country without a text of its own, such as Brazil, gets the English one. Only the first row
    // names the tuple, and the others take its type.
    for (const auto& [nick, country, title] : {std::tuple{"Ada", "KR", "그리드에 오신 것을 환영합니다"},
                                               {"Bea", "jp", "グリッドへようこそ"},
                                               {"Cai", "TW", "欢迎来到发车区"},
                                               {"Dora", "AT", "Willkommen am Start"},
                                               {"Eve", "US", "Welcome to the grid"},
                                               {"Fay", "BR", "Welcome to the grid"}}) {
        // The game asks for its alarms at the login, before the player has named himself and his country.
        Guest guest{[this](GameRequest request) { return AnswerGameRequest(realm, std::move(request)); }, nick};
        // The alarm must be up before a country is known, yet the title must follow the country
        // given later, and the early question must not lead to a second pair of posts.
        EXPECT_TRUE(Alarms(guest).m_bPost) << country;
        ASSERT_EQ(guest.Try(eNickCreate_REQ, std::string(nick), std::string(country)), eFRET_OK);
        EXPECT_EQ(Posts(guest).at(0)->m_strPostTitle, title) << country;
        EXPECT_EQ(Posts(guest).size(), 2u);
    }
}

TEST_F(StandInSocial, ListsAPostWhileItHasMoreThanAMinuteLeft) {
    Guest ada = Join("Ada");
    const int32_t minutes = Posts(ada).at(0)->m_nRemainTime;
    // The remaining time is in minutes. Moving on by all but two leaves 2, and one more minute
    // leaves exactly 1, which is no longer listed.
    now += static_cast<StandIn::Seconds>(minutes - 2) * StandIn::secondsPerMinute;
    ASSERT_EQ(Posts(ada).size(), 2u);
    EXPECT_EQ(Posts(ada).at(0)->m_nRemainTime, 2);
    now += StandIn::secondsPerMinute;
    EXPECT_TRUE(Posts(ada).empty());
    // Nobody opened the posts, so it is their expiry that ends the alarm.
    EXPECT_FALSE(Alarms(ada).m_bPost);
}

TEST_F(StandInSocial, AnswersTheClanListOfAPlayerWithoutAClan) {
    Guest ada = Join("Ada");
    VEvent reply = ada.Ask(eClanList_REQ);
    ASSERT_TRUE(reply.IsOK());
    VEventBuff& body = reply.Read();
    // A uid of -1 means no clan. The rest of the body is still there, with empty lists, and has to
    // be read in this order.
    EXPECT_EQ(body.Take<VClanInfo>().m_nClanUID, -1);
    EXPECT_TRUE(body.Take<RecordList<VClanUserInfo>>().empty());
    EXPECT_TRUE(body.Take<RecordList<VClanInfo>>().empty());
    EXPECT_FALSE(body.Take<bool>());
    EXPECT_FALSE(body.Take<bool>());
}

}  // namespace
