#pragma once

#include <array>

#include "engine/effects/RadialBlur.h"
#include "race/ViewSetup.h"
#include "track/CarCamera.h"

class Bloom;
class CarDriving;
class Race;
class Track;
class TrackCamera;
class TrackEmmitor;

/// The booster's blur, which grows with the speed of the car that the camera beside it follows.
class CoolMotionBlur : public RadialBlur {
    float SampleDistance() const override;
};

/// The camera that chases the traced car. Each frame, after the cars have moved, it takes up the follow pose from a mix
/// of its presets; then the scripted shot, if one is running, blends from that pose to its own.
///
/// The scene holds it disabled, and the race enables it once `traceCar` is set. Positions are local: the camera and the
/// cars share a parent frame.
class TrackCamera : public CarCamera {
public:
    static void Describe(Type<TrackCamera>& type);

    const ViewSetup& S(ViewState state) const { return states[ToInt(state)]; }

    /// The vector's length is the shake's size in metres.
    void Quake(Vector3 dir) override;
    void StartMotionBlur(float distance) override;
    void SetBlurDistance(float distance) override;
    void EndMotionBlur() override;
    /// Makes the weather volume of that name, once a race.
    void StartEmmitor(const std::string& nameEmmitor);

    // For tuning the presets: each shows its effect at once.

    /// From -1 at the left fence to 1 at the right.
    void SetHorRate(float rate);
    void SetSpdRate(float rate) { Tune(spdRate, rate); }
    void SetLowRate(float rate) { Tune(lowRate, rate); }
    void SetBoostRate(float rate) { Tune(boostRate, rate); }
    void SetBoostingRate(float rate) { Tune(boostingRate, rate); }

    // Scripted shots. All but a cinema shot replace the one that is running.

    bool IsBlending() const override { return blendedWhole != nullptr; }
    bool IsBlending(std::string_view name) const override { return IsBlending() && nameBlendWhole == name; }
    bool IsEnableCinema() const override;
    bool TryCinema(CinemaState cinemaState, bool isRight, Ref<SceneObject> trRival) override;
    void Finish();
    void Arrest();
    /// Hands the view over to the next car of the team.
    void Tag(Ref<CarDriving> next) override;
    void WarmingUp();
    void WarmingLots();
    void WarmingReplay();
    /// Takes up the warm-up's first pose, and begins no shot.
    void WarmingUpOneTime();

    Ref<Camera> cam;
    Ref<CoolMotionBlur> coolMotionBlur;
    Ref<Bloom> bloom;
    Ref<Track> track;

    int idxTrk = 0;
    float rateTrk = 0;
    /// The track samples near enough to be heard; `startVisible` and `endVisible` those to be drawn.
    int startListenable = -1, endListenable = -1;

    /// The weights of the presets, beside the booster's `boostRate` and `boostingRate`.
    float spdRate = 0;
    float lowRate = 0;

private:
    using BlendWhole = void (TrackCamera::*)();
    using GetPosesCinema = void (TrackCamera::*)();
    template <class T>
    using ByCinema = std::array<T, ToInt(CinemaState::Max)>;

    struct TrackPlace {
        int idx;
        float rate;
    };

    void OnBegin() override;
    void LateTick() override;

    SceneObject& Eye() const { return *Owner(); }
    /// So many metres on from the traced car.
    TrackPlace Ahead(float metres) const;
    Vector3 LineAhead(float metres) const;

    void Tune(float& weight, float rate);
    void FrameSecondCar();
    void WeighView();
    void MixPresets();
    void TakeFollowPose();
    void PublishRanges();
    void Shake();
    void PlaceEmmitor() const;

    void BeginShot(std::string_view name, BlendWhole step);
    float ShotSeconds() const { return Time::Level() - timeBlendWhole; }
    void StepCinema();
    float WeighCinema(float seconds);
    void TwinkleFlare(float weight);
    Vector3 Mirrored(Vector3 offset) const;
    void PoseBackWheel();
    void PoseBackEdge();
    void PoseWithinRival();
    void StepFinish();
    void StepArrest();
    const CarDriving& ArrestSubject() const;
    Vector3 ArrestAim() const;
    void StepTag();
    void StepWarmingUp() { PoseWarmingUp(ShotSeconds()); }
    void PoseWarmingUp(float seconds);
    void StepWarmingLots();
    void StepWarmingReplay();
    void BlurWarmUp(float distance, bool isOver);
    /// From a shot's position and field of view back to the follow pose's.
    void ReturnToFollow(Vector3 position, float fieldOfView, float weight);

    Ref<Race> race;
    std::array<ViewSetup, ToInt(ViewState::Max)> states;
    ViewSetup blended, cached;
    bool firstUpdate = true;
    float horizonRate = 0;
    Vector3 last_hor;  ///< How far the view has moved off the camera line.
    Vector3 last_tar, last_look;
    float last_width_factor = 1;
    Vector3 scroll, scrVelocity;

    float quakeSize = 0;
    float quakeRate = 0;
    Vector3 quakeDir;

    std::vector<Ref<SceneObject>> emmitorTemplates;
    Ref<TrackEmmitor> emmitor;

    std::string_view nameBlendWhole;
    BlendWhole blendedWhole = nullptr;
    float timeBlendWhole = 0;

    ByCinema<float> timeScaleCinemas{};
    ByCinema<Vector3> localCinemaLookAt, localCinemaCam, localCinemaFlare;
    GetPosesCinema _get_poses_cinema = nullptr;
    Ref<SceneObject> trRivalCar;
    bool isCinemaRight = false;
    bool mustCinemaTimer = false;
    float timeFlareTwinkle = 0;
    float timeScaleCinema = 0.02f;
    float timeToLastCinema = 0;
    float cinemaRate = 0;
    float cinemaFov = 60;
    Vector3 posCinemaCam, dirCinemaLookAt;

    Vector3 FINISH_CAM_POS{1, 1, 3};
    Ref<CarDriving> tagout, tagin;
    Vector3 lastTagPos;
    Quaternion lastTagQ;
    Vector3 lastArrestPos, lastArrestLook, lastArrestUp;
    float lastArrestFov = 60;
};
