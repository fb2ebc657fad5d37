#pragma once

// Friends, requests to the player and social-network friends.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Forward.h"

enum class EEltFriendType : uint8_t;

/// The list that the friends board shows.
enum class ESelectFriendType : int32_t { eNone, eFriend, ePlus, eSearch, eFBFriend };

struct FBFriendDataInfo;
struct FBFriendInfo;
struct FriendInfo;

namespace AccountData {

using Tolvenmark::Dictionary;
using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::VFriendInfo;

inline constexpr int32_t FACEBOOK_FRIEND_UID = -1000;

// Friends
ESelectFriendType SelectFriendType();
void SetSelectFriendType(ESelectFriendType type);
RecordList<FriendInfo>& GetFriendList();
RecordList<FriendInfo>& GetReqToMeFriendList();
/// Whichever extra list was last asked for: recommendations, a search result or social-network friends.
RecordList<FriendInfo>& GetPlusFriendList();
void SetFriendList(const RecordList<VFriendInfo>& listFriend, const RecordList<VFriendInfo>& listReqToMe);
void SetPlusFriendList(ESelectFriendType type, const RecordList<VFriendInfo>& listSearch);
void SetPlusFriendList(ESelectFriendType type, const RecordList<VFriendInfo>& listRecommend,
                       const RecordList<VFriendInfo>& listReqByMe);
/// Moves a row to the list of its new kind.
void ChangeFriend(EEltFriendType targetType, EEltFriendType changeType, int32_t uid);
/// Changes a row's kind where it stands.
void ChangeEltFriendType(EEltFriendType targetType, EEltFriendType changeType, int32_t uid);
void RemoveFriend(EEltFriendType type, int32_t uid);
Ptr<FriendInfo> GetFriendInfo(int32_t uid);
Ptr<FriendInfo> GetReqToMeFriend(int32_t uid);
Ptr<FriendInfo> GetPlusFriendInfo(int32_t uid);
bool GetContainFriend(int32_t uid);
void SetFriendGiftRemainTime(int32_t uid, int32_t remainTime);
void SetFriendGiftReceipt(int32_t uid, bool receipt);

// Social-network friends
void SetFBFriendData(const FBFriendDataInfo& info, const std::vector<std::string>& listFBFriendUID);
void SetFacebookFriendList(const Dictionary<std::string, Ptr<VFriendInfo>>& dictFacebookFriend,
                           const std::vector<std::string>& listIgnoreFBUID);
Ptr<FBFriendInfo> GetFBFriendInfo(int32_t uid);
void ChangeFBFriendRequest(int32_t uid, bool isReq);
const std::string& FBPreviousFriendURL();
const std::string& FBNextFriendURL();
RecordList<FBFriendInfo>& GetInvitedToMeFBFriendList();
void SetInvitedToMeFBFriend(const Dictionary<int32_t, std::string>& dictInvited);

}  // namespace AccountData
