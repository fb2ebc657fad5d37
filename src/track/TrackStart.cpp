/*
 * Prepares a track for its race and turns its tables to the direction of travel. OnBegin starts a
 * routine that loads the race scene, waits for a running race, then picks ambient light and sky
 * and calls ChooseDirection. The tables hold samples around a closed loop and are rewritten in
 * place, so the direction must be chosen only once per loaded track.
 */
#include "track/Track.h"

#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "ui/SceneOrder.h"

REGISTER_COMPONENT(Track, Component);

namespace {

// Each jump rate packs two values, the high four bits for forward and the low four for reverse:
// 0x53 gives 5 forward and 3 in reverse.
constexpr int JumpRateBits = 4;
constexpr uint8_t ReverseJumpMask = 0x0f;

template <class T>
std::vector<T>& LeftShift(std::vector<T>& list) {
    // The list must not be empty, or begin() + 1 would pass its end.
    std::ranges::rotate(list, list.begin() + 1);
    return list;
}

/// Sample 0 stays the start; sample k becomes sample N - k.
template <class T>
void Mirror(std::vector<T>& list) {
    if (!list.empty()) std::reverse(list.begin() + 1, list.end());
}

std::vector<Vector3>& ToMinus(std::vector<Vector3>& list) {
    for (Vector3& direction : list) direction = -direction;
    return list;
}

// Sample i becomes N - i, so among 100 samples index 30 turns into 70. Index 0 stays, as 100 would
// lie past the end.
std::vector<int16_t>& ToInverseIdx(std::vector<int16_t>& list) {
    for (int16_t& idx : list)
        if (idx != 0) idx = static_cast<int16_t>(std::ssize(list) - idx);
    return list;
}

}  // namespace

void Track::Describe(Type<Track>& type) {
    type.Order(sceneSingletonOrder);
    type.Field("center", &Track::center).Field("camline", &Track::camline);
    type.Field("best", &Track::best).Field("bestReverse", &Track::bestReverse);
    type.Field("left", &Track::left).Field("right", &Track::right);
    type.Field("leftFence", &Track::leftFence).Field("rightFence", &Track::rightFence);
    type.Field("dirLFence", &Track::dirLFence).Field("dirRFence", &Track::dirRFence);
    type.Field("dirV", &Track::dirV).Field("dirH", &Track::dirH).Field("dirU", &Track::dirU);
    type.Field("distance", &Track::distance).Field("total_distance", &Track::total_distance);
    type.Field("jumpRates", &Track::jumpRates).Field("tunnelRates", &Track::tunnelRates);
    type.Field("forward30m", &Track::forward30m).Field("forward100m", &Track::forward100m);
    type.Field("back30m", &Track::back30m).Field("back100m", &Track::back100m);
    type.Field("startMeter", &Track::startMeter).Field("startMeterReverse", &Track::startMeterReverse);
    type.Field("offroad", &Track::offroad);
    type.Field("ambientSingle", &Track::ambientSingle).Field("ambientNight", &Track::ambientNight);
    type.Field("lightRainy", &Track::lightRainy);
    type.Field("shiness", &Track::shiness).Field("shinessColor", &Track::shinessColor);
    type.Field("sky", &Track::sky).Field("skyNight", &Track::skyNight).Field("skyRainy", &Track::skyRainy);
    type.Field("cubemap", &Track::cubemap).Field("roadCubemapRainy", &Track::roadCubemapRainy);
    type.Field("miniScale", &Track::miniScale).Field("miniOffset", &Track::miniOffset);
}

void Track::OnCreate() {
    single = this;
    if (!center.empty()) BuildGrid();
}

void Track::OnBegin() { Start(StartRace()); }

void Track::OnDispose() {
    // A track that registered later keeps its place.
    if (single == this) single = nullptr;
}

Routine Track::StartRace() {
    // Taken before the race scene loads and put back at the end, so that these probes outlast the
    // load.
    const auto probes = Environment::Current().probes;
    Scenes::Load("Race", SceneMode::Additive);
    while (!RaceContext::Running()) co_await NextFrame();

    const RaceRules* rules = RaceContext::Running()->FindRules();
    if (!rules) throw std::logic_error("the track was loaded without a race to run on it");
    Surroundings& surroundings = Environment::Current();
    // The race learns its time of day only when it begins, which may be after this step.
    const auto difficulty = rules->difficulty;
    using enum Tolvenmark::ETrackDifficulty;
    surroundings.ambient = difficulty == Night || difficulty == NightRain ? ambientNight : ambientSingle;
    if (skyRainy && difficulty == Rain) surroundings.sky = skyRainy;
    ChooseDirection(rules->reverseTrack);
    surroundings.probes = probes;
}

// A second forward pass would shift a jump rate of 5 down to 0. The 2D data comes last because it
// must follow the chosen order.
void Track::ChooseDirection(bool reverse) {
    if (reverse)
        _reverse();
    else
        _none_reverse();
    build_2d_data();
}

void Track::_none_reverse() {
    bestReverse.clear();
    for (uint8_t& rate : jumpRates) rate >>= JumpRateBits;
}

void Track::_reverse() {
    for (uint8_t& rate : jumpRates) rate &= ReverseJumpMask;
    // Facing the other way, left becomes right and what lay behind lies ahead. The swaps exchange
    // whole tables; the samples are reordered below.
    left.swap(right);
    leftFence.swap(rightFence);
    dirLFence.swap(dirRFence);
    forward100m.swap(back100m);
    forward30m.swap(back30m);

    // x is the length from the previous sample, y the running total. In reverse a length belongs
    // to the sample at its other end, hence the shift first: lengths a, b, c, d become b, a, d, c,
    // with totals 0, a, a + d, a + d + c.
    Mirror(LeftShift(distance));
    distance[0].y = 0;
    for (int i = 1; i < Count(); ++i) distance[i].y = distance[i - 1].y + distance[i].x;

    for (auto* points : {&center, &camline, &left, &right, &leftFence, &rightFence, &dirU, &bestReverse})
        Mirror(*points);
    for (auto* directions : {&dirLFence, &dirRFence, &dirV, &dirH}) Mirror(ToMinus(*directions));
    // The entries are sample indices themselves, so their values are converted as well as their
    // order.
    for (auto* table : {&forward100m, &back100m, &forward30m, &back30m}) Mirror(ToInverseIdx(*table));
    Mirror(tunnelRates);
    Mirror(jumpRates);
    best = bestReverse;
    startMeter = startMeterReverse;
    ReverseGrid();
}

void Track::ReverseGrid() {
    std::ranges::reverse(grid);
    for (Grid& cell : grid) {
        for (float& packed : cell.idxTrk) {
            // The whole part is a sample index and the rest a fraction towards the next, so
            // position p becomes N - p: with 100 samples, 12.25 turns into 87 + 0.75.
            const int idx = static_cast<int>(packed);
            packed = static_cast<float>(I(Count() - idx - 1)) + (1 - (packed - static_cast<float>(idx)));
        }
        LiftAcrossSeam(cell);
    }
}
