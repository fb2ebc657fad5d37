/*
 * Exchanges mail, voice chat, clan and friend data with the server. Requests only send; the lists
 * held by AccountData change when the matching reply arrives, so what the player sees follows the
 * server's answer. Many friend replies carry just an account uid, and the handler itself knows
 * from which kind to which the entry moves. RegisterSocialHandlers ties the reply ids to these
 * handlers. Fields must be taken from a body in the order of the message.
 */
#include "account/AccountData.h"
#include "account/PostManager.h"
#include "net/VNetClient.h"
#include "social/PagePostBox.h"
#include "ui/PageMgr.h"
#include "wire/AccountRecords.h"
#include "wire/ClanRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

}  // namespace

// Ties the replies on mail, chat, clans and friends to their handlers. A handler missing from this
// list would not be called for its event.
void VNetClient::RegisterSocialHandlers() {
    Register(ePostList_ACK, &VNetClient::OnPostList_ACK);
    Register(ePostDetail_ACK, &VNetClient::OnPostDetail_ACK);
    Register(ePostReceipt_ACK, &VNetClient::OnPostReceipt_ACK);
    Register(eChatVoiceGet_ACK, &VNetClient::OnChatVoiceGet_ACK);
    Register(eClanList_ACK, &VNetClient::OnClanList_ACK);
    Register(eFriendList_ACK, &VNetClient::OnFriendList_ACK);
    Register(eFriendRecommendList_ACK, &VNetClient::OnFriendRecommendList_ACK);
    Register(eFriendSearch_ACK, &VNetClient::OnFriendSearch_ACK);
    Register(eFriendReq_ACK, &VNetClient::OnFriendReq_ACK);
    Register(eFriendReqToMe_ACK, &VNetClient::OnFriendReqToMe_ACK);
    Register(eFriendReqByMe_ACK, &VNetClient::OnFriendReqByMe_ACK);
    Register(eFriendReqCancel_ACK, &VNetClient::OnFriendReqCancel_ACK);
    Register(eFriendReqAccept_ACK, &VNetClient::OnFriendReqAccept_ACK);
    Register(eFriendReqReject_ACK, &VNetClient::OnFriendReqReject_ACK);
    Register(eFriendDel_ACK, &VNetClient::OnFriendDel_ACK);
    Register(eFriendGift_ACK, &VNetClient::OnFriendGift_ACK);
    Register(eFriendGiftReceipt_ACK, &VNetClient::OnFriendGiftReceipt_ACK);
    Register(eFacebookFriendList_ACK, &VNetClient::OnFacebookFriendList_ACK);
    Register(eFacebookInvite_ACK, &VNetClient::OnFacebookInvite_ACK);
}

// Mail

void VNetClient::PostList_REQ(int64_t lastReceivePostUID) {
    PushSendEvt(VEvent::Of(ePostList_REQ, lastReceivePostUID));
}

// The mailbox opens also on an empty list: it is its answer to the office's button.
void VNetClient::OnPostList_ACK(VEvent& reply) {
    // The summaries go in before the page is opened, because the page is given no data of its own
    // when it is added.
    AccountData::PostMgr().Insert(reply.Read().Take<PostManager::Summaries>());
    PageMgr::AddAsync<PagePostBox>(/*itsPage*/ true);
}

void VNetClient::PostDetail_REQ(int64_t nPostUID) { PushSendEvt(VEvent::Of(ePostDetail_REQ, nPostUID)); }

// The type taken picks the overload: a single VPostInfo here, the list of summaries in
// OnPostList_ACK.
void VNetClient::OnPostDetail_ACK(VEvent& reply) { AccountData::PostMgr().Insert(reply.Read().Take<VPostInfo>()); }

void VNetClient::PostReceipt_REQ(int64_t nPostUID) { PushSendEvt(VEvent::Of(ePostReceipt_REQ, nPostUID)); }

void VNetClient::OnPostReceipt_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto uid = body.Take<int64_t>();

    // The mail is removed only once the server has confirmed the receipt, and by the uid from the
    // reply, so it does not matter which mail is open by then.
    AccountData::PostMgr().RemovePost(uid);
    AccountData::Insert(items, /*showGetMsg*/ true);
}

void VNetClient::ChatVoiceGet_REQ(int64_t nVoiceUID) { PushSendEvt(VEvent::Of(eChatVoiceGet_REQ, nVoiceUID)); }

void VNetClient::OnChatVoiceGet_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // These two are not const, so that std::move below really hands the bytes over. With const it
    // would still compile, but copy them.
    auto data = body.Take<ByteList>();
    auto lengths = body.Take<ByteList>();
    const auto uid = body.Take<int64_t>();

    // The moves come last, as data and lengths may be empty afterwards.
    AccountData::Insert(uid, std::move(data), std::move(lengths));
}

// The clan list, which the chat board and its room creation wait for

void VNetClient::ClanList_REQ() { PushSendEvt(VEvent(eClanList_REQ)); }

void VNetClient::OnClanList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto clan = body.Take<VClanInfo>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();
    const auto recommended = body.Take<RecordList<VClanInfo>>();
    // Two flags of the same type follow each other, so a swap would go unnoticed by the compiler.
    // They are passed on to SetClanInfo in the same order.
    const auto isCGPOpen = body.Take<bool>();
    const auto isEnableRewardDonateCGP = body.Take<bool>();

    AccountData::SetRecommendClan(recommended);
    AccountData::SetClanInfo(clan, members, isCGPOpen, isEnableRewardDonateCGP);
    // The battle data has no field of its own in the reply; it comes inside the clan's record and
    // is stored separately.
    AccountData::SetClanBattleInfo(clan.m_vClanBattleBaseInfo);
}

// Friends

void VNetClient::FriendList_REQ() { PushSendEvt(VEvent(eFriendList_REQ)); }

void VNetClient::OnFriendList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto friends = body.Take<RecordList<VFriendInfo>>();
    // The second list holds requests made to the player. It has the same type as the friends
    // before it, so only the order tells them apart.
    const auto toMe = body.Take<RecordList<VFriendInfo>>();

    AccountData::SetFriendList(friends, toMe);
}

void VNetClient::FriendRecommendList_REQ() { PushSendEvt(VEvent(eFriendRecommendList_REQ)); }

void VNetClient::OnFriendRecommendList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto recommended = body.Take<RecordList<VFriendInfo>>();
    const auto byMe = body.Take<RecordList<VFriendInfo>>();

    // Recommendations and the player's own open requests are set together under one kind. A
    // search, by contrast, sets a single list under eSearch.
    AccountData::SetPlusFriendList(ESelectFriendType::ePlus, recommended, byMe);
}

void VNetClient::FriendSearch_REQ(const std::string& strNick) { PushSendEvt(VEvent::Of(eFriendSearch_REQ, strNick)); }

void VNetClient::OnFriendSearch_ACK(VEvent& reply) {
    AccountData::SetPlusFriendList(ESelectFriendType::eSearch, reply.Read().Take<RecordList<VFriendInfo>>());
}

void VNetClient::FriendReq_REQ(int32_t nReqAccountUID) {
    // Two string fields follow the uid in this event. They belong to its layout and have to stay,
    // even though the callers of this method supply only the uid.
    PushSendEvt(VEvent::Of(eFriendReq_REQ, nReqAccountUID, std::string(), std::string()));
}

// A request made on the social network's list only changes whether another may be sent; elsewhere the player's entry
// changes its kind and stays in its list.
void VNetClient::OnFriendReq_ACK(VEvent& reply) {
    const auto uid = reply.Read().Take<int32_t>();
    // The reply holds nothing but the uid, so the list selected when it arrives decides which data
    // is changed.
    if (AccountData::SelectFriendType() == ESelectFriendType::eFBFriend)
        AccountData::ChangeFBFriendRequest(uid, /*isReq*/ false);
    else
        AccountData::ChangeEltFriendType(EEltFriendType::eRecommend, EEltFriendType::eReqByMe, uid);
}

void VNetClient::FriendReqToMe_REQ() { PushSendEvt(VEvent(eFriendReqToMe_REQ)); }
void VNetClient::FriendReqByMe_REQ() { PushSendEvt(VEvent(eFriendReqByMe_REQ)); }

void VNetClient::OnFriendReqToMe_ACK(VEvent& reply) { reply.Read().Take<RecordList<VFriendInfo>>(); }

void VNetClient::FriendReqCancel_REQ(int32_t nRejectAccountUID) {
    PushSendEvt(VEvent::Of(eFriendReqCancel_REQ, nRejectAccountUID));
}

// The exact reverse of OnFriendReq_ACK: the social network entry may be asked again, and elsewhere
// the entry goes back from eReqByMe to eRecommend. A change to one of the two needs the same
// change in the other.
void VNetClient::OnFriendReqCancel_ACK(VEvent& reply) {
    const auto uid = reply.Read().Take<int32_t>();
    if (AccountData::SelectFriendType() == ESelectFriendType::eFBFriend)
        AccountData::ChangeFBFriendRequest(uid, /*isReq*/ true);
    else
        AccountData::ChangeEltFriendType(EEltFriendType::eReqByMe, EEltFriendType::eRecommend, uid);
}

void VNetClient::FriendReqAccept_REQ(int32_t nAcceptAccountUID) {
    PushSendEvt(VEvent::Of(eFriendReqAccept_REQ, nAcceptAccountUID));
}

void VNetClient::OnFriendReqAccept_ACK(VEvent& reply) {
    // An accepted request turns from eReqToMe into eFriend by the uid in the reply, without asking
    // for the friend list again.
    AccountData::ChangeFriend(EEltFriendType::eReqToMe, EEltFriendType::eFriend, reply.Read().Take<int32_t>());
}

void VNetClient::FriendReqReject_REQ(int32_t nRejectAccountUID) {
    PushSendEvt(VEvent::Of(eFriendReqReject_REQ, nRejectAccountUID));
}

void VNetClient::OnFriendReqReject_ACK(VEvent& reply) {
    // The kind says where to remove the entry: here among the requests to the player, in
    // OnFriendDel_ACK among the friends.
    AccountData::RemoveFriend(EEltFriendType::eReqToMe, reply.Read().Take<int32_t>());
}

void VNetClient::FriendDel_REQ(int32_t nDelAccountUID) { PushSendEvt(VEvent::Of(eFriendDel_REQ, nDelAccountUID)); }

void VNetClient::OnFriendDel_ACK(VEvent& reply) {
    AccountData::RemoveFriend(EEltFriendType::eFriend, reply.Read().Take<int32_t>());
}

void VNetClient::FriendGift_REQ(int32_t nFriendUID) { PushSendEvt(VEvent::Of(eFriendGift_REQ, nFriendUID)); }

void VNetClient::OnFriendGift_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto uid = body.Take<int32_t>();
    // The wait until the next gift comes from the server, so no interval is computed here.
    const auto remainTime = body.Take<int32_t>();

    AccountData::SetFriendGiftRemainTime(uid, remainTime);
}

// Sends a request in spite of its On prefix; the answer comes to OnFriendGiftReceipt_ACK.
void VNetClient::OnFriendGiftReceipt_REQ(int32_t nFriendUID) {
    PushSendEvt(VEvent::Of(eFriendGiftReceipt_REQ, nFriendUID));
}

void VNetClient::OnFriendGiftReceipt_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto uid = body.Take<int32_t>();
    const auto items = body.Take<VItemList>();

    AccountData::Insert(items, /*showGetMsg*/ true);
    // Clears the friend's receipt mark after the items are booked, and only on the server's reply,
    // so the mark stays if no reply comes.
    AccountData::SetFriendGiftReceipt(uid, /*receipt*/ false);
}

// The social network's friends

void VNetClient::FacebookFriendList_REQ(const std::vector<std::string>& listFriendFacebookUID) {
    PushSendEvt(VEvent::Of(eFacebookFriendList_REQ, listFriendFacebookUID));
}

void VNetClient::OnFacebookFriendList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Keyed by a string, whereas the other friend lists here are plain record lists. The second
    // field holds only strings, with no friend records.
    const auto playing = body.Take<Dictionary<std::string, std::shared_ptr<VFriendInfo>>>();
    const auto asked = body.Take<std::vector<std::string>>();

    AccountData::SetFacebookFriendList(playing, asked);
}

void VNetClient::FacebookInvite_REQ(const std::vector<std::string>& listInveteFacebookUID) {
    // The whole list goes out in one event, so inviting several friends takes a single request.
    PushSendEvt(VEvent::Of(eFacebookInvite_REQ, listInveteFacebookUID));
}

}  // namespace Tolvenmark
