/*
 * Draws parts and racer chips in two places: as cells of a list, and as the slots of the garage's
 * car. Both choose their account events by kind through EventsOf, and SetInfo, SetCar and SetPart
 * drop a uid that is not theirs. A list cell redraws from the record given to SetObj, while a slot
 * asks the account afresh which item its car holds there. A slot needs OnCreate, then Init, then
 * OnBegin, since Init touches the outline and OnBegin subscribes by the kind that Init sets.
 */
#include "lobby/garage/UIEltPartInfo.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "data/Data.h"
#include "data/DictPart.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "net/PartRequests.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/UITag.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIEffect.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltPartInfo, UIElt);
REGISTER_COMPONENT(UIEltPartEquipSlot, UIEltBase);

namespace {

constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
// Start delays of the slots' flights, indexed by equipIdx. TweenAnim reads them backwards on the
// way home.
constexpr std::array<float, 6> DELAY{0, 0.05f, 0.1f, 0.06f, 0.12f, 0.08f};
constexpr float FlightSeconds = 0.2f;
constexpr float FrontScale = 0.9f;
constexpr float GlintEdge = -10;

EInvenType InventoryOf(bool isPart) { return isPart ? EInvenType::Part : EInvenType::RacerChip; }

std::string KindName(bool isPart) { return Data::GetInvenTypeName(InventoryOf(isPart)); }

std::string LevelText(const VPartBaseInfo& part) { return part.m_sUpgLv > 0 ? fmt::format("+{}", part.m_sUpgLv) : ""; }

// The members are references, so a copied PartEvents still reaches the shared BroadCaster events;
// the loop in UnregistDelegate relies on that.
struct PartEvents {
    Event<int64_t>&changed, &removed, &levelledUp;
};

PartEvents EventsOf(bool isPart) {
    if (isPart) return {BroadCaster::OnChangePart, BroadCaster::OnRemovePart, BroadCaster::OnLevelUpPart};
    return {BroadCaster::OnChangeRacerChip, BroadCaster::OnRemoveRacerChip, BroadCaster::OnLevelUpRacerChip};
}

}  // namespace

void UIEltPartInfo::Describe(Type<UIEltPartInfo>& type) { type.Field("effLevelUp", &UIEltPartInfo::effLevelUp); }

void UIEltPartInfo::OnCreate() {
    UIElt::OnCreate();
    equipped = Any::Child<RawImage>(eltRoot, "Equipped", /*showErrorLog*/ false);
    expand = Any::Child(eltRoot, "Expand", /*showErrorLog*/ false);
    // The original tint is kept because RefreshColor overwrites it with grey and must be able to
    // restore it.
    if (equipped) oriColor = equipped->GetColor();
}

void UIEltPartInfo::OnBegin() {
    UIElt::OnBegin();
    BroadCaster::OnChangeSelectedCar.Add(this, &UIEltPartInfo::RefreshSubSelect);
    RegistDelegate();
}

// Unsubscribes first, so a repeated call leaves no double subscription. SetObj can turn a cell
// from part to chip without touching the events, so this has to be called again after such a
// change.
void UIEltPartInfo::RegistDelegate() {
    UnregistDelegate();
    const PartEvents events = EventsOf(isPart);
    events.changed.Add(this, &UIEltPartInfo::SetInfo);
    events.removed.Add(this, &UIEltPartInfo::RemoveElt);
    events.levelledUp.Add(this, &UIEltPartInfo::LevelUp);
}

// Clears both kinds, because isPart may have changed since the cell subscribed and the old kind's
// handlers would stay behind.
void UIEltPartInfo::UnregistDelegate() {
    for (const PartEvents events : {EventsOf(true), EventsOf(false)})
        for (Event<int64_t>* event : {&events.changed, &events.removed, &events.levelledUp}) event->RemoveOwner(this);
}

int64_t UIEltPartInfo::GetID() const { return info ? info->m_nUID : -1; }

bool UIEltPartInfo::IsEquipped() const { return info && info->m_nEquipCarUID != -1; }

void UIEltPartInfo::SetObj(const ListItem& obj) {
    info = obj.Record<VPartBaseInfo>();
    if (!info) return;
    isPart = info->IsPart();
    dict = Data::Part().GetPartInfo(info->m_sID, isPart);
}

// Without a record GetID gives -1 and SetInfo returns at once, so an empty cell only has its icon
// and text hidden.
void UIEltPartInfo::Set() {
    ShowUI(info != nullptr, {icon, text});
    SetInfo(GetID());
}

void UIEltPartInfo::SetInfo(int64_t uid) {
    if (!info || uid != info->m_nUID) return;
    CustomCulling();
    SetIcon(dict->m_strIcon);
    SetText(LevelText(*info));
    UITagStatic::SetTag(Owner(), UITag::PART_EQUIP_ENABLE, isPart && !IsEquipped());
    UITagStatic::SetTag(Owner(), UITag::CHIP_EQUIP_ENABLE, !isPart && !IsEquipped());
    RefreshColor();
}

// Greys an item only when a car other than the selected one carries it: with car 7 selected, a
// part on car 9 turns grey, while one on car 7 or on none (-1) stays white.
void UIEltPartInfo::RefreshColor() {
    if (!equipped || GetComponent<UIEnabler>()) return;
    const bool onAnotherCar = IsEquipped() && info->m_nEquipCarUID != ContentCar::GetCurSelectedCarUID();
    const Color color = onAnotherCar ? Grey : Color::White;
    SetIconColor(color);
    SetColor(selfGraphic, color);
    SetFontColor(color);
    equipped->SetColor(onAnotherCar ? Grey : oriColor);
}

void UIEltPartInfo::RefreshSubSelect(int64_t carUID) {
    if (!equipped || !info) return;
    RefreshColor();
    if (ownerList && ownerList->GetSelectedID() == GetID()) return;
    if (selected && selected->ActiveSelf() != (info->m_nEquipCarUID == carUID)) SetSelect(false);
}

bool UIEltPartInfo::GetMultiSelectModeEnable(bool showMsg) {
    // The list's selected item is the one being upgraded, so it cannot be used up for itself. It
    // is tested first in the message, so a target that is also equipped gets UI_0056.
    const bool isTarget = ownerList && ownerList->GetSelectedID() == GetID();
    if (!isTarget && !IsEquipped()) return true;
    if (showMsg) SystemMsg::Add(isTarget ? STR::Get("UI_0056") : STR::Get("UI_0073", KindName(isPart)));
    return false;
}

void UIEltPartInfo::CustomCulling(bool show) {
    ShowUI(show, {icon, text});
    ShowUI(show && IsEquipped(), {equipped});
}

void UIEltPartInfo::ShowExpand(bool show) {
    if (expand) expand->SetActive(show);
}

void UIEltPartInfo::LevelUp(int64_t uid) {
    if (effLevelUp && uid == GetID()) UIEffect::Create(Owner(), effLevelUp, /*sound*/ "", 1);
}

void UIEltPartEquipSlot::OnCreate() {
    UIEltBase::OnCreate();
    slot = Any::Child<Image>(eltRoot, "Slot");
    selected = Any::Child(eltRoot, "Slot/Selected");
    outline = Any::Child(eltRoot, "Slot/Outline");
    expand = Any::Child(eltRoot, "Expand");
    selected->SetActive(false);
    ShowUI(false, {icon, text});
}

void UIEltPartEquipSlot::Init(Ref<Inventory> inventory, bool holdsPart, uint8_t index) {
    inven = inventory;
    isPart = holdsPart;
    equipIdx = index;
    outline->SetActive(!isPart);
}

void UIEltPartEquipSlot::OnBegin() {
    UIEltBase::OnBegin();
    BroadCaster::OnChangeCar.Add(this, &UIEltPartEquipSlot::SetCar);
    EventsOf(isPart).changed.Add(this, &UIEltPartEquipSlot::SetPart);
    // Home position, alpha and scale for Back. They must be read before the first Front moves the
    // parent.
    oriPos = Owner()->Parent()->GetRect()->AnchoredPosition3D();
    oriAlpha = slot->GetColor().a;
    oriScale = Owner()->Parent()->LocalScale().x;
}

void UIEltPartEquipSlot::Set(int64_t car) {
    carUID = car;
    SetCar(car);
}

bool UIEltPartEquipSlot::IsOpen() const {
    const auto car = AccountData::GetCar(carUID);
    // Part slots count from 1: a count of 3 opens slots 1 to 3 and leaves 4 and 5 locked. The
    // chip's slot goes by its own flag.
    return isPart ? car->m_byPartSlotCnt >= equipIdx : car->m_bRacerChipSlot;
}

void UIEltPartEquipSlot::SetCar(int64_t uid) {
    if (uid != carUID) return;
    SetColor(slot, IsOpen() ? Color::White : Grey, /*maintainAlpha*/ true);
    expand->SetActive(!IsOpen());

    partUID = AccountData::GetPartUID(carUID, equipIdx, isPart);
    // Comes before SetPart, which hides the text again for an item at level 0.
    ShowUI(partUID != -1, {icon, text});
    if (partUID == -1) {
        // Emptiness is remembered too, so putting the same item back later counts as a change.
        Remember(nullptr, nullptr);
    } else {
        SetPart(partUID);
    }

    // On the Car tab the selected uid is a car's and must not be compared with partUID.
    if (inven->GetSelectedType() == EInvenType::Car) {
        selected->SetActive(false);
    } else {
        OnChangeSelected(inven->GetCurSelectedID(), inven->GetSelectedType() == EInvenType::Part);
    }
}

void UIEltPartEquipSlot::SetPart(int64_t uid) {
    if (uid != partUID) return;
    const auto part = AccountData::GetPartBase(uid, isPart);
    const VDictPartInfo* row = Data::Part().GetPartInfo(part->m_sID, isPart);
    SetIcon(row->m_strIcon);
    SetText(LevelText(*part));
    ShowUI(part->m_sUpgLv > 0, {text});
    Remember(part, row);
}

// Compares pointers, not contents, and must do so before the assignments. Away from the front a
// change is noted without a glint, so it does not glint late when the slot comes forward.
void UIEltPartEquipSlot::Remember(std::shared_ptr<const VPartBaseInfo> part, const VDictPartInfo* row) {
    if (front && (part != lastInfo || row != lastDict)) SlotSpecluar(Owner(), GlintEdge);
    lastInfo = std::move(part);
    lastDict = row;
}

// The kind is compared as well, so a chip and a part with equal uids are not both marked. The test
// for -1 keeps an empty slot from matching an empty selection.
void UIEltPartEquipSlot::OnChangeSelected(int64_t selectedUID, bool selectedIsPart) {
    selected->SetActive(partUID != -1 && partUID == selectedUID && isPart == selectedIsPart);
}

void UIEltPartEquipSlot::SetFrameAlpha(float alpha) { SetAlpha(slot, alpha); }

void UIEltPartEquipSlot::OnSelect() {
    // The tab changes first, so the inventory is on this slot's kind before SelectID is called.
    inven->OnSelectTab(InventoryOf(isPart));
    if (IsOpen()) return partUID == -1 ? SystemMsg::Add("UI_0147", KindName(isPart)) : inven->SelectID(partUID);

    const auto car = AccountData::GetCar(carUID);
    const VItemInfo price = Data::single->GetPartSlotExpendPrice(isPart, car->m_sID, car->m_byPartSlotCnt);
    const auto unlock = [self = Ref<UIEltPartEquipSlot>(this)] { self->ExpandPartSlot(); };
    PageMgr::Add<PageMsgBox>()->SetYesNo("UI_0067", STR::Get("UI_0068", KindName(isPart)), &price, /*gain*/ false,
                                         unlock, {}, /*important*/ false);
}

void UIEltPartEquipSlot::ExpandPartSlot() const {
    // The price was shown in the box; a player who is short hears it from the server, and the slot stays locked.
    isPart ? PartRequests::CarPartSlotExtend_REQ(carUID) : PartRequests::CarRacerChipUndo_REQ(carUID);
}

void UIEltPartEquipSlot::Front(Vector3 pos) {
    // The exchange pairs Front with Back: a second Front in a row starts no new flight, and Back
    // without a Front does nothing.
    if (!std::exchange(front, true)) TweenAnim(pos, 1, FrontScale, /*reverseDelay*/ false);
}

void UIEltPartEquipSlot::Back() {
    if (std::exchange(front, false)) TweenAnim(oriPos, oriAlpha, oriScale, /*reverseDelay*/ true);
}

void UIEltPartEquipSlot::TweenAnim(Vector3 pos, float slotAlpha, float scale, bool reverseDelay) {
    // Going out, slot 1 waits DELAY[1] = 0.05; going home it waits DELAY[6 - 1 - 1] = DELAY[4] =
    // 0.12. An equipIdx above 5 makes at() throw.
    const float delay = DELAY.at(reverseDelay ? DELAY.size() - 1 - equipIdx : equipIdx);
    const TWParamPtr flight = TWParam::New(FlightSeconds, delay)->Curve(TWCurve::CurveLevel3)->Speed(TWSpeed::Faster);
    UITweenPosition::Start(Owner()->Parent(), pos, flight);
    UITweenAlpha::Start(slot->Owner(), slotAlpha, flight);
    UITweenScale::Start(Owner()->Parent(), scale, flight);
}
