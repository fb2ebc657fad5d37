/*
 * Fills rows from design tables: an offer of blue with its price and bonus, a full load of fuel, a
 * clan grand prix level, and the part that achievement rows share. A row gets its item first, and
 * Set relies on it. Rows that hold a pointer answer -1 as their id until then, while the fuel row
 * holds only a type and looks its line up at each Set.
 */
#include "lists/TableRows.h"

#include "account/AccountDataClan.h"
#include "data/Data.h"
#include "data/DictCharge.h"
#include "data/DictGrandPrix.h"
#include "data/DictMission.h"
#include "data/KoreanFormatInfo.h"
#include "data/Languages.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "net/ClanRaceRequests.h"
#include "ui/Any.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/UIButton.h"
#include "wire/MissionRecords.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltChargeBlue, UIElt);
REGISTER_COMPONENT(UIEltChargeFuel, UIElt);
REGISTER_COMPONENT(UIEltCGPLevel, UIElt);
REGISTER_COMPONENT(UIEltBaseAchievement, UIEltSlide);

void UIEltChargeBlue::Describe(Type<UIEltChargeBlue>& type) { type.Field("textBonus", &UIEltChargeBlue::textBonus); }
int64_t UIEltChargeBlue::GetID() const { return info ? info->m_nPayBlue : -1; }

void UIEltChargeBlue::Set() {
    SetText(Data::GetItemTypeName(EItemType::Blue) + " x " + Data::GetValueMoney(EItemType::Blue, info->m_nPayBlue));
    // The language picks amount and format together: Korean shows the won price as ko-KR, every
    // other language the dollar price as en-US.
    const bool inWon = Languages::curNatCode == NatCode::Korean;
    const double price = inWon ? info->m_fRequirePrice : info->m_fRequirePrice_USD;
    SetText(Any::Child<Text>(this, "Price"),
            KoreanFormatInfo::GetFormatInfo(inWon ? "ko-KR" : "en-US").Format("C", price));
    // Switching the parent hides whatever surrounds the text along with it.
    textBonus->Owner()->Parent()->SetActive(!getBonusText().empty());
    textBonus->SetText(getBonusText());
}

std::string UIEltChargeBlue::getBonusText() const {
    // The ratio is a multiplier, so 1.15 gives "+15%". Rounding matters: 1.15 has no exact binary
    // form, and cutting off the fraction would give 14.
    return info->m_fBonusRatio > 1 ? fmt::format("+{}%", std::lround((info->m_fBonusRatio - 1) * 100)) : "";
}

void UIEltChargeFuel::Set() {
    const VDictFuelInfo* fuel = Data::Static().GetFuelInfo(type);
    // A type without a fuel line leaves the row's widgets as they were.
    if (!fuel) return;
    SetText(fmt::format("{}\nx {}", Data::GetItemTypeName(type), STR::Grouped(fuel->m_sMaxFuel)));
    Any::Child<UIEltMoneyInfo>(this, "Price")->Set(fuel->GetPriceInfo(fuel->m_sMaxFuel));
}

void UIEltCGPLevel::Describe(Type<UIEltCGPLevel>& type) {
    type.Field("textLv", &UIEltCGPLevel::textLv)
        .Field("textTargetPoint", &UIEltCGPLevel::textTargetPoint)
        .Field("btnReqOpen", &UIEltCGPLevel::btnReqOpen);
    type.Field("objIcon", &UIEltCGPLevel::objIcon)
        .Field("objLock", &UIEltCGPLevel::objLock)
        .Operation("OnClickReqOpen", &UIEltCGPLevel::OnClickReqOpen);
}

int64_t UIEltCGPLevel::GetID() const { return info ? info->m_sLv : -1; }
bool UIEltCGPLevel::IsUnlocked() const { return AccountData::LevelMyClan() >= info->m_byOpenLimitClanLv; }

void UIEltCGPLevel::Set() {
    const bool unlocked = IsUnlocked();
    ShowUI(unlocked, {textLv});
    objIcon->SetActive(unlocked);
    objLock->SetActive(!unlocked);
    // The button stays interactable while locked, which is why OnClickReqOpen checks the lock
    // again before it sends the request.
    btnReqOpen->SetButtonEnable(unlocked, /*changeInteractable*/ false);
    UIEnabler::Set(Owner(), unlocked, /*exceptButton*/ true);
    // Set runs at every binding. Without this removal, a locked row bound twice would show its
    // message twice, and a row that has since been unlocked would still show it.
    if (const auto tap = GetComponent<Button>()) tap->onClick.Remove(this, &UIEltCGPLevel::OnOpenLimitClanLv);
    if (!unlocked) {
        Owner()->GetOrAddComponent<Button>()->onClick.Add(this, &UIEltCGPLevel::OnOpenLimitClanLv);
        Owner()->GetOrAddComponent<UIButton>();
    }
    textLv->SetText(std::to_string(info->m_sLv));
    textTargetPoint->SetText(STR::Grouped(info->m_nFinishPoint));
}

void UIEltCGPLevel::OnClickReqOpen() {
    if (IsUnlocked()) ClanRaceRequests::CGPOpen_REQ(info->m_sLv);
}

void UIEltCGPLevel::OnOpenLimitClanLv() { SystemMsg::Add("UI_0798", int{info->m_byOpenLimitClanLv}); }

void UIEltBaseAchievement::OnCreate() {
    UIEltSlide::OnCreate();
    textTitle = Any::Child<Text>(eltRoot, "TextTitle");
    // Not every layout has a "State" child, so textState may be null.
    textState = Any::Child<Text>(eltRoot, "State", false);
}

int64_t UIEltBaseAchievement::GetID() const { return infoDict ? infoDict->m_sMissionID : -1; }
bool UIEltBaseAchievement::isComplete() const {
    // Without a progress record the achievement counts as incomplete; reaching the target exactly
    // completes it.
    return info && info->m_nCurValue >= DictMission::GetTargetValueOnMission(*infoDict);
}
