#include "ui/Sounds.h"

void Sounds::Play(const std::string& asset, float volume) {
    if (soundHooks.play) soundHooks.play(asset, volume);
}

void Sounds::Play(std::shared_ptr<AudioClip> clip, float volume) {
    if (soundHooks.playClip) soundHooks.playClip(std::move(clip), volume);
}

void Sounds::PlayDelayed(float delay, std::string asset, float volume) {
    if (soundHooks.playDelayed) soundHooks.playDelayed(delay, std::move(asset), volume);
}

void Sounds::RewindMusic() {
    if (soundHooks.rewindMusic) soundHooks.rewindMusic();
}

void Sounds::Caching(const std::string& asset) {
    if (soundHooks.caching) soundHooks.caching(asset);
}

std::optional<float> Sounds::SoundVolume() { return soundHooks.soundVolume ? soundHooks.soundVolume() : std::nullopt; }

std::shared_ptr<AudioClip> Sounds::Clip(const std::string& asset) {
    return soundHooks.clip ? soundHooks.clip(asset) : nullptr;
}
