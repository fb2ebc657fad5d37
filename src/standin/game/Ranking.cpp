/*
 * Reads and writes the `records` table, in which a row belongs to one account on one track, at one
 * difficulty, in one league. The statements go through `Query`, which binds the ranking's own
 * three values first, so each method passes only what follows them. `Order` yields the list that
 * `Entry` needs to work out a rank, so a caller reads it once and reuses it for a whole page.
 */
#include "standin/game/Ranking.h"

#include "data/Data.h"
#include "data/DictCar.h"
#include "wire/VEventBuff.h"

using namespace Tolvenmark;

// The numbers follow the order in which `Query` binds: the account is the first value a method
// adds, hence ?4, and a further one is ?5. The leading space keeps the pasted literals apart.
#define IN_THIS_RANKING " WHERE track = ?1 AND difficulty = ?2 AND major = ?3"
#define OF_THAT_ACCOUNT IN_THIS_RANKING " AND account = ?4"

namespace StandIn {
namespace {

Rows Query(const Ranking& ranking, const char* sql, const auto&... values) {
    return ranking.realm.database.Query(sql, ranking.trackID, ranking.difficulty, ranking.major, values...);
}

}  // namespace

bool Ranking::IsMajorLeague(const VCarInfo& car) {
    return Data::Car().m_dicCar.at(car.m_sID).m_eGrade() >= DictCar::HIGH_GRADE;
}

BestRun Ranking::BestOf(int32_t accountUID) const {
    Rows rows = Query(*this, "SELECT seconds, laps FROM records" OF_THAT_ACCOUNT, accountUID);
    // The default run has 0 seconds, by which callers tell that there is no record.
    if (!rows.Next()) return {};
    return {static_cast<float>(rows.Real(0)), rows.Stored<std::vector<float>>(1, "A record's laps")};
}

// Writes whatever time stood there before, so the caller decides beforehand whether the run is
// better.
void Ranking::SetBest(int32_t accountUID, const BestRun& run, const VCarInfo& car) const {
    VEventBuff laps;
    laps.Put(run.laps);
    // The eight bare placeholders take the ranking's three values and then the five given here.
    // The ghost becomes NULL, and its number one more than the largest in the table: 8 after 7, or
    // 1 in an empty table.
    Query(*this,
          "REPLACE INTO records VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL, (SELECT IFNULL(MAX(ghost_uid), 0) + 1 FROM "
          "records))",
          accountUID, run.seconds, laps.Bytes(), car.m_sID, car.m_sCarColorID)
        .Next();
}

Ghost Ranking::GhostOf(int32_t accountUID) const {
    // A record without a ghost thus looks the same as no record: uid -1 and an empty recording.
    Rows rows = Query(*this, "SELECT ghost_uid, ghost FROM records" OF_THAT_ACCOUNT " AND ghost NOT NULL", accountUID);
    if (!rows.Next()) return {};
    const VAccountInfo driver = realm.Get(accountUID).info;
    return {rows.Integer(0), rows.Blob(1), driver.m_strNick, driver.m_strCountryCode, driver.m_strFacebookProfileURL};
}

// Changes an existing row only; without a record nothing is stored and nothing is reported.
void Ranking::SetGhost(int32_t accountUID, const ByteList& recording) const {
    Query(*this, "UPDATE records SET ghost = ?5" OF_THAT_ACCOUNT, accountUID, recording).Next();
}

std::vector<int32_t> Ranking::Order() const {
    std::vector<int32_t> order;
    Rows rows = Query(*this, "SELECT account FROM records" IN_THIS_RANKING " ORDER BY seconds, account");
    while (rows.Next()) order.push_back(static_cast<int32_t>(rows.Integer(0)));
    return order;
}

std::shared_ptr<VRaceRank> Ranking::Entry(int32_t accountUID, const std::vector<int32_t>& order) const {
    const VAccountInfo driver = realm.Get(accountUID).info;
    auto entry = std::make_shared<VRaceRank>();
    entry->m_nAccountUID = accountUID;
    entry->m_strNick = driver.m_strNick;
    entry->m_sAccountLv = driver.m_sAccountLv;
    entry->m_strProfile = driver.m_strFacebookProfileURL;
    entry->m_strNationCode = driver.m_strCountryCode;
    entry->m_sTrackID = trackID;
    entry->m_byTrackLv = difficulty;
    entry->m_bMajorLeague = major;

    Rows rows = Query(*this, "SELECT seconds, car, color, ghost NOT NULL FROM records" OF_THAT_ACCOUNT, accountUID);
    if (!rows.Next()) return entry;
    // The place in the order counts from 0 and ranks from 1, so the third account gets rank 3. The
    // order must be that of this same ranking.
    entry->m_nRank = static_cast<int32_t>(std::ranges::find(order, accountUID) - order.begin()) + 1;
    entry->m_nOldRank = entry->m_nRank;
    entry->m_fRecordeSec = static_cast<float>(rows.Real(0));
    entry->m_vCarIDColor.m_sCarID = static_cast<int16_t>(rows.Integer(1));
    entry->m_vCarIDColor.m_sCarColor = static_cast<int16_t>(rows.Integer(2));
    entry->m_bGhostReplay = rows.Integer(3) != 0;
    return entry;
}

}  // namespace StandIn
