/*
 * Shows a competition's mark while it is open and announces it once in a balloon over the office.
 * Set subscribes to the change event, and each refresh works out the text anew, which also decides
 * whether the mark is shown and the announcing routine starts. The live elements share a static
 * list, through which isBusy can see whether one of their routines is still running.
 */
#include "service/UIEltOpenContentAlarm.h"

#include "account/AccountDataClanRaces.h"
#include "account/AccountDataDaily.h"
#include "account/AccountDataLevel.h"
#include "data/Data.h"
#include "data/RemainTime.h"
#include "data/VDictStaticInfo.h"
#include "engine/scene/Reflection.h"
#include "lists/balloons/AlarmBalloon.h"
#include "ui/BroadCaster.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/ScreenHooks.h"
#include "ui/SystemMsg.h"
#include "wire/ClanRecords.h"

REGISTER_COMPONENT(UIEltOpenContentAlarm, UIElt);

namespace {

constexpr float WaitSeconds = 2.5f, ShowSeconds = 2.5f;

bool CheckOpenCGP() { return RemainTime::Get(RemainTime::Type::ClanGrandPrixOpenTime) > 0 || AccountData::IsOpenCGP(); }

// Once the battle's info is there, its state alone decides, even if the timer still runs; the
// timer is a fallback until then.
bool CheckOpenCBattle() {
    if (AccountData::CheckClanBattleInfo())
        return AccountData::ClanBattleState() == Tolvenmark::EClanBattleState::ClanBattle;
    return RemainTime::Get(RemainTime::Type::ClanBattleRemainTime) > 0;
}

bool OfficeIsInView() { return Lobby::CurrentTab() == LobbyTab::Office && !Screens::ChatOpen(); }

void OnClickOpenWGP() {
    const int levelNeeded = Data::Static().m_sReqLevel_WorldGrandPrix;
    // Below the needed level the player gets a message naming that level, and the page stays shut.
    if (AccountData::Level() < levelNeeded) return SystemMsg::Add("UI_0109", levelNeeded);
    Lobby::OpenPage(LobbyTab::WorldMap, "PageWorldGrandPrix");
}

}  // namespace

void UIEltOpenContentAlarm::Describe(Type<UIEltOpenContentAlarm>& type) {
    type.Field("type", &UIEltOpenContentAlarm::type);
}

// A routine counts as running from its first wait until its balloon is gone, so time spent behind
// an open page counts too.
bool UIEltOpenContentAlarm::isBusy() {
    return std::ranges::any_of(contentAlarms,
                               [](Ref<UIEltOpenContentAlarm> alarm) { return alarm->routineShow.IsRunning(); });
}

void UIEltOpenContentAlarm::OnCreate() {
    UIElt::OnCreate();
    contentAlarms.push_back(this);
}

void UIEltOpenContentAlarm::Set() {
    // Set may run again on the same element; the flag keeps it from subscribing twice, while the
    // refresh happens each time.
    if (!std::exchange(isSet, true))
        BroadCaster::OnChangeOfficeGPAlarm.Add(this, &UIEltOpenContentAlarm::RefreshOpenContentAlarm);
    RefreshOpenContentAlarm();
}

std::string UIEltOpenContentAlarm::GetDesc() const {
    switch (type) {
        case EOpenContentAlarmType::eWGP: return AccountData::WGPOpen() ? STR::Get("UI_0823") : "";
        case EOpenContentAlarmType::eCGP: return CheckOpenCGP() ? STR::Get("UI_0847") : "";
        default: return CheckOpenCBattle() ? STR::Get("UI_0889") : "";
    }
}

void UIEltOpenContentAlarm::RefreshOpenContentAlarm() {
    Owner()->SetActive(false);
    const std::string desc = GetDesc();
    if (desc.empty()) return;
    Owner()->SetActive(true);
    routineShow = Start(_OnShowing(desc));
}

// The text is taken by value because the routine outlives the caller's string.
Routine UIEltOpenContentAlarm::_OnShowing(std::string desc) {
    co_await Seconds(WaitSeconds);
    co_await Until([] { return PageMgr::GetPageCount() == 0 && AlarmBalloon::ready(); });
    // Checked once after the waits: if the player has moved on, the announcement is dropped,
    // though the mark stays.
    if (!OfficeIsInView()) co_return;
    AlarmBalloon::Show(Owner(), {desc, ShowSeconds});
    // Follows the balloon only while it still points at this element. If another takes it over,
    // the loop ends without hiding that one's balloon.
    for (const auto balloon = AlarmBalloon::GetAlaramBalloon(); balloon && balloon->GetTarget() == Owner();) {
        if (!OfficeIsInView()) co_return balloon->AlarmBalloonHide();
        co_await NextFrame();
    }
}

void UIEltOpenContentAlarm::OnSelect() {
    if (type == EOpenContentAlarmType::eWGP) return OnClickOpenWGP();
    Lobby::OpenPage(LobbyTab::Clan, type == EOpenContentAlarmType::eCGP ? "PageClanGrandPrix" : "PageClanBattle");
}
