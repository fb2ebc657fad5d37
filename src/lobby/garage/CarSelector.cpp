#include "lobby/garage/CarSelector.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "account/RecordLists.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lobby/garage/CarEntry.h"
#include "lobby/garage/UIEltCarInfo.h"
#include "ui/Any.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(CarSelector, PopupWindow);

namespace {

// The arrow points at the middle of slot n: the five slots' centres lie from 12 % to 88 % of the width.
constexpr float FirstSlotCentre = 0.12f, SlotStep = 0.25f * 0.76f;

}  // namespace

void CarSelector::Describe(Type<CarSelector>& type) { type.Operation("AddToEntry", &CarSelector::AddToEntry); }

void CarSelector::OnCreate() {
    PopupWindow::OnCreate();
    carInfo = Any::Child<CarInfo>(this, "CarInfo");
    carList = Any::Child<UIList>(this, "CarList/ScrollRect/Content");
    arrow = Any::Child<RectTransform>(this, "Back/Arrow");
    headText = Any::Child<Text>(this, "Cover/Back/Text");
    for (const char* path : {"Cover", "Cover/Back", "Back/Arrow"})
        if (const auto graphic = Any::Child<Graphic>(this, path)) listColor.push_back(graphic);
    btnSelect = Any::Child<UIButton>(this, "BtnSelect");
    cvSelect = Any::Child<CanvasGroup>(this, "BtnSelect");
    entryTag = Any::Child(this, "CarList/EntryTag", /*showErrorLog*/ false);
    if (entryTag) entryTag->SetActive(false);
}

int64_t CarSelector::GetPreselection(const std::vector<int64_t>& entered) {
    // The best usable car, as the account ranks them, but only one that the car rows would let the player pick: an
    // F-grade car is refused outside the garage, so preselecting it would enter a car the list never showed as chosen.
    for (const auto& car : AccountData::GetSortedCarList({})) {
        const auto* row = Data::Car().GetCarInfo(car->m_sID);
        if (row && row->m_eGrade() > ECarGrade::F && AccountData::CheckUsableCar(car->m_nUID) &&
            !Contains(entered, car->m_nUID))
            return car->m_nUID;
    }
    return -1;
}

void CarSelector::Set(int index, int64_t uid, const std::vector<Ref<UIEltCarEntry>>& elts,
                      const std::vector<int64_t>& uids) {
    if (!GetComponent<UIEltTalkBalloon>()->Show()) return;
    changeCallback = selectCallback = nullptr;
    lockedUID = -1;
    entryIndex = index;
    entryUID = uid;

    const UIEltCarEntry& elt = *elts.at(index);
    const std::string head = elt.GetHeadText();
    const bool isMain = elt.IsMainCar();
    if (btnSelect)
        btnSelect->SetText(
            STR::Get("UI_0190", isMain ? head : UIEltCarEntry::Ordinal(index, std::to_string(index + 1))));
    PointAt(index);
    if (headText) headText->SetText(head);
    for (const auto& graphic : listColor) graphic->SetColor(elt.GetColor());

    const bool entryHasMain = elts.back()->IsMainCar();
    lockedUID = entryHasMain && !isMain ? uids.back() : -1;
    const int64_t preselection = uid != -1 ? uid : GetPreselection(uids);
    carList->Set(AccountData::GetSortedCarList({}), [this](int64_t id) { SelectCar(id); }, preselection);
    carList->SelectElt(preselection);
    if (preselection != -1 && carInfo) carInfo->Set(preselection);
    SetButtonEnable(preselection != -1);

    std::vector<std::pair<int64_t, Ref<UIEltCarEntry>>> entered;
    for (int k = 0; k < static_cast<int>(uids.size()); ++k)
        if (uids[k] != -1) entered.emplace_back(uids[k], elts.at(k));
    Start(SetEntryTags(std::move(entered)), "SetEntryTags");
}

void CarSelector::Set(const RecordList<VCarInfo>& list, int64_t selectID, UIElt::Callback onChange,
                      UIElt::Callback onSelect) {
    if (!GetComponent<UIEltTalkBalloon>()->Show()) return;
    changeCallback = std::move(onChange);
    selectCallback = std::move(onSelect);
    lockedUID = -1;
    carList->Set(list, [this](int64_t id) { SelectCar(id); }, selectID);
    carList->SelectElt(selectID);
    Start(SetEntryTags({}), "SetEntryTags");
}

void CarSelector::PointAt(int index) {
    const float x = static_cast<float>(index) * SlotStep + FirstSlotCentre;
    if (arrow) arrow->SetAnchors({x, 0}, {x, 0});
    const Ref<RectTransform> rect = GetRect();
    rect->SetPivot({x, 0});
    rect->SetAnchoredPosition({rect->Width() * (x - 0.5f), rect->AnchoredPosition().y});
}

Routine CarSelector::SetEntryTags(std::vector<std::pair<int64_t, Ref<UIEltCarEntry>>> entered) {
    RemoveEntryTags();
    // Rows are built over several frames, so each tag waits for its row.
    while (!entered.empty() || carList->GetBuildIndex() < carList->GetDataCount()) {
        std::erase_if(entered, [this](const auto& car) {
            const Ref<UIElt> row = carList->GetElt(car.first);
            if (row) AddEntryTag(row, *car.second);
            return row != nullptr;
        });
        co_await NextFrame();
    }
    GreyUnusableCars();
}

// Outside the garage the rows refuse an F-grade car. Greyed with their button on, they show it before the tap, and
// the tap still tells why.
void CarSelector::GreyUnusableCars() {
    for (const Ref<UIElt> row : carList->GetEltList()) {
        const auto car = row ? AccountData::GetCar(row->GetID()) : nullptr;
        const auto* model = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
        if (!model || model->m_eGrade() > ECarGrade::F || row->GetComponent<UIEnabler>()) continue;
        UIEnabler::Set(row->Owner(), false, /*exceptButton*/ true);
        listGreyRow.push_back(row);
    }
}

void CarSelector::RemoveEntryTags() {
    for (const Ref<SceneObject> tag : std::exchange(listEntryTag, {}))
        if (tag) DestroyImmediate(tag);
    // The rows stay from one opening to the next: the main car may be picked again when its own slot is filled.
    for (const Ref<UIElt> row : std::exchange(listLockedRow, {}))
        if (row) UIEnabler::Set(row->Owner(), true);
    for (const Ref<UIElt> row : std::exchange(listGreyRow, {}))
        if (row) UIEnabler::Set(row->Owner(), true);
}

void CarSelector::AddEntryTag(Ref<UIElt> row, const UIEltCarEntry& elt) {
    if (!entryTag) return;
    const Ref<SceneObject> tag = Instantiate(entryTag, row->Owner());
    tag->SetActive(true);
    AnyStatic::InitTransform(tag);
    tag->SetSiblingIndex(row->Owner()->ChildCount() - 2);
    tag->GetRect()->SetAnchors({0, 0}, {0, 0});
    const std::string head = elt.GetHeadText();
    if (const auto text = Any::Child<Text>(tag, "Text", /*showErrorLog*/ false)) text->SetText(head);
    if (const auto image = tag->GetComponent<Image>()) image->SetColor(elt.GetColor());
    if (elt.IsMainCar() && lockedUID != -1) {
        UIEnabler::Set(row->Owner(), false);
        UIEnabler::SetGray(tag, true);
        listLockedRow.push_back(row);
    }
    listEntryTag.push_back(tag);
}

void CarSelector::SelectCar(int64_t id) {
    if (carInfo) carInfo->Set(id);
    // The list picks its first row by itself when nothing is preselected, which may be the main car's locked row.
    SetButtonEnable(id != -1 && id != entryUID && id != lockedUID);
    if (changeCallback) changeCallback(id);
}

void CarSelector::AddToEntry() {
    const int64_t picked = carList->GetSelectedID();
    if (selectCallback) return selectCallback(picked);
    if (owner && picked != -1 && picked != lockedUID) owner->AddToEntry(entryIndex, picked);
    GetComponent<UIEltTalkBalloon>()->Hide(/*immediately*/ false);
}

void CarSelector::SetButtonEnable(bool enable) {
    if (!btnSelect) return;
    UIEnabler::Set(btnSelect->Owner(), enable);
    if (cvSelect) cvSelect->SetBlocksRaycasts(enable);
}
