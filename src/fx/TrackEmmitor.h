#pragma once

#include "engine/scene/Component.h"

class ParticleSystem;

/// A box of rain, dust or leaves that the race camera keeps in front of itself. Lengths are metres.
class TrackEmmitor : public Component {
public:
    static void Describe(Type<TrackEmmitor>& type);

    void Play();
    void Stop();
    /// Switches between working and resting when that is due.
    bool CheckPlaying();

    float meterForward = 100;  ///< Along the track.
    bool meterBySpd = false;   ///< Nearer below 100 km/h.
    float depth = 1;
    float widthRate = 1;         ///< In widths of the view.
    float bottomFromBottom = 0;  ///< Above the road.
    float topFromBottom = 0;     ///< Above the road; unless this is positive, the next holds.
    float topFromTop = 0;        ///< Below the view's upper edge.

private:
    void OnCreate() override;

    float workTime = 0;  ///< Seconds; 0 leaves the particles to their template.
    float restTime = 0;
    float timeToggle = 0;
    Ref<ParticleSystem> ps;
};
