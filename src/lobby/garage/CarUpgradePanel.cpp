/*
 * Lets the player buy upgrade steps for the selected car. Show turns low grades away, subscribes
 * to the selected-car broadcast and fills the panel through SetInfo, which stores the car that
 * OnUpgrade later prices and sends. OnUpgrade changes no number on the panel itself: the count,
 * gauge and offered stats are redrawn when SetInfo runs again, on the next broadcast or opening.
 * Hide undoes what Show set up on the tab.
 */
#include "lobby/garage/CarUpgradePanel.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/DictCar.h"
#include "data/STR.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lobby/garage/CarModelViewer.h"
#include "lobby/garage/ContentCar.h"
#include "lobby/garage/Inventory.h"
#include "net/GarageRequests.h"
#include "startup/Audio.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(CarUpgradePanel, InvenSlidePanel);

namespace {

using enum ECarBaseStatType;

constexpr std::array UpgradeableStats{Speed, Accel, Handle, Power};
constexpr Vector3 FullTurn{0, 360, 0};

/// Steps taken and the most the car may take at its over-limit count.
struct UpgradeCount {
    int32_t total = 0, limit = 0;
    // With 7 steps taken of 10 this gives 3, and at the limit 0. SetInfo treats anything below 1
    // as full.
    int32_t Remaining() const { return limit - total; }
};

// Expects a car whose model and grade both have table rows. The limit depends on the car's
// over-limit count as well as its grade, so it can rise for the same car.
UpgradeCount CountOf(const VCarInfo& car) {
    const VDictCarInfo& row = *Data::Car().GetCarInfo(car.m_sID);
    const VDictCarGradeInfo& grade = *Data::Car().GetCarGradeInfo(row.m_eGrade());
    return {car.m_vUpgCarAbility.GetTotal(), row.GetMaxUpgrade(car.m_byOverLimitCnt, grade.m_sOverLimitStat)};
}

/// The step after the car's present total.
std::optional<VItemInfo> NextPrice(const VCarInfo& car) {
    // Steps are looked up by the total they lead to: a car with 7 taken asks for row 8. Where the
    // table has no such row there is no price, and OnUpgrade then does nothing.
    const VDictCarUpgradeInfo* step = Data::Car().GetCarUpgradeInfo(static_cast<int16_t>(CountOf(car).total + 1));
    return step ? std::optional(step->GetPriceInfo()) : std::nullopt;
}

}  // namespace

void CarUpgradePanel::Describe(Type<CarUpgradePanel>& type) {
    type.Operation("UpgradeSpeed", &CarUpgradePanel::UpgradeSpeed)
        .Operation("UpgradeAccel", &CarUpgradePanel::UpgradeAccel);
    type.Operation("UpgradeHandle", &CarUpgradePanel::UpgradeHandle)
        .Operation("UpgradePower", &CarUpgradePanel::UpgradePower);
}

void CarUpgradePanel::OnCreate() {
    InvenSlidePanel::OnCreate();
    remain = Any::Child<Text>(this, "Upgrade/Remain");
    gauge = Any::Child<UIGauge>(this, "Upgrade/Gauge");
    price = Any::Child<UIEltMoneyInfo>(this, "PriceInfo");
    btnInit = Any::Child(this, "Upgrade/BtnInit");
    // The child names follow the enum names, so Speed needs Buttons/BtnSpeed; renaming an
    // enumerator breaks the lookup.
    for (const ECarBaseStatType stat : UpgradeableStats)
        dicUpgButton[stat] = Any::Child(this, fmt::format("Buttons/Btn{}", EnumName(stat)));
}

// Needs a car already held from the base panel or an earlier SetInfo, since the grade is checked
// before anything opens.
void CarUpgradePanel::Show() {
    if (!carInfo) return;
    const VDictCarInfo& row = *Data::Car().GetCarInfo(carInfo->m_sID);
    if (row.m_eGrade() < ECarGrade::B) {
        // The garage showed the panel to open it. Refused, it stays closed, and closed it is hidden: the stat bars show
        // their limits exactly while it is shown.
        if (!isShow) Owner()->SetActive(false);
        return SystemMsg::Add("UI_0670", EnumName(row.m_eGrade()), STR::Get("UI_0023"));
    }
    BroadCaster::OnChangeSelectedCar.RemoveOwner(this);  // once, whether or not it was up already
    BroadCaster::OnChangeSelectedCar.Add(this, &CarUpgradePanel::SetInfo);
    InvenSlidePanel::Show();
    // The held car may date from an earlier selection, so the panel is filled from the inventory's
    // present one.
    SetInfo(inven->GetSelectedCarID());
    if (const Ref<CarModelViewer> viewer = owner->GetModelViewer()) viewer->Resume();
    owner->AbilitySetDetail(true);
    owner->SetProtectBtnEnable(false);
}

// Dropping the subscription first keeps a closed panel from redrawing and spinning its buttons on
// later selections.
void CarUpgradePanel::Hide() {
    BroadCaster::OnChangeSelectedCar.RemoveOwner(this);
    InvenSlidePanel::Hide();
    owner->AbilitySetDetail(false);
    owner->SetProtectBtnEnable(true);
}

// An unknown id clears the held car but leaves the old texts standing; OnUpgrade then refuses to
// act.
void CarUpgradePanel::SetInfo(int64_t carUID) {
    carInfo = AccountData::GetCar(carUID);
    if (!carInfo) return;
    const UpgradeCount count = CountOf(*carInfo);
    const int32_t remaining = count.Remaining();
    remain->SetText(remaining < 1 ? STR::Get("eFRET_CAR_UPGRADE_MAX")
                                  : STR::Get("UI_0103", STR::ORANGE(STR::SIZE(STR::Grouped(remaining), REMAIN_SIZE))));
    gauge->Set(static_cast<float>(count.total), static_cast<float>(count.limit), UIGauge::TextFormat::Val_Max,
               "UPGRADE _1_");
    UIEnabler::Set(btnInit, count.total > 0, /*exceptButton*/ false);
    for (const auto& [stat, button] : dicUpgButton) {
        const auto offered = static_cast<uint8_t>(stat);
        // Only the two stats named in the car's record can be bought. If those are Speed and
        // Handle, the Accel and Power buttons go grey; with no steps remaining all four do.
        const bool enable = remaining >= 1 && (offered == carInfo->m_byNextIdx1 || offered == carInfo->m_byNextIdx2);
        UIEnabler::Set(button, enable, /*exceptButton*/ false);
        // A full turn ends in the starting orientation, so the spin can be repeated on every
        // refresh.
        UITweenRotation::Start(button, Vector3::Zero, FullTurn,
                               TWParam::New(SPIN_SECONDS)->Curve(TWCurve::CurveLevel4));
    }
    // The limit is tested apart from the price table, which may have a further row that this car
    // cannot reach yet. Without a price the whole price element is hidden.
    const std::optional<VItemInfo> next = remaining > 0 ? NextPrice(*carInfo) : std::nullopt;
    price->Owner()->SetActive(next.has_value());
    if (next) price->Set(*next, -1, /*showPlus*/ false, /*black*/ true);
}

void CarUpgradePanel::OnUpgrade(ECarBaseStatType type) {
    if (!carInfo) return;
    const std::optional<VItemInfo> next = NextPrice(*carInfo);
    // The money check shows its own message, so a refusal returns silently here.
    if (!next || !AccountData::CheckEnoughMoney(*next, /*showMsg*/ true)) return;
    GarageRequests::CarUpgrade_REQ(carInfo->m_nUID, static_cast<uint8_t>(type));
    // Sound and effect start right after the request call; nothing here waits for the answer.
    Audio::Play("abilityup", 1.0f);
    owner->SpawnUpgradeEffect(type);
}
