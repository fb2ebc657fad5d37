// Lends the game's sound player to the folders below this one.

#include "startup/AssetMgr.h"
#include "startup/Audio.h"
#include "ui/Sounds.h"

namespace {

// The comma expression fills the table and yields true, so the assignment can run as the
// initialiser of a constant, during static initialisation. The lambdas reach Audio and AssetMgr
// only when called, so neither has to exist at that point.
const bool hooked =
    (soundHooks = {
         .play = [](const std::string& asset, float volume) { return Audio::Play(asset, volume); },
         .playClip = [](std::shared_ptr<AudioClip> clip, float volume) { return Audio::Play(std::move(clip), volume); },
         .playDelayed = [](float delay, std::string asset,
                           float volume) { Audio::PlayDelayed(delay, std::move(asset), volume); },
         .playMusic = [](const std::string& asset, bool loop) { Audio::PlayMusic(asset, loop); },
         .stopMusic = [] { Audio::StopMusic(); },
         .rewindMusic = [] { Audio::RewindMusic(); },
         .caching = [](const std::string& asset) { Audio::Caching(asset); },
         .soundVolume = []() -> std::optional<float> {
             // Without a player the answer is nullopt, which a caller can tell apart from a volume
             // of zero.
             if (!Audio::single) return std::nullopt;
             return Audio::single->soundVolume;
         },
         .clip = [](const std::string& asset) { return AssetMgr::obj ? AssetMgr::obj->GetAudio(asset) : nullptr; },
     },
     true);

}  // namespace
