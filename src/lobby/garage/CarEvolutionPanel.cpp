/*
 * Drives the panel in which a second car is used up as material for the one in carInfo. Show
 * checks the car for the current mode, builds the list of possible materials and prepares the
 * texts, then lets the base class open the panel. From then on RefreshMultiSelect reacts to each
 * change of choice and hands a picked material to ShowEvolution or ShowOverlimit, which work out
 * the odds and fill the result slot. The static isEvolutionMode steers every one of these steps,
 * so it has to be set before Show and stay put while the panel is open.
 */
#include "lobby/garage/CarEvolutionPanel.h"

#include <cmath>

#include "account/AccountDataCar.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/GarageOdds.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "startup/Audio.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(CarEvolutionPanel, InvenSlidePanel);

namespace {

/// A gain below this share of a step is not worth a second step.
constexpr float OverflowShare = 0.01f;

std::string Arrow(float chance) { return STR::ORANGE(fmt::format("  --[{}]->  ", STR::RED(STR::Percent(chance)))); }

std::string Big(std::string_view text) { return STR::SIZE(text, CarEvolutionPanel::BIG_FONT_SIZE); }

// Null when the model or its grade has no table row, so callers test the result before they use
// it.
const VDictCarGradeInfo* GradeRowOf(const VCarInfo& car) {
    const VDictCarInfo* row = Data::Car().GetCarInfo(car.m_sID);
    return row ? Data::Car().GetCarGradeInfo(row->m_eGrade()) : nullptr;
}

}  // namespace

void CarEvolutionPanel::Describe(::Type<CarEvolutionPanel>&) {}

// The next grade is the enum value plus one, so ECarGrade has to stay in ascending order without
// gaps. A chance above 1 reads as 100%.
std::string CarEvolutionPanel::GetEvolutionDesc(float prob, ECarGrade curGrade) {
    return Big(Data::GetCarGradeName(curGrade)) + Arrow(std::min(prob, 1.f)) +
           Big(Data::GetCarGradeName(static_cast<ECarGrade>(ToInt(curGrade) + 1)));
}

// An expected gain of 2.25 from +1 gives "+1", 100%, "+3", then 25%, "+4". A gain of 0.6 still
// aims at one whole step, so from +2 it reads "+2", 60%, "+3" and has no second arrow.
std::string CarEvolutionPanel::GetUpgradeDesc(float prob, int16_t curLv) {
    const int next = curLv + static_cast<int>(std::floor(std::max(1.f, prob)));
    std::string line = Big(fmt::format("+{}", curLv)) + Arrow(std::min(prob, 1.f)) + Big(fmt::format("+{}", next));
    if (IsOverflow(prob)) line += Arrow(std::fmod(prob, 1.f)) + Big(fmt::format("+{}", next + 1));
    return line;
}

// At or below 1 the first arrow already tells the whole chance. A gain of 2.004 leaves 0.004,
// which is under OverflowShare and is dropped.
bool CarEvolutionPanel::IsOverflow(float prob) { return prob > 1 && std::fmod(prob, 1.f) >= OverflowShare; }

void CarEvolutionPanel::OnCreate() {
    InvenSlidePanel::OnCreate();
    priceInfo = Any::Child<UIEltMoneyInfo>(this, "PriceInfo");
    btnEvolution = Any::Child(this, "BtnEvolution");
    btnOverlimit = Any::Child(this, "BtnOverlimit");
    mainSlot = Any::Child<UIEltCarInfo>(this, "Slots/MainSlot/Slot");
    matSlot = Any::Child<UIEltCarInfo>(this, "Slots/MatSlot/Slot");
    resultSlot = Any::Child<UIEltCarInfo>(this, "Slots/ResultSlot/Slot");
    questionMark = Any::Child(this, "Slots/ResultSlot/QuestionMark");
    successDesc = Any::Child<Text>(this, "SuccessDesc");
    probDesc = Any::Child<Text>(this, "ProbDesc");
    talkBalloon = Any::Child<UIEltTalkBalloon>(this, "TalkBalloon");
    for (const Ref<UIEltCarInfo> slot : {mainSlot, matSlot, resultSlot}) {
        slot->SetButtonEnable(false);
        slot->SetAlpha(0);
    }
    questionMark->SetActive(false);
}

void CarEvolutionPanel::OnActivate() {
    BroadCaster::OnChangeCarEvolFailCnt.Add(this, &CarEvolutionPanel::SetEvolProbInfo);
}

void CarEvolutionPanel::OnDeactivate() {
    BroadCaster::OnChangeCarEvolFailCnt.Remove(this, &CarEvolutionPanel::SetEvolProbInfo);
}

void CarEvolutionPanel::Show() {
    // Without a car, or when the check for the mode fails, the panel stays closed and nothing in
    // it has changed.
    if (!carInfo) return;
    const int64_t uid = carInfo->m_nUID;
    const bool evolving = isEvolutionMode;
    if (!(evolving ? AccountData::CheckCarEvolution(uid, true) : AccountData::CheckCarOverlimit(uid, true))) return;
    SetDesc(STR::Get(evolving ? "UI_0078" : "UI_0079"));
    const VDictCarGradeInfo* grade = GradeRowOf(*carInfo);
    successDesc->SetText(evolving ? STR::Get("UI_0088")
                                  : STR::Get("UI_0089", STR::Grouped(grade ? grade->m_sOverLimitStat : 0)) + "\n" +
                                        STR::Get("UI_0845"));
    // One material per merge, which is why RefreshMultiSelect reads only the front of the
    // selection.
    maxSelectCount = 1;
    *listShowID = evolving ? AccountData::GetSameGradeCarList(uid) : AccountData::GetSameCarList(uid);
    btnEvolution->SetActive(evolving);
    btnOverlimit->SetActive(!evolving);
    priceInfo->Owner()->SetActive(!evolving);
    probDesc->Owner()->SetActive(evolving);
    mainSlot->Bind(ListItem(AccountData::GetCar(uid)));
    SetEvolProbInfo();
    InvenSlidePanel::Show();
}

// Builds the text but does not show it: RefreshMultiSelect and ShowEvolution copy evolProbInfo
// into probDesc. Show therefore calls this before the base class opens the panel, and the
// broadcast keeps it current while the panel is active.
void CarEvolutionPanel::SetEvolProbInfo() {
    if (!isEvolutionMode || !carInfo) return;
    const VDictCarGradeInfo* grade = GradeRowOf(*carInfo);
    if (!grade) return;
    // Failures are counted per grade, not per car. With a bonus of 0.02 a failure, 3 failures add
    // 0.06 to the chance.
    const uint8_t failCnt = AccountData::GetCarEvolFailCnt(grade->m_byGrade);
    const float bonus = grade->m_fCarEvolBonusProb * static_cast<float>(failCnt);
    evolProbInfo = STR::Get("UI_0099", STR::ORANGE(STR::SIZE(STR::Percent(grade->m_fCarEvolProb), CHANCE_SIZE))) +
                   "\n" +
                   STR::Get("UI_0100", STR::ORANGE(STR::Grouped(failCnt)),
                            STR::ORANGE(STR::SIZE("+" + STR::Percent(bonus), BONUS_SIZE))) +
                   "\n";
}

void CarEvolutionPanel::RefreshMultiSelect(const UIList::IDList& selectedList, bool callForInit) {
    const bool picked = !selectedList.empty();
    // The first fill at opening is not a choice by the player, so it stays silent.
    if (!callForInit) Audio::Play(picked ? "equip" : "dequip", CHOICE_VOLUME);
    UIEnabler::Set(ModeButton(), picked, /*exceptButton*/ false);
    // Read before SetActive changes it, so the shine runs only when the slot appears, not when one
    // material replaces another.
    const bool matWasShown = matSlot->Owner()->ActiveSelf();
    matSlot->Owner()->SetActive(picked);
    resultSlot->Owner()->SetActive(picked);
    questionMark->SetActive(!picked);
    if (picked && !matWasShown) UIEltBase::SlotSpecluar(matSlot->Owner(), 0);

    if (!picked) {
        talkBalloon->Hide(/*immediately*/ false);
        // With nothing picked, evolution falls back to the text without a material's share, and
        // over-limit to a price of 0.
        if (isEvolutionMode)
            probDesc->SetText(evolProbInfo);
        else
            priceInfo->Set(EItemType::CarUpgPoint, 0, -1, /*showPlus*/ false, /*black*/ true);
        return;
    }
    const auto material = AccountData::GetCar(selectedList.front());
    if (!material || !carInfo) return;
    matSlot->Bind(ListItem(material));
    isEvolutionMode ? ShowEvolution(*material) : ShowOverlimit(*material);
}

// Takes the grade from the material, which works because the list offers only cars of the main
// car's grade.
void CarEvolutionPanel::ShowEvolution(const VCarInfo& material) {
    const VDictCarInfo* row = Data::Car().GetCarInfo(material.m_sID);
    const VDictCarGradeInfo* grade = row ? Data::Car().GetCarGradeInfo(row->m_eGrade()) : nullptr;
    if (!grade) return;
    resultSlot->SetGrade(static_cast<ECarGrade>(grade->m_byGrade + 1));
    const GarageOdds::Evolution chance =
        GarageOdds::EvolutionChance(row->m_eGrade(), AccountData::GetCarEvolFailCnt(grade->m_byGrade),
                                    carInfo->m_byOverLimitCnt, material.m_byOverLimitCnt);
    talkBalloon->Show(GetEvolutionDesc(chance.prob, row->m_eGrade()));
    std::string lines = evolProbInfo;
    // Only the part of the rate above 1 is listed as extra: a sum of 1.5 on a base chance of 0.4
    // shows +20%.
    if (chance.rateSum > 1)
        lines += STR::Get(
            "UI_0101",
            STR::ORANGE(STR::SIZE("+" + STR::Percent((chance.rateSum - 1) * grade->m_fCarEvolProb), BONUS_SIZE)));
    probDesc->SetText(lines);
}

void CarEvolutionPanel::ShowOverlimit(const VCarInfo& material) {
    float prob = 0;
    VItemInfo price;
    Data::Car().GetOverlimitInfo(carInfo->m_sID, carInfo->m_byOverLimitCnt, material.m_byOverLimitCnt, prob, price);
    talkBalloon->Show(GetUpgradeDesc(prob, carInfo->m_byOverLimitCnt));

    // The best outcome: every whole step, and the chance of one more come true.
    const auto preview = std::make_shared<VCarInfo>();
    // The preview is a separate object, so raising its level leaves the player's own car
    // untouched.
    preview->m_bProtect = carInfo->m_bProtect;
    preview->m_sID = carInfo->m_sID;
    preview->m_sCarColorID = carInfo->m_sCarColorID;
    preview->m_vUpgCarAbility = carInfo->m_vUpgCarAbility;
    // Has to agree with the last level in GetUpgradeDesc: from 2, a gain of 1.3 gives 2 + 1 + 1 =
    // 4, and a gain of 0.6 gives 3.
    preview->m_byOverLimitCnt = static_cast<uint8_t>(
        carInfo->m_byOverLimitCnt + static_cast<int>(std::floor(std::max(1.f, prob))) + (IsOverflow(prob) ? 1 : 0));
    resultSlot->RollbackIconTransform();
    resultSlot->Bind(ListItem(preview));
    priceInfo->Set(price, -1, /*showPlus*/ false, /*black*/ true);
}
