/*
 * Applies item bundles to the account state and raises the matching change events. Insert
 * announces the gains first, then applies money, levels, cars, parts and racer chips in that
 * order. ApplyMoney dispatches on the item type and hands the types it doesn't name to
 * ApplyClanMoney. ApplyLevel may run OnLevelUp, which can select a track and reserve a page, and
 * leaves the level-up texts in LevelUpNotices. Those texts are built from Level(), so the new
 * level has to be stored first.
 */
#include "account/AccountDataItems.h"
#include "account/AccountDataAffinity.h"
#include "account/AccountDataAlarms.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "account/AccountDataProfile.h"
#include "account/AccountState.h"
#include "account/LevelUpNotices.h"
#include "account/RecordLists.h"
#include "account/WorldMapContents.h"
#include "data/Data.h"
#include "data/DictAccount.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "data/STR.h"
#include "data/SimpleLog.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Preferences.h"
#include "ui/LobbyHooks.h"
#include "ui/PlatformHooks.h"

using namespace Tolvenmark;

namespace {

constexpr int LAST_REPORTED_LEVEL = 20;
constexpr auto REVIEW_KEY = "check_review";

// Narrows the total to the field's own type and raises the event after the write, so a listener
// that reads the field finds the new value. The event goes out even when the value is unchanged.
template <class Field>
void Store(Field& field, int32_t value, const Event<>& changed) {
    field = static_cast<Field>(value);
    changed.Raise();
}

// The old balance has to be read before Store replaces it. Going from 500 to 350 gold submits a
// score of 150; a gain or an equal total submits nothing.
void ApplyGold(int32_t gold) {
    const int64_t spent = int64_t{Account().m_nGold} - gold;
    if (spent > 0) OnPlatform::SubmitLeaderBoardScore(static_cast<int32_t>(spent));
    Store(Account().m_nGold, gold, BroadCaster::OnChangeGold);
}

// Affinity for an NPC without a record is dropped with no event, whereas ApplyPresent creates the
// record it lacks.
void ApplyAffinity(const VItemInfo& item) {
    const auto npc = AccountData::GetAffinityNpcInfo(item.m_sID);
    if (!npc) return;
    npc->m_nCurValue = item.m_nValue;
    BroadCaster::OnChangeAffinity.Raise(item.m_sID);
}

void ApplyPresent(const VItemInfo& item) {
    auto present = AccountData::GetAffinityPresentInfo(item.m_sID);
    if (!present) {
        present = AccountData::PresentList().emplace_back(std::make_shared<VAffinityPresentInfo>());
        present->m_byType = item.m_byType;
        present->m_sID = item.m_sID;
    }
    present->m_nValue = item.m_nValue;
    BroadCaster::OnChangePresent.Raise(item.m_sID);
}

void ApplyInvenSize(EInvenType type, int32_t size) {
    AccountData::SetInvenSize(type, static_cast<int16_t>(size));
    BroadCaster::OnChangeInvenSize.Raise();
}

// Receives what ApplyMoney doesn't name, so an unknown type ends here without effect. The clan
// records are tested before they are written, and a value for a missing record is dropped.
void ApplyClanMoney(EItemType type, int32_t value) {
    auto& clan = TheAccount().clan;
    auto& battle = TheAccount().clanBattle.infoClanBattleBase;
    if (type == EItemType::ClanGold && clan.infoMyClan) {
        clan.infoMyClan->m_nClanGold = value;
    } else if (type == EItemType::ClanContribute && clan.vMyInfoOnClan) {
        Store(clan.vMyInfoOnClan->m_nWeekContribute, value, BroadCaster::OnChangeClanContribute);
    } else if (type == EItemType::ClanBattleFuel && battle) {
        Store(battle->m_sClanBattleFuel, value, BroadCaster::OnChangeClanBattleFuel);
    } else if (type == EItemType::FuelCGP) {
        if (AccountData::CGPOpen()) AccountData::SetClanGrandPrixPlayCount(static_cast<int16_t>(value));
        BroadCaster::OnChangeCGPFuel.Raise();
    }
}

void ApplyMoney(const VItemInfo& item) {
    VAccountInfo& account = Account();
    const int32_t value = item.m_nValue;
    switch (item.m_eType()) {
        using enum EItemType;
        case Gold: return ApplyGold(value);
        case Blue: return Store(account.m_nBlue, value, BroadCaster::OnChangeBlue);
        case Fuel: return Store(account.m_vFuelInfo.m_sFuel, value, BroadCaster::OnChangeFuel);
        case FuelGP: return Store(account.m_vGPFuel.m_sFuel, value, BroadCaster::OnChangeGPFuel);
        case FuelNPVP: return Store(account.m_vNPVPFuel.m_sFuel, value, BroadCaster::OnChangeNPVPFuel);
        case FuelTPVP: return Store(account.m_vTPVPFuel.m_sFuel, value, BroadCaster::OnChangeTPVPFuel);
        case CarUpgPoint: return Store(account.m_nCarUpgPoint, value, BroadCaster::OnChangeCarUpgPoint);
        case ClanCoin: return Store(account.m_nClanCoin, value, BroadCaster::OnChangeClanCoin);
        case NPVPPoint: return AccountData::SetNPVPPoint(value);
        case CarCoupon: return Store(account.m_sCarCoupon, value, BroadCaster::OnChangeCarCoupon);
        case PartCoupon: return Store(account.m_sPartCoupon, value, BroadCaster::OnChangePartCoupon);
        case RacerChipCoupon: return Store(account.m_sRacerChipCoupon, value, BroadCaster::OnChangeRacerChipCoupon);
        case AchieveExp: return Store(TheAccount().missions.achieveExp, value, BroadCaster::OnChangeAchieveExp);
        case EItemType::Affinity: return ApplyAffinity(item);
        case AffinityPresent: return ApplyPresent(item);
        case CarInvenExtend: return ApplyInvenSize(EInvenType::Car, value);
        case PartInvenExtend: return ApplyInvenSize(EInvenType::Part, value);
        case RacerChipInvenExtend: return ApplyInvenSize(EInvenType::RacerChip, value);
        default: return ApplyClanMoney(item.m_eType(), value);
    }
}

// Compares track IDs, not levels: the selection moves only when the new level's track has a higher
// ID than the old level's. A level without a track row, or an auto-repeat that holds its track,
// leaves it alone.
void SelectNewTrack(int16_t oldLevel, int16_t newLevel) {
    const VDictTrackInfo* before = Data::Track().GetTrackInfoByLevel(oldLevel);
    const VDictTrackInfo* after = Data::Track().GetTrackInfoByLevel(newLevel);
    if (before && after && after->m_sID > before->m_sID && MaySelectNewTrack())
        LocalSetting::SetInt(LSType::SelectedTrack, after->m_sID);
}

void OfferLinkage(int16_t oldLevel, int16_t newLevel) {
    if (OnPlatform::FacebookLoggedIn() || !AccountData::FacebookUID().empty()) return;
    // The old level is excluded and the new one included, so a jump over several levels still
    // counts. From 4 to 7, an alarm level of 5 or 7 is crossed but 4 is not.
    const auto crosses = [&](int level) { return oldLevel < level && level <= newLevel; };
    if (crosses(Data::Static().m_sFacebookLinkageAlarmLevel1) || crosses(Data::Static().m_sFacebookLinkageAlarmLevel2))
        Lobby::ReservePage("PageFacebookLinkage");
}

// Expects the new level in the account already, because the messages at the end read it through
// Level(). Only the level reached is reported: a jump from 3 to 5 sends LevelUp5 and no LevelUp4.
void OnLevelUp(int16_t oldLevel, int16_t newLevel) {
    SelectNewTrack(oldLevel, newLevel);
    if (newLevel <= LAST_REPORTED_LEVEL) OnPlatform::FirstTimeExperience(fmt::format("LevelUp{}", newLevel));
    if (newLevel == Data::Static().m_sMoveReviewAlarmLevel && Preferences::GetInt(REVIEW_KEY) == 0)
        Preferences::SetInt(REVIEW_KEY, 1);
    OfferLinkage(oldLevel, newLevel);

    LevelUpNotices::goldCarMsg = AccountData::GetGoldCarCntMsg();
    LevelUpNotices::trackOpenMsg = AccountData::GetTrackOpenMsg(oldLevel);
    LevelUpNotices::contentsOpenMsg = AccountData::GetWorldContentOpenMsg();
}

void ApplyLevel(const VLevelInfo& item) {
    auto& clan = TheAccount().clan.infoMyClan;
    if (item.m_eType() == EItemType::Exp) {
        // The exchange stores the new level and hands back the old one. Listeners of OnChangeExp
        // therefore find level and experience in step, and OnLevelUp runs once both are stored.
        const int16_t oldLevel = std::exchange(Account().m_sAccountLv, item.m_sCurLv);
        Store(Account().m_nAccountExp, item.m_nValue, BroadCaster::OnChangeExp);
        if (oldLevel < item.m_sCurLv) OnLevelUp(oldLevel, item.m_sCurLv);
    } else if (item.m_eType() == EItemType::ClanExp && clan) {
        clan->m_byClanLv = static_cast<uint8_t>(item.m_sCurLv);
        Store(clan->m_nClanExp, item.m_nValue, BroadCaster::OnChangeClanExp);
    }
}

/// An item that is already owned stays as it is.
template <class Item>
void AddToInventory(RecordList<Item>& owned, const RecordList<Item>& received, const Event<>& listChanged) {
    const size_t countBefore = owned.size();
    // The lookup covers items appended earlier in this loop, so a UID received twice is added
    // once.
    for (const auto& item : received)
        if (!FindBy(owned, &Item::m_nUID, item->m_nUID)) owned.push_back(item);
    // Both events are raised once per list, however many items were added, and not at all when
    // nothing was new.
    if (owned.size() == countBefore) return;
    listChanged.Raise();
    BroadCaster::OnChangeInvenSize.Raise();
}

template <class Item>
void LogItems(const RecordList<Item>& items) {
    for (const auto& item : items) SimpleLog::Log(Data::GetItemName(*item, false, false), *item);
}

// Returns one name at most: the clan is checked first, then the contents in list order, so the
// first match wins when several open at one level.
std::string NameOfContentOpenedAt(int16_t level) {
    if (level == Data::Static().m_sReqLevel_Clan) return STR::Get("UI_0195");
    using enum EWorldMapContent;
    for (const EWorldMapContent content : {PvP, GrandPrix, WorldGrandPrix, PartTime, SupportPolice})
        if (WorldMapContents::GetReqLevel(content) == level) return WorldMapContents::GetContentName(content);
    return {};
}

}  // namespace

// With no hook set the answer is yes; the null test must come before the call.
bool MaySelectNewTrack() { return !AccountData::autoRepeatHoldsTrack || !AccountData::autoRepeatHoldsTrack(); }

void AccountData::Insert(const VItemList& itemList, bool showGetMsg) {
    // Runs before anything is applied, so at this point the account still holds the old totals.
    ShowGetMsg(itemList, true, showGetMsg);
    for (const auto& item : itemList.m_listMoneyInfo) ApplyMoney(*item);
    for (const auto& item : itemList.m_listLevelInfo) ApplyLevel(*item);
    AddToInventory(CarList(), itemList.m_listCarInfo, BroadCaster::OnChangeCarList);
    AddToInventory(PartList(), itemList.m_listPartInfo, BroadCaster::OnChangePartList);
    AddToInventory(RacerChipList(), itemList.m_listRacerChipInfo, BroadCaster::OnChangeRacerChipList);
}

void AccountData::ShowGetMsg(const VItemList& itemList, bool showLog, bool showGetMsg) {
    if (showLog && SimpleLog::enableLog) {
        LogItems(itemList.m_listMoneyInfo);
        LogItems(itemList.m_listLevelInfo);
        LogItems(itemList.m_listCarInfo);
        LogItems(itemList.m_listPartInfo);
        LogItems(itemList.m_listRacerChipInfo);
    }
    // The load test's robots run no page that would empty the list of gained items.
    if (showGetMsg && idRobot < 0) BroadCaster::OnGainItems.Raise(itemList);
}

// Wraps the new balance in a one-item bundle, so that it takes the same path through log, notice
// and event as other items. From 100 to 130 the item carries the value 130 and the previous value
// 100, which must be read before Insert overwrites it. An equal balance returns early.
void AccountData::SetCurBlue(int32_t curBlue) {
    if (curBlue == Blue()) return;
    VItemList bundle;
    bundle.m_listMoneyInfo = {std::make_shared<VItemInfo>(EItemType::Blue, -1, curBlue)};
    bundle.m_listMoneyInfo.front()->m_nPrevValue = Blue();
    Insert(bundle, true);
}

std::string AccountData::GetGoldCarCntMsg() {
    const VDictAccountInfo* row = Data::Account().GetAccountInfo(Level());
    return row ? STR::Get("UI_0827", STR::Grouped(row->m_sGoldCarCnt)) : "";
}

// Needs the level from before the level-up, since Level() already gives the new one.
std::string AccountData::GetTrackOpenMsg(int32_t previousLevel) {
    const VDictTrackInfo* before = Data::Track().GetTrackInfoByLevel(static_cast<int16_t>(previousLevel));
    const VDictTrackInfo* after = Data::Track().GetTrackInfoByLevel(Level());
    return before && after && before->m_sID != after->m_sID ? STR::Get("UI_0828", after->m_strName) : "";
}

std::string AccountData::GetWorldContentOpenMsg() {
    const std::string name = NameOfContentOpenedAt(Level());
    return name.empty() ? "" : STR::Get("UI_0828", name);
}
