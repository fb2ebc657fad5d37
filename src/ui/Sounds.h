#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"

class AudioClip;

/// The game's sound player, for the folders below the one that holds it, which fills these in. Until then each does
/// nothing, as the player does in a scene without one.
struct SoundHooks {
    /// Answers the source that plays it, or none when nothing is played.
    Ref<AudioSource> (*play)(const std::string& asset, float volume) = nullptr;
    Ref<AudioSource> (*playClip)(std::shared_ptr<AudioClip> clip, float volume) = nullptr;
    /// Delays are game time, and end with the scene.
    void (*playDelayed)(float delay, std::string asset, float volume) = nullptr;
    void (*playMusic)(const std::string& asset, bool loop) = nullptr;
    void (*stopMusic)() = nullptr;
    void (*rewindMusic)() = nullptr;
    /// Loads the clip now and holds it while the scene lives.
    void (*caching)(const std::string& asset) = nullptr;
    /// The effects' volume switch; nothing in a scene without a player.
    std::optional<float> (*soundVolume)() = nullptr;
    /// The clip of that name from the asset registry; null where it or the registry is missing.
    std::shared_ptr<AudioClip> (*clip)(const std::string& asset) = nullptr;
};

inline SoundHooks soundHooks;

namespace Sounds {

Ref<AudioSource> Play(const std::string& asset, float volume);
Ref<AudioSource> Play(std::shared_ptr<AudioClip> clip, float volume);
void PlayDelayed(float delay, std::string asset, float volume);
void PlayMusic(const std::string& asset, bool loop);
void StopMusic();
void RewindMusic();
void Caching(const std::string& asset);
std::optional<float> SoundVolume();
std::shared_ptr<AudioClip> Clip(const std::string& asset);

}  // namespace Sounds
