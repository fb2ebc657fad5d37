/*
 * Creates the table groups, loads them in a fixed order and combines their rows with the static
 * settings into prices and points. Each group lives in listDict, and the named references point
 * into that same list. LoadTables or LoadData has to run before the calculations, which read the
 * loaded rows. Most calculations treat a missing row as 0 or as no surcharge, and rounding differs
 * by purpose: what a player pays is rounded up, what a player receives as sale or match points is
 * rounded down.
 */
#include "data/DictMgr.h"

#include <algorithm>
#include <cmath>

#include "data/DictAccount.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictCarPartTime.h"
#include "data/DictCharge.h"
#include "data/DictClan.h"
#include "data/DictGrandPrix.h"
#include "data/DictHelp.h"
#include "data/DictLoadingToolTip.h"
#include "data/DictMission.h"
#include "data/DictNation.h"
#include "data/DictNpc.h"
#include "data/DictPart.h"
#include "data/DictRandomBox.h"
#include "data/DictReward.h"
#include "data/DictSupportPolice.h"
#include "data/DictTalkBox.h"
#include "data/DictTrack.h"
#include "data/VDictStaticInfo.h"
#include "engine/core/Log.h"

namespace Tolvenmark {

// The list holds pointers, so the returned reference stays valid when the vector grows. The cast
// is exact because the element was created as a Group on the same line.
template <class Group>
Group& DictMgr::Add() {
    return static_cast<Group&>(*listDict.emplace_back(std::make_unique<Group>()));
}

// Members are initialised in the order of their declaration, whatever the order here. That order
// fills listDict and so decides which group loads first.
DictMgr::DictMgr(TableSource source)
    : source(std::move(source)),
      dictStaticInfo(std::make_unique<VDictStaticInfo>()),
      dictAccount(Add<DictAccount>()),
      dictCar(Add<DictCar>()),
      dictTrack(Add<DictTrack>()),
      dictRandomBox(Add<DictRandomBox>()),
      dictTalks(Add<DictTalkBox>()),
      dictPart(Add<DictPart>()),
      dictNpcs(Add<DictNpc>()),
      dictGP(Add<DictGrandPrix>()),
      dictReward(Add<DictReward>()),
      dictClan(Add<DictClan>()),
      dictMission(Add<DictMission>()),
      dictPartTime(Add<DictCarPartTime>()),
      dictSupportPolice(Add<DictSupportPolice>()),
      dictAffinity(Add<DictAffinity>()),
      dictCharge(Add<DictCharge>()),
      dictHelp(Add<DictHelp>()),
      dictNation(Add<DictNation>()),
      dictLoadingTooltip(Add<DictLoadingToolTip>()) {}

// Defined here because the header only forward-declares the groups, and deleting them needs their
// full types.
DictMgr::~DictMgr() = default;

// The settings come first, and each group finishes its own indexes before the next one loads. A
// group's AfterLoadData can therefore rely only on itself, the settings and earlier groups.
void DictMgr::LoadTables() {
    dictStaticInfo->LoadData(source);
    for (const auto& group : listDict) {
        group->LoadTables(source);
        group->AfterLoadData();
    }
}

// Stops at the first group whose texts fail, leaving later groups without theirs; the tables stay
// loaded even when the answer is false.
bool DictMgr::LoadData(const std::string& path) {
    try {
        LoadTables();
        return std::ranges::all_of(listDict, [&](const auto& group) { return group->LoadTexts(path); });
    } catch (const std::runtime_error& error) {
        Log::Error("{}", error.what());
        return false;
    }
}

// Reads a single row for the car's present upgrade total and another for its overlimit count,
// without adding up steps. A part that is switched off or has no row counts as 0.
int32_t DictMgr::GetUsedUpgPoint(const VCarInfo& carInfo, bool upgrade, bool overlimit) const {
    const auto* step = upgrade ? dictCar.GetCarUpgradeInfo(carInfo.m_vUpgCarAbility.GetTotal()) : nullptr;
    const auto* fusion = overlimit ? dictCar.GetOverlimitInfo(carInfo.m_byOverLimitCnt) : nullptr;
    return (step ? step->m_nTotalPrice : 0) + (fusion ? fusion->m_nOverLimitTotalPrice : 0);
}

// Rounds up: at a rate of 0.5, 101 points spent cost 51 to reset.
int32_t DictMgr::GetCarUpgradeInitPrice(const VCarInfo& carInfo) const {
    const auto spent = static_cast<float>(GetUsedUpgPoint(carInfo, /*upgrade*/ true, /*overlimit*/ false));
    return static_cast<int32_t>(std::ceil(spent * dictStaticInfo->m_fCarInitUpgRate));
}

VItemInfo DictMgr::GetCarUpgradeInitPriceInfo(const VCarInfo& carInfo) const {
    return VItemInfo(EItemType::CarUpgPoint, -1, GetCarUpgradeInitPrice(carInfo));
}

// Only the refunded share is scaled and rounded down, and the grade's points are added whole: at a
// rate of 0.5, 101 points spent return 50.
int32_t DictMgr::GetCarSellPoint(const VCarInfo& carInfo) const {
    const auto* grade = dictCar.GetCarGradeInfo(ECarGrade{dictCar.GetCarGreadeByCarID(carInfo.m_sID)});
    const auto spent = static_cast<float>(GetUsedUpgPoint(carInfo, /*upgrade*/ true, /*overlimit*/ true));
    return (grade ? grade->m_nCarUpgPoint : 0) +
           static_cast<int32_t>(std::floor(spent * dictStaticInfo->m_fCarSellUpgRate));
}

// Each part slot bought raises the price by one base price. With 2 slots from the start and 4 now,
// 2 were bought and the next costs 3 times the base. The clamp keeps a car with fewer slots at one
// base price. The chip slot ignores the count.
VItemInfo DictMgr::GetPartSlotExpendPrice(bool isPart, int16_t carID, uint8_t curPartSlotCount) const {
    const int slotsBought = std::max(0, curPartSlotCount - dictStaticInfo->m_byCreatePartSlotCnt);
    int32_t price =
        isPart ? dictStaticInfo->m_nPartSlotExtendPrice * (slotsBought + 1) : dictStaticInfo->m_nRacerChipSlotUndoPrice;
    if (const auto* grade = dictCar.GetCarGradeInfo(ECarGrade{dictCar.GetCarGreadeByCarID(carID)}))
        price = static_cast<int32_t>(std::ceil(static_cast<float>(price) * grade->m_fOverLimitPriceRate));
    return VItemInfo(EItemType::Gold, -1, price);
}

float DictMgr::GetGPPoint(uint8_t rank, float record, int16_t trackID) const {
    const VDictTrackInfo* track = dictTrack.GetTrackInfo(trackID);
    if (!track) return 0;
    const VDictStaticInfo& settings = *dictStaticInfo;
    const float secondsOverPar = record - settings.m_fGPTimeBonusBaseSec * track->m_byLap;
    const double timeBonus =
        settings.m_fGPTimeBonusBasePoint * std::pow(double{settings.m_fGPTimeBonusPowFactor}, double{secondsOverPar});
    return static_cast<float>(timeBonus) + static_cast<float>(dictGP.GetGPRankPoint(rank));
}

// Places above the middle gain and those below lose by the same step. With 5 racers the middle is
// 3, so at a parameter of 0.25 and 100 base points, rank 1 gets 150, rank 3 gets 100 and rank 5
// gets 50.
int32_t DictMgr::PvPPoint(int32_t basePoint, uint8_t rank, int32_t userCount) const {
    const float placesAboveMiddle = static_cast<float>(userCount + 1) * 0.5f - rank;
    const float factor = placesAboveMiddle * dictStaticInfo->m_fPvPCalcRewardParam + 1;
    return static_cast<int32_t>(std::floor(static_cast<float>(basePoint) * factor));
}

int32_t DictMgr::GetPvPRewardPoint(int16_t pvpLevel, uint8_t rank, int32_t userCount) const {
    const VDictPvPRewardInfo* reward = dictReward.GetPvPRewardInfo(pvpLevel);
    return reward ? PvPPoint(reward->m_nRewardPoint, rank, userCount) : 0;
}

int32_t DictMgr::GetPvPTagRewardPoint(int16_t pvpLevel, uint8_t rank, int32_t userCount) const {
    const VDictPvPRewardInfo* reward = dictReward.GetPvPRewardInfo(pvpLevel);
    return reward ? PvPPoint(reward->m_nTagRewardPoint, rank, userCount) : 0;
}

}  // namespace Tolvenmark
