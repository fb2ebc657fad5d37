#pragma once

#include <string>

#include "race/cinema/CinemaAnimator.h"

class TrackEvent;
class Track;

/// Flies its object, or the maker's look-at point, along a spline.
class CinemaCamera : public CinemaPartition {
public:
    static void Describe(Type<CinemaCamera>& type);

    void Simulate() override;

    bool isLookAt = false;
    std::vector<Vector3> points;  ///< the control points that the segments were fitted to
    std::vector<Catmull3> catmulls;
};

/// The road a show car follows, as the authoring tool draws it. A car set-up poses only a car that carries one.
class CinemaCarPath : public CinemaPartition {
public:
    static void Describe(Type<CinemaCarPath>& type);

    void Simulate() override {}

    bool ignoreRoadHeight = false;
    std::vector<Vector3> points;
    std::vector<Catmull3> catmulls;
    Ref<Track> track;
};

/// A free path, as the authoring tool draws it; only the first of a scene's paths is shown at the start.
class CinemaPath : public CinemaAnimator {
public:
    static void Describe(Type<CinemaPath>& type);

    void Simulate() override {}

    bool worldSpace = true;
    std::vector<Vector3> points;
    std::vector<Catmull3> catmulls;
    Ref<Track> track;

private:
    void OnCreate() override;
};

/// Plays a track event's clips on the timeline. The event is looked up below the scene's "_Events" until found.
class CinemaEvent : public CinemaAnimator {
public:
    static void Describe(Type<CinemaEvent>& type);

    void Simulate() override;

    std::string eventPathHierarchy;
    float timeOffset = 0;
    float timeScale = 1;
    Ref<TrackEvent> trkEvent;

private:
    Ref<TrackEvent> FindTrackEvent() const;
};

/// Plays its object's clip "Normal" for as long as the clip lasts, and hides the object after it.
class CinemaSkinned : public CinemaAnimator {
public:
    static constexpr const char* ClipName = "Normal";

    void Simulate() override;
};

/// The property that a `CinemaVarious` blends, on a component of its own object.
NAMED_ENUM(Various, int32_t, None = -1, FOV, DRIFT_ANGLE, FLARE_ALPHA, STEERING, SPRITE_ALPHA, DOF_DISTANCE);

/// Blends one property of its object from `start` to `end` over its window.
class CinemaVarious : public CinemaAnimator {
public:
    static void Describe(Type<CinemaVarious>& type);

    void Simulate() override;

    Various various = Various::None;
    float start = 0;
    float end = 0;

private:
    void Apply(float value) const;
};
