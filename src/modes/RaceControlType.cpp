/*
 * Keeps the choice between manual and automatic driving in the local settings, one value for each
 * race type, and shows it on the page. Both the buttons and SetRaceType go through SetMode.
 */
#include "modes/RaceControlType.h"

#include "data/LocalSetting.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lobby/garage/CarEntry.h"
#include "ui/Any.h"
#include "ui/Page.h"
#include "ui/SystemMsg.h"

REGISTER_COMPONENT(RaceControlType, Component);

void RaceControlType::Describe(Type<RaceControlType>& type) {
    type.Field("startButton", &RaceControlType::startButton);
    type.Operation("AutoMode", &RaceControlType::AutoMode).Operation("ControlMode", &RaceControlType::ControlMode);
}

void RaceControlType::InitUI() {
    typeButton = {Any::Child<Image>(this, "Control"), Any::Child<Image>(this, "Auto")};
    if (const auto page = Owner()->GetComponentInParent<Page>())
        carEntry = page->Owner()->GetComponentInChildren<CarEntry>();
}

void RaceControlType::SetRaceType(Tolvenmark::ERaceType type) {
    raceType = type;
    SetMode(IsAutoMode());
}

// With nothing stored the value is 0, which means driving by hand.
bool RaceControlType::IsAutoMode() const { return LocalSetting::GetInt(LSType::ControlType, 0, ToInt(raceType)) != 0; }

void RaceControlType::SetMode(bool automatic) {
    // SetRaceType can come before OnCreate, so the children are looked up here if still missing.
    // The flag is the index: false is Control, true is Auto.
    if (!typeButton[automatic]) InitUI();
    // SetRaceType passes the stored mode back in, so opening a page neither writes nor announces
    // anything.
    if (automatic != IsAutoMode()) {
        LocalSetting::SetInt(LSType::ControlType, automatic, ToInt(raceType));
        SystemMsg::Add("UI_0115", STR::Get(automatic ? "UI_0117" : "UI_0116"));
    }

    typeButton[automatic]->Owner()->SetActive(true);
    typeButton[!automatic]->Owner()->SetActive(false);
    const Color color = typeButton[automatic]->GetColor();
    if (startButton) startButton->SetColor(color);
    if (carEntry) carEntry->SetSlotCoverColor(color);
}
