#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What the friend side of the chat board, its rows and the social network ask of the game server. Each returns at
/// once; the waiting page stays open until the reply, which `FriendMessages.cpp` handles.
namespace Tolvenmark::FriendRequests {

void FriendList_REQ();
void FriendRecommendList_REQ();
void FriendSearch_REQ(const std::string& strNick);
void FriendReq_REQ(int32_t nReqAccountUID);
void FriendReqToMe_REQ();
void FriendReqByMe_REQ();
void FriendReqCancel_REQ(int32_t nRejectAccountUID);
void FriendReqAccept_REQ(int32_t nAcceptAccountUID);
void FriendReqReject_REQ(int32_t nRejectAccountUID);
void FriendDel_REQ(int32_t nDelAccountUID);
void FriendGift_REQ(int32_t nFriendUID);
void OnFriendGiftReceipt_REQ(int32_t nFriendUID);
void FacebookFriendList_REQ(const std::vector<std::string>& listFriendFacebookUID);
void FacebookInvite_REQ(const std::vector<std::string>& listInveteFacebookUID);
void ChatVoiceGet_REQ(int64_t nVoiceUID);

}  // namespace Tolvenmark::FriendRequests
