/*
 * Refreshes Damp's two frame lengths during each frame's input phase and returns both to one step
 * when the world resets.
 */
#include "ui/Damp.h"

#include "engine/scene/World.h"

namespace {

constexpr float StepsPerSecond = 60;
constexpr int AfterInputDevices = 300;

const FrameSystem readFrameLength(FramePhase::Input, AfterInputDevices, Damp::Reset);
const OnWorldReset forgetFrameLength([] { Damp::timeDeltaX60 = Damp::realtimeDeltaX60 = 1; });

}  // namespace

void Damp::Reset() {
    // A frame of 1/30 s counts as 2 steps.
    timeDeltaX60 = Time::Delta() * StepsPerSecond;
    realtimeDeltaX60 = Time::UnscaledDelta() * StepsPerSecond;
}
