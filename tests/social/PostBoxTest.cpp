#include "account/AccountData.h"
#include "account/PostManager.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "lists/UIList.h"
#include "lists/UIListSlideManager.h"
#include "net/GameTransport.h"
#include "net/ScriptedPeer.h"
#include "net/VNetClient.h"
#include "social/PagePostBox.h"
#include "ui/PageTest.h"
#include "ui/PageWaiting.h"
#include "wire/ShopRecords.h"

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
