/*
 * Lets the player try colours on the garage's car model and buy one. The swatch list reports a tap
 * to SelectColor, which repaints only the model; the purchase goes from OnCarPaint through a
 * yes/no box to CarPaint, which sends the request. Show and Hide are a pair: the subscription,
 * dimming, button lock, raised model and sibling order set up by one are undone by the other.
 * While the panel is up, a change of the selected car arrives through SetCar.
 */
#include "lobby/garage/CarColorPanel.h"

#include "data/Data.h"
#include "data/DictCar.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lobby/garage/CarModelViewer.h"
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

REGISTER_COMPONENT(CarColorPanel, InvenSlidePanel);
REGISTER_COMPONENT(UIEltCarColor, UIElt);
REGISTER_COMPONENT(CarColorMaterialCreator, Component);

namespace {

// The list holds pointers into the colour table, not copies, so the table's rows must outlive the
// swatches.
std::vector<const VDictCarColor*> AllColors() {
    std::vector<const VDictCarColor*> colors;
    for (const auto& [id, color] : Data::Car().m_dicCarColor) colors.push_back(&color);
    return colors;
}

bool IsGradeF(const VCarInfo& car) {
    const VDictCarInfo* row = Data::Car().GetCarInfo(car.m_sID);
    return !row || row->m_eGrade() <= ECarGrade::F;
}

}  // namespace

void CarColorPanel::Describe(Type<CarColorPanel>& type) {
    type.Field("touchScroll", &CarColorPanel::touchScroll);
    type.Operation("OnCarPaint", &CarColorPanel::OnCarPaint);
}

void CarColorPanel::OnCreate() {
    InvenSlidePanel::OnCreate();
    colorList = Any::Child<UIList>(this, "ColorSelector/Buttons");
    priceInfo = Any::Child<UIEltMoneyInfo>(this, "PriceInfo");
    btnColor = Any::Child(this, "BtnColor");
}

void CarColorPanel::OnBegin() {
    colorList->Set(AllColors(), [this](int64_t id) { SelectColor(id); });
    priceInfo->Set(Data::Static().GetCarPaintPriceInfo(), -1, /*showPlus*/ false, /*black*/ true);
}

// The base class goes first because carInfo, read right after, has to belong to the new car.
void CarColorPanel::SetCar(int64_t carUID) {
    InvenSlidePanel::SetCar(carUID);
    if (carInfo) colorList->SelectElt(carInfo->m_sCarColorID);
}

void CarColorPanel::SelectColor(int64_t id) {
    if (!carInfo) return;
    // The paint button is enabled only for a colour other than the car's present one, so a player
    // cannot pay for no change.
    UIEnabler::Set(btnColor, id != carInfo->m_sCarColorID, /*exceptButton*/ false);
    if (const Ref<CarModelViewer> viewer = owner->GetModelViewer())
        viewer->SetCarColor(static_cast<int16_t>(id), /*painting*/ true);
}

void CarColorPanel::Show() {
    if (!carInfo) return;
    // The refusal comes before the subscription and the tweens, so there is nothing to undo when
    // it returns.
    if (IsGradeF(*carInfo)) {
        const std::string gradeName(EnumName(Data::Car().GetCarInfo(carInfo->m_sID)->m_eGrade()));
        return SystemMsg::Add("UI_0670", gradeName, STR::Get("UI_0026"));
    }
    BroadCaster::OnChangeSelectedCar.RemoveOwner(this);  // once, whether or not it was up already
    BroadCaster::OnChangeSelectedCar.Add(this, &CarColorPanel::SetCar);
    InvenSlidePanel::Show();
    owner->OverlapUIAlpha(DIMMED_ALPHA);
    owner->SetProtectBtnEnable(false);
    if (const Ref<CarModelViewer> viewer = owner->GetModelViewer()) {
        viewer->Resume();
        UITweenPosition::Start(viewer->rotateRoot, RAISED, TWParam::New(RISE_SECONDS));
    }
    // The scroll area moves to just after the blocker among its siblings, so the blocker does not
    // come later in the order and cover it. Hide puts it back to the front of the list.
    if (touchScroll && blocker) touchScroll->Owner()->SetSiblingIndex(blocker->SiblingIndex() + 1);
    Start(ScrollToCarColor(), "ScrollToCarColor");
}

// The selected swatch must exist before the strip can scroll to it, so the routine waits for that
// element and not for a fixed time.
Routine CarColorPanel::ScrollToCarColor() {
    // The first opening finds the strip still building its swatches, a few hundredths of a second apart.
    co_await Until([this] { return colorList->GetElt(colorList->GetSelectedID()) != nullptr; });
    colorList->MoveScrollToCurrentElt(/*immediately*/ true);
}

void CarColorPanel::Hide() {
    BroadCaster::OnChangeSelectedCar.RemoveOwner(this);
    InvenSlidePanel::Hide();
    owner->OverlapUIAlpha(1);
    owner->SetProtectBtnEnable(true);
    if (const Ref<CarModelViewer> viewer = owner->GetModelViewer()) {
        // A colour that was only tried on is dropped here: the model goes back to the colour in
        // the car's record.
        if (carInfo) viewer->SetCarColor(carInfo->m_sCarColorID, /*painting*/ false);
        UITweenPosition::Start(viewer->rotateRoot, Vector3::Zero, TWParam::New(RISE_SECONDS));
    }
    if (touchScroll) touchScroll->Owner()->SetSiblingIndex(0);
}

// Nothing is sent yet; the request leaves only from the callback for yes.
void CarColorPanel::OnCarPaint() {
    const VItemInfo price = Data::Static().GetCarPaintPriceInfo();
    PageMgr::Add<PageMsgBox>()->SetYesNo(
        "UI_0026", "UI_0076", &price, /*gain*/ false, [this] { CarPaint(); }, {},
        /*important*/ false);
}

void CarColorPanel::CarPaint() {
    // Car and colour are read when the player confirms, not when the box opened, so the car is
    // checked again here.
    if (!carInfo) return;
    GarageRequests::CarPaint_REQ(carInfo->m_nUID, static_cast<int16_t>(colorList->GetSelectedID()));
}

// Until SetObj has given it a row, a swatch answers -1.
int64_t UIEltCarColor::GetID() const { return info ? info->m_sID : -1; }

void UIEltCarColor::SetObj(const ListItem& obj) { info = obj.As<const VDictCarColor*>(); }

void UIEltCarColor::Set() {
    if (info) SetColor(selfGraphic, info->GetColor());
}

// Slots that share a material go on sharing one copy: two GradientWax slots and one Gradient slot
// end up with two new materials. Other slots keep their originals. The copies have new names that
// no longer match, so a second run changes nothing.
void CarColorMaterialCreator::SetColor() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    // This vector is a local copy of the slots, so the changes reach the renderer only through
    // SetSharedMaterials at the end.
    std::vector<MaterialPtr> slots = renderer->SharedMaterials();
    MaterialPtr waxCopy, plainCopy;
    const auto copyOf = [](MaterialPtr& copy, const MaterialPtr& original, const char* name) {
        if (!copy) {
            copy = std::make_shared<Material>(*original);
            copy->name = name;
        }
        return copy;
    };
    for (MaterialPtr& slot : slots) {
        if (!slot) continue;
        if (slot->name == "GradientWax")
            slot = copyOf(waxCopy, slot, "ColorWax (Instance)");
        else if (slot->name == "Gradient")
            slot = copyOf(plainCopy, slot, "Color (Instance)");
    }
    renderer->SetSharedMaterials(slots);
}
