/*
 * Poses one animated prop for a moment on its event's clock. The chosen index gives a clip name,
 * by which the clip is played, sampled and measured, so `animation` must be set before anything
 * but `CompareTo` is used.
 */
#include "track/TrackAni.h"

#include "engine/effects/Animation.h"
#include "engine/scene/Reflection.h"

void TrackAni::Describe(Type<TrackAni>& type) {
    type.Field("animation", &TrackAni::animation).Field("namesClip", &TrackAni::namesClip);
    type.Field("selectedClip", &TrackAni::selectedClip).Field("delay", &TrackAni::delay);
    type.Field("foldout", &TrackAni::foldout);
}

TrackAni::TrackAni(Ref<Animation> ani) : animation(ani), namesClip(ani->ClipNames()) { ZeroSample(); }

const std::string& TrackAni::ClipName() const {
    return namesClip.empty() ? animation->clips.at(selectedClip).name : namesClip.at(selectedClip);
}

void TrackAni::ZeroSample() { Sample(0); }

void TrackAni::SetClipIndex(int selected) {
    if (std::exchange(selectedClip, selected) != selected) ZeroSample();
}

void TrackAni::Sample(float time) {
    animation->PlayClip(ClipName());
    // Until the delay has passed the prop holds its first pose: with a delay of 2, time 1.5
    // samples 0 and time 3 samples 1.
    animation->Sample(std::max(0.f, time - delay));
}

float TrackAni::GetEndTime() const {
    const AnimationClip* clip = animation->FindClip(ClipName());
    // A clip that is not found counts as having no length.
    return delay + (clip ? clip->Length() : 0);
}
