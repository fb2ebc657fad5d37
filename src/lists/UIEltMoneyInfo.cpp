/*
 * Shows an amount in the colour of its item type and, for fuel below its maximum, a count-down.
 * Set writes texts and colours, then SetRemainTime chooses the timer and shifts the amount to make
 * room. The count-down is a named routine that OnActivate restarts from the stored refillTimer.
 * Message boxes reach such a row through moneyLineHooks, which is filled during static
 * initialisation.
 */
#include "lists/UIEltMoneyInfo.h"

#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "ui/Any.h"
#include "ui/PageMsgBox.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(UIEltMoneyInfo, UIEltBase);

namespace {

constexpr float MaximumSizeShare = 0.7f;
/// How far the amount makes way for the count-down.
constexpr float AmountLift = 5;

std::optional<RemainTime::Type> RefillTimerOf(EItemType type) {
    switch (type) {
        case EItemType::Fuel: return RemainTime::Type::Loop_RecFuel;
        case EItemType::FuelNPVP: return RemainTime::Type::Loop_RecNPVPFuel;
        case EItemType::FuelGP: return RemainTime::Type::Loop_RecGPFuel;
        case EItemType::FuelTPVP: return RemainTime::Type::Loop_RecTPVPFuel;
        // Types without a refill loop get no count-down, even when a maximum is given.
        default: return std::nullopt;
    }
}

// The message boxes of the kit show their price or gain on this row.
const bool fillsMessageBoxes =
    (moneyLineHooks = {
         .find = [](PageMsgBox& box) { return Any::Child<UIEltMoneyInfo>(&box, "Board/MoneyInfo"); },
         .show = [](const Ref<UIEltMoneyInfo>& line, bool shown) { line->Owner()->SetActive(shown); },
         .set =
             [](const Ref<UIEltMoneyInfo>& line, const VItemInfo& item, bool gain) {
                 line->Owner()->SetActive(true);
                 // A maximum of -1 means none, so a price or gain shows neither a "/" part nor a
                 // count-down.
                 line->Set(item, -1, gain, false);
                 line->SetTitle(STR::Get(gain ? "UI_0049" : "UI_0048"));
             },
     },
     true);

}  // namespace

void UIEltMoneyInfo::OnCreate() {
    // Set calls this too, so a repeated run must change nothing; a filled eltRoot is the sign that
    // creation is done.
    if (eltRoot) return;
    UIEltBase::OnCreate();
    if (!icon) icon = Any::Child<RawImage>(this, "Text/Icon", false);
    title = Any::Child<Text>(this, "Title", false);
    if (!title) title = Any::Child<Text>(this, "Text/Title", false);
    if (icon) plus = Any::Child<RawImage>(icon, "Plus", false);
    // An icon that carries a Button serves as the row's button if none was found before.
    if (icon && !button) button = icon->GetComponent<Button>();
    remainTime = Any::Child<Text>(this, "RemainTime", false);
}

void UIEltMoneyInfo::OnActivate() {
    // The old routine is stopped first, or two of them could write to the same text.
    Stop("StartRemainTime");
    if (refillTimer) Start(StartRemainTime(*refillTimer), "StartRemainTime");
}

void UIEltMoneyInfo::Set(const VItemInfo& info, int max, bool showPlus, bool black) {
    OnCreate();  // it may be set before it is first shown
    moneyType = info.m_eType();
    const Color color = Data::GetItemTypeColor(moneyType, black);
    // A currency's icon wears its own colour on every surface, so that it reads as the same thing everywhere; only
    // the words darken on a light one.
    SetIcon(EnumName(moneyType), {}, Data::GetItemTypeColor(moneyType, /*black*/ false));
    for (const Ref<Graphic> part : {Ref<Graphic>(text), Ref<Graphic>(title), Ref<Graphic>(plus)}) SetColor(part, color);

    const std::string amount = Data::GetValueMoney(moneyType, info.m_nValue);
    if (max == -1) {
        SetText((showPlus ? "+" : "") + amount);
    } else if (text) {
        // The maximum is written smaller than the amount, rounded up: at font size 25, 0.7 of it
        // is 17.5, so it gets 18.
        SetText(amount + STR::SIZE("/" + Data::GetValueMoney(moneyType, max),
                                   Math::CeilToInt(MaximumSizeShare * text->FontSize())));
    }
    SetRemainTime(info, max);
}

void UIEltMoneyInfo::SetRemainTime(const VItemInfo& info, int max) {
    if (!remainTime) return;
    // With a maximum of 5, an amount of 3 counts down, while 5 or 7 does not.
    refillTimer = max != -1 && info.m_nValue < max ? RefillTimerOf(info.m_eType()) : std::nullopt;
    remainTime->Owner()->SetActive(refillTimer.has_value());
    RectTransform& amount = *text->GetRect();
    // The lift shrinks as the pivot rises: 2.5 for a pivot y of 0.5, nothing for 1. Without a
    // timer y goes back to 0.
    amount.SetAnchoredPosition({amount.AnchoredPosition().x, refillTimer ? (1 - amount.Pivot().y) * AmountLift : 0});
    // Called directly so that a changed timer takes effect at once, and a dropped one stops.
    OnActivate();
}

Routine UIEltMoneyInfo::StartRemainTime(RemainTime::Type type) {
    // The remaining time is read afresh on each pass rather than counted down here, so late
    // wake-ups do not add up.
    while (RemainTime::Get(type) > 0) {
        remainTime->SetText(STR::TIME_MMSS(RemainTime::Get(type)));
        co_await RealSeconds(1);
    }
}

void UIEltMoneyInfo::OnSelect() { AccountData::OnBuyItem(moneyType); }
