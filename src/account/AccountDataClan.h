/*
 * Declares free functions over one shared clan state, so there is no object to create or pass
 * around. Setters take over data that has already arrived and tell listeners through events; they
 * send no requests themselves. List getters return references to the live lists, and a change made
 * through them raises no event and refreshes no alarm. The lists hold shared records, so even a
 * copied list leads to the same members and items.
 */
#pragma once

// The player's clan: its record, members, shop and depot.

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "wire/ClanRecords.h"
#include "wire/Forward.h"

/// What a clan member may need a rank for.
NAMED_ENUM(EItemsClanAuthority, uint8_t, EDelegateMaster, EAssignSubMaster, EAssignActionUser, EAssignMajor, EKickUser,
           EIntroduceClan, EChangeJoinState, EDisperse, ENotice, EReward, EOpenGrandPrix, EInitGrandPrix,
           EAcceptJoinUser, EManageClan, EBattleMatch);

namespace AccountData {

using EItemsClanAuthority = ::EItemsClanAuthority;
using Tolvenmark::Dictionary;
using Tolvenmark::EClanGrade;
using Tolvenmark::EItemType;
using Tolvenmark::Ptr;
using Tolvenmark::RecordList;
using Tolvenmark::VAchieveInfo;
using Tolvenmark::VClanAttendInfo;
using Tolvenmark::VClanHistoryInfo;
using Tolvenmark::VClanInfo;
using Tolvenmark::VClanReqUserInfo;
using Tolvenmark::VClanShopBuyInfo;
using Tolvenmark::VClanUserInfo;
using Tolvenmark::VItemInfo;

// The clan. Until the first clan reply the getters answer from blank records.
void SetClanInfo(const VClanInfo& info, const RecordList<VClanUserInfo>& listUsers, bool isEnableRewardDonateCGP);
// Also takes the grand prix flag, and refreshes the attendance alarm, which the shorter overload
// leaves to the caller. Both flags are bool, so mind their order.
void SetClanInfo(const VClanInfo& info, const RecordList<VClanUserInfo>& listUsers, bool isCGPOpen,
                 bool isEnableRewardDonateCGP);
int32_t MyClanUID();
int16_t ClanMarkID();
void SetClanMark(int16_t id);
const std::string& ClanIntroduce();
void SetIntroduceClan(std::string introduce);
const std::string& ClanNotice();
void SetNoticeClan(std::string notice);
bool FreeJoinMyClan();
void SetFreeJoinMyClan(bool freeJoin);
uint8_t LevelMyClan();
uint8_t TodayAttendMyClan();
uint8_t YesterdayAttendMyClan();
uint8_t UserMaxMyClan();
uint8_t UserMyClan();
int32_t GoldMyClan();
int32_t ExpMyClan();
int32_t TotalExpMyClan();
// Computed from the member list on each call, so it follows SetClanUsers and RemoveUser.
int32_t ClanScore();
RecordList<VClanInfo>& RecommendClans();
void SetRecommendClan(const RecordList<VClanInfo>& listClanInfo);
RecordList<VClanInfo>& SearchClans();
void SetSearchResultInfo(const RecordList<VClanInfo>& listSearchResult);
RecordList<VAchieveInfo>& AchievementsMyClan();
void SetAchievementsMyClan(const RecordList<VAchieveInfo>& listAchievements);
RecordList<VClanHistoryInfo>& HistoryMyClan();
void SetClanHistory(const RecordList<VClanHistoryInfo>& listClanHistoryInfo);

// Clan members
RecordList<VClanUserInfo>& UsersMyClan();
// Returned by value: adding or removing entries does not affect the clan.
RecordList<VClanUserInfo> UsersMyClanExceptMe();
// Null when the member list has nobody of that grade, for instance before it is filled. The same
// goes for the sub-master.
Ptr<VClanUserInfo> MasterInfoMyClan();
Ptr<VClanUserInfo> SubMasterInfoMyClan();
// Pass false when a wider event follows, as SetClanInfo does.
void SetClanUsers(const RecordList<VClanUserInfo>& listUsers, bool isBroadCaster);
void RemoveUser(int64_t uid);
void SetClanGradeChange(int32_t targetAccountUID, EClanGrade grade, bool enableBroadCaster);
// Check this before a promotion; SetClanGradeChange itself applies no limit.
bool IsAvailableChangeGrade(EClanGrade grade);
RecordList<VClanReqUserInfo>& ReqJoinUsersMyClan();
void SetClanReqJoinUsers(const RecordList<VClanReqUserInfo>& listReqUsers);
void RemoveReqJoinUser(int64_t uid);
EClanGrade MyGradeOnClan();
// False for a player without a grade or with the plain User grade, whatever the action.
bool hasAuthority(EItemsClanAuthority item);
bool MyAttendOnClan();
void SetMyAttendInfoOnClan(const VClanAttendInfo& infoAttend);
bool MyAttendRewardOnClan();
void SetMyAttendRewardOnClan(bool isReceipt);
uint8_t MyDonateCountOnClan();
void SetMyDonateCountOnClan(uint8_t donateCnt);
int32_t MyWeekContributeOnClan();
int32_t MyTotalContributeOnClan();
bool EnableAttendRewardDonateCGPOnClan();
bool isEnableAttendReward();
// To be called after changing attendance, reward or the reward flag by any way other than the
// setters that already do it.
void RefreshClanAlarm();

// Clan shop and depot
void SetClanShopItems(const RecordList<VClanShopBuyInfo>& listShopBuyInfo);
void SetClanShopItemBuyCnt(int16_t idProduct, int32_t buyCnt);
void SetClanShopGiftItem(int32_t targetAccountUID, int16_t idProduct, int32_t buyCnt);
/// -1 for a product that the server has not mentioned.
int32_t GetBuyCountShopItemMyClan(int16_t productID);
RecordList<VItemInfo>& DepotItemsMyClan();
void SetClanDepotInfo(const RecordList<VItemInfo>& listItem);
// Null until an item is selected, after a failed selection, and once the selected item is used up.
Ptr<VItemInfo> SelectedDepotItemMyClan();
void SetSelectedDepotItem(EItemType itemType, int16_t sID);
/// Takes what was handed out, a count by member, off the selected depot item.
void SetClanDepotReward(EItemType rewardType, int16_t id, const Dictionary<int32_t, int32_t>& dictAccountRewardCnt);

// Clan battle
bool JoinClanBattle();

}  // namespace AccountData
