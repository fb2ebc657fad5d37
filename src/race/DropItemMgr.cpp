/*
 * Plans a race's pickup tokens as groups of five and plays them out against the traced car.
 * BuildScenario has to come first: it takes the track, fills the pools, deals the kinds over the
 * groups, lays the groups on the road and then activates the component. OnBegin puts out the first
 * two groups. LateTick moves the flights, tests the tokens of the group at idxCheckAlive and, once
 * the car has passed that group, puts out the one after the next. Tokens and bursts count as free
 * while their object is inactive; landed flights wait in a list of their own.
 */
#include "race/DropItemMgr.h"

#include "engine/core/Random.h"
#include "engine/scene/Reflection.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "wire/MathV.h"

namespace {

constexpr int SECTION_PER_LAP = 3;
constexpr float LIMIT_ANGLE = 20, CHANGE_ANGLE = 20;
constexpr int MaxLayings = 100;
constexpr float SpinStaggerSeconds = 0.4f;

// Metres.
constexpr float ITEM_GAP = 12, FIRST_GAP = 100, LAST_GAP = 96;
constexpr float REDUCE_LIMIT = 3;
constexpr float ROT_METER = 100, PassedMetres = 10, MAGNET_DISTANCE = 20, TouchMetres = 3;
/// A token counts this far outside the car's outline.
constexpr float ReachMetres = 1;
/// Bursts alive at once in a busy race, each for its second.
constexpr size_t ReadyBursts = 12;

/// The stretch across the road where tokens may stand.
struct Lane {
    // Both edges are drawn in by REDUCE_LIMIT, so a road 12 m wide leaves a lane of 6 m. On a road
    // narrower than 6 m the width is negative and Holds accepts no point, which sends Lay to the
    // centre line.
    Lane(const Track& trk, const DropEvent::Slot& slot) {
        const Vector3 edge = trk.L(slot.idxTrk, slot.rateTrk), span = trk.R(slot.idxTrk, slot.rateTrk) - edge;
        across = span.Normalized();
        left = edge + across * REDUCE_LIMIT;
        width = span.Length() - 2 * REDUCE_LIMIT;
    }
    bool Holds(Vector3 point) const {
        const float fromLeft = Vector3::Dot(across, point - left);
        return fromLeft >= 0 && fromLeft <= width;
    }

    Vector3 left, across;
    float width;
};

void StandOnRoad(const Track& trk, DropEvent::Slot& slot) {
    slot.distance = trk.TD(slot.idxTrk, slot.rateTrk);
    slot.position.y = trk.HEIGHT_WORLD_UP(slot.idxTrk, slot.rateTrk, slot.position);
}

}  // namespace

// Tries random chains until one stays on the road, and falls back to the centre line after
// MaxLayings failures. Both ways start from the track place in slots[0], which a failed try leaves
// as it was.
void DropEvent::Lay(const Track& trk, int idx, float rate) {
    slots[0].idxTrk = idx;
    slots[0].rateTrk = rate;
    bool fits = false;
    for (int tries = 0; tries < MaxLayings && !fits; ++tries) fits = _make_side(trk);
    if (!fits) LayAlongCentre(trk);

    // The lift comes last because _make_side steps from one token's road-level position to the
    // next; a lift added earlier would be carried into that geometry.
    for (Slot& slot : slots) {
        slot.left = trk.L(slot.idxTrk, slot.rateTrk);
        slot.right = trk.R(slot.idxTrk, slot.rateTrk);
        slot.position.y += DropItem::UPPER;
    }
}

// Sets the first token at a random place across the lane and walks ITEM_GAP metres at a time from
// token to token. Returns false at the first token outside the lane, with the slots partly
// overwritten.
bool DropEvent::_make_side(const Track& trk) {
    const Lane lane(trk, slots[0]);
    slots[0].position = lane.left + lane.across * (Random::Value() * lane.width);
    StandOnRoad(trk, slots[0]);

    const float firstAngle = Random::Range(-LIMIT_ANGLE, LIMIT_ANGLE);
    // The heading bends gradually from firstAngle to lastAngle. With a first angle of 10 and a
    // change of 15, the last is clamped from 25 to 20, and the four steps turn 10, 13.3, 16.7 and
    // 20 degrees from the track's own direction.
    const float lastAngle =
        Math::Clamp(firstAngle + Random::Range(-CHANGE_ANGLE, CHANGE_ANGLE), -LIMIT_ANGLE, LIMIT_ANGLE);
    for (int step = 0; step < MAX_DROP - 1; ++step) {
        const Slot& from = slots[step];
        Slot& next = slots[step + 1];
        const float angle = Math::Lerp(firstAngle, lastAngle, static_cast<float>(step) / (MAX_DROP - 2));
        const Quaternion turn = Quaternion::AngleAxis(angle, trk.U(from.idxTrk, from.rateTrk));
        next.position = from.position + turn * trk.V(from.idxTrk, from.rateTrk) * ITEM_GAP;
        next.idxTrk = from.idxTrk;
        // The new position was found in space, so its track place has to be looked up before the
        // lane and the road height there can be read.
        trk.TRK_BY_POS(next.idxTrk, next.rateTrk, next.position);
        if (!Lane(trk, next).Holds(next.position)) return false;
        StandOnRoad(trk, next);
    }
    return true;
}

void DropEvent::LayAlongCentre(const Track& trk) {
    int idx = slots[0].idxTrk;
    float rate = slots[0].rateTrk;
    for (Slot& slot : slots) {
        slot.idxTrk = idx;
        slot.rateTrk = rate;
        slot.position = trk.C(idx, rate);
        StandOnRoad(trk, slot);
        trk.F(idx, rate, ITEM_GAP);
    }
}

// A slot whose kind has run out stays empty, and the code that walks the slots later skips it.
void DropEvent::Create(const DropItemMgr& owner) {
    for (int number = 0; number < MAX_DROP; ++number) {
        Slot& slot = slots[number];
        slot.item = owner.GetFreeRes(slot.type);
        if (!slot.item) continue;
        slot.item->Owner()->SetName(fmt::format("{}{},{},{}", EnumName(slot.type), minLaps, section, number));
        slot.item->Owner()->SetPosition(slot.position);
        slot.item->Place(static_cast<float>(number) * SpinStaggerSeconds, slot.distance, slot.left, slot.right);
    }
}

bool DropEvent::CheckAlive(const CarDriving& car, float lapLength) {
    // Once the car is a lap further on, its meter has started again, so a lap length is added.
    // With a 1000 m lap and the last token at 995, a car 6 m into the next lap gives 6 - 10 + 1000
    // = 996, and the group is over.
    const float passed = car.meter - PassedMetres + (car.laps > minLaps ? lapLength : 0);
    if (car.laps < minLaps || passed <= slots.back().distance) return true;
    for (Slot& slot : slots)
        if (slot.item) std::exchange(slot.item, nullptr)->Owner()->SetActive(false);
    return false;
}

REGISTER_COMPONENT(DropItemMgr, Component);

void DropItemMgr::Describe(Type<DropItemMgr>& type) {
    type.Field("resPooled", &DropItemMgr::resPooled)
        .Field("resLaden", &DropItemMgr::resLaden)
        .Field("resFly", &DropItemMgr::resFly);
}

void DropItemMgr::BuildScenario(int golds, int blues) {
    trk = Track::single;
    const int total =
        std::min(golds + blues, Race::single->curRaceInfo->maxLaps * SECTION_PER_LAP * DropEvent::MAX_DROP);

    // Gold that finds no room is packed into four-gold tokens, each of which saves three places.
    constexpr int Saved = DropItem::GoldInX4 - 1;
    // For 60 gold and 3 blue in a three-lap race there are 45 places and 18 tokens too many, so 18
    // / 3 = 6 four-gold tokens. With 36 single ones they still hold 60 gold.
    const int quadruples = std::min(golds / DropItem::GoldInX4, (golds + blues - total) / Saved);

    FillPools();
    MakeBursts(ReadyBursts);
    // A group of four-gold tokens taken in a row has all its gold in the air at once.
    if (quadruples > 0) MakeFlights(DropItemType::Gold, DropItem::GoldInX4 * DropEvent::MAX_DROP);
    DealKinds(std::max(0, total) / DropEvent::MAX_DROP, blues, quadruples);
    _auto_set_scenario_pos();
    Owner()->SetActive(true);
}

// Two groups are out at a time and may consist of one kind, hence ten tokens of each.
void DropItemMgr::FillPools() {
    constexpr int TwoGroups = 2 * DropEvent::MAX_DROP;
    for (const Ref<SceneObject> source : resPooled)
        for (int i = 0; i < TwoGroups; ++i) pool.push_back(Instantiate(source, Owner())->GetComponent<DropItem>());
}

void DropItemMgr::MakeBursts(size_t count) {
    bursts.reserve(count);
    while (bursts.size() < count) AddBurst()->Owner()->SetActive(false);
}

void DropItemMgr::MakeFlights(DropItemType kind, int count) {
    // The cast turns a negative kind into a huge number, so one comparison rejects both ends of
    // the range.
    if (static_cast<size_t>(ToInt(kind)) >= resFly.size()) return;
    const auto made = [&] {
        return std::ranges::count(flys, kind, &Flight::kind) + std::ranges::count(landed, kind, &Flight::kind);
    };
    for (auto have = made(); have < count; ++have) {
        const Ref<DropItemFly> flight = Instantiate(resFly[ToInt(kind)], Owner())->GetComponent<DropItemFly>();
        flight->Owner()->SetActive(false);
        landed.push_back({kind, flight});
    }
    // Every flight may be in the air, or landed, at once.
    const size_t flights = flys.size() + landed.size();
    // Either list can then take them all, and moving a flight from one to the other during the
    // race allocates nothing.
    flys.reserve(flights);
    landed.reserve(flights);
}

// Fills one slot position across all groups before the next, from the last slot to the first,
// handing out blue, then four-gold, then single gold. With 9 groups, 3 blue and 6 four-gold, each
// group ends on one special token and the rest is gold. Drawing the groups at random also shuffles
// their order.
void DropItemMgr::DealKinds(int groups, int blues, int quadruples) {
    scenario.assign(groups, {});
    int dealt = 0;
    for (int slot = DropEvent::MAX_DROP - 1; slot >= 0; --slot) {
        for (std::vector<DropEvent> waiting = std::exchange(scenario, {}); !waiting.empty(); ++dealt) {
            const auto drawn = waiting.begin() + Random::Range(0, static_cast<int>(waiting.size()));
            drawn->slots[slot].type = dealt < blues                ? DropItemType::Blue
                                      : dealt < blues + quadruples ? DropItemType::GoldX4
                                                                   : DropItemType::Gold;
            // Copied before the erase, which invalidates the iterator.
            scenario.push_back(*drawn);
            waiting.erase(drawn);
        }
    }
}

void DropItemMgr::_auto_set_scenario_pos() {
    const float sectionLength = (trk->total_distance - FIRST_GAP) / SECTION_PER_LAP;
    // The start is drawn so that LAST_GAP metres of the section remain. On a 1000 m lap a section
    // is 300 m and the window 204 m; a chain begun at its very end covers about 48 m more and
    // stops short of the next section.
    const float window = std::max(0.f, sectionLength - LAST_GAP);
    for (int number = 0; DropEvent & group : scenario) {
        group.minLaps = 1 + number / SECTION_PER_LAP;
        group.section = number % SECTION_PER_LAP;
        // The first group keeps clear of the start's bustle.
        const float offset = Random::Range(number++ == 0 ? window / 2 : 0, window);
        int idx = 0;
        float rate = 0;
        trk->F(idx, rate, FIRST_GAP + sectionLength * static_cast<float>(group.section) + offset);
        group.Lay(*trk, idx, rate);
    }
}

void DropItemMgr::OnBegin() {
    if (scenario.empty()) return;
    carBounds = Race::single->traceCar->physic->bounds.Extents().XZ();
    scenario[0].Create(*this);
    if (scenario.size() > 1) scenario[1].Create(*this);
}

// Kinds other than Blue and GoldX4 are served with single gold.
Ref<DropItem> DropItemMgr::GetFreeRes(DropItemType kind) const {
    if (kind != DropItemType::Blue && kind != DropItemType::GoldX4) kind = DropItemType::Gold;
    for (const Ref<DropItem> token : pool)
        if (token->dropType == kind && !token->Owner()->ActiveSelf()) return token;
    return nullptr;
}

// What has landed flies again, so that a race makes a flight or a burst only as often as it has them in the air at
// once.
Ref<DropItemFly> DropItemMgr::Fly(DropItemType kind) {
    if (static_cast<size_t>(ToInt(kind)) >= resFly.size()) return nullptr;
    Ref<DropItemFly> flight;
    const auto parked =
        std::ranges::find_if(landed, [kind](const Flight& one) { return one.kind == kind && one.flight; });
    if (parked != landed.end()) {
        flight = parked->flight;
        landed.erase(parked);
    } else {
        flight = Instantiate(resFly[ToInt(kind)], Owner())->GetComponent<DropItemFly>();
    }
    // From here on LateTick steps the flight until it lands. A reused one is still inactive when
    // the caller gets it.
    flys.push_back({kind, flight});
    return flight;
}

// Nothing marks the burst as taken, so until the caller activates it a second call returns the
// same one.
Ref<DropItemEffect> DropItemMgr::Burst() {
    for (const Ref<DropItemEffect> burst : bursts)
        if (burst && !burst->Owner()->ActiveSelf()) return burst;
    return AddBurst();
}

Ref<DropItemEffect> DropItemMgr::AddBurst() {
    const Ref<SceneObject> object = SceneObject::Create(fmt::format("Effect{}", bursts.size()), Owner());
    return bursts.emplace_back(object->AddComponent<DropItemEffect>());
}

void DropItemMgr::LateTick() {
    // Flights are stepped before the check for remaining groups, so those still in the air finish
    // after the last group is gone.
    std::erase_if(flys, [this](const Flight& flying) {
        const bool hasLanded = flying.flight->Fly();
        if (hasLanded) {
            flying.flight->Owner()->SetActive(false);
            landed.push_back(flying);
        }
        return hasLanded;
    });
    if (idxCheckAlive >= scenario.size()) return;

    const CarDriving& car = *Race::single->traceCar;
    DropEvent& group = scenario[idxCheckAlive];
    for (DropEvent::Slot& slot : group.slots) {
        if (!slot.item || !RunToken(*slot.item, car)) continue;
        // The slot is emptied before the hit is handled, so a token is collected once and
        // CheckAlive no longer gives it back.
        std::exchange(slot.item, nullptr)->OnHit();
    }
    if (group.CheckAlive(car, trk->total_distance)) return;

    // The next group is already standing. When group 0 ends, the index becomes 1 and group 2 is
    // put out.
    if (const size_t following = ++idxCheckAlive + 1; following < scenario.size()) {
        scenario[following].Create(*this);
        Log::Info("Create Gold Section {}", following);
    }
}

// Ignores tokens 10 m or more behind the car or 100 m or more ahead. Nearer ones are animated even
// while fixPosRacer is set, but are then neither drawn in nor collected.
bool DropItemMgr::RunToken(DropItem& token, const CarDriving& car) {
    const float ahead = trk->MeterNear(token.distance, car.meter) - car.meter;
    if (ahead <= -PassedMetres || ahead >= ROT_METER) return false;
    token.OnAnimation();
    if (car.fixPosRacer) return false;
    if (ahead > 0 && ahead < MAGNET_DISTANCE && Race::single->magnetForDrop > 0) token.OnMagnet(ahead);
    return ahead < TouchMetres && Touches(*car.Owner(), token.Owner()->Position());
}

bool DropItemMgr::Touches(const SceneObject& car, Vector3 token) const {
    // Pulling the token towards the car's centre widens the outline by ReachMetres: one 1.8 m to
    // the side counts as 0.8 m. Height plays no part.
    const Vector2 point = Vector2::MoveTowards((token - car.Position()).XZ(), Vector2::Zero, ReachMetres);
    // On a slope the flattened axes are shorter than one, so they are normalized again to keep the
    // distances in metres.
    return std::abs(Vector2::Dot(point, car.Right().XZ().Normalized())) < carBounds.x &&
           std::abs(Vector2::Dot(point, car.Forward().XZ().Normalized())) < carBounds.y;
}

// Measures at most once a frame, however often the two getters are called. It needs the track that
// BuildScenario sets.
void DropItemMgr::MeasureCar() {
    if (std::exchange(measuredFrame, Time::Frame()) == Time::Frame()) return;
    const CarDriving& car = *Race::single->traceCar;
    const Vector3 left = trk->L(car.idxTrk, car.rateTrk), span = trk->R(car.idxTrk, car.rateTrk) - left;
    // Projects the car onto the line between the edges: 4 m from the left of a 10 m road gives 40
    // / 100 = 0.4. The result is not clamped, so a car beyond an edge falls outside 0 to 1.
    cachedRateH = Vector3::Dot(car.Owner()->Position() - left, span) / span.SqrLength();
    cachedCarSpd = Vector3::Dot(trk->V(car.idxTrk, car.rateTrk), car.physic->spd);
}

float DropItemMgr::GetCarRateH() {
    MeasureCar();
    return cachedRateH;
}

float DropItemMgr::GetCarSpd() {
    MeasureCar();
    return cachedCarSpd;
}
