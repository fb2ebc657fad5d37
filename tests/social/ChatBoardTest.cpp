#include <gmock/gmock.h>

#include "account/AccountData.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataFriends.h"
#include "account/FriendInfo.h"
#include "account/VChatRoomInfo_Client.h"
#include "data/Data.h"
#include "data/Languages.h"
#include "data/ShippedData.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/InputField.h"
#include "engine/scene/RectTransform.h"
#include "lists/UIList.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/VChatClient.h"
#include "net/VNetClient.h"
#include "social/ChatBoard.h"
#include "social/PageCreateChatRoom.h"
#include "ui/AccountPageTest.h"
#include "ui/BroadCaster.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "wire/ClanRecords.h"

using namespace Tolvenmark;

namespace {

using testing::HasSubstr;
using enum EEventID;
using MsgType = VChatMsg::Type;
constexpr int64_t Channel = AccountData::CHANNEL_CHAT_UID;

std::shared_ptr<VFriendInfo> Pal(int32_t uid, std::string nick) {
    auto pal = std::make_shared<VFriendInfo>();
    pal->m_nAccountUID = uid;
    pal->m_strNick = std::move(nick);
    return pal;
}

std::shared_ptr<VClanUserInfo> Mate(int32_t uid, std::string nick) {
    auto mate = std::make_shared<VClanUserInfo>();
    mate->m_nAccountUID = uid;
    mate->m_strNick = std::move(nick);
    return mate;
}

std::shared_ptr<VChatRoomUserInfo> Member(int32_t uid, std::string nick) {
    auto member = std::make_shared<VChatRoomUserInfo>();
    member->m_nAccountUID = uid;
    member->m_strNick = std::move(nick);
    return member;
}

/// A user room of the player, Ash (77), and these others.
std::shared_ptr<VChatRoomInfo> Room(int64_t uid, std::vector<std::pair<int32_t, std::string>> others) {
    auto room = std::make_shared<VChatRoomInfo>();
    room->m_nRoomUID = uid;
    room->m_listUser.push_back(Member(77, "Ash"));
    for (auto& [account, nick] : others) room->m_listUser.push_back(Member(account, nick));
    return room;
}

/// The board in a page of its own, shown, with a game server that takes requests and answers what a test serves.
class Board : public AccountPageTest {
protected:
    Board() {
        client.SetServerIPPort("127.0.0.1", listener.Port());
        // Made before the login, or it would try the chat server, which is not there: the chat stays disconnected.
        AccountData::Init();
        const Ref<SceneObject> lobby =
            Spawn("Lobby: { use: kit/Screen, +Page: {}, Board: { use: social/_ChatBoard } }");
        board = lobby->Find("Board")->GetComponent<ChatBoard>();
        StepSeconds(0.5f);
        LogIn();
        board->Open();
        StepSeconds(0.5f);
    }

    ~Board() override {
        listener.Close();
        VNetClient::Clear();
        VChatClient::Clear();
    }

    template <class... Field>
    void Serve(EEventID requestID, const Field&... fields) {
        PeerSocket connection = listener.Accept();
        EXPECT_EQ(EnumName(GameRequest::Decode(connection.ReadPacket()).event.m_eEventID), EnumName(requestID));
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        StepSeconds(0.5f);
    }

    void ServeFriends(RecordList<VFriendInfo> friends, RecordList<VFriendInfo> requests = {}) {
        Serve(eFriendList_REQ, friends, requests);
    }

    void ServeClan(RecordList<VClanUserInfo> members) {
        VClanInfo clan;
        clan.m_nClanUID = 5;
        clan.m_strClanName = "Pit";
        Serve(eClanList_REQ, clan, members, RecordList<VClanInfo>(), false, false);
    }

    Ref<UIList> List(std::string_view path) const { return board->Owner()->Find(path)->GetComponent<UIList>(); }
    Ref<RectTransform> Messages() const { return board->Owner()->Find("Main/Chat/Messages/Content")->GetRect(); }
    bool Shown(std::string_view path) const {
        const Ref<SceneObject> object = board->Owner()->Find(path);
        return object && object->ActiveInHierarchy();
    }
    static std::string Toast() { return Read(SceneObject::FindInScenes("SystemMsg")->GetComponent<SystemMsg>()); }
    static bool BoxOpen() { return static_cast<bool>(Page::Obj<PageMsgBox>()); }

    static void Say(std::string nick, std::string words, int64_t room = Channel) {
        AccountData::AddChatMsg(room, room == Channel ? MsgType::eChannel : MsgType::eRoom, std::move(nick),
                                std::move(words));
    }

    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    Ref<ChatBoard> board;
};

// Scrolled back to read, a new message comes in at the list's start: what is in view stays where it stands on the
// screen, also when the hundredth message pushes the oldest row out. The preview tells of the newcomer.
TEST_F(Board, KeepsTheViewWhileReadingOlderMessages) {
    for (const int count : {30, int{AccountData::MAX_CHAT_COUNT}}) {
        AccountData::Init();
        LogIn();
        for (int line = 0; line < count; ++line) Say("Bo", fmt::format("line {}", line));
        board->OpenRoom(-1);
        board->OpenRoom(Channel);
        StepSeconds(1);
        const Ref<UIList> list = List("Main/Chat/Messages/Content");
        ASSERT_GE(list->GetDataCount(), count);
        Messages()->SetAnchoredPosition({0, 900});
        StepSeconds(0.5f);

        const int64_t watched = AccountData::GetChatMsgList(Channel)[8]->internalUID;
        const Vector2 before = CentreOf(list->GetElt(watched)->Owner());
        Say("Bo", "a new one");
        StepSeconds(0.5f);
        EXPECT_NEAR(CentreOf(list->GetElt(watched)->Owner()).y, before.y, 1) << count << " messages";
        EXPECT_TRUE(Shown("Main/Chat/Recent")) << count;
        if (count == 30) Inspect(board, "chat_recent_preview");
        Say("Ash", "mine too");
        StepSeconds(0.5f);
        EXPECT_NEAR(CentreOf(list->GetElt(watched)->Owner()).y, before.y, 1) << count << " messages, the player's";
    }
}

// The room keeps its newest hundred: the oldest message goes, and with it the date line that only it had, whether the
// player is at the newest messages or reading older ones. Neither row stays under the list.
TEST_F(Board, DropsTheRowsThatTheCapPushedOut) {
    for (const float readingAt : {0.f, 900.f}) {
        AccountData::Init();
        LogIn();
        VChatMsg before;
        before.m_strNick = "Bo";
        before.m_strMsg = "from the day before";
        before.m_dTime = DateTime::UtcNow() - std::chrono::hours(72);
        AccountData::AddChatMsg(Channel, before);
        for (int line = 1; line < AccountData::MAX_CHAT_COUNT; ++line) Say("Bo", fmt::format("line {}", line));
        board->OpenRoom(-1);
        board->OpenRoom(Channel);
        const Ref<UIList> list = List("Main/Chat/Messages/Content");
        ASSERT_TRUE(StepUntil([&] { return list->GetBuildIndex() == list->GetDataCount(); }));
        ASSERT_EQ(list->GetDataCount(), AccountData::MAX_CHAT_COUNT + 1) << "the messages and one date line";
        Messages()->SetAnchoredPosition({0, readingAt});
        StepSeconds(0.5f);

        Say("Bo", "a new one");
        StepSeconds(0.5f);
        EXPECT_EQ(list->GetDataCount(), AccountData::MAX_CHAT_COUNT);
        EXPECT_EQ(list->GetEltList().size(), size_t{AccountData::MAX_CHAT_COUNT}) << "reading at " << readingAt;
        for (const Ref<UIElt> row : list->GetEltList())
            EXPECT_EQ(Read(row).find("from the day before"), std::string::npos) << "reading at " << readingAt;
    }
}

// At the newest messages a new one simply shows first, and the player's own never shows the preview.
TEST_F(Board, ShowsANewMessageFirstWhileAtTheNewest) {
    for (int line = 0; line < 20; ++line) Say("Bo", fmt::format("line {}", line));
    Say("Ash", "mine before");
    board->OpenRoom(Channel);
    StepSeconds(1);
    const Ref<UIList> list = List("Main/Chat/Messages/Content");
    const Ref<SceneObject> mine = list->GetElt(AccountData::GetLatestChatMsg(Channel, false)->internalUID)->Owner();
    EXPECT_EQ(mine->Find("Slide")->LocalScale().x, -1) << "the player's own balloon mirrored, also after the pop-in";
    EXPECT_EQ(mine->LocalScale().x, 1);
    Say("Ash", "<b>x</b>_1_");
    StepSeconds(0.5f);
    EXPECT_EQ(list->GetEltList()[0]->GetID(), AccountData::GetLatestChatMsg(Channel, false)->internalUID);
    EXPECT_LE(Messages()->AnchoredPosition().y, ChatBoard::BOTTOM_Y);
    EXPECT_FALSE(Shown("Main/Chat/Recent"));
    std::string shown = Read(list->GetEltList()[0]);
    for (size_t joiner; (joiner = shown.find("\u2060")) != std::string::npos;) shown.erase(joiner, 3);
    EXPECT_THAT(shown, HasSubstr("<b>x</b>_1_")) << "the words as typed, not as markup";
}

// Only the open room's title follows a member change; the other room's stays in its row.
TEST_F(Board, RetitlesOnlyTheOpenRoom) {
    AccountData::MakeChatRoom({Room(501, {{5, "Cyra"}}), Room(502, {{6, "Dell"}})});
    board->OpenRoom(501);
    StepSeconds(1);
    const std::string title = Read(board, "Top/SubTitle/Text");
    ASSERT_THAT(title, HasSubstr("Cyra"));
    AccountData::AddChatUser(502, {Member(8, "Eve")});
    StepSeconds(0.5f);
    EXPECT_EQ(Read(board, "Top/SubTitle/Text"), title);
    AccountData::AddChatUser(501, {Member(9, "Fay")});
    StepSeconds(0.5f);
    EXPECT_THAT(Read(board, "Top/SubTitle/Text"), HasSubstr("Fay"));
}

// The channel's button and a room's invite and leave buttons have a band above the messages; the clan's room, which
// has neither, gives its messages that band.
TEST_F(Board, GivesTheClanRoomsMessagesTheBandOfTheButtonsThatItLacks) {
    const auto top = [this](std::string_view path) {
        return board->Owner()->Find(path)->GetRect()->WorldCorners()[1].y;
    };
    AccountData::SetClanName("Pit");
    AccountData::MakeChatRoom({Room(501, {{5, "Cyra"}})});
    for (const int64_t room : {AccountData::CLAN_CHAT_UID, Channel, int64_t{501}, AccountData::CLAN_CHAT_UID}) {
        board->OpenRoom(room);
        StepSeconds(1);
        const float band = top("Main/Chat") - top("Main/Chat/Messages");
        if (room == AccountData::CLAN_CHAT_UID)
            EXPECT_NEAR(band, 0, 0.1f);
        else
            EXPECT_GT(band, 10) << room;
    }
}

// The voice panel records nothing, so its gauge stands empty beside its 0:00.
TEST_F(Board, OpensTheVoicePanelWithAnEmptyGauge) {
    board->OpenRoom(Channel);
    StepSeconds(1);
    TapOn(board, "Main/Input/Mic");
    StepSeconds(1);
    ASSERT_TRUE(Shown("Main/Input/Voice"));
    EXPECT_EQ(Read(board, "Main/Input/Voice/Time"), "0:00");
    EXPECT_FLOAT_EQ(board->Owner()->Find("Main/Input/Voice/Gauge/Fill")->GetRect()->AnchorMax().x, 0);
}

// A member change of any room closes the board's own confirmation, never a box that another screen opened.
TEST_F(Board, ClosesOnlyItsOwnBoxOnARoomChange) {
    AccountData::MakeChatRoom({Room(501, {{5, "Cyra"}})});
    PageMgr::Add<PageMsgBox>()->SetConfirm("Other", "Someone else's question");
    StepSeconds(0.5f);
    AccountData::AddChatUser(501, {Member(8, "Eve")});
    StepSeconds(0.5f);
    ASSERT_TRUE(BoxOpen()) << "another screen's box stays";
    Page::Obj<PageMsgBox>()->ClosePage();
    StepSeconds(1);

    board->OpenRoom(501);
    StepSeconds(1);
    TapOn(board, "Main/Chat/RoomButtons/Leave");
    StepSeconds(0.5f);
    ASSERT_TRUE(BoxOpen()) << "the leave question";
    AccountData::AddChatUser(501, {Member(9, "Fay")});
    StepSeconds(1);
    EXPECT_FALSE(BoxOpen()) << "the board's own box closes";
}

/// The rows of a player who had a clan, a room with Cyra and a line in each, then lost the clan while the board showed
/// the clan's room or was closed, and is back at the list: the rows have changed places as the clan's room went.
class BoardClanGone : public Board {
protected:
    void LoseClan(bool boardOpen) {
        AccountData::SetClanName("Pit");
        AccountData::MakeChatRoom({Room(501, {{5, "Cyra"}})});
        Say("Cyra", "see you at the grid", 501);
        Say("Dell", "anyone racing?");
        StepSeconds(1);
        boardOpen ? board->OpenRoom(AccountData::CLAN_CHAT_UID) : board->Close();
        StepSeconds(1);
        AccountData::LeaveClanChatRoom();
        StepSeconds(1);
        if (!boardOpen) {
            board->Open();
            StepSeconds(1);
            board->BackToMainPart();
            StepSeconds(1);
        }
        ASSERT_EQ(ChatBoard::GetCurRoomUID(), -1) << "back at the list";
    }

    /// Each room, his own and the channel, still shows its last line and its time.
    void ExpectLastLines() {
        for (const auto& [uid, words] :
             {std::pair(Channel, "anyone racing?"), std::pair(int64_t{501}, "see you at the grid")}) {
            const Ref<UIElt> row = List("Main/Rooms/List/Content")->GetElt(uid);
            ASSERT_TRUE(row) << uid;
            EXPECT_EQ(Read(row, "LastChat"), words) << uid;
            EXPECT_THAT(Read(row, "Elapsed"), testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]")) << uid;
        }
    }
};

TEST_F(BoardClanGone, InItsRoomKeepsEachRoomsLastLine) {
    LoseClan(/*boardOpen*/ true);
    ExpectLastLines();
}

TEST_F(BoardClanGone, WithTheBoardClosedKeepsEachRoomsLastLine) {
    LoseClan(/*boardOpen*/ false);
    ExpectLastLines();
}

// Disconnected, a channel change would be dropped and its waiting page would block: it is not sent.
TEST_F(Board, SendsNoChannelChangeWhileDisconnected) {
    board->OpenRoom(Channel);
    StepSeconds(1);
    TapOn(board, "Main/Chat/ChangeChannel");
    StepSeconds(0.5f);
    TapOn(board, "Main/Channel/Number/Digit3/Up");
    StepSeconds(0.2f);
    TapOn(board, "Main/Channel/Move");
    StepSeconds(0.2f);
    EXPECT_FALSE(Page::Obj<PageWaiting>());
    EXPECT_THAT(Toast(), HasSubstr("Chat is not connected"));
    StepSeconds(1);
    EXPECT_FALSE(Shown("Chat")) << "the indicator's check leaves the room while the chat is down";
}

// A connection that drops while a channel change waits for its answer brings no answer: the board closes the waiting
// page it opened, and leaves the room, when it sees the drop.
TEST_F(Board, ClosesTheChannelWaitWhenTheChatDrops) {
    PeerSocket chatServer = PeerSocket::Listen();
    VChatClient::Obj().SetServerIPPort("127.0.0.1", chatServer.Port());
    VChatClient::Obj().CheckChatConnect();
    PeerSocket connection = chatServer.Accept();
    ASSERT_TRUE(StepUntil([] { return VChatClient::Obj().isConnected(); }));
    StepSeconds(0.5f);
    board->OpenRoom(Channel);
    StepSeconds(1);
    TapOn(board, "Main/Chat/ChangeChannel");
    StepSeconds(0.5f);
    TapOn(board, "Main/Channel/Number/Digit3/Up");
    StepSeconds(0.2f);
    TapOn(board, "Main/Channel/Move");
    StepSeconds(0.2f);
    ASSERT_TRUE(Page::Obj<PageWaiting>()) << "connected, the change is sent and waits";

    connection.Close();
    EXPECT_TRUE(StepUntil([] { return !VChatClient::Obj().isConnected(); }));
    StepSeconds(1);
    EXPECT_FALSE(PageWaiting::Live());
    EXPECT_EQ(ChatBoard::GetCurRoomUID(), -1);
    chatServer.Close();
    // The drop is told by the receive or by a send that meets it, as the timing falls.
    errors.Take("VChatClient On");
}

/// The friend tab with these friends, one of them tapped, its balloon open.
class BoardFriends : public Board {
protected:
    void TapFriend(int32_t uid) {
        TapOn(board, "Top/Tabs/Friends");
        ServeFriends({Pal(5, "Cyra"), Pal(6, "Dell"), Pal(7, "Eve")});
        StepSeconds(1);
        Tap(CentreOf(List("Main/Friends/Scroll/Content/List")->GetElt(uid)->Owner()));
        StepSeconds(0.5f);
    }
};

// A one-to-one chat opens the room of exactly that pair, not one with a third member, nor makes another.
TEST_F(BoardFriends, ChatsOneToOneInTheRoomOfThatPair) {
    AccountData::MakeChatRoom({Room(501, {{5, "Cyra"}, {6, "Dell"}}), Room(502, {{6, "Dell"}})});
    TapFriend(6);
    TapOn(board, "Balloons/FriendDetail/Chat");
    StepSeconds(1);
    EXPECT_EQ(ChatBoard::GetCurRoomUID(), 502);
    EXPECT_EQ(board->SubPart(), ChatBoard::ESubPartType::ePrivate);
}

// A list from the server that names somebody twice shows him once, and everybody after him too.
TEST_F(BoardFriends, ShowsSomebodyThatAListNamesTwiceOnce) {
    const auto ids = [this](std::string_view path) {
        std::vector<int64_t> shown;
        for (const Ref<UIElt> row : List(path)->GetEltList()) shown.push_back(row->GetID());
        std::ranges::sort(shown);
        return shown;
    };
    TapOn(board, "Top/Tabs/Friends");
    ServeFriends({Pal(5, "Cyra"), Pal(5, "Cyra"), Pal(6, "Dell")});
    StepSeconds(1);
    EXPECT_EQ(ids("Main/Friends/Scroll/Content/List"), (std::vector<int64_t>{5, 6}));

    board->ShowPlusFriend(static_cast<int32_t>(ESelectFriendType::ePlus));
    Serve(eFriendRecommendList_REQ, RecordList<VFriendInfo>{Pal(8, "Fay")},
          RecordList<VFriendInfo>{Pal(8, "Fay"), Pal(9, "Gil")});
    StepSeconds(1);
    EXPECT_EQ(ids("Main/Plus/List/Content"), (std::vector<int64_t>{8, 9}));
}

TEST_F(BoardFriends, RefusesAOneToOneRoomPastTheRoomLimit) {
    RecordList<VChatRoomInfo> rooms;
    for (int room = 0; room < Data::Static().m_sRoomChatMaxRoomCount; ++room)
        rooms.push_back(Room(600 + room, {{40 + room, "Someone"}}));
    AccountData::MakeChatRoom(rooms);
    TapFriend(5);
    TapOn(board, "Balloons/FriendDetail/Chat");
    StepSeconds(0.5f);
    EXPECT_THAT(Toast(), HasSubstr("as many chat rooms"));
    EXPECT_EQ(ChatBoard::GetCurRoomUID(), -1);
}

/// The creation page open on the room list, its candidates answered.
class BoardCreate : public Board {
protected:
    void OpenCreation(bool invite = false) {
        TapOn(board, invite ? "Main/Chat/RoomButtons/Invite" : "Main/Rooms/NewRoom");
        ServeFriends({Pal(5, "Cyra"), Pal(6, "Dell"), Pal(7, "Eve"), Pal(8, "Fay")});
        ServeClan({Mate(9, "Gus"), Mate(10, "Hal"), Mate(11, "Ida"), Mate(12, "Jo"), Mate(13, "Kim"), Mate(14, "Lu"),
                   Mate(15, "Mo"), Mate(16, "Ned"), Mate(17, "Oz")});
        StepSeconds(1);
    }
    void Pick(std::initializer_list<int64_t> uids) {
        for (const int64_t uid : uids)
            board->Owner()->Find("Main/Create")->GetComponent<PageCreateChatRoom>()->userList->SelectElt(uid);
        StepSeconds(0.5f);
    }
    void Confirm() {
        TapOn(board, "Main/Create/Foot/Confirm");
        StepSeconds(0.5f);
    }
};

TEST_F(BoardCreate, OpensTheRoomOfExactlyThosePeopleWhateverTheOrder) {
    AccountData::MakeChatRoom({Room(501, {{5, "Cyra"}, {6, "Dell"}, {7, "Eve"}})});
    OpenCreation();
    Pick({7, 5, 6});
    Confirm();
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(ChatBoard::GetCurRoomUID(), 501);
}

// Limits: nobody picked, too many rooms (before the member count), too many members for a new or an enlarged room.
TEST_F(BoardCreate, KeepsToTheRoomLimits) {
    const int most = Data::Static().m_sRoomChatMaxRoomNumber;
    ASSERT_EQ(most, 10) << "the picks below are counted for ten";
    OpenCreation();
    Confirm();
    EXPECT_THAT(Toast(), HasSubstr("Pick someone"));

    Pick({5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    Confirm();
    EXPECT_FALSE(BoxOpen()) << "ten picked and the player make eleven";
    EXPECT_THAT(Toast(), HasSubstr("room is full"));
    Pick({14});
    Confirm();
    ASSERT_TRUE(BoxOpen()) << "nine and the player make ten";
    Page::Obj<PageMsgBox>()->ClosePage();
    StepSeconds(1);
}

TEST_F(BoardCreate, RefusesANewRoomPastTheRoomCountFirst) {
    RecordList<VChatRoomInfo> rooms;
    for (int room = 0; room < Data::Static().m_sRoomChatMaxRoomCount; ++room)
        rooms.push_back(Room(600 + room, {{40 + room, "Someone"}}));
    AccountData::MakeChatRoom(rooms);
    OpenCreation();
    Pick({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    Confirm();
    EXPECT_THAT(Toast(), HasSubstr("as many chat rooms"));
    EXPECT_FALSE(BoxOpen());
}

TEST_F(BoardCreate, CountsTheMembersAlreadyInWhenInviting) {
    AccountData::MakeChatRoom(
        {Room(501, {{20, "Pam"}, {21, "Quin"}, {22, "Rex"}, {23, "Sal"}, {24, "Tam"}, {25, "Uma"}, {26, "Vic"}})});
    board->OpenRoom(501);
    StepSeconds(1);
    OpenCreation(/*invite*/ true);
    Pick({5, 6, 7});
    Confirm();
    EXPECT_FALSE(BoxOpen()) << "eight in the room and three more pass ten";
    Pick({7});
    Confirm();
    EXPECT_TRUE(BoxOpen()) << "eight and two make ten";
    Page::Obj<PageMsgBox>()->ClosePage();
    StepSeconds(1);
}

// The clan tab shows today's members only, and the plus-friend list only the last search's people.
TEST_F(Board, EmptiesTheClanTabAndThePlusListBeforeBinding) {
    TapOn(board, "Top/Tabs/Clan");
    ServeClan({Mate(9, "Gus"), Mate(10, "Hal")});
    StepSeconds(1);
    EXPECT_EQ(List("Main/Clan/List/Content")->GetDataCount(), 2);
    TapOn(board, "Top/Tabs/Rooms");
    StepSeconds(0.5f);
    TapOn(board, "Top/Tabs/Clan");
    ServeClan({Mate(10, "Hal")});
    StepSeconds(1);
    const Ref<UIList> members = List("Main/Clan/List/Content");
    int shown = 0;
    for (const Ref<UIElt> row : members->GetEltList()) shown += row->Owner()->ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the member who left is gone";
    EXPECT_FALSE(members->GetElt(9));

    TapOn(board, "Top/Tabs/Friends");
    ServeFriends({});
    const Ref<InputField> search = board->Owner()->Find("Main/Plus/Bar/Field")->GetComponent<InputField>();
    for (const auto& [nick, found] : {std::pair("e", RecordList<VFriendInfo>{Pal(5, "Cyra"), Pal(6, "Dell")}),
                                      std::pair("Eve", RecordList<VFriendInfo>{Pal(7, "Eve")})}) {
        search->SetText(nick);
        board->OnFriendSearch();
        Serve(eFriendSearch_REQ, found);
        StepSeconds(1);
    }
    const Ref<UIList> people = List("Main/Plus/List/Content");
    EXPECT_TRUE(people->GetElt(7));
    EXPECT_FALSE(people->GetElt(5)) << "the last search's people only";
    EXPECT_FALSE(people->GetElt(6));
}

// While the chat is down, the room list says so in its strip on one line, clear of the strip's edges, in every
// language.
TEST_F(Board, SaysOnOneLineInEveryLanguageThatTheChatIsDown) {
    ASSERT_TRUE(Shown("Main/Rooms/Disconnect")) << "the chat of these tests stays disconnected";
    const Ref<Text> text = board->Owner()->Find("Main/Rooms/Disconnect/Text")->GetComponent<Text>();
    for (const NatCode language :
         {NatCode::English, NatCode::Korean, NatCode::Japanese, NatCode::Chinese, NatCode::Germany}) {
        LoadShippedTexts(language);
        text->SetText(STR::Get("UI_CHAT_DISCONNECTED"));
        Step();
        Inspect(board, "chat_disconnected_" + EnumName(language));
        EXPECT_EQ(text->LineCount(), 1) << EnumName(language) << ": " << text->GetText();
    }
    LoadShippedTexts();
}

}  // namespace
