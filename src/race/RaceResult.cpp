/*
 * Collects how the player's cars did and decides what the result page shows for the kind of race.
 * A row made from a Racer takes its place from the car on the track and its car data from the
 * account, and the lists of RaceResultInfo are read from those rows in their order.
 * RaceResultActive turns the race type into one static value, which the title, the place heading
 * and the column switches all read. Init or SetType therefore has to run before the page asks for
 * them.
 */
#include "race/RaceResult.h"

#include "account/AccountDataCar.h"
#include "account/AccountDataLogin.h"
#include "data/STR.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"
#include "wire/CarRecords.h"

using namespace Tolvenmark;

namespace {

template <class Field>
auto Column(const std::vector<RaceResultCarInfo>& rows, Field field) {
    // The decay turns the reference that a member pointer yields into a plain value, since a
    // vector cannot hold references. Going through invoke lets callers pass a member pointer or a
    // lambda.
    std::vector<std::decay_t<std::invoke_result_t<Field, const RaceResultCarInfo&>>> values;
    for (const RaceResultCarInfo& row : rows) values.push_back(std::invoke(field, row));
    return values;
}

/// A relay car that has handed over and left the track shares the place of the one that runs now.
uint8_t RankOf(const Racer& racer) {
    // Needs a running race when the racer has no car. posRacer counts from 0, so the leader's 0
    // becomes place 1.
    const Ref<CarDriving> car = racer.car ? racer.car : Race::single->traceCar;
    return static_cast<uint8_t>(car->posRacer + 1);
}

}  // namespace

RaceResultCarInfo::RaceResultCarInfo(const Racer& r, float record, float point, float pointBest)
    : RaceResultCarInfo(RankOf(r), AccountData::GetCar(r.GetCarUID()), record, point, pointBest) {}

Dictionary<uint8_t, float> RaceResultInfo::rankList() const {
    Dictionary<uint8_t, float> records;
    // Keyed by place: two relay rows that share place 2 leave one entry, with the later row's
    // record.
    for (const RaceResultCarInfo& row : elts) records[row.rank] = row.record;
    return records;
}

std::vector<int64_t> RaceResultInfo::carUIDList() const {
    // A row without a car gives -1, which keeps this list in step with the rows.
    return Column(elts, [](const RaceResultCarInfo& row) { return row.carInfo ? row.carInfo->m_nUID : -1; });
}

std::vector<float> RaceResultInfo::pointList() const { return Column(elts, &RaceResultCarInfo::point); }

std::vector<float> RaceResultInfo::recordList() const { return Column(elts, &RaceResultCarInfo::record); }

void RaceResultActive::Init() {
    // Without a race or a login the type stays as it was.
    if (!Race::single || !AccountData::LoggedIn()) return;
    const RaceInfo& info = *Race::single->curRaceInfo;
    SetType(info.type, info.isTagRace());
}

void RaceResultActive::SetType(ERaceType raceType, bool isGPTag) {
    // The relay flag counts for the world grand prix alone. A race type with no case of its own
    // keeps the previous choice.
    switch (raceType) {
        case ERaceType::Normal: type = eNormal; break;
        case ERaceType::GrandPrix: type = eGrandPrix; break;
        case ERaceType::WorldGrandPrix: type = isGPTag ? eWorldGPTag : eWorldGP; break;
        case ERaceType::PvP: type = eNPVP; break;
        case ERaceType::ClanGrandPrix: type = eClanGP; break;
        case ERaceType::SupportPolice: type = ePolice; break;
        case ERaceType::ClanBattle: type = eClanBattle; break;
        case ERaceType::PvPTag: type = eTPVP; break;
        default: break;
    }
}

std::string RaceResultActive::GetTitleStr() {
    switch (type) {
        case eNPVP: return STR::Get("UI_RESULT_TITLE_PVP");
        case eGrandPrix: return STR::Get("UI_RESULT_TITLE_GRAND_PRIX");
        case eWorldGPTag:
        case eWorldGP: return STR::Get("UI_RESULT_TITLE_WORLD_GRAND_PRIX");
        case eClanGP: return STR::Get("UI_RESULT_TITLE_CLAN_GRAND_PRIX");
        case ePolice: return STR::Get("UI_RESULT_TITLE_POLICE");
        case eTPVP: return STR::Get("UI_RESULT_TITLE_PVP_TAG");
        case eClanBattle: return STR::Get("UI_RESULT_TITLE_CLAN_BATTLE");
        default: return STR::Get("UI_RESULT_TITLE_RACE");
    }
}

std::string RaceResultActive::RankText() {
    return STR::Get(type == eWorldGPTag ? "UI_RESULT_ORDER" : "UI_RESULT_RANK");
}
