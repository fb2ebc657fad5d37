#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "track/TrackAni.h"

class Track;

/// An animated set piece that plays when the followed car comes near.
class TrackEvent : public Component {
public:
    static void Describe(Type<TrackEvent>& type);

    /// For authoring: moves the prop onto the nearest point of the centre line, and records that place.
    void SnapToTrack(const Track& track);

    float distance = 100;  ///< The length of the trigger window, which ends at the prop.
    std::vector<TrackAni> animations;
    int idxTrk = 0;
    float rateTrk = 0;
    float meter = 0;
};

/// Fires the event props below its object, one after another along the lap.
class TrackEventMgr : public Component {
public:
    static void Describe(Type<TrackEventMgr>& type);

    /// Lists the props in the order of their metres. The export calls it; a race uses the stored list.
    void Prepare();

    std::vector<Ref<TrackEvent>> events;

private:
    void Sort();
};
