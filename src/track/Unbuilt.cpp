#include "startup/AssetMgr.h"
#include "startup/Audio.h"

// Weak, so that the real bodies replace these as soon as they exist.

[[gnu::weak]] TexturePtr AssetMgr::GetMinimap(const std::string&) const {
    Unbuilt("AssetMgr::GetMinimap");
    return nullptr;
}

[[gnu::weak]] Ref<AudioSource> Audio::Play(const std::string&, float) {
    Unbuilt("Audio::Play");
    return nullptr;
}

[[gnu::weak]] void Audio::PlayDelayed(float, std::string, float) { Unbuilt("Audio::PlayDelayed"); }

[[gnu::weak]] void Audio::RewindMusic() { Unbuilt("Audio::RewindMusic"); }
