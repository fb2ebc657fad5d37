#include "startup/Audio.h"

void Audio::PlayMusic(const std::string&, bool) { Unbuilt("Audio::PlayMusic"); }

Ref<AudioSource> Audio::Play(const std::string&, float) {
    Unbuilt("Audio::Play");
    return nullptr;
}

void Audio::PlayDelayed(float, std::string, float) { Unbuilt("Audio::PlayDelayed"); }

void Audio::RewindMusic() { Unbuilt("Audio::RewindMusic"); }
