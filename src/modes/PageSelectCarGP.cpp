/*
 * Shows one grand prix with its standing, cars and remaining time, and sends the request to race
 * in it. `Set` stores the uid and fills the page; the countdown and the start look the record up
 * again by that uid. `OnStartRace` makes sure that the main car is chosen and passes on to
 * `StartRace`, which checks a waiting PvP match, the time and the fuel, in that order.
 */
#include "modes/PageSelectCarGP.h"

#include "account/AccountDataFuel.h"
#include "account/AccountDataModes.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "lobby/garage/CarEntry.h"
#include "modes/PageGrandPrix.h"
#include "modes/RaceControlType.h"
#include "modes/UIEltTrack.h"
#include "modes/UIPvpWaitMini.h"
#include "net/GrandPrixRequests.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/TextFit.h"
#include "wire/AccountRecords.h"
#include "wire/TimeStamp.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageSelectCarGP, Page);

namespace {

constexpr int MainCarSlot = 4;

// Minutes to seconds: a limit of 30 gives 1800.
int LimitSeconds() { return Data::Static().m_sGPLimitTime * 60; }
// A record with a timer counts on from moment to moment; without one, the stored past time stands
// still.
double Elapsed(const VGPInfo& info) { return info.timer ? info.timer->Elapsed() : info.m_nPastTime; }

}  // namespace

void PageSelectCarGP::Describe(::Type<PageSelectCarGP>& type) {
    type.Field("track", &PageSelectCarGP::track)
        .Field("carEntry", &PageSelectCarGP::carEntry)
        .Field("controlType", &PageSelectCarGP::controlType)
        .Field("moneyInfo", &PageSelectCarGP::moneyInfo)
        .Field("trackMap", &PageSelectCarGP::trackMap)
        .Field("nick", &PageSelectCarGP::nick)
        .Field("gauge", &PageSelectCarGP::gauge)
        .Field("progress", &PageSelectCarGP::progress)
        .Field("remainTime", &PageSelectCarGP::remainTime)
        .Field("userList", &PageSelectCarGP::userList)
        .Field("premium", &PageSelectCarGP::premium)
        .Operation("OnStartRace", &PageSelectCarGP::OnStartRace);
}

void PageSelectCarGP::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnChangeGPFuel.Add(this, &PageSelectCarGP::SetFuel);
}

void PageSelectCarGP::OnDispose() {
    // Pairs with the `Add` in `OnBegin`, so that no fuel change reaches a page that is gone.
    BroadCaster::OnChangeGPFuel.RemoveOwner(this);
    Page::OnDispose();
}

void PageSelectCarGP::Set(int64_t uid) {
    gpUID = uid;
    const auto info = AccountData::GetGPInfo(uid);
    // An unknown uid is still stored, but nothing is drawn, and `StartRace` will answer that the
    // grand prix is over.
    if (!info) return;
    const VDictTrackInfo* row = Data::Track().GetTrackInfo(info->m_sTrackID);
    track->Bind(row);
    track->SetDiffIcon(info->m_byTrackDiff);
    trackMap->Set(row);
    carEntry->SetRaceType(ERaceType::GrandPrix);
    controlType->SetRaceType(ERaceType::GrandPrix);
    nick->SetText(STR::Literal(GPExtension::GetNick(*info)));
    UIEltGrandPrix::SetProgress(*info, gauge, progress);
    premium->SetActive(info->m_bPremium);
    SetFuel();
    // The ranking may be absent, in which case the list is left as it is.
    if (const auto ranks = AccountData::GetGPRank(uid)) userList->Set(*ranks);
    // `Set` can run more than once. Without this, an older countdown would keep writing into the
    // same text.
    StopAllRoutines();
    Start(RemainTime());
}

Routine PageSelectCarGP::RemainTime() {
    const auto info = AccountData::GetGPInfo(gpUID);
    if (!info || !GPExtension::IsActive(*info)) co_return;
    // The remainder is cut to whole seconds: 1800 less 1795.4 shows 4. Under one second the loop
    // ends and zero is written once.
    for (auto left = static_cast<int>(LimitSeconds() - Elapsed(*info)); left >= 1;
         left = static_cast<int>(LimitSeconds() - Elapsed(*info))) {
        remainTime->SetText(STR::TIME_HHMMSS(left));
        co_await RealSeconds(1);
    }
    remainTime->SetText(STR::TIME_HHMMSS(0));
}

void PageSelectCarGP::SetFuel() {
    moneyInfo->Set(EItemType::FuelGP, AccountData::GPFuelInfo().m_sFuel, Data::Static().m_vGPFuel.m_sMaxFuel);
}

void PageSelectCarGP::OnStartRace() {
    // With an empty main slot the selector opens instead, and the player has to press start again
    // afterwards.
    if (carEntry->IsCarSlotFill(MainCarSlot)) return StartRace();
    SystemMsg::Add("UI_0824");
    carEntry->OpenCarSelector(MainCarSlot, -1);
}

void PageSelectCarGP::StartRace() {
    if (UIPvpWaitMini::single) return PageMgr::Add<PageMsgBox>()->SetConfirm("TEXT_CINDER_VAULT", "UI_0612");
    const auto info = AccountData::GetGPInfo(gpUID);
    // The time is measured again at the press, as the page can stay open past the limit. With 1800
    // seconds, 1800.5 is refused and exactly 1800 still passes.
    if (!info || !GPExtension::IsActive(*info) || Elapsed(*info) > LimitSeconds())
        return SystemMsg::Add("eFRET_GP_ALREADY_FINISH");
    // Tested after the time, so a finished grand prix is not reported as a lack of fuel.
    if (AccountData::GPFuelInfo().m_sFuel <= 0) return SystemMsg::Add("eFRET_GP_GPFUEL_NOT_ENOUGH");
    GrandPrixRequests::GPStart_REQ(info->m_nGPUID, info->m_nFriendUID);
}
