/*
 * Draws an item of whatever kind in one slot: Set hides the optional graphics, then a branch
 * chosen by the item's type shows and fills the ones it needs. SetObj supplies the record that Set
 * and its helpers read, so it has to run first. The amount, the alpha and the button state are
 * applied after the branch, alike for all kinds.
 */
#include "lists/UIEltItemSlot.h"

#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"

REGISTER_COMPONENT(UIEltItemSlot, UIElt);
REGISTER_COMPONENT(UIEltSimpleCarIcon, UIElt);

using namespace Tolvenmark;

namespace {

constexpr float BackAlpha = 0.66f;

}  // namespace

void UIEltItemSlot::OnCreate() {
    UIElt::OnCreate();
    iconMoney = Any::Child<RawImage>(this, "IconMoney");
    iconGrade = Any::Child<RawImage>(this, "Grade", false);
    textUpgLv = Any::Child<Text>(this, "UpgLv", false);
}

void UIEltItemSlot::SetObj(const ListItem& obj) {
    const auto* plain = obj.TryAs<VItemInfo>();
    // The copy of a plain record is exactly a VItemInfo. A shared record keeps its derived type,
    // on which the casts in ShowCar, ShowPart and ShowStat depend.
    info = plain ? std::make_shared<VItemInfo>(*plain) : obj.Record<VItemInfo>();
}

void UIEltItemSlot::Set() {
    // Without this, a slot set again with another kind would keep, say, a car's grade beside a
    // currency.
    ShowUI(false, {icon, iconColor, iconMoney, iconGrade, textUpgLv});
    switch (info->m_eType()) {
        case EItemType::Car: ShowCar(); break;
        case EItemType::Part:
        case EItemType::RacerChip: ShowPart(); break;
        case EItemType::AffinityPresent:
            ShowUI(true, {icon});
            SetIcon(Data::Affinity().GetPresentInfo(static_cast<uint8_t>(info->m_sID)));
            break;
        case EItemType::Affinity:
            ShowUI(true, {icon});
            SetProfile(info->m_sID);
            break;
        case EItemType::AffinityStat: ShowStat(); break;
        default: ShowCurrency();
    }
    ShowUI(info->DeltaValue() > 0, {text});
    SetText(Data::GetValueMoney(info->m_eType(), info->DeltaValue()));
    SetAlpha(BackAlpha);
    SetButtonEnable(false);
}

void UIEltItemSlot::ShowCar() {
    // Only a VCarInfo carries a paint of its own; other car items pass -1 instead.
    const auto* owned = dynamic_cast<const VCarInfo*>(info.get());
    const VDictCarInfo* car = Data::Car().GetCarInfo(info->m_sID);
    if (!car) return;
    ShowUI(true, {icon, iconColor, iconGrade});
    SetCarIcon(car, owned ? owned->m_sCarColorID : -1);
    SetCarGrade(iconGrade, car->m_eGrade(), /*white*/ true);
    SetCarGradeColor(iconGrade, car->m_eGrade());
}

void UIEltItemSlot::ShowPart() {
    ShowUI(true, {icon});
    // Parts and racer chips share this path, and the flag tells the lookup which of the two the ID
    // belongs to.
    SetIcon(Data::Part().GetPartInfo(info->m_sID, info->m_eType() == EItemType::Part));
    if (const auto* owned = dynamic_cast<const VPartBaseInfo*>(info.get())) ShowLevel(owned->m_sUpgLv);
}

void UIEltItemSlot::ShowStat() {
    // The cast to a reference throws on any other record type, so an AffinityStat item must arrive
    // as a shared VItemStat, not as a plain item.
    const auto& stat = dynamic_cast<const VItemStat&>(*info);
    const auto type = static_cast<ECarBaseStatType>(stat.m_byStatType);
    ShowUI(type < ECarBaseStatType::Grip, {iconMoney});
    if (type < ECarBaseStatType::Grip)
        SetIcon(iconMoney, "Car" + EnumName(type), {}, Data::GetItemTypeColor(info->m_eType()));
    ShowLevel(stat.m_fStatVal);
}

void UIEltItemSlot::ShowCurrency() {
    const EItemType type = info->m_eType();
    ShowUI(true, {iconMoney});
    SetIcon(iconMoney, EnumName(type), {}, Data::GetItemTypeColor(type));
    // For the group types m_sID is no item's ID: it holds a level here and a grade below.
    if (type == EItemType::PartGroupByLevel || type == EItemType::RacerChipGroupByLevel) ShowLevel(info->m_sID);
    if (type != EItemType::CarGroupByGrade) return;
    ShowUI(true, {iconGrade});
    SetCarGrade(iconGrade, int{info->m_sID}, /*white*/ true);
}

void UIEltItemSlot::ShowLevel(float level) {
    ShowUI(true, {textUpgLv});
    SetText(textUpgLv, fmt::format("+{}", level));
}

void UIEltItemSlot::SetIconColor(Color col) {
    UIElt::SetIconColor(col);
    // Which of the two icons is visible depends on the item's kind, so both take the colour.
    SetColor(iconMoney, col);
}

std::optional<TooltipInfo> UIEltItemSlot::GetTooltipInfo() {
    if (!info) return std::nullopt;
    return TooltipInfo{.m_strTitle = Data::GetItemName(*info, /*addColor*/ false, /*showDeltaVal*/ true)};
}
