#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "track/CarPresence.h"

/// A car's engine, tyres, siren and crashes. The engine is one long recorded run-up through the gears that ends in a
/// loop at top speed; off the pedal that loop plays at a lower pitch.
class CarSound : public CarVoice {
public:
    static constexpr float ENGINE_VOLUME = 0.65f;
    static constexpr float DRIFT_VOLUME = 0.65f;
    static constexpr float SIREN_VOLUME = 0.9f;
    /// The second at which each gear starts in the clip; the last is the loop.
    using Parts = std::array<float, 6>;
    static constexpr Parts PART_CAR{0, 2, 3.3f, 5.2f, 7.95f, 14.617f};
    static constexpr Parts PART_BIKE = PART_CAR;

    static void Describe(Type<CarSound>& type);

    void State(float spdRate, bool accel, bool drift, float driftRate) override;
    void Play3D(const std::string& asset, float volume) override;
    void Play2D(const std::string& asset, float volume) override;
    void AddSiren() override;

    bool isBike = false;
    Ref<AudioSource> asEngine, asDrift, asSiren;

private:
    using Pool = std::vector<Ref<AudioSource>>;
    struct Reach {
        float spatialBlend, minMetres, maxMetres;
    };
    static constexpr Reach loopReach{1, 6, 100}, placedReach{1, 16, 200}, flatReach{0, 64, 200};

    void OnCreate() override;
    void OnBegin() override;
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<AudioSource> AddSource(Reach reach);
    Ref<AudioSource> AddLoop(AudioClipPtr clip, float volume);
    void PlayOnce(Pool& pool, Reach reach, const std::string& asset, float volume);
    void RunEngine(float spdRate, bool accel);
    void JumpToSpeedPart(float spdRate);
    void RunTyres(bool drift, float driftRate);

    AudioClipPtr idle, engine, driftStart, drifting;
    Parts part_engine = PART_CAR;
    float loop_start = PART_CAR.back();
    bool isIdle = true;
    bool isLoopSection = false;
    Pool onetimePool2D, onetimePool3D;
    float soundVolume = 1;
};
