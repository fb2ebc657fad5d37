#pragma once

#include "engine/audio/AudioSource.h"

/// The game's sound player, one to a scene: effects on a pool of sources, and one piece of music.
/// Clips come from the asset registry by name. In a scene without one, every operation does nothing.
class Audio : public Component {
public:
    static void Describe(Type<Audio>& type);

    /// Answers the source that plays it, or none when nothing is played.
    static Ref<AudioSource> Play(const std::string& asset, float volume);
    static Ref<AudioSource> Play(AudioClipPtr clip, float volume);
    /// Delays are game time, and end with the scene.
    static void PlayDelayed(float delay, std::string asset, float volume);

    static void PlayMusic(const std::string& asset, bool loop);
    static void PlayMusicDelayed(float delay, std::string asset, bool loop);
    static void PlayMusicDirct(AudioClipPtr clip, bool loop);
    static void StopMusic();
    static bool IsMusicPlaying();
    static float GetMusicTime();
    static void SetMusicTime(float time);
    static void RewindMusic();
    /// Takes up stopped music where it was, unless the music option is off.
    static void RecoverMusic();
    static void PauseMusic();
    static void UnpauseMusic();

    /// Loads the clip now and holds it while this scene lives.
    static void Caching(const std::string& asset);

    static inline Ref<Audio> single;

    /// Both are switches: at 0 nothing new is played. An effect is as loud as its caller asks.
    float soundVolume = 1;
    float musicVolume = 1;
    Ref<AudioSource> asMusic;

private:
    /// An effect to be played once the scene's clock reaches its time.
    struct Delayed {
        double at;
        std::string asset;
        float volume;
    };

    void OnCreate() override;
    void OnDispose() override;
    void Tick() override;

    static Ref<AudioSource> MusicSource();
    Ref<AudioSource> AddSource();
    Ref<AudioSource> TakeFreeSource();
    Ref<AudioSource> AddPooled();

    std::vector<AudioClipPtr> cachingScene;
    std::vector<Ref<AudioSource>> onetimePool;
    std::vector<Delayed> delayed;
};
