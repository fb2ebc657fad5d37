/*
 * Keeps the player's clan in the one clan state that Clan() returns, and gives the getters and
 * setters through which it is read and changed. Where a setter raises a BroadCaster event, it
 * stores the new data first, so that listeners find it when they read back. Getters for single
 * values go through ClanRecord and MemberRecord, which fall back to blank records. The player's
 * own member record is taken from the member list and shares its object, so a change made through
 * one shows in the other. Alarms are worked out from the stored fields and therefore have to be
 * refreshed after those fields are written.
 */
#include <utility>

#include "account/AccountDataAlarms.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataMissions.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/DictMission.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Log.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

using namespace Tolvenmark;

namespace {

AccountData::State::Clan& Clan() { return TheAccount().clan; }

// Answers by reference, so the blank record has to be static: ClanIntroduce and ClanNotice hand
// out references to its strings. It is const, and setters go to infoMyClan directly so that they
// can never write into it.
const VClanInfo& ClanRecord() {
    static const VClanInfo blank;
    return Clan().infoMyClan ? *Clan().infoMyClan : blank;
}

// Gives the same fallback for the player's own member record, so the My... getters need no null
// check of their own.
const VClanUserInfo& MemberRecord() {
    static const VClanUserInfo blank;
    return Clan().vMyInfoOnClan ? *Clan().vMyInfoOnClan : blank;
}

// Answers the record held in the list, not a copy, so a caller that changes it changes the list.
// The result is null when no member has that UID.
std::shared_ptr<VClanUserInfo> FindMember(int32_t accountUID) {
    return FindBy(Clan().listUsersMyClan, &VClanUserInfo::m_nAccountUID, accountUID);
}

std::shared_ptr<VClanUserInfo> FirstMemberOf(EClanGrade grade) {
    return FindBy(Clan().listUsersMyClan, &VClanUserInfo::m_byGrade, ToInt(grade));
}

// Names the lowest grade that may still perform an action; hasAuthority lets higher grades through
// as well. A new action needs a case here, or it is refused to everyone.
std::optional<EClanGrade> LowestGradeFor(EItemsClanAuthority action) {
    switch (action) {
        using enum EItemsClanAuthority;
        case EDelegateMaster:
        case EAssignSubMaster:
        case EDisperse: return EClanGrade::Master;
        case EAssignActionUser:
        case EReward:
        case EOpenGrandPrix:
        case EInitGrandPrix:
        case EBattleMatch: return EClanGrade::SubMaster;
        case EAssignMajor:
        case EKickUser:
        case EIntroduceClan:
        case EChangeJoinState:
        case ENotice:
        case EAcceptJoinUser:
        case EManageClan: return EClanGrade::Staff;
    }
    // Reached only by a value that no case names.
    return std::nullopt;
}

// One claimable achievement is enough to light the alarm. An empty list gives false and so puts it
// out.
void refreshClanAchieveAlarm() {
    const bool claimable = std::ranges::any_of(Clan().listAchievementsMyClan, [](const auto& info) {
        // The static row depends on the reward step as well as the achievement, so the same
        // achievement is checked against another row once its step moves on.
        const auto* row =
            Data::Mission().GetMissionInfo(EMission::ClanAchieve, info->m_sAchieveID, info->m_byRewardStep);
        return AccountData::CheckAlarmAchieveElt(info.get(), row, /*isClan*/ true);
    });
    AccountData::SetAlarm(EAlarmType::ClanAchieve, claimable);
}

}  // namespace

// Replaces record, members and reward flag together, and announces them with a single event once
// all are in place.
void AccountData::SetClanInfo(const VClanInfo& info, const RecordList<VClanUserInfo>& listUsers,
                              bool isEnableRewardDonateCGP) {
    SetClanName(info.m_strClanName);
    // Passes false to keep the member event quiet, because the clan record is not stored yet at
    // this point.
    SetClanUsers(listUsers, false);
    Clan().infoMyClan = info;
    Clan().isEnableRewardDonateCGP = isEnableRewardDonateCGP;
    BroadCaster::OnChangeClan.Raise();
}

void AccountData::SetClanInfo(const VClanInfo& info, const RecordList<VClanUserInfo>& listUsers, bool isCGPOpen,
                              bool isEnableRewardDonateCGP) {
    // Stored before the shorter overload is called, since that one raises OnChangeClan and
    // listeners may ask for this flag.
    Clan().isCGPOpen = isCGPOpen;
    // Only a closed grand prix touches the countdown here. For an open one this reply carries no
    // time; SetClanGrandPrixInfo sets it from the grand prix record.
    if (!isCGPOpen) RemainTime::Set(RemainTime::Type::ClanGrandPrixOpenTime, 1);
    SetClanInfo(info, listUsers, isEnableRewardDonateCGP);
    // Comes last because the alarm reads the own member record and the reward flag, both stored by
    // the call above.
    RefreshClanAlarm();
}

int32_t AccountData::MyClanUID() { return ClanRecord().m_nClanUID; }
int16_t AccountData::ClanMarkID() { return ClanRecord().m_sClanMark; }
const std::string& AccountData::ClanIntroduce() { return ClanRecord().m_strClanIntroduce; }
const std::string& AccountData::ClanNotice() { return ClanRecord().m_strClanNotice; }
bool AccountData::FreeJoinMyClan() { return ClanRecord().m_bFreeJoin; }
uint8_t AccountData::LevelMyClan() { return ClanRecord().m_byClanLv; }
uint8_t AccountData::TodayAttendMyClan() { return ClanRecord().m_byTodayAttendCnt; }
uint8_t AccountData::YesterdayAttendMyClan() { return ClanRecord().m_byYesterdayAttendCnt; }
uint8_t AccountData::UserMaxMyClan() { return ClanRecord().m_byUserMaxCnt; }
uint8_t AccountData::UserMyClan() { return ClanRecord().m_byUserCnt; }
int32_t AccountData::GoldMyClan() { return ClanRecord().m_nClanGold; }
int32_t AccountData::ExpMyClan() { return ClanRecord().m_nClanExp; }
int32_t AccountData::TotalExpMyClan() { return ClanRecord().m_nTotClanExp; }

// Without a clan record the id is dropped, yet the event is still raised.
void AccountData::SetClanMark(int16_t id) {
    if (auto& clan = Clan().infoMyClan) clan->m_sClanMark = id;
    BroadCaster::OnChangeClanMark.Raise();
}

// Raises no event, unlike the mark and free-join setters, so a page showing the text has to be
// updated by the caller.
void AccountData::SetIntroduceClan(std::string introduce) {
    if (auto& clan = Clan().infoMyClan) clan->m_strClanIntroduce = std::move(introduce);
}

void AccountData::SetNoticeClan(std::string notice) {
    if (auto& clan = Clan().infoMyClan) clan->m_strClanNotice = std::move(notice);
}

void AccountData::SetFreeJoinMyClan(bool freeJoin) {
    if (auto& clan = Clan().infoMyClan) clan->m_bFreeJoin = freeJoin;
    BroadCaster::OnChangeClanInfo.Raise();
}

// Adds up the account levels of all listed members: levels 10, 25 and 7 give 42. An empty list
// gives 0.
int32_t AccountData::ClanScore() {
    int32_t levels = 0;
    for (const auto& member : UsersMyClan()) levels += member->m_sAccountLv;
    return levels;
}

RecordList<VClanInfo>& AccountData::RecommendClans() { return Clan().listRecommendInfo; }

// A clan, member or applicant that the server names twice is kept once: a second row of one would stop the rest
// showing.
void AccountData::SetRecommendClan(const RecordList<VClanInfo>& listClanInfo) {
    RecommendClans() = FirstOfEach(listClanInfo, &VClanInfo::m_nClanUID);
    BroadCaster::OnChangeRefreshClans.Raise();
}

RecordList<VClanInfo>& AccountData::SearchClans() { return Clan().listSearchResultInfo; }
void AccountData::SetSearchResultInfo(const RecordList<VClanInfo>& listSearchResult) {
    SearchClans() = FirstOfEach(listSearchResult, &VClanInfo::m_nClanUID);
}
RecordList<VAchieveInfo>& AccountData::AchievementsMyClan() { return Clan().listAchievementsMyClan; }

// Refreshes the alarm after storing. A change made through the reference from AchievementsMyClan
// does not do so.
void AccountData::SetAchievementsMyClan(const RecordList<VAchieveInfo>& listAchievements) {
    AchievementsMyClan() = listAchievements;
    refreshClanAchieveAlarm();
}

RecordList<VClanHistoryInfo>& AccountData::HistoryMyClan() { return Clan().listClanHistoryInfo; }
void AccountData::SetClanHistory(const RecordList<VClanHistoryInfo>& listClanHistoryInfo) {
    HistoryMyClan() = listClanHistoryInfo;
}

RecordList<VClanUserInfo>& AccountData::UsersMyClan() { return Clan().listUsersMyClan; }

// Filters a copy of the list, so the member list keeps the player. The records themselves are
// still shared with it.
RecordList<VClanUserInfo> AccountData::UsersMyClanExceptMe() {
    RecordList<VClanUserInfo> others = UsersMyClan();
    std::erase_if(others, [](const auto& member) { return member->m_nAccountUID == AccountUID(); });
    return others;
}

std::shared_ptr<VClanUserInfo> AccountData::MasterInfoMyClan() { return FirstMemberOf(EClanGrade::Master); }
std::shared_ptr<VClanUserInfo> AccountData::SubMasterInfoMyClan() { return FirstMemberOf(EClanGrade::SubMaster); }

// Replaces the whole list, then looks up the player in it, which has to follow the replacement to
// find the new record.
void AccountData::SetClanUsers(const RecordList<VClanUserInfo>& listUsers, bool isBroadCaster) {
    UsersMyClan() = FirstOfEach(listUsers, &VClanUserInfo::m_nAccountUID);
    // The minus sign turns the ascending sort round, so the highest level comes first: 12, 40, 7
    // become 40, 12, 7.
    SortBy(UsersMyClan(), [](const VClanUserInfo& member) { return -member.m_sAccountLv; });
    // A list that does not contain the player leaves the earlier own record in place.
    if (const auto me = FindMember(AccountUID())) Clan().vMyInfoOnClan = me;
    if (isBroadCaster) BroadCaster::OnChangeClanUsers.Raise();
}

// The event is raised after the erase, and also when no member had this UID.
void AccountData::RemoveUser(int64_t uid) {
    std::erase_if(UsersMyClan(), [uid](const auto& member) { return member->m_nAccountUID == uid; });
    BroadCaster::OnRemoveClanUser.Raise(uid);
}

// Writes into the shared record. If the target is the player, MyGradeOnClan and with it
// hasAuthority follow at once.
void AccountData::SetClanGradeChange(int32_t targetAccountUID, EClanGrade grade, bool enableBroadCaster) {
    if (const auto member = FindMember(targetAccountUID)) member->m_byGrade = static_cast<uint8_t>(grade);
    if (enableBroadCaster) BroadCaster::OnChangeClanUserGrade.Raise(targetAccountUID);
}

// Tells whether one more member may be given the grade. The test is strictly less than the limit:
// with a limit of 2, one holder leaves room and two do not. Grades other than Staff and SubMaster
// have no limit here.
bool AccountData::IsAvailableChangeGrade(EClanGrade grade) {
    const auto holders =
        std::ranges::count_if(UsersMyClan(), [grade](const auto& member) { return member->m_byGrade == ToInt(grade); });
    if (grade == EClanGrade::Staff) return holders < Data::Static().m_byClanStepCount;
    if (grade == EClanGrade::SubMaster) return holders < Data::Static().m_byClanSecondMasterCount;
    return true;
}

RecordList<VClanReqUserInfo>& AccountData::ReqJoinUsersMyClan() { return Clan().listReqJoinUsersMyClan; }

void AccountData::SetClanReqJoinUsers(const RecordList<VClanReqUserInfo>& listReqUsers) {
    ReqJoinUsersMyClan() = FirstOfEach(listReqUsers, &VClanReqUserInfo::m_nAccountUID);
    BroadCaster::OnChangeClanReqJoinUsers.Raise();
}

void AccountData::RemoveReqJoinUser(int64_t uid) {
    std::erase_if(ReqJoinUsersMyClan(), [uid](const auto& request) { return request->m_nAccountUID == uid; });
    BroadCaster::OnRemoveClanReqJoinUser.Raise(uid);
}

EClanGrade AccountData::MyGradeOnClan() { return static_cast<EClanGrade>(MemberRecord().m_byGrade); }
bool AccountData::MyAttendOnClan() { return MemberRecord().m_bAttend; }
bool AccountData::MyAttendRewardOnClan() { return MemberRecord().m_bAttendReward; }
uint8_t AccountData::MyDonateCountOnClan() { return MemberRecord().m_byGoldDonateCnt; }
int32_t AccountData::MyWeekContributeOnClan() { return MemberRecord().m_nWeekContribute; }
int32_t AccountData::MyTotalContributeOnClan() { return MemberRecord().m_nTotContribute; }
bool AccountData::JoinClanBattle() { return MemberRecord().m_bClanBattleMember; }
bool AccountData::EnableAttendRewardDonateCGPOnClan() { return Clan().isEnableRewardDonateCGP; }

// A smaller grade number means a higher rank, which is why the test is <= against the lowest grade
// allowed. A SubMaster may kick a user, which needs Staff, but may not disperse the clan, which
// needs Master.
bool AccountData::hasAuthority(EItemsClanAuthority item) {
    const EClanGrade grade = MyGradeOnClan();
    // Turned away before the comparison, so the numbers behind None and User never decide the
    // outcome.
    if (grade == EClanGrade::None || grade == EClanGrade::User) return false;
    if (const auto lowest = LowestGradeFor(item)) return grade <= *lowest;
    Log::Info("{}", STR::RED("Not contains key = " + EnumName(item)));
    return false;
}

// Takes the clan's two attendance counts from the reply and marks the player as present.
// Yesterday's count matters for the alarm as well, through isEnableAttendReward, so the refresh
// stands at the end.
void AccountData::SetMyAttendInfoOnClan(const VClanAttendInfo& infoAttend) {
    if (auto& clan = Clan().infoMyClan) {
        clan->m_byYesterdayAttendCnt = infoAttend.m_byYesterdayAttendCnt;
        clan->m_byTodayAttendCnt = infoAttend.m_byTodayAttendCnt;
    }
    if (const auto& me = Clan().vMyInfoOnClan) me->m_bAttend = true;
    BroadCaster::OnChangeClanInfo.Raise();
    RefreshClanAlarm();
}

void AccountData::SetMyAttendRewardOnClan(bool isReceipt) {
    if (const auto& me = Clan().vMyInfoOnClan) me->m_bAttendReward = isReceipt;
    BroadCaster::OnChangeClanInfo.Raise();
    RefreshClanAlarm();
}

// Leaves the alarm alone, because RefreshClanAlarm does not look at donations.
void AccountData::SetMyDonateCountOnClan(uint8_t donateCnt) {
    if (const auto& me = Clan().vMyInfoOnClan) me->m_byGoldDonateCnt = donateCnt;
    BroadCaster::OnChangeClanInfo.Raise();
}

// True while the reward is unclaimed and yesterday's attendance reached the smallest threshold in
// the table. With thresholds 5, 10 and 20, an attendance of 5 is enough and 4 is not.
bool AccountData::isEnableAttendReward() {
    // Starts at 255, the largest value of the type, so that the first threshold replaces it. With
    // an empty table only an attendance of 255 would pass.
    uint8_t fewestNeeded = std::numeric_limits<uint8_t>::max();
    for (const auto& [attendance, reward] : Data::Clan().m_dicClanAttend)
        fewestNeeded = std::min(fewestNeeded, attendance);
    return !MyAttendRewardOnClan() && YesterdayAttendMyClan() >= fewestNeeded;
}

// The alarm lights when the player has yet to attend or has a reward to collect, but only in a
// clan and with the reward flag set. The result is written either way, so the call also puts the
// alarm out.
void AccountData::RefreshClanAlarm() {
    const bool somethingToDo = HasMyClan() && (!MyAttendOnClan() || isEnableAttendReward());
    SetAlarm(EAlarmType::ClanAttend, somethingToDo && EnableAttendRewardDonateCGPOnClan());
}

// The list is all that the clan has bought: a product missing from it has not been bought, even if an earlier list
// (of a clan the player has left, or of the day before) counted it.
void AccountData::SetClanShopItems(const RecordList<VClanShopBuyInfo>& listShopBuyInfo) {
    // Empties the live counts and keeps the old ones aside, to find out which products dropped off
    // the list.
    std::map<int16_t, int32_t> before = std::exchange(Clan().dicClanShopItemsBuyCount, {});
    for (const auto& bought : listShopBuyInfo) {
        // What is listed gets its event from SetClanShopItemBuyCnt, so only unlisted products stay
        // in the old map.
        before.erase(bought->m_sProductID);
        SetClanShopItemBuyCnt(bought->m_sProductID, bought->m_nBuyCount);
    }
    // If products 1 and 5 were counted and the new list names only 1, this raises the event for 5,
    // whose count now reads -1.
    for (const auto& [product, count] : before) BroadCaster::OnChangeClanShopItem.Raise(product);
}

// Stores the total and does not add to the earlier count.
void AccountData::SetClanShopItemBuyCnt(int16_t idProduct, int32_t buyCnt) {
    Clan().dicClanShopItemsBuyCount[idProduct] = buyCnt;
    BroadCaster::OnChangeClanShopItem.Raise(idProduct);
}

// The count is stored before the lookups, so it holds even when the product or the receiver is
// unknown; only the message box is left out then.
void AccountData::SetClanShopGiftItem(int32_t targetAccountUID, int16_t idProduct, int32_t buyCnt) {
    SetClanShopItemBuyCnt(idProduct, buyCnt);
    const VDictClanShopInfo* product = Data::Clan().GetShopProductInfo(idProduct);
    const auto receiver = FindMember(targetAccountUID);
    if (!product || !receiver) return;

    const std::string gift = Data::GetItemName(product->m_vItemInfo, false, false);
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm(STR::Get("UI_0295", gift), STR::Get("UI_0799", gift, STR::Literal(receiver->m_strNick)),
                        nullptr, /*important*/ false);
}

// Keeps a product without an entry (-1) apart from one listed with a count of 0.
int32_t AccountData::GetBuyCountShopItemMyClan(int16_t productID) {
    return ValueOr(Clan().dicClanShopItemsBuyCount, productID, -1);
}

RecordList<VItemInfo>& AccountData::DepotItemsMyClan() { return Clan().listClanDepotInfo; }
// One entry an item: the depot is shown and handed out by item, and a second entry of one would stop the rest showing.
void AccountData::SetClanDepotInfo(const RecordList<VItemInfo>& listItem) {
    RecordList<VItemInfo>& depot = DepotItemsMyClan();
    // The depot is emptied before the list is read, so the caller must not pass the reference from
    // DepotItemsMyClan back in.
    depot.clear();
    for (const auto& item : listItem)
        if (!FindBy(
                depot, [](const VItemInfo& held) { return std::pair(held.m_byType, held.m_sID); },
                std::pair(item->m_byType, item->m_sID)))
            depot.push_back(item);
}
std::shared_ptr<VItemInfo> AccountData::SelectedDepotItemMyClan() { return Clan().selectedDepotItem; }

// An item is identified by type and id together, since the id alone does not tell types apart.
// Without a match the selection becomes null.
void AccountData::SetSelectedDepotItem(EItemType itemType, int16_t sID) {
    const auto identity = [](const VItemInfo& item) { return std::pair(item.m_eType(), item.m_sID); };
    Clan().selectedDepotItem = FindBy(DepotItemsMyClan(), identity, std::pair(itemType, sID));
}

void AccountData::SetClanDepotReward(EItemType rewardType, int16_t id,
                                     const Dictionary<int32_t, int32_t>& dictAccountRewardCnt) {
    // This copy of the pointer keeps the record alive after it is erased from the depot and
    // deselected, so its value can still be read for the event.
    const auto item = SelectedDepotItemMyClan();
    // A reward for anything but the selected item changes nothing and raises no event.
    if (!item || item->m_eType() != rewardType || item->m_sID != id) return;

    for (const auto& [member, count] : dictAccountRewardCnt) item->m_nValue -= count;
    // From a stock of 10, handing out 3 and 4 leaves 3 and the item stays. Handing out 5 and 5
    // leaves 0, so it goes from the depot and the selection is cleared.
    if (item->m_nValue < 1) {
        std::erase(DepotItemsMyClan(), item);
        Clan().selectedDepotItem = nullptr;
    }
    BroadCaster::OnChangeClanDepotItemCount.Raise(item->m_nValue);
}
