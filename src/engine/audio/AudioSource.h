#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

/// How fast an object moves, from where it was in the frame before.
class MotionTracker {
public:
    void Restart(Vector3 position) { *this = {}, last = position; }
    void MoveTo(Vector3 position);
    Vector3 Velocity() const { return velocity; }

private:
    Vector3 last;
    Vector3 velocity;
};

/// The ear. Of several, the one enabled last hears; with none, sounds that have a place are silent.
class AudioListener : public Component {
public:
    static void Describe(Type<AudioListener>& type);
    static Ref<AudioListener> Current();

    Vector3 Velocity() const { return motion.Velocity(); }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void LateTick() override;

    MotionTracker motion;
};

/// Plays one clip at a time, on real time, while it is active and enabled. The fields may be changed at any time.
class AudioSource : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    /// Plays a clip once from an object of its own, which then destroys itself.
    static void PlayAt(AudioClipPtr clip, Vector3 position, float volume);

    /// There for tests.
    const AudioClipPtr& Clip() const { return clip; }
    /// Another clip stops the source.
    void SetClip(AudioClipPtr value);

    /// From the start, unless `SetTime` was called since the source stopped, or it is paused.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const { return state == State::Playing; }

    /// Seconds into the clip. A source that was stopped or disabled still tells where it was.
    float GetTime() const { return static_cast<float>(seconds); }
    /// While playing, the sound crosses from where it was to there in one mix of the device, so it does not click.
    void SetTime(float value);

    /// What the listener gets of it now.
    Hearing Heard() const;

    float volume = 1;  ///< Anything above 1 is full volume.
    float pitch = 1;
    bool loop = false;
    bool playOnActivate = true;
    /// 0 is heard the same everywhere; 1 comes from the object's place.
    float spatialBlend = 0;
    float minDistance = 1;    ///< Metres. Full volume within it; beyond, it falls in proportion to the distance.
    float maxDistance = 500;  ///< Metres. It falls no further beyond it.
    float dopplerLevel = 1;

private:
    enum class State { Stopped, Playing, Paused };

    void OnActivate() override;
    void OnDeactivate() override { Stop(); }
    void OnAppPause(bool paused) override { AudioDevice::SetPaused(paused); }
    void LateTick() override;

    void Run();
    void Advance(float pitchHeard);
    float DopplerShift(const AudioListener& listener, Vector3 toListener) const;

    AudioClipPtr clip;
    State state = State::Stopped;
    double seconds = 0;
    bool sought = false;
    double advancedAt = 0;
    MotionTracker motion;
    std::unique_ptr<DeviceVoice> voice;
    /// The voice a seek left, dying away under the new one.
    std::unique_ptr<DeviceVoice> fading;
    double fadedAt = 0;
};
