// The replies a robot applies to the shared account copy. Nothing here shows anything: no page manager runs among
// the robots, so items are taken in without the gain pop-up, whose list nothing would empty.

#include <array>
#include <unordered_set>

#include "account/AccountData.h"
#include "account/EventManager.h"
#include "account/PostManager.h"
#include "account/RaceRankManager.h"
#include "data/Data.h"
#include "data/LocalSetting.h"
#include "data/VDictStaticInfo.h"
#include "loadtest/VNetRobot.h"
#include "net/GameReplies.h"
#include "wire/AccountRecords.h"
#include "wire/CarRecords.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"
#include "wire/RankData.h"
#include "wire/RankRecords.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

constexpr bool withoutPopUp = false;
constexpr int32_t secondsPerHour = 3600;

/// The replies to requests that the robot never makes, which the server could still send: applied as the game client
/// reads them and changes the account, without what the client does on its screens.
constexpr std::array sharedReplies{
    ePostDetail_ACK,
    ePostReceipt_ACK,
    eCarEvolution_ACK,
    eCarProtectChange_ACK,
    eGPJoin_ACK,
    eGPStart_ACK,
    eGPFinish_ACK,
    eGPLastGPCheck_ACK,
    eGPDetailInfo_ACK,
    eGPRewardList_ACK,
    eGPRewardGet_ACK,
    eWorldMapAlarmInfo_ACK,
    ePartEquip_ACK,
    ePartUnEquip_ACK,
    eCarRacerChipUndo_ACK,
    eRacerChipEquip_ACK,
    eRacerChipUnEquip_ACK,
    eRacerChipUpgrade_ACK,
    eCarPaint_ACK,
    eClanCreate_ACK,
    eClanJoinReq_ACK,
    eClanJoinReqUserList_ACK,
    eClanJoinAccept_ACK,
    eClanJoinReject_ACK,
    eClanJoinStateChange_ACK,
    eClanWithdrawal_ACK,
    eClanDisperse_ACK,
    eClanKick_ACK,
    eClanSearch_ACK,
    eDailyInitInfo_ACK,
    eClanAttend_ACK,
    eClanAttendRewardGet_ACK,
    eClanDonate_ACK,
    eTutorial_ACK,
    eMissionDailyRewardReceipt_ACK,
    eMissionWeeklyRewardReceipt_ACK,
    eAchieveRewardReceipt_ACK,
    eAchieveClanRewardReceipt_ACK,
    eMissionDailyProgress_ACK,
    eMissionDailyRenew_ACK,
    eMissionList_ACK,
    eAchieveList_ACK,
    eAchieveClanList_ACK,
    eMissionCntRewardReceipt_ACK,
    eGhostPlaySave_ACK,
    eGhostPlayRead_ACK,
    eClanDepotList_ACK,
    eClanDepotReward_ACK,
    eClanShopList_ACK,
    eClanShopBuy_ACK,
    eClanShopGift_ACK,
    eClanMasterShopBuy_ACK,
    eCGPList_ACK,
    eCGPOpen_ACK,
    eCGPStart_ACK,
    eCGPFinish_ACK,
    eCGPInit_ACK,
    eClanGradeChange_ACK,
    eClanHistoryList_ACK,
    eCarPartTimeList_ACK,
    eCarPartTime_ACK,
    eCarPartTimeRewardReceipt_ACK,
    eAchieveLvRewardReceipt_ACK,
    eChatVoiceGet_ACK,
    eSupportPoliceList_ACK,
    eSupportPoliceStart_ACK,
    eSupportPoliceFinish_ACK,
    eSupportPoliceSweep_ACK,
    eCarPartTimeCancel_ACK,
    eAffinityStory_ACK,
    eAffinityStoryComplete_ACK,
    eAffinityList_ACK,
    eAffinityPresentUse_ACK,
    eAffinityPresentBuy_ACK,
    eChargeBlueStart_ACK,
    eChargeBlueFinish_ACK,
    eFriendList_ACK,
    eFriendRecommendList_ACK,
    eFriendSearch_ACK,
    eFriendReq_ACK,
    eFriendReqToMe_ACK,
    eFriendReqByMe_ACK,
    eFriendReqCancel_ACK,
    eFriendReqAccept_ACK,
    eFriendReqReject_ACK,
    eFriendDel_ACK,
    eFriendGift_ACK,
    eFacebookFriendList_ACK,
    eFacebookInvite_ACK,
    eFacebookInviteReward_ACK,
    eLoginInsertFacebook_ACK,
    eLoginGuestToGoogle_ACK,
    eLoginCheckExist_ACK,
    eCouponEnter_ACK,
    eChargePackStart_ACK,
    eChargePackFinish_ACK,
    eChargePackNoShowUpdate_ACK,
    eEventReward_ACK,
    eEventList_ACK,
    eNoticeGet_ACK,
    eFriendGiftReceipt_ACK,
    ePVPNormalFinish_ACK,
    eFacebookProfileURLChange_ACK,
    eClanNoticeChange_ACK,
    eClanIntroduceChange_ACK,
    eCountryCodeChange_ACK,
    eClanMarkChange_ACK,
    eAccountWithdraw_ACK,
    eCGPPlayCntBuy_ACK,
    eLoginGuestToGameCenter_ACK,
    eAttendRewardReceipt_ACK,
    eChargeGrowthPackStart_ACK,
    eChargeGrowthPackFinish_ACK,
    eBlueGet_ACK,
    eChargeFixPackStart_ACK,
    eChargeFixPackFinish_ACK,
};

}  // namespace

const std::vector<EEventID>& VNetRobot::SharedReplies() {
    static const std::vector<EEventID> ids(sharedReplies.begin(), sharedReplies.end());
    return ids;
}

void VNetRobot::InitializeJEvtMapper() {
    RegisterSharedReplies();
    RegisterOwnReplies();
}

void VNetRobot::RegisterSharedReplies() {
    static const std::unordered_set<EEventID> shared(sharedReplies.begin(), sharedReplies.end());
    for (const auto& [id, handler] : GameReplies::All())
        if (shared.contains(id)) Register(id, handler);
    // The robots buy nothing in a store: a purchase's finish that comes anyway changes nothing in the shared copy.
    for (const EEventID finish :
         {eChargeBlueFinish_ACK, eChargePackFinish_ACK, eChargeGrowthPackFinish_ACK, eChargeFixPackFinish_ACK})
        Register(finish, [](VEvent&) {});
}

void VNetRobot::RegisterOwnReplies() {
    Register(eAccountLogin_ACK, &VNetRobot::OnAccountLogin_ACK);
    Register(eNickCreate_ACK, &VNetRobot::OnNickCreate_ACK);
    Register(eAlarmInfoUpdate_ACK, &VNetRobot::OnAlarmInfoUpdate_ACK);
    Register(eDynamicDataUpdate_ACK, &VNetRobot::OnDynamicDataUpdate_ACK);
    Register(eRaceStart_ACK, &VNetRobot::OnRaceStart_ACK);
    Register(eRaceFinish_ACK, &VNetRobot::OnRaceFinish_ACK);
    Register(ePull_ACK, &VNetRobot::OnPull_ACK);
    Register(eRaceRank_ACK, &VNetRobot::OnRaceRank_ACK);
    Register(ePostList_ACK, &VNetRobot::OnPostList_ACK);
    Register(eCarSell_ACK, &VNetRobot::OnCarSell_ACK);
    Register(eCarUpgrade_ACK, &VNetRobot::OnCarUpgrade_ACK);
    Register(eCarOverLimit_ACK, &VNetRobot::OnCarOverLimit_ACK);
    Register(eGoldCharge_ACK, &VNetRobot::OnGoldCharge_ACK);
    Register(eFuelCharge_ACK, &VNetRobot::OnFuelCharge_ACK);
    Register(eGPFuelCharge_ACK, &VNetRobot::OnGPFuelCharge_ACK);
    Register(eNPVPFuelCharge_ACK, &VNetRobot::OnNPVPFuelCharge_ACK);
    Register(eWGPStart_ACK, &VNetRobot::OnWGPStart_ACK);
    Register(eWGPFinish_ACK, &VNetRobot::OnWGPFinish_ACK);
    Register(eWGPRank_ACK, &VNetRobot::OnWGPRank_ACK);
    Register(eCarUpgradeInit_ACK, &VNetRobot::OnCarUpgradeInit_ACK);
    Register(eCarportExtend_ACK, &VNetRobot::OnInventoryExtend_ACK);
    Register(ePartExtend_ACK, &VNetRobot::OnInventoryExtend_ACK);
    Register(eRacerChipExtend_ACK, &VNetRobot::OnInventoryExtend_ACK);
    Register(eCarPartSlotExtend_ACK, &VNetRobot::OnCarPartSlotExtend_ACK);
    Register(ePartUpgrade_ACK, &VNetRobot::OnPartUpgrade_ACK);
    Register(ePartSell_ACK, &VNetRobot::OnPartSell_ACK);
    Register(eRacerChipSell_ACK, &VNetRobot::OnRacerChipSell_ACK);
    Register(eClanList_ACK, &VNetRobot::OnClanList_ACK);
    Register(eRaceMyRank_ACK, &VNetRobot::OnRaceMyRank_ACK);
    Register(eWGPMyRank_ACK, &VNetRobot::OnWGPMyRank_ACK);
}

void VNetRobot::OnAccountLogin_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto account = body.Take<VAccountInfo>();
    const auto daily = body.Take<VDailyInitInfo>();
    const auto showCouponButton = body.Take<bool>();
    const auto inviters = body.Take<Dictionary<int32_t, std::string>>();

    ++numLogined;
    completeInjection = true;
    AccountData::SetAccountInfo(account);
    AccountData::SetDailyInfo(daily);
    AccountData::SetShowCouponBtn_IOS(showCouponButton);
    AccountData::SetInvitedToMeFBFriend(inviters);
    m_nAccountUID = account.m_nAccountUID;
    m_sAuthCode = account.m_sAuthCode;
    LocalSetting::OnAccountLogIn();
    if (account.m_strNick.empty()) NickCreate_REQ();
    AlarmInfoUpdate_REQ();
}

void VNetRobot::OnNickCreate_ACK(VEvent& reply) {
    const auto nick = reply.Read().Take<std::string>();
    reply.Read().Take<std::string>();  // the country kept
    AccountData::SetNick(nick);
}

void VNetRobot::OnAlarmInfoUpdate_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto alarms = body.Take<VAlarmInfo>();
    body.Take<int16_t>();  // the waits of the two match queues
    body.Take<int16_t>();
    AccountData::Insert(alarms);
}

void VNetRobot::OnDynamicDataUpdate_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto raceFuel = body.Take<VFuelInfo>();
    const auto grandPrixFuel = body.Take<VFuelInfo>();
    const auto pvpFuel = body.Take<VFuelInfo>();
    body.Take<VFuelInfo>();
    const auto doubleEvents = body.Take<RecordList<VEventDoubleInfo>>();
    const auto freePullSeconds = body.Take<int32_t>();
    body.Take<int32_t>();
    body.Take<int32_t>();

    AccountData::SetFuelInfo(raceFuel);
    AccountData::SetGPFuelInfo(grandPrixFuel);
    AccountData::SetNPVPFuelInfo(pvpFuel);
    AccountData::EventMgr().Insert(doubleEvents);
    AccountData::SetFreePullBlueCarRemainTime(freePullSeconds);
}

void VNetRobot::OnRaceStart_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto fuel = body.Take<VFuelInfo>();
    body.Take<uint8_t>();  // the bonus
    body.Take<int16_t>();
    body.Take<int16_t>();  // track and difficulty
    body.Take<uint8_t>();
    body.Take<int32_t>();  // gold and blue on the road
    body.Take<int32_t>();
    body.Take<std::vector<float>>();
    body.Take<int64_t>();  // the replay and its driver
    body.Take<ByteList>();
    body.Take<std::string>();
    body.Take<int16_t>();  // the suggestion
    body.Take<int32_t>();
    const auto goldCarCount = body.Take<int16_t>();
    body.Take<std::string>();
    body.Take<std::string>();

    AccountData::SetFuelInfo(fuel);
    AccountData::SetGoldCarCount(goldCarCount);
}

void VNetRobot::OnRaceFinish_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto items = body.Take<VItemList>();
    const auto trackID = body.Take<int16_t>();
    const auto reachedDifficulty = body.Take<uint8_t>();
    body.Take<float>();  // the record and the best before it
    body.Take<float>();
    body.Take<bool>();
    body.Take<uint8_t>();
    body.Take<int32_t>();  // gold gained and for the place
    body.Take<int32_t>();
    body.Take<uint8_t>();
    body.Take<int64_t>();
    body.Take<int32_t>();
    const auto goldCarCount = body.Take<int16_t>();

    AccountData::Insert(items, withoutPopUp);
    AccountData::SetTrackDiff(trackID, reachedDifficulty);
    AccountData::SetGoldCarCount(goldCarCount);
}

void VNetRobot::OnPull_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto freeUsed = reply.Read().Take<bool>();
    AccountData::Insert(items, withoutPopUp);
    if (freeUsed) AccountData::SetFreePullBlueCarRemainTime(Data::Static().m_sFreeCarPullTime * secondsPerHour);
}

void VNetRobot::OnRaceRank_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto entries = body.Take<RecordList<VRaceRank>>();
    body.Take<bool>();
    const auto own = body.Take<std::shared_ptr<VRaceRank>>();
    const auto trackID = body.Take<int16_t>();
    const auto difficulty = body.Take<ETrackDifficulty>();
    const auto majorLeague = body.Take<bool>();
    const auto startRank = body.Take<int32_t>();
    const auto maxCount = body.Take<int32_t>();
    AccountData::RaceRankMgr().Insert(trackID, difficulty, majorLeague, entries, own, maxCount, startRank);
}

void VNetRobot::OnPostList_ACK(VEvent& reply) {
    AccountData::PostMgr().Insert(reply.Read().Take<PostManager::Summaries>());
}

void VNetRobot::OnCarSell_ACK(VEvent& reply) {
    const auto sold = reply.Read().Take<std::vector<int64_t>>();
    const auto items = reply.Read().Take<VItemList>();
    AccountData::RemoveCar(sold);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnCarUpgrade_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto stat = body.Take<uint8_t>();
    const auto items = body.Take<VItemList>();
    const auto next1 = body.Take<uint8_t>();
    const auto next2 = body.Take<uint8_t>();
    AccountData::UpgradeCar(carUID, static_cast<ECarBaseStatType>(stat), next1, next2);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnCarOverLimit_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto materialUID = body.Take<int64_t>();
    const auto items = body.Take<VItemList>();
    const auto count = body.Take<uint8_t>();
    AccountData::RemoveCar({materialUID});
    AccountData::OverlimitCar(carUID, count);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnGoldCharge_ACK(VEvent& reply) { AccountData::Insert(reply.Read().Take<VItemList>(), withoutPopUp); }

void VNetRobot::OnFuelCharge_ACK(VEvent& reply) { OnGoldCharge_ACK(reply); }

void VNetRobot::OnGPFuelCharge_ACK(VEvent& reply) { OnGoldCharge_ACK(reply); }

void VNetRobot::OnNPVPFuelCharge_ACK(VEvent& reply) { OnGoldCharge_ACK(reply); }

void VNetRobot::OnWGPStart_ACK(VEvent& reply) {
    const auto plays = reply.Read().Take<uint8_t>();
    reply.Read().Take<std::vector<float>>();  // the best lap times
    AccountData::SetWGPPlayCount(plays);
}

// The points and the items are the server's to keep: the shared copy takes nothing of them.
void VNetRobot::OnWGPFinish_ACK(VEvent& reply) {
    reply.Read().Take<float>();
    reply.Read().Take<VItemList>();
}

void VNetRobot::OnWGPRank_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto entries = body.Take<RecordList<VWGPRank>>();
    const auto own = body.Take<std::shared_ptr<VWGPRank>>();
    const auto currentSeason = body.Take<bool>();
    const auto startRank = body.Take<int32_t>();
    const auto maxCount = body.Take<int32_t>();
    AccountData::WGPRankMgr().Insert(currentSeason, entries, own, maxCount, startRank);
}

void VNetRobot::OnCarUpgradeInit_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto items = body.Take<VItemList>();
    const auto next1 = body.Take<uint8_t>();
    const auto next2 = body.Take<uint8_t>();
    AccountData::InitUpgradeCar(carUID, next1, next2);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnInventoryExtend_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto size = reply.Read().Take<int16_t>();
    const EInvenType kind = reply.m_eEventID == eCarportExtend_ACK ? EInvenType::Car
                            : reply.m_eEventID == ePartExtend_ACK  ? EInvenType::Part
                                                                   : EInvenType::RacerChip;
    AccountData::SetInvenSize(kind, size);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnCarPartSlotExtend_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto carUID = reply.Read().Take<int64_t>();
    const auto slots = reply.Read().Take<uint8_t>();
    AccountData::ExpandEquipSlot(carUID, slots, /*isPart*/ true);
    AccountData::Insert(items, withoutPopUp);
}

// The upgraded part keeps the level it had in the shared copy.
void VNetRobot::OnPartUpgrade_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    body.Take<int64_t>();
    body.Take<int16_t>();
    const auto materials = body.Take<std::vector<int64_t>>();
    const auto items = body.Take<VItemList>();
    AccountData::RemovePart(materials);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnPartSell_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto sold = reply.Read().Take<std::vector<int64_t>>();
    AccountData::RemovePart(sold);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnRacerChipSell_ACK(VEvent& reply) {
    const auto items = reply.Read().Take<VItemList>();
    const auto sold = reply.Read().Take<std::vector<int64_t>>();
    AccountData::RemoveRacerChip(sold);
    AccountData::Insert(items, withoutPopUp);
}

void VNetRobot::OnClanList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto clan = body.Take<VClanInfo>();
    const auto members = body.Take<RecordList<VClanUserInfo>>();
    const auto recommended = body.Take<RecordList<VClanInfo>>();
    const auto isCGPOpen = body.Take<bool>();
    const auto isEnableRewardDonateCGP = body.Take<bool>();
    AccountData::SetRecommendClan(recommended);
    AccountData::SetClanInfo(clan, members, isCGPOpen, isEnableRewardDonateCGP);
}

void VNetRobot::OnRaceMyRank_ACK(VEvent& reply) {
    const auto own = reply.Read().Take<std::shared_ptr<VRaceRank>>();
    reply.Read().Take<bool>();
    AccountData::RaceRankMgr().SetMyRank(own);
}

void VNetRobot::OnWGPMyRank_ACK(VEvent& reply) {
    const auto own = reply.Read().Take<std::shared_ptr<VWGPRank>>();
    reply.Read().Take<bool>();
    AccountData::WGPRankMgr().SetMyRank(own);
}

}  // namespace Tolvenmark
