/*
 * Keeps the garage tab in step with the car, part or racer chip selected in the inventory.
 * OnCreate publishes the tab in obj, through which the static queries answer, and collects the
 * slots and slide panels; OnBegin fills the page and subscribes to the account's broadcasts. A
 * change to the selected car goes through SelectCar, which redraws the car's display and passes
 * the news on to listeners such as the upgrade panel. SetPanelState swaps the car buttons for the
 * part card as the inventory's tab changes, and OnDispose drops the subscriptions and obj.
 */
#include "lobby/garage/ContentCar.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataGarage.h"
#include "account/AccountDataInventory.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lobby/PageMain.h"
#include "lobby/garage/CarAbilitySet.h"
#include "lobby/garage/CarModelViewer.h"
#include "lobby/garage/Inventory.h"
#include "lobby/garage/PartInfo.h"
#include "lobby/garage/UIEltPartInfo.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ContentCar, ContentBase);

namespace {

using EType = InvenSlidePanel::EType;

// Slot 0 takes the racer chip and slots 1 to 5 take parts.
constexpr size_t EquipSlotCount = 6;
constexpr float SlotFrameAlpha = 0.66f;
constexpr float StatBarsWidth = 5;
constexpr Color ProtectedTint{0.95f, 0.74f, 0.12f, 1};
constexpr Color UnprotectedTint{0.5f, 0.5f, 0.5f, 1};
// A panel rests at y 0 when in and slides down to this when out.
constexpr float PanelAwayY = -300;
constexpr float PanelSlideSeconds = 0.6f;

// Built anew for each tween, because SlideButtonPanel adds DisableOnFinish to its own, which must
// not carry over to the others.
TWParamPtr PanelSlide() { return TWParam::New(PanelSlideSeconds)->Curve(TWCurve::CurveLevel6); }

// Index 0 gives RacerChip and index 3 gives Part3, matching the child names under equipInfoRoot.
std::string EquipSlotName(size_t index) { return index == 0 ? "RacerChip" : fmt::format("Part{}", index); }

// The account tells the selected car's changes from another's by asking the garage.
const bool answersSelectedCar = (AccountData::selectedCarInGarage = ContentCar::GetCurSelectedCarUID, true);

}  // namespace

void ContentCar::Describe(Type<ContentCar>& type) {
    type.Field("carModelViewer", &ContentCar::carModelViewer).Field("selCarName", &ContentCar::selCarName);
    type.Field("selCarGrade", &ContentCar::selCarGrade).Field("selCarAbilitySet", &ContentCar::selCarAbilitySet);
    type.Field("btnProtect", &ContentCar::btnProtect).Field("protect", &ContentCar::protect);
    type.Field("inven", &ContentCar::inven).Field("buttonPanel", &ContentCar::buttonPanel);
    type.Field("upgPoint", &ContentCar::upgPoint).Field("partInfo", &ContentCar::partInfo);
    type.Field("equipInfoRoot", &ContentCar::equipInfoRoot).Field("equipInfoPos", &ContentCar::equipInfoPos);
    type.Field("btnUpgrade", &ContentCar::btnUpgrade).Field("btnOverlimit", &ContentCar::btnOverlimit);
    type.Field("btnEvolution", &ContentCar::btnEvolution).Field("btnCarColor", &ContentCar::btnCarColor);
    type.Field("templateEffect", &ContentCar::templateEffect).Field("effects", &ContentCar::effects);

    type.Operation("ShowCarSellPanel", &ContentCar::ShowCarSellPanel);
    type.Operation("ShowPartUpgradePanel", &ContentCar::ShowPartUpgradePanel);
    type.Operation("ShowCarColorPanel", &ContentCar::ShowCarColorPanel);
    type.Operation("ShowCarUpgradePanel", &ContentCar::ShowCarUpgradePanel);
    // The cast picks the overload without arguments; the name alone is ambiguous because another
    // takes a bool.
    type.Operation("ShowCarEvolutionPanel", static_cast<void (ContentCar::*)()>(&ContentCar::ShowCarEvolutionPanel));
    type.Operation("ShowCarOverlimitPanel", &ContentCar::ShowCarOverlimitPanel);
    type.Operation("HideSlidePanel", &ContentCar::HideSlidePanel);
    type.Operation("OnCarSell", &ContentCar::OnCarSell).Operation("OnCarUpgradeInit", &ContentCar::OnCarUpgradeInit);
    type.Operation("OnCarProtectChange", &ContentCar::OnCarProtectChange);
    type.Operation("OnCarOverlimit", &ContentCar::OnCarOverlimit)
        .Operation("OnCarEvolution", &ContentCar::OnCarEvolution);
    type.Operation("OnPartSell", &ContentCar::OnPartSell).Operation("OnPartUpgrade", &ContentCar::OnPartUpgrade);
    type.Operation("OnEquipPart", &ContentCar::OnEquipPart).Operation("OnUnequipPart", &ContentCar::OnUnequipPart);
}

// Also handed to the account as its way to ask for the selected car, so it has to answer when
// there is no tab or inventory.
int64_t ContentCar::GetCurSelectedCarUID() { return obj && obj->inven ? obj->inven->GetSelectedCarID() : -1; }

// A type that FindSlidePanels did not register counts as not shown.
bool ContentCar::IsShowPanel(EType type) {
    if (!obj) return false;
    const auto panel = obj->slidePanels.find(type);
    return panel != obj->slidePanels.end() && panel->second->IsShow();
}

std::optional<EInvenType> ContentCar::GetCurSelectTab() {
    if (!obj || !obj->inven) return std::nullopt;
    return obj->inven->GetSelectedType();
}

Ref<SceneObject> ContentCar::GetUpgPointObj() const { return upgPoint ? upgPoint->Owner() : nullptr; }

// The registered fields must be filled in by now: the slots take inven, and their paths start at
// equipInfoRoot.
void ContentCar::OnCreate() {
    obj = this;
    FindEquipSlots();
    equipInfoPos->SetActive(false);
    FindSlidePanels();
}

void ContentCar::FindEquipSlots() {
    for (size_t index = 0; index < EquipSlotCount; ++index) {
        const auto slot =
            Any::Child<UIEltPartEquipSlot>(equipInfoRoot, fmt::format("{}/EquipSlot", EquipSlotName(index)));
        // The second argument is true for part slots and false for the racer chip's.
        slot->Init(inven, index > 0, static_cast<uint8_t>(index));
        slot->SetFrameAlpha(SlotFrameAlpha);
        selectedCarPartSlots.push_back(slot);
        // Pushed in step with the slots, since FrontEquipSlot pairs the two lists by index. The
        // positions count from 1, so slot 0 flies to Pos1 and slot 5 to Pos6.
        toPos.push_back(Any::Child<RectTransform>(equipInfoRoot, fmt::format("Pos/Pos{}", index + 1)));
    }
}

// SelectCar looks up the CarUpgrade panel with at(), which throws if that type is dropped from
// this list.
void ContentCar::FindSlidePanels() {
    for (const EType type :
         {EType::CarSell, EType::PartUpgrade, EType::CarColor, EType::CarEvolution, EType::CarUpgrade}) {
        const auto panel = Any::Child<InvenSlidePanel>(this, fmt::format("SlidePanels/{}Panel", EnumName(type)));
        panel->SetOwner(this, inven);
        slidePanels[type] = panel;
    }
}

void ContentCar::OnActivate() {
    if (carModelViewer) carModelViewer->Owner()->SetActive(true);
    // The handler reports true only when it closed a slide panel. It is tied to the tab's active
    // time and removed in OnDeactivate.
    Page::AddEscape<PageMain>(this, [this] { return EscapeEvent(); });
}

void ContentCar::OnDeactivate() {
    if (carModelViewer) carModelViewer->Owner()->SetActive(false);
    Page::RemoveEscape<PageMain>(this);
}

void ContentCar::OnBegin() {
    // The page is filled before the handlers are added, so broadcasts raised during the filling do
    // not reach them.
    Set();
    BroadCaster::OnChangeCarUpgPoint.Add(this, &ContentCar::SetUpgPoint);
    BroadCaster::OnChangeCar.Add(this, &ContentCar::SelectCar);
    BroadCaster::OnChangePart.Add(this, &ContentCar::SelectPart);
    BroadCaster::OnChangeRacerChip.Add(this, &ContentCar::SelectRacerChip);
    BroadCaster::OnChangeInvenSize.Add(this, &ContentCar::RefreshButtons);
}

void ContentCar::OnDispose() {
    // If a newer tab has already put itself in obj, disposing of the old one must leave it there.
    if (obj.Get() == this) obj = nullptr;
    BroadCaster::OnChangeCarUpgPoint.RemoveOwner(this);
    BroadCaster::OnChangeCar.RemoveOwner(this);
    BroadCaster::OnChangePart.RemoveOwner(this);
    BroadCaster::OnChangeRacerChip.RemoveOwner(this);
    BroadCaster::OnChangeInvenSize.RemoveOwner(this);
}

void ContentCar::Set() {
    SetUpgPoint();
    inven->Set(this);
}

// Asks the inventory to change its selection, whereas SelectCar displays a car that is already
// selected.
void ContentCar::OnSelectCar(int64_t uid) { inven->SelectID(uid); }

void ContentCar::SelectCar(int64_t uid) {
    // OnChangeCar can report any car, and a change to another one must not replace the display.
    // The inventory therefore has to hold the new id before this is called.
    if (uid != inven->GetSelectedCarID()) return;
    const auto car = AccountData::GetCar(uid);
    const VDictCarInfo* row = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
    if (!row) return;
    if (carModelViewer) carModelViewer->SelectCar(row->m_strIcon, car->m_sCarColorID);
    // Raised only once the car and its table row are known to exist. An open upgrade panel
    // refreshes itself from this.
    BroadCaster::OnChangeSelectedCar.Raise(uid);
    selCarName->SetText(Data::GetItemName(*car, /*addColor*/ false, /*showDeltaVal*/ false));
    UIEltBase::SetCarGrade(selCarGrade, row->m_eGrade(), /*white*/ true);
    // Read from the object's active flag, which is why a refused upgrade panel has to be hidden
    // again: left active, it would make the bars show their limits.
    const bool upgrading = slidePanels.at(EType::CarUpgrade)->Owner()->ActiveSelf();
    selCarAbilitySet->Set(uid, upgrading, StatBarsWidth);
    protect->SetColor(car->m_bProtect ? ProtectedTint : UnprotectedTint);
    const bool hasSlots = HasEquipSlots(uid);
    for (const Ref<UIEltPartEquipSlot> slot : selectedCarPartSlots) {
        // The slot's parent is switched, so everything under it goes too. A car without slots
        // leaves their old contents in place, hidden.
        slot->Owner()->Parent()->SetActive(hasSlots);
        if (hasSlots) slot->Set(uid);
    }
    RefreshButtons();
}

// The slots hear of each selection along with its kind, true for a part and false for a racer
// chip, as the id alone does not say which it is.
void ContentCar::SelectPart(int64_t uid) {
    partInfo->Set(uid, /*isPart*/ true);
    for (const Ref<UIEltPartEquipSlot> slot : selectedCarPartSlots) slot->OnChangeSelected(uid, true);
}

void ContentCar::SelectRacerChip(int64_t uid) {
    partInfo->Set(uid, /*isPart*/ false);
    for (const Ref<UIEltPartEquipSlot> slot : selectedCarPartSlots) slot->OnChangeSelected(uid, false);
}

void ContentCar::SelectCarTab() {
    // Takes the same call as a racer chip selection, with -99 in place of an id; the part card is
    // left untouched.
    for (const Ref<UIEltPartEquipSlot> slot : selectedCarPartSlots) slot->OnChangeSelected(-99, false);
}

// False for an unknown car or model as well as for grade F, so callers need no check of their own.
bool ContentCar::HasEquipSlots(int64_t carUID) {
    const auto car = AccountData::GetCar(carUID);
    const VDictCarInfo* row = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
    return row && row->m_eGrade() > ECarGrade::F;
}

void ContentCar::SlideButtonPanel(Ref<SceneObject> panel, bool in) const {
    if (in) {
        // The panel was switched off at the end of its last slide out, so it has to be active
        // before it can slide in. Going out, it stays active until the tween finishes and remains
        // visible on the way.
        panel->SetActive(true);
        UITweenPosY::Start(panel, 0, PanelSlide());
    } else {
        UITweenPosY::Start(panel, PanelAwayY, PanelSlide()->DisableOnFinish());
    }
}

// The car page shows the action buttons and the upgrade points; the part and racer chip pages show
// the part card instead.
void ContentCar::SetPanelState(EInvenType type) {
    const bool carPage = type == EInvenType::Car;
    SlideButtonPanel(buttonPanel->Owner(), carPage);
    SlideButtonPanel(partInfo->Owner(), !carPage);
    // The points only move away and stay active, unlike the two panels above.
    UITweenPosY::Start(upgPoint->Owner(), carPage ? 0 : PanelAwayY, PanelSlide());
    // Fills the arriving card with the current selection, since no selection broadcast need come
    // with a change of tab.
    if (type == EInvenType::Part) SelectPart(inven->GetSelectedPartID());
    if (type == EInvenType::RacerChip) SelectRacerChip(inven->GetSelectedRacerChipID());
    // The card listens for changes only while a part or racer chip page is up.
    carPage ? partInfo->UnregistDelegate() : partInfo->RegistDelegate();
}

void ContentCar::FrontEquipSlot(bool front) {
    for (size_t index = 0; index < selectedCarPartSlots.size(); ++index)
        front ? selectedCarPartSlots[index]->Front(toPos[index]->AnchoredPosition3D())
              : selectedCarPartSlots[index]->Back();
    // Their flights show them, and a car of the lowest grade has none: they would show the last car's slots.
    if (!HasEquipSlots(GetCurSelectedCarUID()))
        for (const Ref<UIEltPartEquipSlot> slot : selectedCarPartSlots) slot->Owner()->Parent()->SetActive(false);
}

// Runs on each display of the selected car and when the inventory size changes. Without a known
// car the buttons keep their last state.
void ContentCar::RefreshButtons() {
    const int64_t uid = GetCurSelectedCarUID();
    const auto car = AccountData::GetCar(uid);
    const VDictCarInfo* row = car ? Data::Car().GetCarInfo(car->m_sID) : nullptr;
    if (!row) return;
    const bool aboveF = row->m_eGrade() > ECarGrade::F;
    // With exceptButton true a refused button turns grey but still takes the tap, so the action
    // behind it can answer. An F-grade car greys both upgrade and colour.
    UIEnabler::Set(btnUpgrade, aboveF, /*exceptButton*/ true);
    UIEnabler::Set(btnOverlimit, AccountData::CheckCarOverlimit(uid, false), true);
    UIEnabler::Set(btnEvolution, AccountData::CheckCarEvolution(uid, false), true);
    UIEnabler::Set(btnCarColor, aboveF, true);
}

// Called when the page is filled and again on each change of the account's points, so the figure
// does not depend on which car is selected.
void ContentCar::SetUpgPoint() { upgPoint->Set(EItemType::CarUpgPoint, AccountData::CarUpgPoiint(), -1, false, false); }
