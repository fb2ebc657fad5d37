/*
 * Moves a race's pickups: the tokens on the road, the items that fly to the player's car, and the
 * bursts when either reaches it. A token is set up by Place, and OnHit books it; a GoldX4 token
 * also launches flights, each set off by Fire and advanced by Fly until Land adds to the gold
 * gauge or fires the booster. Burst serves tokens and flights alike, starting a DropItemEffect and
 * tinting the car. All flights share next_end_time, which spaces out their landings.
 */
#include "race/DropItem.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "fx/CarRendering.h"
#include "race/DropItemMgr.h"
#include "race/GoldMeasure.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "ui/Damp.h"
#include "ui/Sounds.h"
#include "wire/MathV.h"

namespace {

constexpr float TokenSpinSeconds = 2, FlightSpinSeconds = 1;
// The glow switches 24 times a second, so it lights up 12 times.
constexpr float SwingDegrees = 30, BlinksPerSecond = 24;

// Seconds between two landings in the queue.
constexpr float PREFER_GAP = 0.12f;
// The shortest flight, in seconds.
constexpr float PREFER_TIME_LENGTH = 1;
constexpr float BOUNCE_RATE = 0.75f, LoneBounceRate = 0.5f;
/// In the viewport.
constexpr Vector2 Apex{0.5f, 0.85f}, ApexScatter{0.5f, 0.15f};
/// Half the view's height at the apex, in metres, for the first in the landing queue.
constexpr float ApexHalfHeight = 10;

constexpr float BurstSeconds = 1;
constexpr int BurstParticleId = 7000000;
constexpr float GoldVolume = 0.7f, FlyVolume = 1.5f;

struct BurstLook {
    std::string_view effect;
    Color cover, car;
};

BurstLook LookOf(DropItemType kind) {
    switch (kind) {
        case DropItemType::Blue: return {"getitemblue", {0.25f, 1, 1, 1}, {0, 0.2f, 0.6f, 1}};
        case DropItemType::Fuel: return {"getitemred", {1, 0.4f, 0.8f, 1}, {0.6f, 0, 0, 1}};
        case DropItemType::Thunder: return {"getitemgreen", {0.8f, 1, 0.8f, 1}, {0, 0.6f, 0, 1}};
        // GoldX4 and GoldX16 share the look of plain gold.
        default: return {"getitemgold", {1, 1, 0.5f, 1}, {1, 0.5f, 0, 1}};
    }
}

}  // namespace

REGISTER_COMPONENT(SpinningItem, Component);
REGISTER_COMPONENT(DropItem, SpinningItem);
REGISTER_COMPONENT(DropItemFly, SpinningItem);
REGISTER_COMPONENT(DropItemEffect, Component);

void SpinningItem::Describe(Type<SpinningItem>& type) {
    type.Field("trCore", &SpinningItem::trCore)
        .Field("trRing", &SpinningItem::trRing)
        .Field("renderer", &SpinningItem::renderer);
}

void SpinningItem::Spin(float seconds, float period) {
    // Ring and core end a period as they began it, so nothing jumps when the time wraps. At 0.5 s
    // of a token's 2 s, turn is 0.25: the ring stands at 90 degrees and the core at its full 30.
    const float turn = seconds / period;
    Owner()->SetRotation(Camera::Main()->Owner()->Rotation());
    trRing->SetLocalEulerAngles({0, turn * 360, 0});
    trCore->SetLocalEulerAngles({0, std::sin(turn * 2 * Math::Pi) * SwingDegrees, 0});
    // Odd steps are lit: at 0.05 s the step is 1 and the glow shows, at 0.1 s it is 2 and the glow
    // is off.
    renderer->SetEnabled(Math::FloorToInt(seconds * BlinksPerSecond) % 2 == 1);
}

void SpinningItem::Burst(DropItemType kind, Vector3 coverPoint) const {
    const BurstLook look = LookOf(kind);
    const CarDriving& car = *Race::single->traceCar;
    DropItemMgr& items = *Race::single->dropitems;
    const int number = items.GetNewUID();
    DropItemEffect& burst = *items.Burst();
    burst.Set(
        number, look.effect,
        MathV::ALIVE(car.Owner()->Forward(), car.physic->spd) + MathV::ALIVE(car.Owner()->Right(), car.physic->spd) / 2,
        Owner()->Position());

    // The particles are already set off by now; only the tint needs a rendered car.
    if (!car.render) return;
    car.render->coverColor = look.cover;
    car.render->coverCarColor = look.car;
    car.render->coverVector = coverPoint;
    car.render->StartCoverEffect(CoverType::Inchant);
}

void DropItem::Describe(Type<DropItem>& type) { type.Field("dropType", &DropItem::dropType); }

void DropItem::Place(float elapsed, float metres, Vector3 leftEdge, Vector3 rightEdge) {
    // Dating the start back by `elapsed` sets the phase of the spin: with 0.5 the token begins a
    // quarter turn in.
    timeToStart = Time::Real() - elapsed;
    distance = metres;
    left = leftEdge;
    right = rightEdge;
    // Tokens are reused, and speed left over from an earlier magnet pull would carry into the next
    // SmoothDamp.
    velocity = Vector3::Zero;
    Owner()->SetActive(true);
    SetVisible(false);
}

void DropItem::SetVisible(bool visible) {
    // Only the parts are switched, so the token itself stays active while unseen, until
    // OnAnimation shows it.
    for (const Ref<SceneObject> part : {trCore, trRing, renderer->Owner()}) part->SetActive(visible);
}

void DropItem::OnAnimation() {
    SetVisible(true);
    Spin(Math::Repeat(Time::Real() - timeToStart, TokenSpinSeconds), TokenSpinSeconds);
}

void DropItem::OnMagnet(float metresAway) {
    constexpr float SlowestSpd = 0.1f, QuickestSeconds = 0.01f;
    const Race& race = *Race::single;
    const Vector3 goal = Vector3::Lerp(left, right, race.dropitems->GetCarRateH()) + Vector3::Up * UPPER;
    // The time the car needs to arrive, held between 0.01 and 1 s: 20 metres at a speed of 40 give
    // 0.5 s. The least speed keeps a standing car from causing a division by zero.
    const float seconds =
        Math::Clamp(metresAway / std::max(SlowestSpd, race.dropitems->GetCarSpd()), QuickestSeconds, 1);
    Owner()->SetPosition(
        Vector3::SmoothDamp(Owner()->Position(), goal, velocity, seconds, Time::Delta(), race.magnetForDrop));
}

void DropItem::OnHit() {
    const Race& race = *Race::single;
    Owner()->SetActive(false);
    if (dropType == DropItemType::Blue) {
        Sounds::Play("getblue", 1);
        race.curRaceInfo->HitGroundBlue(1);
    } else if (dropType == DropItemType::GoldX4) {
        Sounds::Play("flyitem", FlyVolume);
        _make_fly(GoldInX4);
        // The race info gets all four at once, while the gauge rises by one as each flight lands.
        race.curRaceInfo->HitGroundGold(GoldInX4);
    } else {
        Sounds::Play("getgold", GoldVolume);
        race.curRaceInfo->HitGroundGold(1);
        race.goldMeasure->Add(1);
    }
    // The tint wants the point in the car's own frame, so the token's world position is converted.
    Burst(dropType, race.traceCar->Owner()->InverseTransformPoint(Owner()->Position()));
}

void DropItem::_make_fly(int count) const {
    const Race& race = *Race::single;
    for (int i = 0; i < count; ++i) {
        const Ref<DropItemFly> flight = race.dropitems->Fly(DropItemType::Gold);
        if (!flight) return;
        // This must come before FireAt: with no start object, Fire takes the flight's own position
        // as its start.
        flight->Owner()->SetPosition(Owner()->Position());
        flight->FireAt(race.traceCar->physic->bounds, nullptr, /*multi*/ true);
    }
}

void DropItemFly::Describe(Type<DropItemFly>& type) { type.Field("itemType", &DropItemFly::itemType); }

void DropItemFly::FireAt(const Bounds& car, Ref<SceneObject> trStart, bool multi) {
    Vector2 scatter;
    if (multi) {
        // Drawing again until the point lies in the unit circle spreads the points evenly over the
        // disc.
        do scatter = {Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        while (scatter.SqrLength() > 1);
    }
    const Vector3 roof(0, car.Center().y, car.Center().z);
    // One scatter shifts both the landing point on the car and the apex. A scatter of (1, 0) lands
    // at the car's side and puts the apex at (1, 0.85), on the edge of the view; no scatter takes
    // it outside.
    Fire(trStart, roof + Vector3::Scale({scatter.x, 0.5f, scatter.y}, car.Extents()),
         Apex + Vector2::Scale(scatter, ApexScatter), multi);
}

void DropItemFly::Fire(Ref<SceneObject> trStart, Vector3 localEnd, Vector2 vpBest, bool multi) {
    Owner()->SetActive(true);
    start = trStart;
    // Kept in the camera's frame, the start holds its place on the screen while the camera moves.
    localStart = Camera::Main()->Owner()->InverseTransformPoint(Owner()->Position());
    target = Race::single->traceCar->Owner();
    posStart = localEnd;
    posFar = Vector3(vpBest);
    timeStart = Time::Level();
    // A random phase of up to one spin keeps flights fired together from turning in step.
    timeStartRandom = Time::Real() - Random::Value() * FlightSpinSeconds;
    bounceRate = multi ? BOUNCE_RATE : LoneBounceRate;

    // Each flight books the next free landing time. Three fired together at 10 s, with the queue
    // free, end at 11, 11.12 and 11.24 s, so they last 1, 1.12 and 1.24 s and get half heights of
    // 10, 11 and 12 metres.
    const float end = std::max(next_end_time, timeStart + PREFER_TIME_LENGTH);
    next_end_time = end + PREFER_GAP;
    timeLength = end - timeStart;
    // Each place in the landing queue hangs further off, so that the flights do not meet.
    height_by_fov = ApexHalfHeight + std::max(0.f, timeLength - PREFER_TIME_LENGTH) / PREFER_GAP;
}

bool DropItemFly::Fly() {
    Spin(Math::Repeat(Time::Real() - timeStartRandom, FlightSpinSeconds), FlightSpinSeconds);

    const Camera& camera = *Camera::Main();
    // Half the view's height is the depth times the tangent of half the angle, solved here for the
    // depth: 10 metres at 60 degrees lie about 17.3 metres away.
    const float depth = height_by_fov / std::tan(camera.fieldOfView / 2 * Math::DegToRad);
    const Vector3 apex = camera.ViewportToWorld({posFar.x, posFar.y, depth});
    // Capped at 1, so a late frame still ends exactly on the landing point. Fire makes timeLength
    // at least PREFER_TIME_LENGTH, so it is not zero.
    const float rate = std::min(1.f, (Time::Level() - timeStart) / timeLength);
    // A robbed car fades away, and a team's car may tag out, while its items are in the air.
    if (start) localStart = camera.Owner()->InverseTransformPoint(start->Position());
    if (!target) target = Race::single->traceCar->Owner();

    // Of a flight of one second, one among several rises for 0.75 s and falls for 0.25 s; a lone
    // one spends half on each.
    if (rate < bounceRate) {
        const Vector3 from = camera.Owner()->TransformPoint(localStart);
        Owner()->SetPosition(Vector3::Lerp(from, apex, MathV::RATE_DEC(rate / bounceRate)));
        return false;
    }
    const float fallen = MathV::RATE_INC((rate - bounceRate) / (1 - bounceRate));
    // The landing point is taken from the car anew each frame, so the fall follows a moving car.
    Owner()->SetPosition(Vector3::Lerp(apex, target->TransformPoint(posStart), fallen));
    if (rate < 1) return false;
    Land();
    // Landing leaves the object active; this result tells the caller that the flight is over.
    return true;
}

void DropItemFly::Land() const {
    constexpr int GoldInX16 = 16;
    const Race& race = *Race::single;
    switch (itemType) {
        case DropItemType::Blue: Sounds::Play("getblue", 1); break;
        case DropItemType::Fuel:
            Sounds::Play("getfuel", 1);
            CarEffects::ShowSideMessage("CHARGE", "OIL", false);
            break;
        case DropItemType::Thunder:
            Sounds::Play("getthunder", 1);
            CarEffects::ShowSideMessage("CHARGE", "BOOSTER", false);
            race.traceCar->physic->HitBoosterCar(/*replay*/ false);
            break;
        default:
            Sounds::Play("getgoldtiny", GoldVolume);
            race.goldMeasure->Add(itemType == DropItemType::GoldX16 ? GoldInX16 : 1);
    }
    // The landing point is already in the car's frame, so unlike in OnHit nothing is converted.
    Burst(itemType, posStart);
}

void DropItemEffect::Set(int number, std::string_view name, Vector3 speed, Vector3 position) {
    uid = number;
    // This is a view that Tick reads on every frame, so the name must outlive the burst; LookOf
    // supplies literals.
    effect = name;
    spd = speed;
    Owner()->SetPosition(position);
    Owner()->SetActive(true);
    // Setting a burst that is still running starts its second afresh.
    starting = true;
}

void DropItemEffect::Tick() {
    // Its second counts from its first frame, as it would from a new effect's start.
    if (std::exchange(starting, false)) timeToStart = Time::Level();
    if (Time::Level() - timeToStart > BurstSeconds) return Owner()->SetActive(false);
    Owner()->SetPosition(Owner()->Position() + spd * Time::Delta());
    Damp::ing02.Worldtime(spd);
    CarEffect{effect, BurstParticleId}.Show(0, uid, Owner()->Position());
}
