/*
 * Plays a car's sounds through audio sources on the car itself: loops for engine, tyres and siren,
 * and pools of sources for one-shots. The volume is read in OnCreate, and OnBegin makes the clips
 * and sources; at zero volume none are made and the calls do nothing. State then steers engine and
 * tyres by speed, pedal and drift. A disabled source counts as silent and free for use.
 */
#include "fx/CarSound.h"

#include "account/AccountOption.h"
#include "data/LocalSetting.h"
#include "engine/scene/Reflection.h"
#include "ui/Sounds.h"

REGISTER_COMPONENT(CarSound, CarVoice);

namespace {

constexpr float idleSpdRate = 0.004f;
/// Just short of the number of parts, so that only top speed reaches the last.
constexpr float partsPerSpdRate = 5.99f;
/// The loop is rewound this long before the clip would wrap to its start.
constexpr float loopGuardSeconds = 0.1f;
constexpr int PlacedAtOnce = 2;

AudioClipPtr ClipNamed(const std::string& asset) { return Sounds::Clip(asset); }

}  // namespace

void CarSound::Describe(Type<CarSound>& type) { type.Field("isBike", &CarSound::isBike); }

void CarSound::OnCreate() {
    // This early because a police car gets its siren before it begins.
    soundVolume = LocalSetting::GetFloat(LSType::AccountOpt_Sound, AccountOption::DEFAULT_SOUND);
}

void CarSound::OnBegin() {
    if (soundVolume <= 0) return;
    idle = ClipNamed("EngineIdle");
    driftStart = ClipNamed("DriftStart");
    drifting = ClipNamed("Drifting");
    // isBike is read as the car begins and not again, so it has to be set before.
    engine = ClipNamed(isBike ? "EngineBike" : "EngineCar");
    part_engine = isBike ? PART_BIKE : PART_CAR;
    loop_start = part_engine.back();

    asEngine = AddLoop(idle, ENGINE_VOLUME);
    asDrift = AddSource(loopReach);
    asDrift->volume = soundVolume * DRIFT_VOLUME;
    // As many one-shots as a car plays at once in a race, so that its first boost or knock adds none.
    for (int placed = 0; placed < PlacedAtOnce; ++placed) onetimePool3D.push_back(AddSource(placedReach));
    onetimePool2D.push_back(AddSource(flatReach));
}

void CarSound::OnActivate() {
    if (asEngine) asEngine->SetEnabled(true);
}

void CarSound::OnDeactivate() {
    for (const Ref<AudioSource> source : {asEngine, asDrift})
        if (source) source->SetEnabled(false);
    for (const Pool* pool : {&onetimePool2D, &onetimePool3D})
        for (const Ref<AudioSource> source : *pool)
            if (source) source->SetEnabled(false);
}

Ref<AudioSource> CarSound::AddSource(Reach reach) {
    const Ref<AudioSource> source = Owner()->AddComponent<AudioSource>();
    source->SetEnabled(false);
    source->spatialBlend = reach.spatialBlend;
    source->minDistance = reach.minMetres;
    source->maxDistance = reach.maxMetres;
    return source;
}

Ref<AudioSource> CarSound::AddLoop(AudioClipPtr clip, float volume) {
    const Ref<AudioSource> source = AddSource(loopReach);
    source->volume = soundVolume * volume;
    source->loop = true;
    source->SetClip(std::move(clip));
    source->SetEnabled(true);
    return source;
}

void CarSound::AddSiren() {
    if (soundVolume > 0) asSiren = AddLoop(ClipNamed("sirenpolice"), SIREN_VOLUME);
}

void CarSound::State(float spdRate, bool accel, bool drift, float driftRate) {
    if (!Enabled() || !engine) return;
    RunEngine(spdRate, accel);
    RunTyres(drift, driftRate);
}

// At a rate of 0.5 the product is 2.995, so part 2 is chosen and a car's clip goes to 3.3 s. From
// about 0.835 up it is part 5, the loop. The clamp keeps rates below 0 or above 1 within the
// table.
void CarSound::JumpToSpeedPart(float spdRate) {
    const int last = std::ssize(part_engine) - 1;
    const int part = Math::Clamp(Math::FloorToInt(spdRate * partsPerSpdRate), 0, last);
    asEngine->pitch = 1;
    asEngine->SetTime(part_engine[part]);
    isLoopSection = part == last;
}

void CarSound::RunEngine(float spdRate, bool accel) {
    AudioSource& source = *asEngine;
    if (const bool standing = spdRate <= idleSpdRate; standing || isIdle) {
        // The exchange stores the new state and gives the old one; if they agree, the car was
        // standing already and the idle clip goes on.
        if (standing == std::exchange(isIdle, standing)) return;
        source.Stop();
        source.SetClip(standing ? idle : engine);
        JumpToSpeedPart(standing ? 0 : spdRate);
        source.Play();
    } else if (isLoopSection) {
        // A time before loop_start means that the clip has wrapped to its beginning.
        if (source.GetTime() < loop_start || source.GetTime() > engine->Seconds() - loopGuardSeconds)
            source.SetTime(loop_start);
        // Off the pedal the pitch follows the speed, 0.6 at half speed. A pitch below 1 with the
        // pedal down means it was just pressed: the run-up resumes at the gear for the speed, and
        // the jump's pitch of 1 keeps this from repeating.
        if (!accel)
            source.pitch = Math::LerpUnclamped(0.2f, 1, spdRate);
        else if (source.pitch < 1)
            JumpToSpeedPart(spdRate);
    } else if (source.GetTime() > loop_start) {
        isLoopSection = true;
    } else if (!accel) {
        source.SetTime(loop_start);
        source.pitch = Math::LerpUnclamped(0.1f, 1, spdRate);
        isLoopSection = true;
    }
}

void CarSound::RunTyres(bool drift, float driftRate) {
    AudioSource& source = *asDrift;
    // The source being enabled marks a drift in progress, and its loop flag tells the opening clip
    // from the steady one.
    if (!source.Enabled()) {
        if (!drift) return;
        source.SetClip(driftStart);
        source.loop = false;
        source.volume = DRIFT_VOLUME;
        source.SetEnabled(true);
        return;
    }
    if (!drift) {
        source.SetEnabled(false);
    } else if (!source.loop && !source.IsPlaying()) {
        source.SetClip(drifting);
        source.loop = true;
        source.Play();
    }
    // A driftRate of 0 gives 0.3 of DRIFT_VOLUME and 0.5 gives all of it.
    source.volume = DRIFT_VOLUME * (0.3f + 1.4f * driftRate);
}

void CarSound::Play3D(const std::string& asset, float volume) { PlayOnce(onetimePool3D, placedReach, asset, volume); }

void CarSound::Play2D(const std::string& asset, float volume) { PlayOnce(onetimePool2D, flatReach, asset, volume); }

void CarSound::PlayOnce(Pool& pool, Reach reach, const std::string& asset, float volume) {
    if (soundVolume <= 0) return;
    Ref<AudioSource> free;
    // Goes through the whole pool, not just to the first free source, so that finished ones are
    // disabled. When all are still playing, the pool grows by one.
    for (const Ref<AudioSource> source : pool) {
        if (!source->IsPlaying()) source->SetEnabled(false);
        if (!free && !source->Enabled()) free = source;
    }
    if (!free) free = pool.emplace_back(AddSource(reach));
    free->volume = volume;
    free->SetClip(ClipNamed(asset));
    // Enabling is what starts the sound, so clip and volume are set before.
    free->SetEnabled(true);
}

namespace {

const bool hooked =
    (CarVoice::addTo = [](SceneObject& car) -> Ref<CarVoice> { return car.AddComponent<CarSound>(); }, true);

}  // namespace
