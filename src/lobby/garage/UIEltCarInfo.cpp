/*
 * Draws a car as a list entry and decides whether it may be picked; CarInfo sets such an entry
 * into a larger card with name, abilities and part slots. SetObj takes the record and its table
 * rows, Set draws from them, and broadcasts that carry a car's id redraw the entry holding that
 * car. Which refusals apply depends on the slide panel that is up and on whether the entry lies
 * inside an Inventory, so the same entry behaves differently in lists elsewhere.
 */
#include "lobby/garage/UIEltCarInfo.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataOwned.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "lists/balloons/Tooltip.h"
#include "lobby/garage/CarAbilitySet.h"
#include "lobby/garage/CarEvolutionPanel.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "lobby/garage/UIEltPartInfo.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/SystemMsg.h"
#include "ui/UITag.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltCarInfo, UIElt);
REGISTER_COMPONENT(CarInfo, Component);

namespace {

using Panel = InvenSlidePanel::EType;

constexpr float PlaceholderScale = 0.9f;
constexpr float CardGaugeWidth = 3;

bool IsPanelShown(Panel panel) { return ContentCar::IsShowPanel(panel); }

std::string UpgradeableStatLine(ECarBaseStatType stat, const VCarInfo& car, const CarStats& stats) {
    const int16_t points = car.m_vUpgCarAbility.Get(stat);
    const int16_t bonus = car.m_vBonusCarAbility.Get(stat);
    // The base value already contains the points and the bonus, so they are taken out to leave the
    // car's own share. With a base of 120, 30 points and a bonus of 10, the line reads 30, +10 and
    // +80.
    const float rest = stats.base.at(stat) - points - bonus;
    std::string line = fmt::format("{} : {}", Data::GetBaseStatName(stat), STR::Grouped(points));
    if (bonus > 0) line += fmt::format("<color='#33aa33'> +{}</color>", STR::Grouped(bonus));
    if (rest > 0) line += STR::BLUE(" +" + STR::Decimal(rest));
    return line;
}

}  // namespace

void UIEltCarInfo::OnCreate() {
    UIElt::OnCreate();
    // Layouts may lack these four children, so a missing one is not logged.
    grade = Any::Child<RawImage>(eltRoot, "GradeIcon", /*showErrorLog*/ false);
    upgrade = Any::Child<UIGauge>(eltRoot, "Upgrade", /*showErrorLog*/ false);
    upgradeFill = Any::Child<Graphic>(eltRoot, "Upgrade/Fill", /*showErrorLog*/ false);
    protect = Any::Child<RectTransform>(eltRoot, "Protect", /*showErrorLog*/ false);
    // Kept before SetGrade can move and shrink the icon, for RollbackIconTransform to restore.
    oriPos = icon->GetRect()->AnchoredPosition();
    oriScale = icon->Owner()->LocalScale();
}

void UIEltCarInfo::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangeCar.Add(this, &UIEltCarInfo::SetInfo);
    BroadCaster::OnRemoveCar.Add(this, &UIEltCarInfo::RemoveElt);
    BroadCaster::OnChangePartTimeCar.Add(this, &UIEltCarInfo::SetPartTime);
}

int64_t UIEltCarInfo::GetID() const { return info ? info->m_nUID : -1; }

void UIEltCarInfo::SetObj(const ListItem& obj) {
    info = obj.Record<VCarInfo>();
    // An empty item leaves dict and gradeInfo as they were, so code must test info before it uses
    // either.
    if (!info) return;
    dict = Data::Car().GetCarInfo(info->m_sID);
    gradeInfo = Data::Car().GetCarGradeInfo(dict->m_eGrade());
}

void UIEltCarInfo::Set() {
    // Everything is switched on first; SetInfo then hides what this particular car does not need.
    ShowUI(info != nullptr, {icon, iconColor, grade, upgrade, protect, text});
    SetInfo(GetID());
    SetPartTime(GetID());
}

// Needs a car in the entry, as all three pointers are used unchecked.
int32_t UIEltCarInfo::MaxUpgrade() const {
    return dict->GetMaxUpgrade(info->m_byOverLimitCnt, gradeInfo->m_sOverLimitStat);
}

void UIEltCarInfo::SetInfo(int64_t uid) {
    // Each entry hears the broadcast for each car, and the id picks out its own.
    if (!info || uid != info->m_nUID) return;
    CustomCulling();
    SetCarIcon(info->m_sID, info->m_sCarColorID);
    SetCarGrade(grade, dict->m_eGrade());
    // A cap of 0 would divide by zero, so the gauge is then left alone. With 30 points of 120 it
    // fills to 0.25.
    if (upgrade && MaxUpgrade() > 0)
        upgrade->Set(static_cast<float>(info->m_vUpgCarAbility.GetTotal()) / static_cast<float>(MaxUpgrade()));
    SetText(fmt::format("+{}", info->m_byOverLimitCnt));
    // Borrows the colour of the grade icon, so it has to come after SetCarGrade.
    if (upgradeFill && grade) upgradeFill->SetColor(grade->GetColor());
    if (Owner()->GetComponentInParent<Inventory>()) SetTutorialTags();
}

// The conditions are worked out from the car held now, so a redraw after a change of grade or
// protection brings the tags up to date.
void UIEltCarInfo::SetTutorialTags() {
    const ECarGrade carGrade = dict->m_eGrade();
    UITagStatic::SetTag(Owner(), UITag::CAR_SELL_ELT,
                        !info->m_bProtect && carGrade <= ECarGrade::A_Plus && AccountData::CarList().size() > 1);
    UITagStatic::SetTag(Owner(), UITag::CAR_OVERLIMIT_ELT,
                        AccountData::CheckCarOverlimit(info->m_nUID, false) && carGrade > ECarGrade::B_Plus);
    UITagStatic::SetTag(Owner(), UITag::CAR_EVOLUTION_ELT, AccountData::CheckCarEvolution(info->m_nUID, false));
}

// On a shown entry the gauge still stays hidden for grade F, the protection mark for unprotected
// cars and the text for an over-limit count of 0.
void UIEltCarInfo::CustomCulling(bool show) {
    if (!info) return;
    ShowUI(show, {icon, iconColor, grade});
    ShowUI(show && dict->m_eGrade() > ECarGrade::F, {upgrade});
    ShowUI(show && info->m_bProtect, {protect});
    ShowUI(show && info->m_byOverLimitCnt != 0, {text});
}

void UIEltCarInfo::SetPartTime(int64_t uid) {
    // An empty entry also has the id -1, so without the first test a broadcast of -1 would match
    // it.
    if (uid == -1 || uid != GetID()) return;
    // The car on the job is greyed, yet its button still takes touches, so the player can be told
    // why it is refused.
    UIEnablerText::Set(Owner(), uid != AccountData::PartTimeCarUID(), "JOB", /*exceptButton*/ true);
}

// Only selecting is checked; letting go of a car skips the grade, usability and last-car tests.
bool UIEltCarInfo::SetSelect(bool isSelected) {
    if (isSelected) {
        std::string refusal = GradeRefusal();
        if (refusal.empty() && !AccountData::CheckUsableCar(GetID())) refusal = "UI_0404";
        if (!refusal.empty()) {
            // A selection made by code is refused silently here.
            if (CheckSelectFromUser()) SystemMsg::Add(refusal);
            return false;
        }
        if (IsLastCarToSell()) {
            SystemMsg::Add("eFRET_LAST_CAR_NOT");
            return false;
        }
    }
    // The multi-selection has its say first, and if it refuses, the base class never marks the
    // entry as selected.
    return SetSelectMultiSelect(isSelected) && UIElt::SetSelect(isSelected);
}

std::string UIEltCarInfo::GradeRefusal() const {
    // Only the lowest grades can be refused here: outside an Inventory in general, inside one just
    // while the upgrade or colour panel is up.
    if (!info || dict->m_eGrade() > ECarGrade::F) return {};
    const std::string gradeName(EnumName(dict->m_eGrade()));
    if (!Owner()->GetComponentInParent<Inventory>()) return STR::Get("UI_0671", gradeName);
    if (IsPanelShown(Panel::CarUpgrade)) return STR::Get("UI_0670", gradeName, STR::Get("UI_0023"));
    if (IsPanelShown(Panel::CarColor)) return STR::Get("UI_0670", gradeName, STR::Get("UI_0026"));
    return {};
}

bool UIEltCarInfo::IsLastCarToSell() const {
    // Runs before the new pick is counted. With 10 cars of which 1 must remain, the ninth pick
    // passes because 8 is below 9, and the tenth is refused.
    return ownerList && ownerList->IsMultiSelectMode() && IsPanelShown(Panel::CarSell) &&
           ownerList->GetSelectedCount() >= ownerList->GetDataCount() - AccountData::LastMinimumCarCount();
}

bool UIEltCarInfo::GetMultiSelectModeEnable(bool showMsg) {
    // The same text answers both the quiet query and the one with a message, so the two cannot
    // disagree.
    const std::string refusal = MaterialRefusal();
    if (showMsg && !refusal.empty()) SystemMsg::Add(refusal);
    return refusal.empty();
}

// Protection and the evolution's needs guard the garage's sale and evolution; a car list elsewhere that picks several
// cars, as the PvP tag room's, picks cars to race.
std::string UIEltCarInfo::MaterialRefusal() const {
    if (!Owner()->GetComponentInParent<Inventory>()) return {};
    if (IsPanelShown(Panel::CarEvolution)) {
        const bool evolving = CarEvolutionPanel::isEvolutionMode;
        // The car being worked on is no material for itself in either mode; the mode only chooses
        // the wording.
        if (GetID() == ContentCar::GetCurSelectedCarUID()) return STR::Get(evolving ? "UI_0080" : "UI_0081");
        // In evolution mode a material must have its upgrades full, so a car at 79 of 80 is
        // refused.
        if (evolving && info->m_vUpgCarAbility.GetTotal() < MaxUpgrade()) return STR::Get("UI_0082");
    }
    // Protection counts under any panel, as this line is reached whenever nothing above has
    // refused.
    return info->m_bProtect ? STR::Get("eFRET_PROTECT_CAR_NOT") : "";
}

// Makes the entry a black placeholder for some car of a grade, without needing a record. The icon
// is moved to the entry's own position at 0.9 scale.
void UIEltCarInfo::SetGrade(ECarGrade carGrade) {
    icon->Owner()->SetPosition(Owner()->Position());
    icon->Owner()->SetLocalScale(Vector3::One * PlaceholderScale);
    SetIcon(std::string(EnumName(EItemType::CarGroupByGrade)), "", Color::Black);
    SetCarGrade(grade, carGrade);
    ShowUI(true, {icon, grade});
    ShowUI(false, {upgrade, iconColor, protect, text});
}

// Set does not call this, so whoever shows a real car in an entry after SetGrade has to.
void UIEltCarInfo::RollbackIconTransform() {
    icon->GetRect()->SetAnchoredPosition(oriPos);
    icon->Owner()->SetLocalScale(oriScale);
}

std::optional<TooltipInfo> UIEltCarInfo::GetTooltipInfo() {
    if (!info) return {};
    // Computed once and shared by all the lines below.
    const CarStats stats(*info);
    TooltipInfo tooltip;
    tooltip.SetTitle(dict->m_strName.Text());
    tooltip.SetCarGrade(gradeInfo->m_byGrade);
    for (const ECarBaseStatType stat : CarStatKinds::upgradeable)
        tooltip.AddLine(UpgradeableStatLine(stat, *info, stats));
    for (const ECarBaseStatType stat : CarStatKinds::further)
        tooltip.AddLine(CarAbilitySet::GetStatStr(stat, dict->m_eGrade(), stats, /*inTooltip*/ true));
    return tooltip;
}

void CarInfo::OnCreate() {
    carImage = Any::Child<UIEltCarInfo>(this, "CarImage");
    carGrade = Any::Child<RawImage>(this, "Grade");
    carName = Any::Child<Text>(this, "Name");
    carAbilitySet = Any::Child<CarAbilitySet>(this, "Ability");
    // The position in the list is used as the slot number, so the chip must come first and the
    // parts must keep their order.
    for (const char* name : {"RacerChip", "Part1", "Part2", "Part3", "Part4", "Part5"})
        if (const auto slot = Any::Child<UIEltPartInfo>(this, fmt::format("PartList/{}", name), /*showErrorLog*/ false))
            carPartList.push_back(slot);
    carImage->SetButtonEnable(false);
}

void CarInfo::Set(int64_t uid) {
    // The id must be that of a car the account has, since the record is used without a null check.
    const auto car = AccountData::GetCar(uid);
    carImage->Bind(car);
    UIEltBase::SetCarGrade(carGrade, Data::Car().GetCarInfo(car->m_sID)->m_eGrade());
    carName->SetText(Data::GetItemName(*car, /*addColor*/ false, /*showDeltaVal*/ false));
    carAbilitySet->Set(uid, /*showLimits*/ false, CardGaugeWidth);

    for (uint8_t slot = 0; slot < carPartList.size(); ++slot) {
        const bool isPart = slot > 0;
        carPartList[slot]->Bind(AccountData::GetPartBase(uid, slot, isPart));
        // Part slots beyond the car's count offer the extension: with a count of 3, slots 4 and 5
        // do. The chip slot offers it until the car has one.
        carPartList[slot]->ShowExpand(isPart ? slot > car->m_byPartSlotCnt : !car->m_bRacerChipSlot);
    }
}
