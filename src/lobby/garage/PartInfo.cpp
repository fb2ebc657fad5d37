/*
 * Draws the card of one part or racer chip, or a grey hint when the stored id finds no record. Set
 * keeps the id and the kind, and RefreshUI rebuilds the whole card from account data, so it can
 * run at any time, including from the size broadcast between RegistDelegate and UnregistDelegate.
 */
#include "lobby/garage/PartInfo.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/DictPart.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltBase.h"
#include "lists/UIEnabler.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/tween/Tweens.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PartInfo, Component);

namespace {

constexpr float NameMinWidth = 100, NamePadding = 40;

TWParamPtr Slide() { return TWParam::New(PartInfo::SLIDE_SECONDS, 0)->Curve(TWCurve::CurveLevel2); }

bool SelectedCarTakesParts() {
    const auto car = AccountData::GetCar(ContentCar::GetCurSelectedCarUID());
    const VDictCarInfo* row = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
    // False without a car, without its table row, and for grade F or lower; the null test must
    // stay first.
    return row && row->m_eGrade() > ECarGrade::F;
}

}  // namespace

void PartInfo::OnCreate() {
    partInfo = Any::Child<RectTransform>(this, "Info");
    partNameBack = Any::Child<RectTransform>(this, "Info/NameBack");
    partName = Any::Child<Text>(this, "Info/Name");
    partDesc = Any::Child<Text>(this, "Info/Desc");
    partIcon = Any::Child<RawImage>(this, "Info/Icon");
    equip = Any::Child(this, "Buttons/BtnEquip");
    unequip = Any::Child(this, "Buttons/BtnUnequip");
    upgrade = Any::Child(this, "Buttons/BtnUpgrade");
    sell = Any::Child(this, "Buttons/BtnSell");
}

void PartInfo::Set(int64_t partUID, bool showsPart) {
    uid = partUID;
    isPart = showsPart;
    RefreshUI();
}

void PartInfo::RegistDelegate() {
    // The exchange sets the flag and returns its old value, so a repeated call does not subscribe
    // twice.
    if (std::exchange(regist, true)) return;
    BroadCaster::OnChangeInvenSize.Add(this, &PartInfo::RefreshUI);
}

void PartInfo::UnregistDelegate() {
    if (!std::exchange(regist, false)) return;
    BroadCaster::OnChangeInvenSize.Remove(this, &PartInfo::RefreshUI);
}

void PartInfo::RefreshUI() {
    // Set may come before OnCreate has found the children; the id is already kept, so a later
    // refresh can show it.
    if (!partInfo) return;
    const auto info = AccountData::GetPartBase(uid, isPart);
    UITweenPosX::Start(partInfo->Owner(), info ? 0 : EMPTY_POS_X, Slide());
    partIcon->Owner()->SetActive(info != nullptr);
    if (info) {
        UIEltBase::SetIcon(partIcon, Data::Part().GetPartInfo(info->m_sID, isPart));
        partName->SetText(Data::GetItemName(*info, false, false));
        partDesc->SetText(Data::GetPartEffStr(*info));
    } else {
        const std::string kind = Inventory::GetInvenTypeName(isPart);
        partName->SetText(kind);
        partDesc->SetText(STR::GRAY(STR::Get("UI_0499", kind)));
    }
    // Has to follow the name's text, because it measures it.
    FitNameBack();

    // An equip id of -1 means fitted to no car. An empty card shows the equip button too, but
    // disabled.
    const bool equipShown = !info || info->m_nEquipCarUID == -1;
    equip->SetActive(equipShown);
    unequip->SetActive(!equipShown);
    // With a part shown, grey buttons still take touches: the garage's action tells the player why it cannot be done.
    UIEnabler::Set(upgrade, info && AccountData::CheckPartUpgrade(uid, isPart, false), info != nullptr);
    UIEnabler::Set(equip, info && SelectedCarTakesParts(), info != nullptr);
    UIEnabler::Set(sell, info != nullptr, false);
}

void PartInfo::FitNameBack() {
    // The text's rect must be at least 100 wide for the clamp to hold. A name 60 wide counts as
    // 100, so starting at x 20 its back becomes 20 + 100 + 40 = 160 wide.
    const float nameWidth = std::clamp(partName->PreferredWidth(), NameMinWidth, partName->GetRect()->Width());
    UITweenSizeX::Start(partNameBack->Owner(), partName->GetRect()->AnchoredPosition().x + nameWidth + NamePadding,
                        Slide());
}
