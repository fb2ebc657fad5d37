/*
 * Matches players for races and takes each room from waiting to the finish. Messages arrive at
 * OnEvent, which seats a racer through Match or acts on the room he is in; Tick moves rooms by
 * their deadlines through eWait, eFixMap, eLoading and ePlay. Racers and rooms point at each
 * other, so both must keep their addresses, and Leave has to run before a racer is erased.
 * Handlers only empty a room; Tick removes it later. The code names events by their normal ids,
 * and Room::Id turns them into the tag ones.
 */
#include "standin/realtime/PvpService.h"

#include <set>

#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/RaceSizes.h"
#include "standin/Loopback.h"
#include "wire/AffinityRecords.h"

using namespace Tolvenmark;

namespace StandIn {
namespace {

using enum EEventID;
using enum VPVPRoom::EState;

constexpr size_t roomPlaces = RaceSizes::PvpField;
constexpr size_t tagCars = RaceSizes::TagTeam;
constexpr int32_t entryFuel = 1;
// Tag and normal events are taken to lie in the same order at one fixed distance. An event added
// to one group alone would shift every later pair apart.
constexpr int tagIdOffset = static_cast<int>(ePVP_Tag_MatchStart_REQ) - static_cast<int>(ePVP_Normal_MatchStart_REQ);

EEventID Shifted(EEventID id, int by) { return static_cast<EEventID>(static_cast<int>(id) + by); }

// A tag request brings a list of cars, a normal one a single number. The result has exactly one
// car or tagCars different ones, so Seat can take the front. The records are new ones, apart from
// the player's own.
RecordList<VCarInfo> TakeCars(VEventBuff& request, bool tag, const Player& player) {
    const auto uids = tag ? request.Take<std::vector<int64_t>>() : std::vector{request.Take<int64_t>()};
    Require(!tag || (uids.size() == tagCars && std::set(uids.begin(), uids.end()).size() == tagCars));
    RecordList<VCarInfo> cars;
    for (const int64_t uid : uids) cars.push_back(std::make_shared<VCarInfo>(player.Car(uid)));
    return cars;
}

// Parts and chips count only if they are fitted to one of these cars. ChangeCars calls this on an
// entry already filled, so the old parts are cleared first.
void Seat(VPVPUserInfo& entry, const RecordList<VCarInfo>& cars, const Player& player) {
    entry.SetSingleCar(cars.front());
    entry.SetMultiCar(cars);
    entry.m_listPart.clear();
    const auto addFitted = [&](const auto& owned) {
        for (const auto& part : owned)
            if (std::ranges::count(cars, part->m_nEquipCarUID, &VCarInfo::m_nUID))
                entry.m_listPart.push_back(std::make_shared<VPartBaseInfo>(*part));
    };
    addFitted(player.info.m_listPartInfo);
    addFitted(player.info.m_listRacerChipInfo);
}

std::shared_ptr<VPVPUserInfo> EntryOf(const VAccountInfo& account, bool tag) {
    const auto entry = ListKind<VPVPUserInfo>::Create(/*one car*/ !tag);
    entry->m_nAccountUID = account.m_nAccountUID;
    entry->m_sDBIdx = databaseIndex;
    entry->m_strNick = account.m_strNick;
    entry->m_sLv = account.m_sAccountLv;
    entry->m_nPVPPoint = account.m_nPVPPoint;
    entry->m_strProfile = account.m_strFacebookProfileURL;
    entry->m_strNationCode = account.m_strCountryCode;
    return entry;
}

VFuelInfo& Gauge(Player& player, bool tag) { return tag ? player.info.m_vTPVPFuel : player.info.m_vNPVPFuel; }

}  // namespace

EEventID PvpService::Room::Id(EEventID normalId) const { return Shifted(normalId, tag ? tagIdOffset : 0); }

// Rounds up, so 4.2 seconds left are shown as 5 and 0 appears only once the deadline is reached.
int16_t PvpService::Room::SecondsLeft(Instant now) const {
    return static_cast<int16_t>(std::max<int64_t>(0, std::chrono::ceil<std::chrono::seconds>(deadline - now).count()));
}

VPVPRoom PvpService::Room::Describe(Instant now) const {
    VPVPRoom described = info;
    described.m_sRemainTime = SecondsLeft(now);
    for (const Racer* member : members) described.m_listUser.push_back(member->entry);
    return described;
}

// Awake members come before sleeping ones, then the present admin before others, then the one who
// joined first, as max returns the first of equals. If A is admin and falls asleep, B takes over
// and stays when A wakes; if all sleep, the admin stays. There must be at least one member.
void PvpService::Room::ElectAdmin() {
    const auto fitness = [this](const Racer* member) {
        return std::pair(!member->asleep, member->hostID == info.m_nAdminID);
    };
    info.m_nAdminID = std::ranges::max(members, {}, fitness)->hostID;
}

void PvpService::OnEvent(Peer& peer, VEvent& event) {
    if (event.m_eEventID == ePVP_Login_REQ) return LogIn(peer, event.Read());
    Require(racers.contains(&peer), eFRET_WRONG_AUTH_CODE);
    Racer& racer = racers[&peer];

    const bool tag = event.m_eEventID >= ePVP_Tag_MatchStart_REQ;
    const EEventID normalId = Shifted(event.m_eEventID, tag ? -tagIdOffset : 0);
    if (normalId == ePVP_Normal_MatchStart_REQ || normalId == ePVP_Normal_CodeMatchStart_REQ)
        return Match(racer, tag, normalId == ePVP_Normal_CodeMatchStart_REQ, event.Read());
    if (racer.room && racer.room->tag == tag) return OnRoomEvent(racer, normalId, event);

    // A car goes on reporting for a moment after the finish has closed its room.
    Require(normalId == ePVP_Normal_Report_Action_NOT || normalId == ePVP_Normal_Sleep_NOT ||
            normalId == ePVP_Normal_WakeUp_NOT);
}

void PvpService::OnRoomEvent(Racer& racer, EEventID normalId, VEvent& event) {
    switch (normalId) {
        case ePVP_Normal_ChangeCar_REQ: return ChangeCars(racer, event.Read());
        case ePVP_Normal_LoadingComplete_NOT:
            Require(racer.room->info.m_eState >= eLoading);
            racer.entry->m_bLoadingComplete = true;
            return;
        case ePVP_Normal_Report_Action_NOT: return Relay(racer, event);
        case ePVP_Normal_Sleep_NOT: return SetAsleep(racer, true);
        case ePVP_Normal_WakeUp_NOT: return SetAsleep(racer, false);
        case ePVP_Normal_Finish_REQ:
        case ePVP_Normal_CodeMatchFinish_NOT: return Finish(racer, event.Read().Take<PvpResultMap>());
        default: throw Refusal{eFRET_FAILED};
    }
}

// The room holds a pointer to the racer, so he leaves it before his record is destroyed.
void PvpService::OnLeave(Peer& peer) {
    if (racers.contains(&peer)) Leave(racers[&peer]);
    racers.erase(&peer);
}

void PvpService::LogIn(Peer& peer, VEventBuff& request) {
    const auto accountUID = request.Take<int32_t>();
    Require(request.Take<int16_t>() == databaseIndex);
    realm.Authenticate(accountUID, request.Take<int16_t>());

    // Clears this peer's earlier login, then the same account's login on another peer, so an
    // account has one racer at a time. In this order the search below cannot find the peer itself.
    OnLeave(peer);
    const auto earlier =
        std::ranges::find(racers, accountUID, [](const auto& entry) { return entry.second.accountUID; });
    if (earlier != racers.end()) OnLeave(*earlier->first);
    racers[&peer] = {.peer = &peer, .accountUID = accountUID, .hostID = ++lastHostID};
    peer.OfferUdp();
    peer.Send(ePVP_Login_ACK, lastHostID);
}

void PvpService::Match(Racer& racer, bool tag, bool byCode, VEventBuff& request) {
    Player player = realm.Get(racer.accountUID);
    const RecordList<VCarInfo> cars = TakeCars(request, tag, player);
    const std::string code = byCode ? request.Take<std::string>() : "";
    // A match by code needs a code that is not empty. Fuel is only tested here and taken in
    // FixMap; code matches cost none. All refusals come before FindRoom, which may open a room.
    Require(!racer.room && byCode != code.empty());
    Require(byCode || Gauge(player, tag).m_sFuel >= entryFuel, eFRET_FUEL_NOT_ENOUGH);

    Room& room = FindRoom(tag, code);
    racer.room = &room;
    racer.asleep = false;
    racer.entry = EntryOf(player.info, tag);
    racer.entry->m_nHostID = racer.hostID;
    racer.entry->m_nRoomUID = room.uid;
    Seat(*racer.entry, cars, player);

    // Company can shorten the wait but not prolong it. If 30 seconds were left and waitInCompany
    // is 10, the second racer makes it 10; a third, 4 seconds later, leaves it at 6.
    if (!room.members.empty()) room.deadline = std::min(room.deadline, realm.clock() + timings.waitInCompany);
    // Sent before the newcomer is added, so only the others hear of him; his own ACK describes the
    // room with him in it.
    room.TellAll(ePVP_Normal_JoinRoom_NOT, racer.entry, room.SecondsLeft(realm.clock()));
    room.members.push_back(&racer);
    room.ElectAdmin();
    racer.peer->Send(room.Id(byCode ? ePVP_Normal_CodeMatchStart_ACK : ePVP_Normal_MatchStart_ACK),
                     room.Describe(realm.clock()));
}

// An empty code matches only rooms without one, so random and code matches do not mix. Empty rooms
// are passed over, as the next Tick removes them.
PvpService::Room& PvpService::FindRoom(bool tag, const std::string& code) {
    for (Room& room : rooms)
        if (room.tag == tag && room.info.m_strCodeMatch == code && room.info.m_eState == eWait &&
            !room.members.empty() && room.members.size() < roomPlaces)
            return room;

    Room& room = rooms.emplace_back();
    room.uid = ++lastRoomUID;
    room.tag = tag;
    room.info.m_bCodeMatch = !code.empty();
    room.info.m_strCodeMatch = code;
    room.deadline = realm.clock() + timings.waitAlone;
    return room;
}

void PvpService::ChangeCars(Racer& racer, VEventBuff& request) {
    const Room& room = *racer.room;
    // Cars may change until loading starts. Only the racer gets the answer; the others learn of it
    // from the PreStart description.
    Require(room.info.m_eState < eLoading);
    const Player player = realm.Get(racer.accountUID);
    const RecordList<VCarInfo> cars = TakeCars(request, room.tag, player);
    Seat(*racer.entry, cars, player);
    room.tag ? racer.peer->Send(ePVP_Tag_ChangeCar_ACK, cars, racer.entry->m_listPart)
             : racer.peer->Send(ePVP_Normal_ChangeCar_ACK, cars.front(), racer.entry->m_listPart);
}

// Does nothing for a racer without a room, so it may be called twice. A new admin is needed only
// if the admin left and somebody remains. The empty room is left standing because callers may
// still be using it.
void PvpService::Leave(Racer& racer) {
    Room* room = std::exchange(racer.room, nullptr);
    if (!room) return;
    std::erase(room->members, &racer);
    room->TellAll(ePVP_Normal_LeaveRoom_NOT, racer.hostID);
    if (room->members.empty() || room->info.m_nAdminID != racer.hostID) return;
    room->ElectAdmin();
    room->TellAll(ePVP_Normal_ChangeRoomAdmin_NOT, room->info.m_nAdminID);
}

void PvpService::Tick() {
    // Comes first, since FixMap needs at least one member to find the lowest level.
    std::erase_if(rooms, [](const Room& room) { return room.members.empty(); });
    realm.waitingForNormalMatch = realm.waitingForTagMatch = 0;
    for (Room& room : rooms) {
        Advance(room);
        if (room.info.m_eState == eWait && !room.info.m_bCodeMatch)
            (room.tag ? realm.waitingForTagMatch : realm.waitingForNormalMatch) += room.members.size();
    }
}

// Makes at most one step for each call. A full room need not wait for its deadline, but the time
// for choosing cars runs out in full. A room in ePlay has no deadline here; it ends when it is
// emptied.
void PvpService::Advance(Room& room) {
    const bool due = realm.clock() >= room.deadline;
    if (room.info.m_eState == eWait && (due || room.members.size() == roomPlaces)) {
        FixMap(room);
    } else if (room.info.m_eState == eFixMap && due) {
        room.info.m_eState = eLoading;
        room.deadline = realm.clock() + timings.load;
        room.TellAll(ePVP_Normal_PreStart_NOT, room.Describe(realm.clock()));
    } else if (room.info.m_eState == eLoading) {
        StartWhenLoaded(room);
    }
}

void PvpService::FixMap(Room& room) {
    VPVPRoom& info = room.info;
    info.m_eState = eFixMap;
    room.deadline = realm.clock() + timings.chooseCars;

    const auto level = [](const Racer* member) { return member->entry->m_sLv; };
    // The lowest level decides, so with levels 12, 7 and 20 the track is picked from those for
    // level 7. Pay uses the same level for the points.
    info.m_sPVPLv = level(std::ranges::min(room.members, {}, level));
    const RowList<VDictTrackInfo> openToAll = Data::Track().GetTrackListByLevel(info.m_sPVPLv);
    RandomStream dice(room.uid);
    info.m_sTrackID = openToAll.at(dice.Range(0, static_cast<int>(openToAll.size())))->m_sID;
    info.m_byTrackDiff = static_cast<uint8_t>(ETrackDifficulty::Day);

    for (const Racer* member : room.members) {
        std::optional<Player> player = realm.Find(member->accountUID);
        if (!player) continue;
        VItemList unseen;
        // Matches by code are free. The gauge sent below comes from this same record, so it shows
        // the fuel after the charge.
        if (!info.m_bCodeMatch) player->Charge(room.Fuel(), entryFuel, unseen);
        realm.Save(*player);
        member->peer->Send(room.Id(ePVP_Normal_FixMap_NOT), room.SecondsLeft(realm.clock()), info.m_sTrackID,
                           info.m_byTrackDiff, Gauge(*player, room.tag));
    }
}

/// A member counts as loaded only once he has the server's time, since the start is an instant on that clock.
void PvpService::StartWhenLoaded(Room& room) {
    // A copy, because Leave takes members out of the room while the loop below runs. The start
    // waits until nobody is late or the deadline has passed.
    std::vector<Racer*> late = room.members;
    std::erase_if(
        late, [](const Racer* member) { return member->entry->m_bLoadingComplete && member->peer->KnowsServerTime(); });
    if (!late.empty() && realm.clock() < room.deadline) return;

    for (Racer* member : late) {
        // He leaves first, so the start sent to the room does not reach him; he gets the same
        // event with a failure instead. If all were late, the room is left empty for the next
        // Tick.
        Leave(*member);
        VEvent refusal(room.Id(ePVP_Normal_Start_NOT));
        refusal.Write(eFRET_FAILED);
        member->peer->Send(std::move(refusal));
    }
    room.info.m_eState = ePlay;
    room.TellAll(ePVP_Normal_Start_NOT, DateTime::UtcNow().ToServerTicks());
}

// Passes the bytes on unread, with the sender's host number put before them and with the same
// reliability. The event keeps its own id, which already fits the room's mode.
void PvpService::Relay(const Racer& sender, VEvent& event) {
    const auto action = event.Read().Take<ByteList>();
    for (const Racer* member : sender.room->members) {
        if (member == &sender) continue;
        VEvent relayed = VEvent::Of(event.m_eEventID, sender.hostID, action);
        relayed.m_bReliable = event.m_bReliable;
        member->peer->Send(std::move(relayed));
    }
}

void PvpService::SetAsleep(Racer& racer, bool asleep) {
    Room& room = *racer.room;
    racer.asleep = asleep;
    // Elected before the notice, which carries the admin's number, so a change of admin needs no
    // message of its own.
    room.ElectAdmin();
    room.TellAll(asleep ? ePVP_Normal_Sleep_NOT : ePVP_Normal_WakeUp_NOT, racer.hostID, room.info.m_nAdminID);
}

void PvpService::Finish(Racer& admin, PvpResultMap results) {
    Room& room = *admin.room;
    Require(room.info.m_eState == ePlay && room.info.m_nAdminID == admin.hostID);
    std::set<int32_t> placed;
    // A rank outside 1 to roomPlaces, or a host listed twice, refuses the whole result before
    // anything is paid.
    for (const auto& [rank, result] : results)
        Require(rank >= 1 && rank <= roomPlaces && placed.insert(result.m_nHostID).second);

    if (room.info.m_bCodeMatch) {
        room.TellAll(ePVP_Normal_CodeMatchFinish_NOT, results);
    } else {
        Pay(room, std::move(results));
        admin.peer->Send(room.Id(ePVP_Normal_Finish_ACK));
    }
    // Done last, since the notices and Pay go through the members. Once the pointers are cleared,
    // a second finish finds no room.
    for (Racer* member : std::exchange(room.members, {})) member->room = nullptr;
}

// Points follow from the room's level, the rank and the number of results. They are written into
// the results first, so each notice shows everybody's points. With host 5 at rank 1 and host 9 at
// rank 2, the winner is 5 and both are paid as in a field of two.
void PvpService::Pay(const Room& room, PvpResultMap results) {
    const auto pointsFor = room.tag ? &DictMgr::GetPvPTagRewardPoint : &DictMgr::GetPvPRewardPoint;
    std::map<int32_t, int32_t> pointsByHost;
    std::optional<int32_t> winner;
    for (auto result = results.begin(); result != results.end(); ++result) {
        const int32_t points = (*Data::single.*pointsFor)(room.info.m_sPVPLv, result.key(), results.size());
        pointsByHost[result->second.m_nHostID] = result.value().m_nGetNPVPPoint = points;
        if (result.key() == 1) winner = result->second.m_nHostID;
    }

    // Notices are gathered during the transaction and sent after it, so nobody is told of points
    // before they are stored.
    std::vector<std::pair<Peer*, VEvent>> notices;
    realm.database.InTransaction([&] {
        for (const Racer* member : room.members) {
            std::optional<Player> player = realm.Find(member->accountUID);
            if (!player) continue;
            VItemList reward;
            // A member missing from the results gets 0 points here, as operator[] adds a zero for
            // him.
            player->Grant(EItemType::NPVPPoint, pointsByHost[member->hostID], reward);
            player->Count(EMissionType::PVPPlayCnt);
            if (winner == member->hostID) player->Count(EMissionType::PVPRank1ClearCnt);
            realm.Save(*player);
            notices.emplace_back(
                member->peer, VEvent::Of(room.Id(ePVP_Normal_Finish_NOT), player->info.m_nPVPPoint, results, reward));
        }
    });
    for (auto& [peer, notice] : notices) peer->Send(std::move(notice));
}

}  // namespace StandIn
