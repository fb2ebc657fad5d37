#include "account/AccountData.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataServices.h"
#include "account/PostManager.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "net/GameTransport.h"
#include "net/LoginRequests.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "social/PagePostBox.h"
#include "ui/PageMsgBox.h"
#include "ui/PageTest.h"
#include "ui/PageWaiting.h"
#include "wire/AccountRecords.h"
#include "wire/ShopRecords.h"

using namespace Tolvenmark;

namespace {

using enum EEventID;

/// The mailbox page against a socket that plays the game server.
class PostBox : public PageTest {
protected:
    PostBox() {
        AccountData::Init();
        client.SetServerIPPort("127.0.0.1", listener.Port());
    }

    ~PostBox() override {
        listener.Close();
        VNetClient::Clear();
    }

    static std::shared_ptr<VPostMainInfo> Summary(int64_t uid, int32_t minutesLeft = 600) {
        auto post = std::make_shared<VPostMainInfo>();
        post->m_nPostUID = uid;
        post->m_byPostTitle = 4;
        post->m_nRemainTime = minutesLeft;
        return post;
    }

    static VPostInfo Full(int64_t uid, bool withItems) {
        VPostInfo post;
        post.m_nPostUID = uid;
        post.m_byPostTitle = 4;
        post.m_nRemainTime = 600;
        post.m_bRead = true;
        if (withItems) post.m_listItemInfo.push_back(std::make_shared<VItemInfo>(EItemType::Gold, -1, 10));
        return post;
    }

    /// The next request, once the game has sent it, the frames going on meanwhile.
    GameRequest Take() {
        EXPECT_TRUE(StepUntil([&] { return listener.IsCalled(); }, 5)) << "nothing was sent";
        connection = listener.Accept();
        return GameRequest::Decode(connection.ReadPacket());
    }

    /// Answers the login, or the login that reads the account again, with the code that later requests must carry.
    void AnswerLogin(int16_t authCode) {
        VAccountInfo account;
        account.m_nAccountUID = 4711;
        account.m_sAuthCode = authCode;
        Reply(eAccountLogin_REQ, account, VDailyInitInfo(), false, Dictionary<int32_t, std::string>());
    }

    void LogIn() {
        LoginRequests::AccountLogin_REQ("guest-1", ELoginType::Guest, "", "-", 0, "-");
        EXPECT_EQ(Take().event.m_eEventID, eAccountLogin_REQ);
        AnswerLogin(1);
        EXPECT_EQ(Take().event.m_eEventID, eAlarmInfoUpdate_REQ);
        Reply(eAlarmInfoUpdate_REQ, VAlarmInfo(), int16_t{0}, int16_t{0});
    }

    /// Receives all of the posts, newest first, of which the first to go loses its answer, and serves what follows, the
    /// login that reads the account again late and with a new code, and the alarms that it brings still with the
    /// mail's. Each request that came after the lost one, with the code that it carried.
    std::vector<std::pair<std::string, int16_t>> ReceiveAllLosingTheFirst(std::initializer_list<int64_t> uids) {
        LogIn();
        const Ref<PagePostBox> page = OpenWith(uids);
        AccountData::PostMgr().Insert(Full(std::data(uids)[uids.size() - 1], /*withItems*/ false));
        StepSeconds(1);
        page->OnRecieveAllPost();
        StepSeconds(PagePostBox::RECEIVE_ALL_PAUSE + 0.1f);
        EXPECT_EQ(Next().first, ePostReceipt_REQ);
        connection.Close();
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(ePostReceipt_REQ) != VNetClient::EEvtState::eSendReq; }));

        std::vector<std::pair<std::string, int16_t>> sent;
        while (sent.size() < 2 * uids.size() + 2 &&
               StepUntil([&] { return listener.IsCalled() || !PageWaiting::Live(); }) && listener.IsCalled()) {
            GameRequest request = Take();
            const EEventID id = request.event.m_eEventID;
            sent.emplace_back(EnumName(id), request.authCode);
            if (id == eAccountLogin_REQ) {
                StepSeconds(2 * PagePostBox::RECEIVE_ALL_PAUSE);
                AnswerLogin(2);
            } else if (id == eAlarmInfoUpdate_REQ) {
                VAlarmInfo alarms;
                alarms.m_bPost = true;
                Reply(id, alarms, int16_t{0}, int16_t{0});
            } else if (const auto uid = request.event.Read().Take<int64_t>(); id == ePostDetail_REQ) {
                Reply(id, Full(uid, /*withItems*/ false));
            } else {
                Reply(id, VItemList(), uid);
            }
        }
        StepSeconds(1);
        EXPECT_EQ(errors.Take("SendEvt Error : ePostReceipt_REQ"), 1);
        return sent;
    }

    /// The next request's id and the post uid that it names.
    std::pair<EEventID, int64_t> Next() {
        connection = listener.Accept();
        GameRequest request = GameRequest::Decode(connection.ReadPacket());
        return {request.event.m_eEventID, request.event.Read().Take<int64_t>()};
    }

    template <class... Field>
    void Reply(EEventID requestID, const Field&... fields) {
        connection.Write(GameReply{VEvent::Of(EEventID{ToInt(requestID) + 1}, fields...)}.Encode());
        EXPECT_TRUE(StepUntil([&] { return client.GetEvtState(requestID) != VNetClient::EEvtState::eSendReq; }));
        Step();
    }

    Ref<PagePostBox> OpenWith(std::initializer_list<int64_t> uids) {
        PostManager::Summaries batch;
        for (const int64_t uid : uids) batch.push_back(Summary(uid));
        AccountData::PostMgr().Insert(batch);
        const Ref<PagePostBox> page = PageMgr::Add<PagePostBox>();
        StepSeconds(1);
        return page;
    }

    Ref<UIListSlideManager> Slider(Ref<PagePostBox> page) {
        return page->Owner()->Find("Board/Posts")->GetComponent<UIListSlideManager>();
    }

    VNetClient& client = (UseTestKeys(), VNetClient::Obj());
    PeerSocket listener = PeerSocket::Listen();
    PeerSocket connection;
};

TEST_F(PostBox, ReceivesAllOldestFirstEachAfterItsPanelHasBeenOpen) {
    const Ref<PagePostBox> page = OpenWith({3, 2, 1});
    AccountData::PostMgr().Insert(Full(1, /*withItems*/ true));  // the oldest is held, and its panel is open
    StepSeconds(1);
    ASSERT_EQ(Slider(page)->GetDetailTargetID(), 1);

    page->OnRecieveAllPost();
    StepSeconds(PagePostBox::RECEIVE_ALL_PAUSE + 0.1f);
    std::vector<std::pair<EEventID, int64_t>> sent;
    sent.push_back(Next());
    EXPECT_EQ(Slider(page)->GetDetailTargetID(), 1) << "an open panel is not selected again";
    Reply(ePostReceipt_REQ, VItemList(), int64_t{1});
    for (const int64_t uid : {2, 3}) {
        // The post is chosen, and its panel asks for its detail, in the frame before the last receipt's answer ends.
        const double chosen = Time::RealExact() - FrameSeconds;
        sent.push_back(Next());
        Reply(ePostDetail_REQ, Full(uid, /*withItems*/ false));
        EXPECT_EQ(Slider(page)->GetDetailTargetID(), uid);
        // However many frames the detail's answer took, the receipt goes only once the panel has been open the pause.
        EXPECT_TRUE(
            StepUntil([&] { return client.GetEvtState(ePostReceipt_REQ) == VNetClient::EEvtState::eSendReq; }, 2));
        EXPECT_GE(Time::RealExact() - chosen, PagePostBox::RECEIVE_ALL_PAUSE - 0.001)
            << "the receipt waits for the pause";
        sent.push_back(Next());
        Reply(ePostReceipt_REQ, VItemList(), uid);
    }
    EXPECT_EQ(sent, (std::vector<std::pair<EEventID, int64_t>>{{ePostReceipt_REQ, 1},
                                                               {ePostDetail_REQ, 2},
                                                               {ePostReceipt_REQ, 2},
                                                               {ePostDetail_REQ, 3},
                                                               {ePostReceipt_REQ, 3}}));
    StepSeconds(1);
    EXPECT_TRUE(AccountData::PostMgr().GetList().empty());
    EXPECT_FALSE(PageWaiting::Live());
}

// The run belongs to the waiting page: a mailbox that closes while a receipt is under way ends it, and the waiting page
// goes, where the run went on to the next post of a page that was gone.
TEST_F(PostBox, StopsReceivingAllOnceTheMailboxHasClosed) {
    const Ref<PagePostBox> page = OpenWith({2, 1});
    AccountData::PostMgr().Insert(Full(1, /*withItems*/ true));
    StepSeconds(1);
    page->OnRecieveAllPost();
    StepSeconds(PagePostBox::RECEIVE_ALL_PAUSE + 0.1f);
    const std::pair<EEventID, int64_t> receipt = Next();
    PageMgr::Remove(page);
    ASSERT_TRUE(StepUntil([&] { return !page; }, 5));
    Reply(ePostReceipt_REQ, VItemList(), int64_t{1});
    StepSeconds(PagePostBox::RECEIVE_ALL_PAUSE + 0.5f);
    EXPECT_EQ(receipt, (std::pair{ePostReceipt_REQ, int64_t{1}}));
    EXPECT_FALSE(PageWaiting::Live());
    EXPECT_FALSE(PageWaiting::Obj<PageWaiting>()) << "the waiting page is gone";
}

// The game reads the account again after a receipt whose answer went missing, since the server may have made it. Until
// that login has been answered the run sends nothing, where what it sent meanwhile was dropped, or went behind the
// login with the code that the login had just replaced and was refused as signed out; then it goes on with the posts
// left.
TEST_F(PostBox, ReceivingAllWaitsForTheAccountReadAgainAfterALostReceiptAndGoesOnWithTheRest) {
    const auto sent = ReceiveAllLosingTheFirst({3, 2, 1});
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, int16_t>>{{"eAccountLogin_REQ", 1},
                                                                  {"eAlarmInfoUpdate_REQ", 2},
                                                                  {"ePostDetail_REQ", 2},
                                                                  {"ePostReceipt_REQ", 2},
                                                                  {"ePostDetail_REQ", 2},
                                                                  {"ePostReceipt_REQ", 2}}));
    EXPECT_EQ(AccountData::PostMgr().GetUIDList(), std::vector<int64_t>{1}) << "the lost one stays";
    EXPECT_FALSE(PageWaiting::Live());
}

// The alarms that the reading brings still count the posts left; once the last of them is received, the mail's goes
// out.
TEST_F(PostBox, TheMailAlarmGoesOutOnceReceivingAllHasTakenWhatTheAccountReadAgainCounted) {
    AccountData::PostMgr().Insert(Full(2, /*withItems*/ false));
    ReceiveAllLosingTheFirst({2, 1});
    EXPECT_EQ(AccountData::PostMgr().GetUIDList(), std::vector<int64_t>{1});
    EXPECT_FALSE(AccountData::GetAlarm(EAlarmType::Post)) << "the one left has been read";
}

// The server goes away with the first receipt, and the account cannot be read again: the game says once that it will
// be, and receive-all stops there, where each post left was a receipt that the game replaced by another reading, and
// each reading's failure laid another such box over the last.
TEST_F(PostBox, ReceivingAllStopsWhereTheAccountCouldNotBeReadAgainWithOneBoxThatSaysSo) {
    LogIn();
    const Ref<PagePostBox> page = OpenWith({3, 2, 1});
    for (const int64_t uid : {3, 2, 1}) AccountData::PostMgr().Insert(Full(uid, /*withItems*/ false));
    StepSeconds(1);
    page->OnRecieveAllPost();
    StepSeconds(PagePostBox::RECEIVE_ALL_PAUSE + 0.1f);
    EXPECT_EQ(Next(), (std::pair{ePostReceipt_REQ, int64_t{1}}));
    connection.Close();
    listener.Close();
    EXPECT_TRUE(StepUntil([] { return !PageWaiting::Live(); }, 30));
    StepSeconds(3 * PagePostBox::RECEIVE_ALL_PAUSE);

    std::vector<std::string> boxes;
    for (const Ref<SceneObject> root : World::Roots())
        for (const Ref<PageMsgBox> box : root->GetComponentsInChildren<PageMsgBox>())
            boxes.push_back(box->Owner()->Find("Board/Text")->GetComponent<Text>()->GetText());
    EXPECT_EQ(boxes, std::vector<std::string>{STR::Get("UI_ACCOUNT_REREAD_LATER")});
    EXPECT_EQ(AccountData::PostMgr().GetUIDList(), (std::vector<int64_t>{3, 2, 1}));
    errors.Take("SendEvt Error : ePostReceipt_REQ");
    errors.Take("SendEvt Error : eAccountLogin_REQ");
    errors.Take("OnConnectResult Exception");
}

// A list that names a post twice still shows every post, each once.
TEST_F(PostBox, ShowsAPostThatTheListNamesTwiceOnce) {
    const Ref<PagePostBox> page = OpenWith({7, 6, 6, 5});
    const Ref<UIList> list = page->Owner()->Find("Board/Posts/Content")->GetComponent<UIList>();
    std::vector<int64_t> shown;
    for (const Ref<UIElt> row : list->GetEltList()) shown.push_back(row->GetID());
    EXPECT_EQ(shown, (std::vector<int64_t>{7, 6, 5}));
    EXPECT_EQ(AccountData::PostMgr().GetUIDList(), (std::vector<int64_t>{7, 6, 5}));
}

TEST_F(PostBox, OpensAHeldPostAtOnceAndSizesItsPanelByWhatItCarries) {
    const Ref<PagePostBox> page = OpenWith({2, 1});
    AccountData::PostMgr().Insert(Full(1, /*withItems*/ false));
    StepSeconds(1);
    const float bare = Slider(page)->GetEltMoveY();
    page->SelectPost(1);  // open: closes
    StepSeconds(1);
    EXPECT_EQ(Slider(page)->GetDetailTargetID(), -1);

    page->SelectPost(2);
    EXPECT_EQ(Next(), (std::pair<EEventID, int64_t>{ePostDetail_REQ, 2})) << "one not held is asked for";
    Reply(ePostDetail_REQ, Full(2, /*withItems*/ true));
    StepSeconds(1);
    EXPECT_EQ(Slider(page)->GetDetailTargetID(), 2);
    EXPECT_FLOAT_EQ(Slider(page)->GetEltMoveY() - bare, 74) << "a row of items";
}

// The server refuses a post that has run out, so the open mailbox counts down and lets such a post go unasked.
TEST_F(PostBox, CountsDownWhileOpenAndDropsAPostThatRunsOutWithoutARequest) {
    AccountData::PostMgr().Insert({Summary(1), Summary(2, /*minutesLeft, less the minute's margin*/ 3)});
    const Ref<PagePostBox> page = PageMgr::Add<PagePostBox>();
    StepSeconds(2);
    const Ref<UIList> list = page->Owner()->Find("Board/Posts/Content")->GetComponent<UIList>();
    const auto remain = [&] { return list->GetElt(2)->Owner()->Find("Slide/Remain")->GetComponent<Text>()->GetText(); };
    EXPECT_EQ(remain(), "1m left");
    StepSeconds(60);
    EXPECT_EQ(remain(), "Under 1m left");
    page->SelectPost(1);
    EXPECT_EQ(Next().first, ePostDetail_REQ);
    Reply(ePostDetail_REQ, Full(1, /*withItems*/ true));
    StepSeconds(60);
    EXPECT_FALSE(list->GetElt(2)) << "the row has gone";
    EXPECT_EQ(AccountData::PostMgr().GetUIDList(), (std::vector<int64_t>{1}));
    page->SelectPost(2);
    EXPECT_EQ(Slider(page)->GetDetailTargetID(), 1) << "nothing opens";
    EXPECT_NE(client.GetEvtState(ePostDetail_REQ), VNetClient::EEvtState::eSendReq) << "nothing is asked";
}

}  // namespace
