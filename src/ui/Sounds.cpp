/*
 * Forwards each call through the matching pointer in `soundHooks`, testing it at call time, so UI
 * code needs no link to the player and a hook may be set late.
 */
#include "ui/Sounds.h"

Ref<AudioSource> Sounds::Play(const std::string& asset, float volume) {
    return soundHooks.play ? soundHooks.play(asset, volume) : nullptr;
}

Ref<AudioSource> Sounds::Play(std::shared_ptr<AudioClip> clip, float volume) {
    return soundHooks.playClip ? soundHooks.playClip(std::move(clip), volume) : nullptr;
}

void Sounds::PlayDelayed(float delay, std::string asset, float volume) {
    if (soundHooks.playDelayed) soundHooks.playDelayed(delay, std::move(asset), volume);
}

void Sounds::PlayMusic(const std::string& asset, bool loop) {
    if (soundHooks.playMusic) soundHooks.playMusic(asset, loop);
}

void Sounds::StopMusic() {
    if (soundHooks.stopMusic) soundHooks.stopMusic();
}

void Sounds::RewindMusic() {
    if (soundHooks.rewindMusic) soundHooks.rewindMusic();
}

void Sounds::Caching(const std::string& asset) {
    if (soundHooks.caching) soundHooks.caching(asset);
}

// An empty answer means that no volume is known, which differs from a volume of 0, so test it
// before reading the number.
std::optional<float> Sounds::SoundVolume() { return soundHooks.soundVolume ? soundHooks.soundVolume() : std::nullopt; }

std::shared_ptr<AudioClip> Sounds::Clip(const std::string& asset) {
    return soundHooks.clip ? soundHooks.clip(asset) : nullptr;
}
