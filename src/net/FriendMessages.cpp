// Friends, the social network's friends who play, and the voice clips of the chat.

#include "account/AccountDataChat.h"
#include "account/AccountDataFriends.h"
#include "account/AccountDataItems.h"
#include "account/FriendInfo.h"
#include "net/FriendRequests.h"
#include "net/GameReplies.h"
#include "net/VNetClient.h"
#include "wire/AccountRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// Each request below ends here. It only queues the event with the network client; the answer comes
// back later through friendReplies.
void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void OnFriendList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // The two lists have the same type, so only the order of the reads tells them apart. Swapping
    // these lines would file the incoming requests as friends.
    const auto friends = body.Take<RecordList<VFriendInfo>>();
    const auto toMe = body.Take<RecordList<VFriendInfo>>();

    AccountData::SetFriendList(friends, toMe);
}

// Fills the same list as a search does, under ePlus, and also passes on the players whom this
// account has already asked.
void OnFriendRecommendList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto recommended = body.Take<RecordList<VFriendInfo>>();
    const auto byMe = body.Take<RecordList<VFriendInfo>>();

    AccountData::SetPlusFriendList(ESelectFriendType::ePlus, recommended, byMe);
}

void OnFriendSearch_ACK(VEvent& reply) {
    AccountData::SetPlusFriendList(ESelectFriendType::eSearch, reply.Read().Take<RecordList<VFriendInfo>>());
}

// A request made on the social network's list only changes whether another may be sent; elsewhere the player's entry
// changes its kind and stays in its list.
void OnFriendReq_ACK(VEvent& reply) {
    // The uid is all that is read from the body, so the list selected at this moment decides which
    // record is changed.
    const auto uid = reply.Read().Take<int32_t>();
    if (AccountData::SelectFriendType() == ESelectFriendType::eFBFriend)
        AccountData::ChangeFBFriendRequest(uid, /*isReq*/ false);
    else
        AccountData::ChangeEltFriendType(EEltFriendType::eRecommend, EEltFriendType::eReqByMe, uid);
}

void OnFriendReqToMe_ACK(VEvent& reply) { reply.Read().Take<RecordList<VFriendInfo>>(); }
void OnFriendReqByMe_ACK(VEvent& reply) { reply.Read().Take<RecordList<VFriendInfo>>(); }
void OnFacebookInvite_ACK(VEvent&) {}

// The mirror of OnFriendReq_ACK: a player who went from eRecommend to eReqByMe when asked goes
// back to eRecommend here. On the social network's list the flag turns true again, so another
// request may be sent.
void OnFriendReqCancel_ACK(VEvent& reply) {
    const auto uid = reply.Read().Take<int32_t>();
    if (AccountData::SelectFriendType() == ESelectFriendType::eFBFriend)
        AccountData::ChangeFBFriendRequest(uid, /*isReq*/ true);
    else
        AccountData::ChangeEltFriendType(EEltFriendType::eReqByMe, EEltFriendType::eRecommend, uid);
}

// Accepting moves the entry from the requests to the friends, so the friend list need not be asked
// for again. The old kind has to be eReqToMe, since only a request from the other player can be
// accepted.
void OnFriendReqAccept_ACK(VEvent& reply) {
    AccountData::ChangeFriend(EEltFriendType::eReqToMe, EEltFriendType::eFriend, reply.Read().Take<int32_t>());
}

// Differs from OnFriendDel_ACK only in the kind it removes from: a rejected player is taken out of
// the incoming requests, a deleted one out of the friends.
void OnFriendReqReject_ACK(VEvent& reply) {
    AccountData::RemoveFriend(EEltFriendType::eReqToMe, reply.Read().Take<int32_t>());
}

void OnFriendDel_ACK(VEvent& reply) {
    AccountData::RemoveFriend(EEltFriendType::eFriend, reply.Read().Take<int32_t>());
}

void OnFriendGift_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto uid = body.Take<int32_t>();
    // The waiting time until the next gift comes from the server and is stored as it came; the
    // client doesn't work it out.
    const auto remainTime = body.Take<int32_t>();

    AccountData::SetFriendGiftRemainTime(uid, remainTime);
}

void OnFriendGiftReceipt_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto uid = body.Take<int32_t>();
    const auto items = body.Take<VItemList>();

    // The received items go into the account with the message that shows them. Then the friend's
    // receipt flag is cleared, so that the same gift is no longer offered.
    AccountData::Insert(items, /*showGetMsg*/ true);
    AccountData::SetFriendGiftReceipt(uid, /*receipt*/ false);
}

void OnFacebookFriendList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Separate statements keep the reads in wire order. As arguments of one call they could run in
    // either order, because C++ leaves the order of argument evaluation open.
    const auto playing = body.Take<Dictionary<std::string, std::shared_ptr<VFriendInfo>>>();
    const auto asked = body.Take<std::vector<std::string>>();

    AccountData::SetFacebookFriendList(playing, asked);
}

void OnChatVoiceGet_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Both byte lists are left non-const because they are moved into the account below; a const
    // list would be copied silently instead. The uid comes last in the body but first in the call.
    auto data = body.Take<ByteList>();
    auto lengths = body.Take<ByteList>();
    const auto uid = body.Take<int64_t>();

    AccountData::Insert(uid, std::move(data), std::move(lengths));
}

// Constructing this object at program start adds the pairs to the shared list that
// GameReplies::All returns. A new reply needs a line here, or its handler is never reached through
// that list.
const GameReplies friendReplies{
    {eFriendList_ACK, OnFriendList_ACK},
    {eFriendRecommendList_ACK, OnFriendRecommendList_ACK},
    {eFriendSearch_ACK, OnFriendSearch_ACK},
    {eFriendReq_ACK, OnFriendReq_ACK},
    // Nothing asks for these two lists; their replies are read and kept nowhere.
    {eFriendReqToMe_ACK, OnFriendReqToMe_ACK},
    {eFriendReqByMe_ACK, OnFriendReqByMe_ACK},
    {eFriendReqCancel_ACK, OnFriendReqCancel_ACK},
    {eFriendReqAccept_ACK, OnFriendReqAccept_ACK},
    {eFriendReqReject_ACK, OnFriendReqReject_ACK},
    {eFriendDel_ACK, OnFriendDel_ACK},
    {eFriendGift_ACK, OnFriendGift_ACK},
    {eFriendGiftReceipt_ACK, OnFriendGiftReceipt_ACK},
    {eFacebookFriendList_ACK, OnFacebookFriendList_ACK},
    {eFacebookInvite_ACK, OnFacebookInvite_ACK},
    {eChatVoiceGet_ACK, OnChatVoiceGet_ACK},
};

}  // namespace

// A request without values is built from its id alone. The others hand their values to VEvent::Of,
// whose order and integer widths have to match what the server reads.
void FriendRequests::FriendList_REQ() { Send(VEvent(eFriendList_REQ)); }

void FriendRequests::FriendRecommendList_REQ() { Send(VEvent(eFriendRecommendList_REQ)); }

void FriendRequests::FriendSearch_REQ(const std::string& strNick) { Send(VEvent::Of(eFriendSearch_REQ, strNick)); }

void FriendRequests::FriendReq_REQ(int32_t nReqAccountUID) {
    Send(VEvent::Of(eFriendReq_REQ, nReqAccountUID, std::string(), std::string()));
}

void FriendRequests::FriendReqToMe_REQ() { Send(VEvent(eFriendReqToMe_REQ)); }

void FriendRequests::FriendReqByMe_REQ() { Send(VEvent(eFriendReqByMe_REQ)); }

void FriendRequests::FriendReqCancel_REQ(int32_t nRejectAccountUID) {
    Send(VEvent::Of(eFriendReqCancel_REQ, nRejectAccountUID));
}

void FriendRequests::FriendReqAccept_REQ(int32_t nAcceptAccountUID) {
    Send(VEvent::Of(eFriendReqAccept_REQ, nAcceptAccountUID));
}

void FriendRequests::FriendReqReject_REQ(int32_t nRejectAccountUID) {
    Send(VEvent::Of(eFriendReqReject_REQ, nRejectAccountUID));
}

void FriendRequests::FriendDel_REQ(int32_t nDelAccountUID) { Send(VEvent::Of(eFriendDel_REQ, nDelAccountUID)); }

void FriendRequests::FriendGift_REQ(int32_t nFriendUID) { Send(VEvent::Of(eFriendGift_REQ, nFriendUID)); }

// Sends a request in spite of its prefix. OnFriendGiftReceipt_ACK takes the answer and puts the
// gift's items into the account.
void FriendRequests::OnFriendGiftReceipt_REQ(int32_t nFriendUID) {
    Send(VEvent::Of(eFriendGiftReceipt_REQ, nFriendUID));
}

void FriendRequests::FacebookFriendList_REQ(const std::vector<std::string>& listFriendFacebookUID) {
    Send(VEvent::Of(eFacebookFriendList_REQ, listFriendFacebookUID));
}

void FriendRequests::FacebookInvite_REQ(const std::vector<std::string>& listInveteFacebookUID) {
    Send(VEvent::Of(eFacebookInvite_REQ, listInveteFacebookUID));
}

// The voice uid is 64 bits wide, unlike the 32-bit account uids above, and comes back in the reply
// to say which clip the bytes belong to.
void FriendRequests::ChatVoiceGet_REQ(int64_t nVoiceUID) { Send(VEvent::Of(eChatVoiceGet_REQ, nVoiceUID)); }

}  // namespace Tolvenmark
