/*
 * Alternates a particle system between working and resting on the level clock. No tick drives it:
 * the phase changes when a caller asks whether it is playing, and each change restarts the phase's
 * time.
 */
#include "fx/TrackEmmitor.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(TrackEmmitor, Component);

void TrackEmmitor::Describe(Type<TrackEmmitor>& type) {
    type.Field("meterForward", &TrackEmmitor::meterForward)
        .Field("meterBySpd", &TrackEmmitor::meterBySpd)
        .Field("depth", &TrackEmmitor::depth)
        .Field("widthRate", &TrackEmmitor::widthRate)
        .Field("bottomFromBottom", &TrackEmmitor::bottomFromBottom)
        .Field("topFromBottom", &TrackEmmitor::topFromBottom)
        .Field("topFromTop", &TrackEmmitor::topFromTop)
        .Field("workTime", &TrackEmmitor::workTime)
        .Field("restTime", &TrackEmmitor::restTime);
}

void TrackEmmitor::OnCreate() {
    ps = GetComponent<ParticleSystem>();
    // Without a work time the particle system is left as it is, and the check below merely reports
    // its state.
    if (workTime <= 0) return;
    ps->playOnActivate = false;
    // The cycle opens with a rest counted from creation.
    Stop();
    // Made as the race is, so that its first turn in the race makes nothing.
    ps->Reserve();
}

void TrackEmmitor::Play() {
    ps->Play();
    timeToggle = Time::Level();
}

void TrackEmmitor::Stop() {
    ps->Stop();
    timeToggle = Time::Level();
}

bool TrackEmmitor::CheckPlaying() {
    const bool isWorking = ps->IsPlaying();
    // With 5 seconds of work and 10 of rest, the first check made more than 10 seconds after
    // creation starts the particles.
    if (workTime > 0 && Time::Level() - timeToggle > (isWorking ? workTime : restTime)) isWorking ? Stop() : Play();
    return ps->IsPlaying();
}
