/*
 * Shows short hint balloons on lobby buttons when an alarm changes, a new shop package appears or
 * players wait for PvP. Markers enter a shared map under their alarm type, and the static methods
 * look up there the button that is to speak. Each marker subscribes to the alarm broadcast, but
 * all of them resolve a change to the same speaker, whose own interval then lets one balloon
 * through. Matching info has a separate interval and waits in a routine until the page and the
 * balloon are free.
 */
#include "lobby/UIAlarm.h"

#include "account/AccountDataAlarms.h"
#include "data/STR.h"
#include "engine/scene/Reflection.h"
#include "lists/balloons/AlarmBalloon.h"
#include "lobby/MainMenu.h"
#include "lobby/PageMain.h"
#include "modes/PagePVPOffice.h"
#include "modes/PagePVPReady.h"
#include "ui/BroadCaster.h"
#include "ui/PageHooks.h"
#include "ui/ScreenHooks.h"

REGISTER_COMPONENT(UIAlarm, Component);
REGISTER_COMPONENT(UIAlarmCreator, Component);

namespace {

constexpr float HintSeconds = 5;

struct Announcement {
    EAlarmType speaker;
    std::string text;
};

/// Inside its own tab an alarm speaks from its own button; elsewhere from the tab's.
Announcement Announce(EAlarmType type) {
    using enum EAlarmType;
    // Mission, for example, speaks from its own button while the Office tab is current, and from
    // Main_Office on any other tab.
    const auto via = [type](MainMenu::Type tab, EAlarmType tabButton) {
        return MainMenu::GetCurType() == tab ? type : tabButton;
    };
    // An alarm that has just been switched off gives an empty text, which ShowChangeAlarm drops.
    const auto whileOn = [type](std::string text) { return AccountData::GetAlarm(type) ? std::move(text) : ""; };
    switch (type) {
        case Mission:
        case Affinity:
        case EAlarmType::Event:
        case Achieve: return {via(MainMenu::Type::Office, Main_Office), whileOn(UIAlarm::GetDesc(type))};
        case ClanAttend:
        case ClanAchieve:
        case ClanMatch: return {via(MainMenu::Type::Clan, Main_Clan), whileOn(UIAlarm::GetDesc(type))};
        case PartTime: return {via(MainMenu::Type::WorldMap, Main_WorldMap), whileOn(UIAlarm::GetDesc(type))};
        case Friend: return {Chat_Friend, whileOn(STR::Get("UI_0846"))};
        case FreePullBlueCar:
        case MissionAndAchieve: return {type, UIAlarm::GetDesc(type)};
        default: break;
    }
    // The comparison relies on the order of the enumerators, both ends included. A type outside
    // the range gets no text and so no balloon.
    if (type < Content_Multiplay || type > Content_WorldGP) return {type};
    return {via(MainMenu::Type::WorldMap, Main_WorldMap), STR::Get("UI_0767")};
}

}  // namespace

void UIAlarm::Describe(Type<UIAlarm>& type) { type.Field("desc", &UIAlarm::desc).Field("dur", &UIAlarm::dur); }

std::string UIAlarm::GetDesc(EAlarmType type) {
    switch (type) {
        case EAlarmType::Mission: return STR::Get("UI_0768");
        case EAlarmType::Affinity: return STR::Get("UI_0769");
        case EAlarmType::Event: return STR::Get("UI_0770");
        case EAlarmType::ClanAttend: return STR::Get("UI_0771");
        case EAlarmType::FreePullBlueCar: return STR::Get("UI_0772");
        case EAlarmType::Achieve:
        case EAlarmType::ClanAchieve: return STR::Get("UI_0776");
        case EAlarmType::PartTime: return STR::Get("UI_0819");
        default: return {};
    }
}

void UIAlarm::SetType(EAlarmType type) {
    // MAX means that no type was chosen, so such a marker never enters the map. A second marker of
    // the same type takes the place of the first.
    if (type != EAlarmType::MAX) dicUIAlarms[type] = this;
}

void UIAlarm::OnBegin() { BroadCaster::OnChangeAlarm.Add(this, &UIAlarm::ShowChangeAlarm); }
void UIAlarm::OnDispose() { BroadCaster::OnChangeAlarm.Remove(this, &UIAlarm::ShowChangeAlarm); }

void UIAlarm::OnActivate() {
    // This goes straight to the balloon, without the interval and focus checks of _Show.
    if (!desc.empty()) AlarmBalloon::Show(Owner(), {desc, dur});
}

void UIAlarm::ShowChangeAlarm(int64_t lType) {
    const auto [speaker, text] = Announce(static_cast<EAlarmType>(lType));
    if (!text.empty()) _ShowTypeStr(speaker, {text, HintSeconds});
}

void UIAlarm::ShopNewPackage() {
    const Ref<UIAlarm> marker = dicUIAlarms[EAlarmType::Main_Shop];
    if (!marker) return;
    marker->_Show({STR::Get("UI_0600"), HintSeconds});
    // The routine may start although _Show held the hint back. Its loop then ends at once, unless
    // a balloon is already pointing at this button.
    marker->Start(marker->HideUnderChatBoard());
}

/// The chat board covers the tab bar that the shop's balloon points at, so the balloon goes when the board opens.
Routine UIAlarm::HideUnderChatBoard() {
    for (const auto balloon = AlarmBalloon::GetAlaramBalloon(); balloon && balloon->GetTarget() == Owner();) {
        if (Screens::ChatOpen()) co_return balloon->AlarmBalloonHide();
        co_await NextFrame();
    }
}

void UIAlarm::_ShowTypeStr(EAlarmType type, const UIAlarmString& desc) {
    // The lookup adds an empty entry for a type without a marker, hence the test before use.
    if (const Ref<UIAlarm> marker = dicUIAlarms[type]) marker->_Show(desc);
}

void UIAlarm::_Show(const UIAlarmString& hint) {
    // The interval is restarted only after all three checks have passed, so a hint refused for
    // focus or a busy balloon does not use up the 300 seconds.
    if (interval && interval->Elapsed() < INTERVAL_SEC) return;
    if (const auto page = Owner()->GetComponentInParent<Page>(); page && !PageMgr::CheckFocused(page)) return;
    if (!AlarmBalloon::ready()) return;
    interval.emplace(/*isGameTime*/ false);
    AlarmBalloon::Show(Owner(), hint);
}

void UIAlarm::ShowPVPMatchingInfo(int16_t waitNormal, int16_t waitTag) {
    if (!Page::Obj<PageMain>() || Page::Obj<PagePVPOffice>() || Page::Obj<PagePVPReady>() || PageOf::PvpWaiting())
        return;
    std::string text = waitNormal > 0 ? STR::Get("UI_0886", STR::Grouped(waitNormal)) : "";
    // With 3 and 2 waiting the text has two lines; with 0 and 2 it has only the tag line and no
    // leading break.
    if (waitTag > 0) text += (text.empty() ? "" : "\n") + STR::Get("UI_0887", STR::Grouped(waitTag));
    if (text.empty() || (intervalPVPInfo && intervalPVPInfo->Elapsed() < INTERVAL_PVP_SEC)) return;
    intervalPVPInfo.emplace(/*isGameTime*/ false);

    const Ref<UIAlarm> marker = dicUIAlarms[EAlarmType::Main_WorldMap];
    if (!marker) return;
    // A wait still pending from an earlier call is stopped, so that only the newest counts appear.
    marker->routineWait.Stop();
    marker->routineWait = marker->Start(marker->_WaitShow({text, HintSeconds, waitTag > 0 ? "IconProfile1" : ""}));
}

// The hint is taken by value because the caller's temporary is gone once the routine first
// suspends.
Routine UIAlarm::_WaitShow(UIAlarmString hint) {
    co_await Until([this] {
        return AlarmBalloon::ready() && !Screens::ContentAlarmShowing() &&
               PageMgr::focused() == Owner()->GetComponentInParent<Page>();
    });
    AlarmBalloon::Show(Owner(), hint);
}

UIAlarmCreator::UIAlarmCreator() : type(EAlarmType::MAX) {}

void UIAlarmCreator::Describe(Type<UIAlarmCreator>& type) { type.Field("type", &UIAlarmCreator::type); }

void UIAlarmCreator::OnCreate() {
    // The creator hands its type to a new marker on the same object and then removes only itself.
    Owner()->AddComponent<UIAlarm>()->SetType(type);
    Destroy(this);
}
