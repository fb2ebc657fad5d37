/*
 * Keeps the line-up of cars for a race type and shows it in numbered slots. SetRaceType loads the
 * stored choice and must run before cars are placed, since it sizes the list of uids and tells the
 * slots their index and owner. A tap on a slot goes through CarEntry to the CarSelector, which
 * receives the slots and the uids. SetCar then keeps the list, the slot on screen and the local
 * setting in step, with -1 standing for an empty slot everywhere.
 */
#include "lobby/garage/CarEntry.h"

#include <cmath>

#include "account/AccountDataCar.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataInventory.h"
#include "data/LocalSetting.h"
#include "data/STR.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "lobby/garage/CarSelector.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "ui/Any.h"
#include "ui/Page.h"
#include "ui/SystemMsg.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(CarEntry, Component);
REGISTER_COMPONENT(UIEltCarEntry, UIEltBase);

namespace {

/// The grand prix's main car is the last slot, and it is chosen first.
constexpr int GrandPrixMainSlot = 4;
constexpr float OrdinalNumberScale = 1.25f;

// Each race type has its own line-up, since the setting is keyed by type and slot. A slot never
// stored reads as -1.
int64_t StoredCar(ERaceType type, int slot) {
    return LocalSetting::GetLong(LSType::SelectedCar, -1, ToInt(type), slot);
}

void StoreCar(ERaceType type, int slot, int64_t uid) {
    LocalSetting::SetLong(LSType::SelectedCar, uid, ToInt(type), slot);
}

}  // namespace

int CarEntry::SlotCount() { return RaceInfo::GetMaxRacer(ERaceType::GrandPrix, /*onlyMine*/ true); }

void CarEntry::OnCreate() {
    // The scene numbers its slots from 1, while the vector and all indices count from 0, so Car1
    // is index 0.
    for (int i = 1; i <= SlotCount(); ++i)
        if (const auto slot = Any::Child<UIEltCarEntry>(this, fmt::format("CarList/Car{}", i)))
            carEntry.push_back(slot);
    const Ref<Page> page = Owner()->GetComponentInParent<Page>();
    const Ref<SceneObject> within = page ? page->Owner() : Owner()->Parent();
    // Inactive objects are searched too, so a selector that is closed at this moment is still
    // found.
    carSelector = within ? within->GetComponentInChildren<CarSelector>(/*includeInactive*/ true) : nullptr;
    if (carSelector)
        carSelector->SetOwner(this);
    else
        Log::Error("{}: no car selector in its page", Owner()->Path());
}

void CarEntry::SetRaceType(ERaceType type) {
    raceType = type;
    // The list is as long as the row of slots, and any slot beyond GetMaxCount stays at -1.
    uids.assign(carEntry.size(), -1);
    for (int k = 0; k < GetMaxCount(); ++k) {
        const int64_t stored = StoredCar(type, k);
        // A stored car that can no longer be used is also erased from the setting, so it does not
        // come back at the next load. A slot that already holds -1 needs no write.
        if (AccountData::CheckUsableCar(stored))
            uids[k] = stored;
        else if (stored != -1)
            StoreCar(type, k, -1);
    }
    const bool tagType = IsTagType();
    for (int k = 0; k < GetMaxCount(); ++k) {
        // The index has to be set first, because SetMainCar builds the ordinal from it.
        carEntry[k]->Set(k, this);
        carEntry[k]->SetCar(uids[k]);
        // In a tag race no slot is the main one. Otherwise it is the last in use: index 4 when the
        // count is 5.
        carEntry[k]->SetMainCar(!tagType && k == GetMaxCount() - 1);
    }
}

bool CarEntry::IsTagType() const {
    return raceType == ERaceType::WorldGrandPrix && !AccountData::IsWGPRaceWithAllMyCars();
}

int CarEntry::GetSelectedCount() const {
    return static_cast<int>(std::ranges::count_if(uids, [](int64_t uid) { return uid != -1; }));
}

bool CarEntry::IsCarSlotFill(int index) const {
    // An index outside the list counts as not filled, so callers may ask before any race type is
    // set.
    return index >= 0 && index < static_cast<int>(uids.size()) && uids[index] != -1;
}

void CarEntry::OpenCarSelector() {
    // The first empty slot is offered; with a full line-up nothing opens.
    for (int k = 0; k < static_cast<int>(uids.size()); ++k)
        if (uids[k] == -1) return OpenCarSelector(k, -1);
}

void CarEntry::OpenCarSelector(int index, int64_t uid) {
    if (carSelector) carSelector->Set(index, uid, carEntry, uids);
}

void CarEntry::AddToEntry(int index, int64_t uid) {
    // A car may stand in one slot only, so its old slot is emptied first. With uids 7, 9, -1,
    // adding 7 at index 2 gives -1, 9, 7. The old slot is not given the car that was replaced.
    if (const auto held = std::ranges::find(uids, uid); held != uids.end())
        SetCar(static_cast<int>(held - uids.begin()), -1);
    SetCar(index, uid);
}

void CarEntry::SetCar(int index, int64_t uid) {
    // An index out of range throws here, before the slot or the setting has changed.
    uids.at(index) = uid;
    carEntry.at(index)->SetCar(uid);
    StoreCar(raceType, index, uid);
}

void CarEntry::SetSlotCoverColor(Color col) {
    if (carEntry.empty()) return;
    // Tag races have no main car, so every slot takes the colour; otherwise only the last one
    // does.
    if (IsTagType())
        for (const auto& slot : carEntry) slot->SetColor(col);
    else
        carEntry.back()->SetColor(col);
}

void UIEltCarEntry::Describe(Type<UIEltCarEntry>& type) {
    type.Operation("OpenCarSelector", &UIEltCarEntry::OpenCarSelector);
    type.Field("mainHeadReach", &UIEltCarEntry::mainHeadReach);
}

void UIEltCarEntry::OnCreate() {
    UIEltBase::OnCreate();
    slot = Any::Child<UIEltCarInfo>(eltRoot, "Slot");
    for (const char* path : {"Cover", "Cover/Back"})
        if (const auto graphic = Any::Child<Graphic>(eltRoot, path)) listColor.push_back(graphic);
    plus = Any::Child(eltRoot, "Cover/Plus");
    head = Any::Child(eltRoot, "Cover/Back");
    if (head) {
        // The original offsets are kept because SetMainCar works from them each time. Widening the
        // current ones would make the head grow with every call.
        headOffsetMin = head->GetRect()->OffsetMin();
        headOffsetMax = head->GetRect()->OffsetMax();
    }
    if (!text) text = Any::Child<Text>(eltRoot, "Cover/Back/Text");
    if (slot) slot->SetButtonEnable(false);  // a tap on the car is a tap on the slot
}

void UIEltCarEntry::Set(int index, Ref<CarEntry> entry) {
    idx = index;
    owner = entry;
}

std::string UIEltCarEntry::MainHead() { return STR::Get("UI_ENTRY_MAIN"); }

std::string UIEltCarEntry::Ordinal(int index, std::string_view number) {
    // English takes its suffix by the number; 4th and on share one.
    static constexpr std::array<std::string_view, 4> keys = {"UI_ENTRY_1ST", "UI_ENTRY_2ND", "UI_ENTRY_3RD",
                                                             "UI_ENTRY_NTH"};
    // The index picks the key and the number is passed in as text: index 1 takes the key for 2nd,
    // while index 6 is held at 3 and takes the shared one.
    return STR::Get(keys[std::clamp(index, 0, 3)], number);
}

void UIEltCarEntry::SetMainCar(bool isMainCar) {
    isMain = isMainCar;
    if (head && mainHeadReach != Vector2{}) {
        // The x of mainHeadReach extends the head to the left and its y to the right. For another
        // slot both are 0, which restores the original width.
        const float left = isMainCar ? mainHeadReach.x : 0, right = isMainCar ? mainHeadReach.y : 0;
        head->GetRect()->SetOffsets(headOffsetMin - Vector2{left, 0}, headOffsetMax + Vector2{right, 0});
    }
    if (isMainCar) return SetText(MainHead());
    // The number stands larger than its suffix: a font size of 20 gives 25. It is rounded down
    // because the tag is given a whole number.
    const int size = text ? static_cast<int>(std::floor(text->FontSize() * OrdinalNumberScale)) : 0;
    SetText(Ordinal(idx, fmt::format("<size={}>{}</size>", size, idx + 1)));
}

void UIEltCarEntry::SetCar(int64_t carUID) {
    uid = carUID;
    if (slot) {
        slot->Bind(ListItem(AccountData::GetCar(uid)));
        // A tap on the slot opens the selector, whose card tells the car. The cell's own button is off, and a row
        // without one would show its tooltip at the first touch, over the selector.
        slot->SetTooltip(false);
    }
    // The plus sign marks an empty slot.
    if (plus) plus->SetActive(uid == -1);
}

std::string UIEltCarEntry::GetHeadText() const { return text ? text->GetText() : std::string(); }

Color UIEltCarEntry::GetColor() const { return listColor.empty() ? Color::White : listColor.front()->GetColor(); }

void UIEltCarEntry::SetColor(Color col) {
    for (const auto& graphic : listColor) graphic->SetColor(col);
}

void UIEltCarEntry::OpenCarSelector() {
    if (!owner) return;
    const bool choosingGrandPrixCars = Page::Obj("PageSelectCarGP") != nullptr;
    // On the grand prix page the main slot has to be filled first. Until then a tap on any other
    // slot brings only the message, while the main slot itself opens the selector.
    if (choosingGrandPrixCars && idx != GrandPrixMainSlot && !owner->IsCarSlotFill(GrandPrixMainSlot))
        return SystemMsg::Add("UI_0824");
    owner->OpenCarSelector(idx, uid);
}
