// What keeps the players of a live race in step.
#include "account/AccountDataModes.h"
#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "net/VP2PClient.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/RecordTime.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SceneHooks.h"
#include "wire/VEventBuff.h"

using namespace Tolvenmark;

namespace {

/// The result page is a screen's, known here by its template's name.
constexpr std::string_view ResultPage = "PageRaceResult";

/// Seconds a real second. A clock that is ahead is at most held still.
constexpr float MAX_PROOFREADING = 0.05f, MinProofreading = -1;
/// The share of its lag that the clock makes up in a second.
constexpr float SlewShare = 0.1f;
constexpr float CountDownDelaySeconds = 0.7f;
constexpr int CountDownFrom = 9;

bool IsAdmin() { return VP2PClient::hostID() == AccountData::PVPUsers().roomAdminID(); }

}  // namespace

// The first byte names the action and the rest is its payload. Driving and abalone messages go to
// the sender's car, which reads the remaining bytes itself; a start time is kept for the clock.
void Race::ReceiveAction(int32_t sender, const Tolvenmark::ByteList& bytes) {
    if (bytes.empty()) return Log::Warning("Dropped an empty race action");
    Tolvenmark::VEventBuff buff(bytes, /*fromPool*/ true);
    const auto actionId = buff.Take<uint8_t>();

    if (actionId == ACTION_ID_DRIVING || actionId == ACTION_ID_ABALONE) {
        const auto racer = racerByID.find(sender);
        // The sender may have no entry, or an entry whose car is gone. The message is dropped in
        // both cases.
        if (racer == racerByID.end() || !racer->second) return Log::Info("Invalide sender id from p2p net");
        racer->second->InterpretFromNet(buff, actionId);
    } else if (actionId == ACTION_ID_SYNC_TIME) {
        // Start times count from the room's admin alone, and the payload must hold all eight bytes
        // of the value.
        if (sender != AccountData::PVPUsers().roomAdminID() || buff.Remaining() < sizeof serverGoTime)
            return Log::Warning("Dropped a start time from host {}", sender);
        Log::Info("Start Sync admin's server go time");
        buff.Get(serverGoTime);
        // Set once the time is stored. It may happen before this player's own go, and
        // _OnSyncServerTime waits for that.
        syncServerTime = true;
    } else {
        Log::Error("Invalide action id from p2p net");
    }
}

// Adds the host or replaces its car, so later driving messages reach the new one.
void Race::NetReplaceCarDriving(int32_t hostId, Ref<CarDriving> car) { racerByID[hostId] = car; }

void Race::SendStartTime() {
    if (!IsAdmin() || !VP2PClient::IsConnected()) return;

    Log::Info("Sync My Record Time(I am Admin)");
    // The admin keeps the same value that it sends, so its own clock is corrected against the same
    // start as everyone else's.
    serverGoTime = VP2PClient::Obj().GetServerTimeMs();
    syncServerTime = true;
    VEventBuff action;
    action.Put(ACTION_ID_SYNC_TIME).Put(serverGoTime);
    VP2PClient::Obj().ReportAction(AccountData::NormalPVP(), *action.GetBuff(), /*reliable*/ true);
}

// A lag of 0.3 gives a rate of 0.03. A lag of 2 would give 0.2 and is capped at 0.05, while a
// clock 20 seconds ahead would give -2 and is held at -1.
float Race::SlewRate(float lag) { return Math::Clamp(lag * SlewShare, MinProofreading, MAX_PROOFREADING); }

void Race::_OnSyncServerTime() {
    // The admin's start time can come before our own start.
    if (!isGo) return;

    // The lag is measured about once a second, and the rate found then is applied in every frame
    // until the next measurement.
    if (Time::Real() - lastCheckServerTime > 1) {
        lastCheckServerTime = Time::Real();
        const VP2PClient& client = VP2PClient::Obj();
        // Subtracting as doubles keeps the milliseconds, which large server times would lose as
        // floats.
        const double sinceGoMs = static_cast<double>(client.GetServerTimeMs()) - static_cast<double>(serverGoTime);
        // If 12 seconds have passed since the go and the record shows 11.8, the lag is 0.2 and the
        // rate 0.02. Without a server time the rate is 0 and the clock runs uncorrected.
        proofreadingPerSec =
            client.HasServerTime() ? SlewRate(static_cast<float>(sinceGoMs * 0.001) - record->GetElapsed()) : 0;
    }
    // A tag race's clock runs on game time, so it has only that much to lose in a frame.
    const float clockStep = curRaceInfo->type == ERaceType::PvP ? Time::UnscaledDelta() : Time::Delta();
    // At a rate of -1, a real frame of 0.02 seconds would take off 0.02. In a tag race at half
    // speed the clock gains just 0.01, so 0.01 is taken and the time shown does not run backwards.
    record->offset += std::max(proofreadingPerSec * Time::UnscaledDelta(), -clockStep);
}

// Draws the field together by speeding up cars behind the median and slowing those ahead of it.
// Cars that are inactive, disconnected or asleep neither count towards the median nor have their
// ability changed here.
void Race::_OnProofreadingPVPAbility() {
    netValideSorted.clear();
    for (const Ref<CarDriving> car : sortedRacer)
        if (car->Owner()->ActiveSelf() && !car->netDisconnected && !car->netSleep) netValideSorted.push_back(car);
    if (netValideSorted.empty()) return;

    const size_t count = netValideSorted.size();
    // Relies on sortedRacer being in race order. Four cars average indices 1 and 2; with five,
    // both indices are 2.
    const float median =
        (netValideSorted[(count - 1) / 2]->GetTotalMeter() + netValideSorted[count / 2]->GetTotalMeter()) / 2;
    for (const Ref<CarDriving> car : netValideSorted) {
        // A car 50 metres behind the median gains half of the 100-metre constant, and one 50
        // metres ahead loses as much, within the limit below.
        const float help = (median - car->GetTotalMeter()) * 0.01f * CarDriving::ACCEL_PENALTY_PVP_100_METER;
        constexpr float most = CarDriving::ACCEL_PENALTY_PVP_MAX;
        car->physic->accelAbility = 1 + Math::Clamp(help, -most, most);
    }
}

void Race::WatchPvP() {
    const bool linkIsLost = !VP2PClient::IsConnected() && !VP2PClient::Obj().isFinishRace;
    // The box is itself a page, so the page count keeps a second one from being added while it is
    // open.
    if (linkIsLost && !SceneChange::Changing() && PageMgr::GetPageCount() == 0) {
        if (const auto box = PageMgr::Add<PageMsgBox>())
            box->SetConfirm("TEXT_CINDER_VAULT", "UI_0691", [] { PageMgr::LoadScene("Main"); }, true);
    }

    const CarDriving& leader = *sortedRacer.front();
    // A car is past the finish once its lap exceeds the maximum: lap 4 in a race of 3. Clearing
    // the flag lets the countdown start once.
    if (showCountDown && leader.laps > curRaceInfo->maxLaps) {
        Log::Info("{}'s lap: {}", leader.Name(), leader.laps);
        showCountDown = false;
        Start(OnTimeOverPvP());
    }
    if (isGo) _OnProofreadingPVPAbility();
}

// Gives the others up to 0.7 + 9 = 9.7 seconds after the leader's finish. The count ends early
// when no car is still running or the result page is open.
Routine Race::OnTimeOverPvP() {
    co_await Seconds(CountDownDelaySeconds);

    const auto isRunning = [](Ref<CarDriving> car) { return !car->fixPosRacer && !car->netDisconnected; };
    for (int count = CountDownFrom; count > 0; --count) {
        ShowCount(count);
        if (std::ranges::none_of(sortedRacer, isRunning) || Page::Obj(ResultPage)) break;
        co_await Seconds(1);
    }
    if (IsAdmin()) SendFinish();
    // A traced car that has not completed its laps by now is finished as a failure.
    if (traceCar->laps <= curRaceInfo->maxLaps) TraceCarFinish(false);
}

void Race::OnAppPause(bool paused) {
    if (!curRaceInfo) return;
    if (!curRaceInfo->isP2PRace()) {
        if (!paused && PageMgr::GetPageCount() == 0) Page::ShowMsgBox_ExitRace(/*doNotShadowCloser*/ true);
        return;
    }

    VP2PClient& client = VP2PClient::Obj();
    const bool normal = curRaceInfo->type == ERaceType::PvP;
    if (paused) {
        // Once the race is on, the link is kept and the others are told that this player sleeps.
        // Before the go the link is closed, and coming back does not reopen it here.
        isGo ? client.Common_Sleep_REQ(normal) : client.Shutdown();
    } else if (isGo) {
        client.Common_WakeUp_REQ(normal);
        // Asks for this car's laps and position to be sent again after the break, and drops the
        // trust in what was known of the cars before it.
        traceCar->mustSendLaps = traceCar->mustSendPosSync = true;
        for (const Ref<CarDriving> car : sortedRacer) car->trustNet = false;
    }
}
