// The mailbox's requests and replies.

#include "account/AccountDataItems.h"
#include "account/AccountDataServices.h"
#include "account/PostManager.h"
#include "net/GameReplies.h"
#include "net/MailRequests.h"
#include "net/VNetClient.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

// The mailbox opens also on an empty list: it is its answer to the office's button.
void OnPostList_ACK(VEvent& reply) {
    // The list is stored first, because the mailbox opens from the call below and shows what the
    // account holds.
    AccountData::PostMgr().Insert(reply.Read().Take<PostManager::Summaries>());
    ShowOnScreen(mailScreens.listed);
}

// One full post goes in here, where the list reply inserts summaries. No screen is called.
void OnPostDetail_ACK(VEvent& reply) { AccountData::PostMgr().Insert(reply.Read().Take<VPostInfo>()); }

void OnPostReceipt_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto uid = body.Take<int64_t>();

    // The items come first in the reply, but the post is removed first: when the message about the
    // items appears, the account no longer holds the post they came from.
    AccountData::PostMgr().RemovePost(uid);
    AccountData::Insert(items, /*showGetMsg*/ true);
}

// This table is the way to the handlers from outside the file, so a new reply needs its row here.
const GameReplies mailReplies{
    {ePostList_ACK, OnPostList_ACK},
    {ePostDetail_ACK, OnPostDetail_ACK},
    {ePostReceipt_ACK, OnPostReceipt_ACK},
};

}  // namespace

void MailRequests::PostList_REQ(int64_t lastReceivePostUID) { Send(VEvent::Of(ePostList_REQ, lastReceivePostUID)); }

void MailRequests::PostDetail_REQ(int64_t nPostUID) { Send(VEvent::Of(ePostDetail_REQ, nPostUID)); }

void MailRequests::PostReceipt_REQ(int64_t nPostUID) { Send(VEvent::Of(ePostReceipt_REQ, nPostUID)); }

}  // namespace Tolvenmark
