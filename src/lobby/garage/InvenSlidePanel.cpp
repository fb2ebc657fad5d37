/*
 * Slides a garage panel in from below and out again, and fits the rest of the garage around it.
 * Slide is the centre: it moves the panel and the upgrade point counter, sets the blocker, pauses
 * or resumes the car model and switches the inventory between single and multiple selection. The
 * sale panel builds on this: the inventory reports the pick to RefreshMultiSelect, which sorts the
 * player's cars into picked and unpicked by grade. The grade buttons then read those two lists to
 * decide which cars to add or drop.
 */
#include "lobby/garage/InvenSlidePanel.h"

#include <fmt/format.h>

#include <ranges>

#include "account/AccountDataCar.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataOwned.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lobby/garage/CarModelViewer.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(InvenSlidePanel, Component);
REGISTER_COMPONENT(CarSellPanel, InvenSlidePanel);

namespace {

using enum ECarGrade;

constexpr float HiddenBelowPanel = -75;

TWParamPtr SlideParam() { return TWParam::New(InvenSlidePanel::SLIDE_SECONDS)->Curve(TWCurve::CurveLevel3); }

std::string WithoutPanel(std::string name) {
    // Each pass shortens the name, so the loop ends; "CarEvolutionPanel" becomes "CarEvolution".
    for (size_t at; (at = name.find("Panel")) != std::string::npos;) name.erase(at, std::string_view("Panel").size());
    return name;
}

}  // namespace

void InvenSlidePanel::Describe(Type<InvenSlidePanel>& type) {
    type.Field("blocker", &InvenSlidePanel::blocker).Field("multiSelectMode", &InvenSlidePanel::multiSelectMode);
    type.Field("upgPointPosY", &InvenSlidePanel::upgPointPosY);
    type.Operation("Hide", &InvenSlidePanel::Hide);
}

void InvenSlidePanel::OnCreate() {
    rtPanel = GetComponent<RectTransform>();
    desc = Any::Child<Text>(this, "Top/Desc", /*showErrorLog*/ false);
    // Has to be known before Slide(false) below, which parks the panel there. A panel 400 high
    // rests at -475, its own height and 75 more.
    hidePosY = HiddenBelowPanel - rtPanel->LocalRect().height;
    if (blocker) blocker->SetActive(false);
    Owner()->SetActive(false);
    Slide(false);
}

void InvenSlidePanel::OnDispose() { BroadCaster::OnChangeSelectedCar.RemoveOwner(this); }

// Must come before a panel with multiSelectMode is shown, since Slide uses inven without a test.
// The owner may be null; the model and the counter are then left alone.
void InvenSlidePanel::SetOwner(Ref<ContentCar> garage, Ref<Inventory> inventory) {
    owner = garage;
    inven = inventory;
}

void InvenSlidePanel::SetCar(int64_t carUID) { carInfo = AccountData::GetCar(carUID); }

void InvenSlidePanel::SetDesc(std::string_view text) {
    if (desc) desc->SetText(text);
}

// The scene object's name decides the type, whatever its case. A name that matches no type gives
// None.
InvenSlidePanel::EType InvenSlidePanel::OwnType() const {
    return EnumFromName<EType>(WithoutPanel(Owner()->Name()), /*ignoreCase*/ true).value_or(EType::None);
}

void InvenSlidePanel::Slide(bool show) {
    curShowType = show ? OwnType() : EType::None;
    if (show && !Owner()->ActiveSelf()) Owner()->SetActive(true);
    isShow = show;
    // While firstTime is set, the panel is put in place without a tween and the rest is skipped.
    // OnCreate's call ends here, before the inventory and the owner are needed.
    if (std::exchange(firstTime, false)) {
        rtPanel->SetAnchoredPosition({rtPanel->AnchoredPosition().x, show ? showPosY : hidePosY});
        return;
    }
    const TWParamPtr param = SlideParam();
    // The object is switched off when the tween ends, not now, or the slide out would not be seen.
    if (!show) param->DisableOnFinish();
    UITweenPosY::Start(Owner(), show ? showPosY : hidePosY, param);
    MoveUpgradePoints(show);
    if (blocker) blocker->SetActive(show);

    const Ref<CarModelViewer> viewer = owner ? owner->GetModelViewer() : nullptr;
    if (show) {
        if (multiSelectMode)
            inven->MultiSelectMode(
                [this](const UIList::IDList& picked, bool init) { RefreshMultiSelect(picked, init); }, selectSelf,
                listShowID, maxSelectCount);
        // Only a panel with a blocker pauses the model; hiding it resumes the model under the same
        // condition.
        if (blocker && viewer) viewer->Pause();
        return;
    }
    if (multiSelectMode) inven->SingleSelectMode();
    if (blocker && viewer) viewer->Resume();
    if (const Ref<PageMgr> pages = Page::Mgr()) pages->RemoveTexture();
}

void InvenSlidePanel::MoveUpgradePoints(bool show) const {
    const Ref<SceneObject> counter = owner ? owner->GetUpgPointObj() : nullptr;
    if (!counter) return;
    // A negative upgPointPosY means the counter is switched off while the panel is up. Otherwise
    // it slides with the panel: with 120 it goes to 120 on show and back to 0 on hide.
    if (upgPointPosY < 0) return counter->SetActive(!show);
    UITweenPosY::Start(counter, show ? upgPointPosY : 0, SlideParam());
}

void CarSellPanel::Describe(Type<CarSellPanel>& type) {
    type.Operation("Select_A_Plus", &CarSellPanel::Select_A_Plus).Operation("Select_A", &CarSellPanel::Select_A);
    type.Operation("Select_B_Plus", &CarSellPanel::Select_B_Plus).Operation("Select_B", &CarSellPanel::Select_B);
}

// Grade F has no button of its own, so its cars are counted and picked with those of grade B.
ECarGrade CarSellPanel::BucketOf(ECarGrade grade) { return grade == F ? B : grade; }

void CarSellPanel::OnCreate() {
    InvenSlidePanel::OnCreate();
    btnSell = Any::Child(this, "BtnSell");
    count = Any::Child<Text>(this, "Count");
    picked = Any::Child<Text>(this, "Picked", /*showErrorLog*/ false);
    getInfo = Any::Child<UIEltMoneyInfo>(this, "GetInfo");
    const std::pair<ECarGrade, int> buttons[] = {{A_Plus, 1}, {A, 2}, {B_Plus, 3}, {B, 4}};
    for (const auto& [grade, button] : buttons)
        gradeList[grade] = Any::Child(this, fmt::format("GradeSelector/Buttons/Button{}/Back/Selected", button));
}

void CarSellPanel::Show() {
    // With a minimum of 3, a player with 3 cars gets the message and one with 4 gets the panel.
    if (static_cast<int32_t>(AccountData::CarList().size()) <= AccountData::LastMinimumCarCount())
        return SystemMsg::Add("eFRET_LAST_CAR_NOT");
    if (!isShow) InvenSlidePanel::Show();
}

void CarSellPanel::RefreshMultiSelect(const UIList::IDList& selectedList, bool) {
    UIEnabler::Set(btnSell, !selectedList.empty(), /*exceptButton*/ false);
    count->SetText(STR::Get("UI_0036", STR::Grouped(static_cast<int64_t>(selectedList.size()))));
    if (picked) picked->SetText(PickedNames(selectedList));
    getInfo->SetTitle(STR::Get("UI_0006", Data::GetItemTypeName(EItemType::CarUpgPoint)));
    getInfo->Set(EItemType::CarUpgPoint, Data::GetCarSellGainValue(selectedList), -1, /*showPlus*/ true,
                 /*black*/ true);
    RefreshCarSelector(selectedList);
}

// Names the first NAMED_CARS cars and gives the others as a number: if the limit were 3, five
// picks would read as three names and a 2.
std::string CarSellPanel::PickedNames(const UIList::IDList& selectedList) {
    std::vector<std::string> names;
    for (const int64_t uid : selectedList | std::views::take(NAMED_CARS))
        if (const auto car = AccountData::GetCar(uid)) names.push_back(Data::GetItemName(*car, false, false));
    const std::string named = fmt::format("{}", fmt::join(names, ", "));
    if (selectedList.size() <= NAMED_CARS) return named;
    return STR::Get("UI_GARAGE_SELL_NAMES", named,
                    STR::Grouped(static_cast<int64_t>(selectedList.size() - NAMED_CARS)));
}

void CarSellPanel::RefreshCarSelector(const UIList::IDList& selectedList) {
    nonSelectList.clear();
    curSelectList.clear();
    for (const auto& car : AccountData::CarList()) {
        // Protected and unusable cars go into neither list, so the grade buttons never pick them.
        if (car->m_bProtect || !AccountData::CheckUsableCar(car->m_nUID)) continue;
        const ECarGrade bucket = BucketOf(Data::Car().GetCarInfo(car->m_sID)->m_eGrade());
        (std::ranges::count(selectedList, car->m_nUID) ? curSelectList : nonSelectList)[bucket].push_back(car->m_nUID);
    }
    for (const auto& [grade, mark] : gradeList) {
        // A grade enters a list when its first car is added, so contains means at least one car.
        const bool sellable = nonSelectList.contains(grade) || curSelectList.contains(grade);
        UIEnabler::Set(mark->Parent(), sellable, /*exceptButton*/ false);
        // Marked only when the whole bucket is picked: with two of three B cars picked the mark
        // stays off, and the next press adds the third.
        mark->SetActive(!nonSelectList.contains(grade) && curSelectList.contains(grade));
    }
}

// A press covers the grade and the buckets below it. The button's mark decides the direction:
// marked drops the picked cars, unmarked adds the unpicked ones. Grades without a button are
// ignored.
void CarSellPanel::SelectGrade(ECarGrade grade) {
    if (!gradeList.contains(grade)) return;
    const bool dropping = gradeList.at(grade)->ActiveSelf();
    UIList::IDList ids;
    for (const auto& [bucket, list] : dropping ? curSelectList : nonSelectList)
        if (bucket <= grade) ids.insert(ids.end(), list.begin(), list.end());
    if (!dropping) ids = WithinSaleLimit(std::move(ids));
    if (ids.empty()) return;
    dropping ? inven->UnselectCars(ids) : inven->SelectCars(ids);
}

// A row that is there refuses the pick that would leave too few cars, but the car list builds its rows over several
// frames and `SelectCars` takes the ids of rows still to come as they are. So the pick is cut here, for all of them.
UIList::IDList CarSellPanel::WithinSaleLimit(UIList::IDList ids) const {
    const auto owned = static_cast<int64_t>(AccountData::CarList().size());
    const auto picked = static_cast<int64_t>(inven->GetCurSelectedIDList().size());
    // With 10 cars, a minimum of 1 and 4 already picked there is room for 5, so 8 ids are cut to
    // the first 5. The floor of 0 keeps resize from getting a negative size.
    const int64_t room = std::max<int64_t>(0, owned - AccountData::LastMinimumCarCount() - picked);
    if (static_cast<int64_t>(ids.size()) > room) ids.resize(room);
    return ids;
}
