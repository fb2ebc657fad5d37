#include "engine/audio/AudioSource.h"

#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(AudioListener, Component);
REGISTER_COMPONENT(AudioSource, Component);

namespace {

constexpr float speedOfSound = 343;             // m/s
constexpr float fastestMotion = 200;            // m/s; more is a jump, such as a camera cut
constexpr float velocitySettleSeconds = 0.08f;  // uneven frames would make the pitch flutter
constexpr float highestPitch = 3;
constexpr float lowestPitch = 0.01f;
// A silenced voice fades out over the device's next mix, a period of some 5 to 50 ms; then it can go.
constexpr double fadeSeconds = 0.2;
// After the late ticks of cameras and cars.
constexpr int listenerOrder = 900;
constexpr int sourceOrder = 901;

std::vector<Ref<AudioListener>> listeners;

/// Destroys its object when the source has finished, whatever the time scale.
class OneShot : public Component {
    void Tick() override {
        if (!GetComponent<AudioSource>()->IsPlaying()) Destroy(Owner());
    }
};

}  // namespace

void MotionTracker::MoveTo(Vector3 position) {
    const Vector3 measured = (position - std::exchange(last, position)) / Time::UnscaledDelta();
    if (measured.Length() < fastestMotion)
        velocity = Vector3::Lerp(velocity, measured, Time::UnscaledDelta() / velocitySettleSeconds);
}

void AudioListener::Describe(Type<AudioListener>& type) { type.Order(listenerOrder); }

Ref<AudioListener> AudioListener::Current() { return listeners.empty() ? nullptr : listeners.back(); }

void AudioListener::OnActivate() {
    listeners.push_back(this);
    motion.Restart(Owner()->Position());
}

void AudioListener::OnDeactivate() { std::erase(listeners, Ref(this)); }

void AudioListener::LateTick() { motion.MoveTo(Owner()->Position()); }

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Order(sourceOrder)
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnActivate", &AudioSource::playOnActivate)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("dopplerLevel", &AudioSource::dopplerLevel)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::PlayAt(AudioClipPtr clip, Vector3 position, float volume) {
    const Ref<SceneObject> object = SceneObject::Create("OneShotSound");
    object->SetPosition(position);
    const Ref<AudioSource> source = object->AddComponent<AudioSource>();
    source->volume = volume;
    source->spatialBlend = AudioListener::Current() ? 1 : 0;
    source->SetClip(std::move(clip));
    source->Play();
    object->AddComponent<OneShot>();
}

void AudioSource::SetClip(AudioClipPtr value) {
    if (value == clip) return;
    Stop();
    clip = std::move(value);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    if (state != State::Paused && !sought) seconds = 0;
    Run();
}

void AudioSource::Stop() {
    state = State::Stopped;
    voice.reset();
    fading.reset();
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    state = State::Paused;
    voice.reset();
    fading.reset();
}

void AudioSource::Resume() {
    if (state == State::Paused) Run();
}

void AudioSource::SetTime(float value) {
    seconds = value > 0 ? value : 0;
    sought = true;
    if (IsPlaying()) Run();
}

void AudioSource::OnActivate() {
    if (playOnActivate) Play();
}

/// The voice starts in the late tick, when the caller has finished setting the fields.
void AudioSource::Run() {
    state = State::Playing;
    sought = false;
    advancedAt = Time::RealExact();
    motion.Restart(Owner()->Position());
    // Cut off mid-wave, a voice would click: it keeps on until the new one starts, and fades under it.
    if (voice) fading = std::move(voice);
}

void AudioSource::LateTick() {
    if (!IsPlaying()) return;
    if (spatialBlend > 0) motion.MoveTo(Owner()->Position());
    const Hearing hearing = Heard();
    Advance(hearing.pitch);
    if (voice) {
        voice->Update(loop, hearing);
    } else if (IsPlaying()) {
        // Over its next mix the device ramps this gain down and the new voice's up from nothing: they cross.
        if (fading) fading->Update(loop, {.gain = 0, .pitch = hearing.pitch, .direction = hearing.direction});
        fadedAt = Time::RealExact();
        voice = DeviceVoice::Start(clip, GetTime(), loop, hearing);
    }
    if (fading && Time::RealExact() - fadedAt > fadeSeconds) fading.reset();
}

void AudioSource::Advance(float pitchHeard) {
    const double passed = Time::RealExact() - std::exchange(advancedAt, Time::RealExact());
    const double length = clip->Seconds();
    if (voice) {
        // The device ends a voice on its own thread, at any moment, and an ended voice reads as back at its start:
        // the place counts only when the voice still plays after it was read.
        const float played = voice->Seconds();
        const bool playing = voice->IsPlaying();
        seconds = playing ? played : length;
        if (!playing) voice.reset();
    } else {
        seconds += passed * pitchHeard;
    }
    if (seconds < length) return;
    seconds = loop ? std::fmod(seconds, length) : 0;
    if (!loop) Stop();
}

Hearing AudioSource::Heard() const {
    Hearing hearing{.gain = Math::Clamp01(volume), .pitch = pitch};
    const Ref<AudioListener> listener = AudioListener::Current();
    if (!listener) {
        hearing.gain *= Math::Lerp(1, 0, spatialBlend);
    } else if (spatialBlend > 0) {
        const Vector3 toListener = listener->Owner()->Position() - Owner()->Position();
        const float distance = std::min(toListener.Length(), maxDistance);
        hearing.gain *= Math::Lerp(1, distance > minDistance ? minDistance / distance : 1, spatialBlend);
        hearing.pitch *= Math::Lerp(1, DopplerShift(*listener, toListener.Normalized()), spatialBlend);
        hearing.direction = listener->Owner()->InverseTransformDirection(-toListener).Normalized();
    }
    hearing.pitch = Math::Clamp(hearing.pitch, lowestPitch, highestPitch);
    return hearing;
}

float AudioSource::DopplerShift(const AudioListener& listener, Vector3 toListener) const {
    const auto along = [&](Vector3 velocity) {
        return Math::Clamp(Vector3::Dot(velocity, toListener) * dopplerLevel, -fastestMotion, fastestMotion);
    };
    return (speedOfSound - along(listener.Velocity())) / (speedOfSound - along(motion.Velocity()));
}
