// The garage's slide panels, what they ask of the tab, and the result effects that the server's replies start.

#include "account/AccountDataCar.h"
#include "engine/scene/RectTransform.h"
#include "lobby/PageMain.h"
#include "lobby/garage/CarAbilitySet.h"
#include "lobby/garage/CarEvolutionPanel.h"
#include "lobby/garage/CarModelViewer.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "ui/PageMsgBox.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

namespace {

using EType = InvenSlidePanel::EType;

constexpr float StatBarsWidth = 5;
constexpr float DetailScale = 1.1f;
constexpr float DetailSeconds = 0.2f;
constexpr float OverlapSeconds = 0.2f;

}  // namespace

// The type needs an entry in slidePanels. The car is handed over before Show, so the panel opens
// on the car that is selected at this moment.
void ContentCar::ShowSlidePanel(EType type) {
    const Ref<InvenSlidePanel> panel = slidePanels.at(type);
    panel->Owner()->SetActive(true);
    panel->SetCar(inven->GetSelectedCarID());
    panel->Show();
}

// The mode is a static flag of CarEvolutionPanel, so it has to be set before the panel is shown;
// both modes open the same panel.
void ContentCar::ShowCarEvolutionPanel(bool isEvolutionMode) {
    CarEvolutionPanel::isEvolutionMode = isEvolutionMode;
    ShowSlidePanel(EType::CarEvolution);
}

// Goes on after the first hit and returns true if at least one panel was up. Panels already down
// are skipped, so they get no second Hide.
bool ContentCar::HideSlidePanel_() {
    bool hidden = false;
    for (const auto& [type, panel] : slidePanels) {
        if (!panel->IsShow()) continue;
        panel->Hide();
        hidden = true;
    }
    return hidden;
}

void ContentCar::AbilitySetDetail(bool showDetail) {
    selCarAbilitySet->Set(GetCurSelectedCarUID(), showDetail, StatBarsWidth);
    UITweenScale::Start(selCarAbilitySet->Owner(), showDetail ? DetailScale : 1,
                        TWParam::New(DetailSeconds)->Curve(TWCurve::Back));
}

void ContentCar::OverlapUIAlpha(float alpha) {
    for (const Ref<SceneObject> part : {selCarAbilitySet->Owner(), equipInfoRoot->Owner()})
        UITweenAlpha::Start(part, alpha, TWParam::New(OverlapSeconds)->Curve(TWCurve::CurveLevel2));
}

void ContentCar::SetProtectBtnEnable(bool enable) { btnProtect->SetButtonEnable(enable, true); }

void ContentCar::SpawnUpgradeEffect(ECarBaseStatType stat) {
    // Stats are counted from 1 and effects from 0, so stat 3 uses effects[2]. Stat 0 gives -1,
    // which wraps to a huge size_t and fails the range check below, so nothing is spawned.
    const size_t index = ToInt(stat) - 1;
    if (!templateEffect || index >= effects.size()) return;
    const Ref<SceneObject> effect = Instantiate(templateEffect, effects[index]->Owner());
    effect->SetLocalPosition(Vector3::Zero);
    effect->SetActive(true);
}

void ContentCar::TurnOffMainPageInput() const {
    if (const auto main = Page::Obj<PageMain>(); main && main->raycaster.enabled()) main->raycaster.SetRaycaster(false);
}

void ContentCar::StartCarEffect(std::shared_ptr<const VCarInfo> mainCar, std::shared_ptr<const VCarInfo> subCar,
                                bool isOverlimit, bool success) {
    // Panels, message box and main page touches go before the routine starts, so no panel or box
    // covers the effect and no tap on the main page interrupts it.
    HideSlidePanel_();
    PageMgr::Remove<PageMsgBox>();
    TurnOffMainPageInput();
    Start(carModelViewer->ShowCarEffect(std::move(mainCar), std::move(subCar), isOverlimit, success));
}

void ContentCar::CarEvolutionSelectCar(int64_t id) {
    HideSlidePanel_();
    PageMgr::Remove<PageMsgBox>();
    // Blocked before the routine starts, because it may wait several frames for the row and the
    // player must not change the pick meanwhile.
    TurnOffMainPageInput();
    Start(_CarEvolutionSelectCar(id));
}

Routine ContentCar::_CarEvolutionSelectCar(int64_t id) {
    const Ref<UIList> list = inven->GetCurInventoryList();
    // The reply that brought the car has just refilled the list, which builds its rows over several frames, and not
    // at all while a waiting page is open.
    while (!list->GetElt(id) && list->GetBuildIndex() < list->GetDataCount()) co_await NextFrame();
    // The wait ends when the row exists or when the last row has been built, so an id that is not
    // in the list does not hold the routine for good.
    list->SelectElt(id);
    const auto car = AccountData::GetCar(id);
    if (!car) {
        Log::Info("mainCar return");
        // No effect will hand the touches back.
        if (const auto main = Page::Obj<PageMain>()) main->raycaster.SetRaycaster(true);
        co_return;
    }
    StartCarEffect(car, nullptr, /*isOverlimit*/ false, /*success*/ true);
}
