#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Animation;

/// One animated prop of a track event: a clip, and when it begins on the event's clock.
struct TrackAni {
    static void Describe(Type<TrackAni>& type);

    TrackAni() = default;
    /// Lists the clips and poses the first at its start.
    explicit TrackAni(Ref<Animation> ani);

    void ZeroSample();
    void SetClipIndex(int selected);
    /// Poses the prop for that time of the event.
    void Sample(float time);
    float GetEndTime() const;
    /// Negative when this prop begins sooner.
    int CompareTo(const TrackAni& others) const { return (delay > others.delay) - (delay < others.delay); }
    /// A scene need not list the names: the animation's own are used then.
    const std::string& ClipName() const;

    Ref<Animation> animation;
    std::vector<std::string> namesClip;
    int selectedClip = 0;
    float delay = 0;
    bool foldout = true;
};
