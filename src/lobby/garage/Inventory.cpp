/*
 * Fills the garage's three inventory pages from the account's sorted lists and passes what is
 * selected in them to the garage. Set has to run before a selection or tab change is handled,
 * since both go through the stored garage. Account changes arrive as broadcasts that refill one
 * page or the count, while SelectTab switches page, count, garage panel and sort balloon together.
 * Calls that take no type work on the page of the tab selected at that moment, and cars stand in
 * while none is.
 */
#include "lobby/garage/Inventory.h"

#include "account/AccountDataInventory.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEnabler.h"
#include "lobby/garage/ContentCar.h"
#include "net/GarageRequests.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(Inventory, Component);

namespace {

using EType = Inventory::EType;

// The tab bar, the pages and the name check are all built from this list, so a type left out of it
// has no tab, no page and an empty name.
constexpr std::array allTypes{EType::Car, EType::Part, EType::RacerChip};
constexpr float BalloonInSeconds = 0.2f;
constexpr float BalloonOutSeconds = 0.1f;
constexpr const char* HideBalloonRoutine = "ElapseHideInventorySortBalloon";

// Anything other than Part reads the racer chips' switch, so a caller has to turn cars away first,
// as the balloon does.
bool SortsByType(EType type) { return type == EType::Part ? VPartInfo::sortByType : VRacerChipInfo::sortByType; }

}  // namespace

void Inventory::Describe(Type<Inventory>& type) {
    type.Field("shadow", &Inventory::shadow).Field("listIcon", &Inventory::listIcon);
    type.Field("rtSortBallon", &Inventory::rtSortBallon).Field("textSort", &Inventory::textSort);
    type.Field("objSortType", &Inventory::objSortType).Field("objSortUpgrade", &Inventory::objSortUpgrade);
    type.Operation("OnInvenExpand", &Inventory::OnInvenExpand).Operation("OnSelectCarTab", &Inventory::OnSelectCarTab);
}

std::string Inventory::GetInvenTypeName(EType type) {
    return std::ranges::count(allTypes, type) ? Data::GetInvenTypeName(type) : "";
}

void Inventory::OnCreate() {
    tab = Any::Child<UIList>(this, "Tab/Buttons");
    headIcon = Any::Child<RawImage>(this, "Tab/HeadBack/Head/Icon");
    for (const EType type : allTypes) {
        // The path contains the enumerator's name, so renaming an enumerator means renaming its
        // object in the scene too.
        pages[type] = Any::Child<UIList>(this, fmt::format("Page/{}/Content", EnumName(type)));
        // The parent is switched rather than the list itself, here and in SelectTab, and each page
        // stays hidden until its tab is selected.
        pages[type]->Owner()->Parent()->SetActive(false);
    }
    curInvenCount = Any::Child<Text>(this, "Tab/Tail/CurInvenCount");
    maxInvenSize = Any::Child<Text>(this, "Tab/Tail/MaxInvenSize");
}

void Inventory::OnBegin() {
    BroadCaster::OnChangeCarList.Add(this, &Inventory::SetCarList);
    BroadCaster::OnChangePartList.Add(this, &Inventory::SetPartList);
    BroadCaster::OnChangeRacerChipList.Add(this, &Inventory::SetRacerChipList);
    BroadCaster::OnChangeInvenSize.Add(this, &Inventory::SetInvenSize);
    BroadCaster::OnChangePartTimeState.Add(this, &Inventory::ChangePartTimeState);
    BroadCaster::OnInvenListClear.Add(this, &Inventory::InvenListClear);
}

void Inventory::OnDispose() {
    for (auto* event :
         {&BroadCaster::OnChangeCarList, &BroadCaster::OnChangePartList, &BroadCaster::OnChangeRacerChipList,
          &BroadCaster::OnChangeInvenSize, &BroadCaster::OnChangePartTimeState})
        event->RemoveOwner(this);
    // This handler takes an argument, unlike the five above, so its event is removed on its own
    // and not through their shared pointer list.
    BroadCaster::OnInvenListClear.RemoveOwner(this);
}

void Inventory::Set(Ref<ContentCar> garage) {
    // Stored before the lists are filled, because SelectTab and the page callbacks use it without
    // a null check.
    owner = garage;
    tab->Set(std::vector<EType>(allTypes.begin(), allTypes.end()), [this](int64_t idx) { SelectTab(idx); });
    SetCarList();
    SetPartList();
    SetRacerChipList();
}

void Inventory::SetCarList() {
    pages.at(EType::Car)->Set(AccountData::SortedCarList(), [this](int64_t uid) { owner->SelectCar(uid); });
}

void Inventory::SetPartList() {
    pages.at(EType::Part)->Set(AccountData::SortedPartList(), [this](int64_t uid) { owner->SelectPart(uid); });
}

void Inventory::SetRacerChipList() {
    pages.at(EType::RacerChip)->Set(AccountData::SortedRacerChipList(), [this](int64_t uid) {
        owner->SelectRacerChip(uid);
    });
}

// The broadcast carries the type as a bare number; looking it up with find lets a number without a
// page pass without an exception.
void Inventory::InvenListClear(int64_t type) {
    if (const auto page = pages.find(static_cast<EType>(type)); page != pages.end())
        page->second->RemoveAllElt(/*immediately*/ false);
    // Only a sort switch clears a page, and the selected tab gives no other sign that the order has changed.
    if (static_cast<EType>(type) == GetSelectedType()) ShowInvenSortBalloon(type);
}

void Inventory::SetInvenSize() {
    const EType type = GetSelectedType();
    curInvenCount->SetText(STR::Grouped(AccountData::GetCurCount(type)));
    maxInvenSize->SetText("/" + STR::Grouped(AccountData::GetInvenSize(type)));
    if (GetCurInventoryList()->IsMultiSelectMode()) GetCurInventoryList()->RefreshMultiSelectMode(false);
}

// The tab's id is the number of its type, and it serves as page key, icon index and balloon
// position alike, so the enum's order and the icons' order must agree.
void Inventory::SelectTab(int64_t idx) {
    const auto type = static_cast<EType>(idx);
    for (const auto& [key, page] : pages) page->Owner()->Parent()->SetActive(key == type);
    // This reads the type back from the tab bar instead of taking idx, so the bar must already
    // hold its new selection when the callback runs.
    SetInvenSize();
    // A negative idx becomes a huge unsigned value, so the one comparison rejects both ends and
    // the head icon keeps its last texture.
    if (static_cast<size_t>(idx) < listIcon.size()) headIcon->SetTexture(listIcon[idx]);
    owner->SetPanelState(type);
    if (shadow) shadow->SetActive(type != EType::Car);
    owner->FrontEquipSlot(type != EType::Car);
    if (type == EType::Car) owner->SelectCarTab();
    pages.at(type)->MoveScrollToCurrentElt(false);
    ShowInvenSortBalloon(idx);
}

// Goes through the bar and not straight to SelectTab, so that the bar's own selection, which
// GetSelectedType reads, changes as well.
void Inventory::OnSelectTab(EType type) { tab->SelectElt(ToInt(type)); }

EType Inventory::GetSelectedType() const {
    const int64_t selected = tab ? tab->GetSelectedID() : -1;
    return selected < 0 ? EType::Car : static_cast<EType>(selected);
}

void Inventory::MultiSelectMode(UIList::CallbackForMulti callback, bool selectSelf,
                                std::shared_ptr<UIList::IDList> listShowID, int maxSelectCount) {
    // The mode is set on the page shown now, and SingleSelectMode ends it on the page shown then,
    // so the tab should stay the same in between.
    GetCurInventoryList()->MultiSelectMode(std::move(callback), selectSelf, std::move(listShowID), maxSelectCount);
}

// Moves the car page's selection off the car that is on the part-time job, to the first other car
// in sorted order. With cars 7, 9, 4 and 7 on the job, 9 is selected; if the job car is the only
// one, the selection stays.
void Inventory::ChangePartTimeState() {
    const int64_t jobCar = AccountData::PartTimeCarUID();
    const Ref<UIList> cars = pages.at(EType::Car);
    if (jobCar <= 0 || jobCar != cars->GetSelectedID()) return;
    const RecordList<VCarInfo> sorted = AccountData::GetSortedCarList({});
    const auto other = std::ranges::find_if(sorted, [&](const auto& car) { return car->m_nUID != jobCar; });
    if (other == sorted.end()) return;
    // A hidden garage would not hear its list; it is shown for the moment of the choice.
    const Ref<SceneObject> garage = owner ? owner->Owner() : nullptr;
    // Remembered so that the garage is switched off again only if this method switched it on.
    const bool hidden = garage && !garage->ActiveSelf();
    if (hidden) garage->SetActive(true);
    cars->SelectElt((*other)->m_nUID);
    if (hidden) garage->SetActive(false);
}

void Inventory::ShowInvenSortBalloon(int64_t typeIdx) {
    const auto type = static_cast<EType>(typeIdx);
    // Cars have no balloon. One still up from another tab is left to its own timer.
    if (type != EType::Part && type != EType::RacerChip) return;
    if (rtSortBallon->Owner()->ActiveSelf()) {
        // Without this the earlier timer would run on and hide the new balloon too soon.
        Stop(HideBalloonRoutine);
        HideInvenSortBalloon();
    }
    const bool byType = SortsByType(type);
    textSort->SetText(STR::Get(byType ? "UI_0825" : "UI_0826"));
    UIEnabler::Set(objSortType, byType);
    UIEnabler::Set(objSortUpgrade, !byType);

    const Ref<UIElt> row = tab->GetSelectedElt();
    const Ref<RectTransform> rowParent = row ? row->Owner()->Parent()->GetComponent<RectTransform>() : nullptr;
    const float cell = tab->CellSize().x, gap = tab->Spacing().x;
    // Half a cell reaches the middle of the first tab, and each further tab adds a cell and a gap.
    // With the parent at 0, cells of 100 and gaps of 10, type number 2 gives 50 + 2 * 110 = 270.
    const float x =
        (rowParent ? rowParent->AnchoredPosition().x : 0) + cell * 0.5f + static_cast<float>(typeIdx) * (cell + gap);
    const float y = row ? row->Owner()->GetComponent<RectTransform>()->LocalRect().height : 0;
    rtSortBallon->SetAnchoredPosition({x, y});

    // The last hide ended by disabling the object, so it is enabled again before it grows from 0
    // to full scale.
    rtSortBallon->Owner()->SetActive(true);
    UITweenScale::Start(rtSortBallon->Owner(), 0, 1, TWParam::New(BalloonInSeconds)->Curve(TWCurve::Back));
    Start(ElapseHideInventorySortBalloon(), HideBalloonRoutine);
}

Routine Inventory::ElapseHideInventorySortBalloon() {
    // The wait starts together with the 0.2 second growth, so the balloon stands at full size for
    // about 0.55 seconds before it shrinks.
    co_await Seconds(SORT_BALLOON_SECONDS);
    HideInvenSortBalloon();
}

void Inventory::HideInvenSortBalloon() {
    // The object stays active until the shrinking ends, so a balloon on its way out still counts
    // as shown in ShowInvenSortBalloon.
    UITweenScale::Start(rtSortBallon->Owner(), 0,
                        TWParam::New(BalloonOutSeconds)->Curve(TWCurve::CurveLevel2)->DisableOnFinish());
}

void Inventory::OnInvenExpand() {
    const EType type = GetSelectedType();
    const VInvenSize& limits = *Data::GetInvenSize(type);
    const int16_t current = AccountData::GetInvenSize(type);
    if (current >= limits.m_sMaxSize) return SystemMsg::Add("eFRET_EXTEND_MAX");
    // The price depends on the present capacity, so it is looked up for each extension.
    const VItemInfo price = limits.GetPriceInfo(current);
    const std::string content = STR::Get("UI_0015", GetInvenTypeName(type), STR::Grouped(current),
                                         STR::Grouped(current + limits.m_sExtendSize));
    // The type is captured when the question is asked, so a tab change while the box is open
    // cannot extend a different page.
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0014", content, &price, /*gain*/ false, [this, type] { SendExpand(type); }, {}, /*important*/ false);
}

void Inventory::SendExpand(EType type) {
    // Worked out again after the player agrees, since capacity and money may have changed while
    // the box was open.
    const VItemInfo price = Data::GetInvenSize(type)->GetPriceInfo(AccountData::GetInvenSize(type));
    if (!AccountData::CheckEnoughMoney(price, /*showMsg*/ true)) return;
    switch (type) {
        case EType::Car: return GarageRequests::CarportExtend_REQ();
        case EType::Part: return GarageRequests::PartExtend_REQ();
        case EType::RacerChip: return GarageRequests::RacerChipExtend_REQ();
    }
}
