/*
 * Runs the chat room creation panel on a test canvas against a loopback socket that plays the game
 * server. The fixture points the client at the listener, spawns the panel and answers its two
 * opening requests, so each test starts with the candidates already built. Tests then pick people
 * by account uid and compare the ids of the visible rows in the candidate list and in the list of
 * picks. A panel that is opened again asks again, so Answer() has to run after each opening.
 */
#include <gmock/gmock.h>

#include "account/FriendInfo.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "social/PageCreateChatRoom.h"
#include "ui/AccountPageTest.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using IDs = std::vector<int64_t>;
using enum EEventID;

std::shared_ptr<VFriendInfo> Pal(int32_t uid, std::string nick) {
    auto pal = std::make_shared<VFriendInfo>();
    pal->m_nAccountUID = uid;
    pal->m_strNick = std::move(nick);
    pal->m_strNationCode = "KR";
    return pal;
}

std::shared_ptr<VClanUserInfo> Mate(int32_t uid, std::string nick) {
    auto mate = std::make_shared<VClanUserInfo>();
    mate->m_nAccountUID = uid;
    mate->m_strNick = std::move(nick);
    return mate;
}

class CreateChatRoom : public AccountPageTest {
protected:
    CreateChatRoom() {
        client.SetServerIPPort("127.0.0.1", listener.Port());
        // The client must have its address before this, since the panel sends its requests as soon
        // as it opens.
        panel =
            SpawnCanvas("Panel: { use: social/_CreateChatRoom }")->Find("Panel")->GetComponent<PageCreateChatRoom>();
        Answer();
    }

    // The fixture holds the client only by reference, so destroying the fixture leaves it alone;
    // Clear() is what resets it between tests.
    ~CreateChatRoom() override {
        listener.Close();
        VNetClient::Clear();
    }

    /// Answers the panel's two requests as it opens, friends first: then the candidates are built. One friend is a clan
    /// mate under another nick, and one clan mate is no friend.
    void Answer() {
        Serve(eFriendList_REQ, RecordList<VFriendInfo>{Pal(11, "Cyra"), Pal(12, "Abe"), Pal(13, "Beau")},
              RecordList<VFriendInfo>());
        VClanInfo clan;
        clan.m_nClanUID = 5;
        clan.m_strClanName = "Pit";
        Serve(eClanList_REQ, clan,
              RecordList<VClanUserInfo>{Mate(13, "Beau of Pit"), Mate(14, "Dell"), Mate(77, "Ash")},
              RecordList<VClanInfo>(), false, false);
        StepSeconds(1);
    }

    // Plays one exchange: a new connection, one request whose id must be the expected one, and a
    // reply under the id one higher. The fields must come in the order in which the client reads
    // them. The wait ends once the client no longer counts the request as being sent, and one more
    // frame runs before the caller goes on.
    template <class... Field>
    void Serve(EEventID requestID, const Field&... fields) {
        PeerSocket connection = listener.Accept();
        EXPECT_EQ(EnumName(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID), EnumName(requestID));
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        Step();
    }

    // Counts only rows that are active, because a search hides rows and can leave them in the
    // list. The ids keep the list's own order, which the tests compare.
    static IDs Rows(const Ref<UIList>& list) {
        IDs ids;
        for (const Ref<UIElt> row : list->GetEltList())
            if (row->Owner()->ActiveInHierarchy()) ids.push_back(row->GetID());
        return ids;
    }

    IDs CandidateOrder() const {
        IDs ids;
        for (const auto& person : panel->Candidates()) ids.push_back(person.first);
        return ids;
    }

    void Pick(int64_t uid) {
        panel->userList->SelectElt(uid);
        StepSeconds(0.5f);
    }

    // The comma operator runs UseTestKeys() before the client is fetched. Members are initialised
    // in the order of their declaration and before the constructor's body, so the client and the
    // listening port both exist when the address is set.
    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    Ref<PageCreateChatRoom> panel;
};

TEST_F(CreateChatRoom, ListsEachAccountOnceAndKeepsThePicksInTheCandidatesOrder) {
    const IDs order = CandidateOrder();
    // The answers name five uids: 11, 12, 13, 14 and 77. Four are expected, and as the search test
    // finds 11 to 14, it is 77 that is left out.
    ASSERT_EQ(order.size(), 4u) << "a friend who is a clan mate under another nick is one candidate";
    EXPECT_EQ(Rows(panel->userList).size(), 4u);

    // Picked in the order 3, 0, 2, so that 0, 2, 3 in the strip can only come from the candidates'
    // order and not from the order of the taps.
    Pick(order[3]);
    Pick(order[0]);
    Pick(order[2]);
    EXPECT_THAT(Rows(panel->selectList), ElementsAre(order[0], order[2], order[3]));
    StepSeconds(1);
    Inspect(panel, "create_chat_room");
    EXPECT_THAT(panel->userList->GetSelectedIDList(), testing::UnorderedElementsAre(order[0], order[2], order[3]));

    // Taking a pick out through the strip must also clear the check on the candidate's own row,
    // since both lists show the same picks.
    const Ref<UIElt> strip = panel->selectList->GetElt(order[2]);
    Tap(CentreOf(strip->Owner()->Find("Remove")));
    StepSeconds(0.5f);
    EXPECT_THAT(Rows(panel->selectList), ElementsAre(order[0], order[3]));
    EXPECT_FALSE(panel->userList->GetElt(order[2])->Owner()->Find("Check")->ActiveSelf());
    Pick(order[0]);  // a tap on a picked candidate takes it back
    EXPECT_THAT(Rows(panel->selectList), ElementsAre(order[3]));
}

TEST_F(CreateChatRoom, SearchesByPartOfTheNickAndKeepsHiddenPicks) {
    Pick(12);
    panel->OnInputValueChanged("e");
    StepSeconds(0.5f);
    EXPECT_THAT(Rows(panel->userList), testing::UnorderedElementsAre(12, 13, 14)) << "Abe, Beau, Dell";
    panel->OnInputValueChanged("Cy");
    StepSeconds(0.5f);
    EXPECT_THAT(Rows(panel->userList), ElementsAre(11));
    EXPECT_THAT(Rows(panel->selectList), ElementsAre(12)) << "a hidden pick stays picked";
    // A text that matches nobody brings back the full list, not an empty one.
    for (const std::string text : {"", "nobody"}) {
        panel->OnInputValueChanged(text);
        StepSeconds(0.5f);
        EXPECT_EQ(Rows(panel->userList).size(), 4u) << "'" << text << "' shows everybody";
    }

    // Switching the object off and on counts as a new opening, which drops the picks and sends
    // both requests again.
    panel->Owner()->SetActive(false);
    StepSeconds(1);
    panel->Owner()->SetActive(true);
    Answer();
    EXPECT_TRUE(panel->selectList->GetEltList().empty()) << "a new opening starts with nobody picked";
    EXPECT_TRUE(panel->userList->GetSelectedIDList().empty());
}

}  // namespace
