#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "track/TrackAni.h"

class AudioSource;
class Track;
class CarCamera;

/// An animated set piece that plays when the followed car comes near.
class TrackEvent : public Component {
public:
    static void Describe(Type<TrackEvent>& type);

    void Fire();
    bool IsEnableFire() const;
    /// Poses every animation for that time since the fire.
    void SetPreview(float time);

    /// For authoring: moves the prop onto the nearest point of the centre line, and records that place.
    void SnapToTrack(const Track& track);

    float distance = 100;  ///< The length of the trigger window, which ends at the prop.
    std::vector<TrackAni> animations;
    int idxTrk = 0;
    float rateTrk = 0;
    float meter = 0;
    bool firstOutter = false;  ///< The car has been seen outside the window.

private:
    /// Before the first fire: the race hides the props before they can begin.
    void Prime();
    /// Before the animations are posed, as a routine would resume.
    void Tick() override;
    /// Starts the props whose delays have passed, and hides the set piece when its time is up.
    void Play();

    float preview = 0;
    float timeFire = -16;
    bool isPrimed = false;
    bool playing = false;
    size_t nextPart = 0;  ///< The first prop that has not started yet.
    Ref<AudioSource> asSoundFX;
};

/// Fires the event props below its object, one after another along the lap.
class TrackEventMgr : public Component {
public:
    static void Describe(Type<TrackEventMgr>& type);

    /// Lists the props in the order of their metres. The export calls it; a race uses the stored list.
    void Prepare();
    /// False when there are no props: the manager has then destroyed its object.
    bool OnStart();
    /// Tests one prop. The race calls it every frame.
    void OnUpdate();

    std::vector<Ref<TrackEvent>> events;

private:
    void Sort();
    /// Its props first show in the middle of the race: their looks are built as it begins.
    static void DrawPropsAhead(const SceneObject& event);

    Ref<Track> trk;
    Ref<CarCamera> cam;
    size_t idxCheck = 0;
};
