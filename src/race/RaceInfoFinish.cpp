// Who hears of a finish: the game server, the PvP server, or only the result page.
#include "account/AccountDataCar.h"
#include "account/AccountDataLogin.h"
#include "account/AccountDataPvp.h"
#include "account/AccountDataStory.h"
#include "account/PVPUserManager.h"
#include "data/Data.h"
#include "data/DictAffinity.h"
#include "data/DictSupportPolice.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "net/ClanRaceRequests.h"
#include "net/GrandPrixRequests.h"
#include "net/RaceRequests.h"
#include "net/VP2PClient.h"
#include "race/PageRace.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/RaceScreenHooks.h"
#include "race/Racer.h"
#include "race/RecordTime.h"
#include "race/UIRaceSuggest.h"
#include "track/ReplayInfo.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PlatformHooks.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"

using namespace Tolvenmark;

namespace {

void ShowReplayOver() {
    const std::string nick = STR::ORANGE(STR::Literal(Race::curReplays.at(0)->nick));
    PageMgr::Add<PageMsgBox>()->SetConfirm(
        "UI_0125", STR::Get("UI_0193", nick), [] { PageMgr::LoadScene("Main"); }, true);
}

/// A field of none of the player's own cars, for want of a selected one, has nothing to report.
void ShowUncounted() {
    Log::Warning("No car of the player's took part, so the race is not reported");
    if (const auto box = PageMgr::Add<PageMsgBox>())
        box->SetConfirm("TEXT_CINDER_VAULT", "UI_RACE_NOT_COUNTED", PageRace::ExitRace, /*important*/ true);
}

/// Those who have left the room are skipped, so that the ranks stay consecutive.
VP2PClient::Results RankMembers(std::vector<Ref<CarDriving>> cars) {
    // Cars without a finish time count as infinitely late and go to the end, where the stable sort
    // keeps them in their race order.
    std::ranges::stable_sort(
        cars, {}, [](Ref<CarDriving> car) { return car->finishTime > 0 ? car->finishTime : Math::Infinity; });
    VP2PClient::Results results;
    for (const Ref<CarDriving> car : cars) {
        if (!AccountData::PVPUsers().GetUser(car->hostID)) continue;
        // Taken before the entry is inserted, so ranks start at 1. If the second of three cars has
        // left, the others get 1 and 2.
        const auto rank = static_cast<uint8_t>(results.size() + 1);
        results[rank].m_nHostID = car->hostID;
        // The raw time is sent, so a car that did not finish carries its unset time and not the
        // infinity used for sorting.
        results[rank].m_fRecord = car->finishTime;
        Log::Info("[{}] HostID: {}, Record: {})", rank, car->hostID, car->finishTime);
    }
    return results;
}

}  // namespace

// The early returns go from the special cases to the general one: a replay, a session without
// login or track, the tutorial and P2P races all leave before a result is built. What remains is
// sent by race type.
void RaceInfo::Finish(float recordSec, const std::vector<float>& listLapTime, float totalDist) const {
    if (replayUsage == ReplayUsage::Exclusive) return ShowReplayOver();
    if (!AccountData::LoggedIn() || !trackInfo) return;
    if (isTuto()) {
        OnPlatform::FirstTimeExperience("EndTutorialRace");
        return ShowLocalResult();
    }
    if (isP2PRace()) return ReportPvP();

    const RaceResultInfo info = GetRaceResultInfo(recordSec, listLapTime, totalDist);
    // A finish is reported by the player's cars, and a chase by its stage alone.
    if (info.elts.empty() && type != ERaceType::SupportPolice) return ShowUncounted();
    switch (type) {
        case ERaceType::Normal:
            // A story race is judged on this device and sends no RaceFinish request.
            if (isStoryRace()) return FinishStory(info.rank(), recordSec);
            return RaceRequests::RaceFinish_REQ(info.carUID(), trackInfo->m_sID, difficulty, info.rank(), recordSec,
                                                listLapTime, bonusCarType, getBonusCarCnt, getGroundGold, getGroundBlue,
                                                myAbaloneCnt, UIRaceSuggest::reportSuggestID());
        case ERaceType::GrandPrix: return GrandPrixRequests::GPFinish_REQ(trackInfo->m_sID, info.rankList());
        case ERaceType::WorldGrandPrix:
            return GrandPrixRequests::WGPFinish_REQ(info.point, info.carUIDList(), info.pointList());
        case ERaceType::ClanGrandPrix: return ClanRaceRequests::CGPFinish_REQ(trackInfo->m_sID, info.rankList());
        case ERaceType::SupportPolice: return FinishChase(recordSec);
        case ERaceType::ClanBattle: {
            VClanBattleRaceFinish run;
            run.m_nCarUID = info.carUID();
            run.m_fRecordSec = recordSec;
            run.m_listLapTime = listLapTime;
            return ClanRaceRequests::OnClanBattleRaceFinish_REQ(run);
        }
        default: return;
    }
}

// Reads the live race, so it needs Race::single, its traced car and the player's racer. Places
// count from 0 inside the race, hence the + 1.
void RaceInfo::ShowLocalResult() const {
    const Race& race = *Race::single;
    if (RaceScreenHooks::showLocalResult)
        RaceScreenHooks::showLocalResult(race.traceCar->posRacer + 1, AccountData::GetCar(myRacer()->GetCarUID()),
                                         race.record->GetElapsed());
}

void RaceInfo::FinishStory(uint8_t rank, float recordSec) const {
    ShowLocalResult();
    // The mission is passed by rank or by time, either being enough. A limit of -1 means that
    // there is none, and the time must be strictly below it: with a limit of 90, 89.5 passes and
    // 90 does not.
    const bool wasInTime = storyMissionInfo->m_nLimitTime != -1 && storyMissionInfo->m_nLimitTime > recordSec;
    if (rank <= storyMissionInfo->m_sCondition || wasInTime) AccountData::Story::CompleteMission();
}

void RaceInfo::FinishChase(float recordSec) const {
    const uint8_t stars = Race::single->GetResultStar(recordSec);
    // A table stage reports its stars to the server. A story's chase only shows them here, and its
    // mission is completed by Race::_TraceCarFinish.
    if (!isStoryRace()) return RaceRequests::SupportPoliceFinish_REQ(Race::SupportPoliceInfo()->m_sID, stars);
    if (RaceScreenHooks::showChaseResult)
        RaceScreenHooks::showChaseResult(stars, AccountData::GetCar(myRacer()->GetCarUID()), recordSec);
}

void RaceInfo::ReportPvP() const {
    const PVPUserManager& room = AccountData::PVPUsers();
    // The results cover the whole room, so only the admin's client sends them; otherwise each
    // member would report the same match.
    if (room.roomAdminID() != VP2PClient::hostID()) return;

    const VP2PClient::Results results = RankMembers(Race::single->sortedRacer);
    VP2PClient& server = VP2PClient::Obj();
    const bool isNormal = type == ERaceType::PvP;
    // An empty match code selects the ordinary requests, and a code the ones for matches joined by
    // code.
    if (room.strCodeMatch.empty())
        isNormal ? server.NormalMatchFinish(results) : server.TagMatchFinish(results);
    else
        isNormal ? server.Normal_CodeMatchFinish_REQ(results) : server.Tag_CodeMatchFinish_REQ(results);
}

// Makes one row for each of the player's cars and adds up their points. How a row is filled
// depends on the race: a single car keeps the total time, a relay is split into legs, and the cars
// of a team get an estimated time and points for it.
RaceResultInfo RaceInfo::GetRaceResultInfo(float recordSec, const std::vector<float>& lapTimes, float totalDist) const {
    RaceResultInfo result;
    // Asks the static overload for the race type alone, so an attached story does not change the
    // answer.
    const bool hasOneCar = GetMaxRacer(type, /*onlyMine*/ true) == 1;
    const bool isLegByLeg = type == ERaceType::WorldGrandPrix && isTagRace();
    for (const auto& own : racer) {
        if (!own || !own->IsMyTeam()) continue;
        // The index among the player's own rows, not the slot in the grid. It picks the matching
        // best time and, in a relay, the leg.
        const size_t k = result.elts.size();
        RaceResultCarInfo row(*own, recordSec, recordSec, k < bestLapTime.size() ? bestLapTime[k] : 0);
        if (hasOneCar) {
            row.pointBest = bestLapTime.empty() ? 0 : bestLapTime.back();
        } else if (isLegByLeg) {
            // A leg without a lap time has not been completed, so neither it nor those after it
            // get a row.
            if (k >= lapTimes.size()) break;
            // Lap times are clock readings, and `result.point` holds the sum of the legs so far,
            // which is the previous reading. Readings of 40, 85 and 130 give legs of 40, 45 and
            // 45.
            row.record = row.point = lapTimes[k] - result.point;
        } else if (own->car) {
            // At its pace so far; a car that has barely moved must not divide by nothing.
            const float covered = std::max(1.f, (own->car->laps - 1) * totalDist + own->car->meter);
            // Stretches the elapsed time to the full distance. With 3 laps of 1000 m, a car at
            // metre 400 of lap 3 after 100 s has covered 2400 m and gets 3000 * 100 / 2400 = 125
            // s.
            row.record = trackInfo->m_byLap * totalDist * recordSec / covered;
            // The points depend on the record, so the estimate has to come first.
            row.point = Data::single->GetGPPoint(row.rank, row.record, trackInfo->m_sID);
        }
        result.point += row.point;
        result.pointBest += row.pointBest;
        result.elts.push_back(std::move(row));
        if (hasOneCar) break;
    }
    // Sorted only after the loop, because the rows' indexes had to match `bestLapTime`. A relay
    // stays in the order of its legs.
    if (!isTagRace()) std::ranges::sort(result.elts, {}, &RaceResultCarInfo::rank);
    return result;
}
