/*
 * Bakes the entries of a sound file into audio clips, reading each recipe together with the shared
 * instruments. Files in the music folder become stereo and are packed compactly, the others mono
 * and plain.
 */
#include "bake/BakeStep.h"
#include "bake/sound/SoundRecipe.h"
#include "engine/audio/AudioClip.h"

namespace {

const std::string instrumentFile = "content/sounds/_instruments.yaml";

void BakeSounds(BakeJob& job) {
    const Node recipes = job.ReadYaml(job.Source());
    const Node instruments = job.ReadYaml(instrumentFile);
    const bool isMusic = job.Source().starts_with("content/sounds/music/");
    for (const auto& [name, recipe] : recipes.Entries()) {
        Synth::Piece piece = ReadSoundRecipe(recipe, instruments);
        piece.stereo = isMusic;
        // Render interleaves two channels when stereo is set, so the channel count must follow the
        // same flag.
        const AudioClip clip(Synth::Render(piece), isMusic ? 2 : 1, Synth::sampleRate);
        job.Emit({std::string(AudioClip::Kind), name,
                  clip.Encode(isMusic ? AudioClip::Packing::Compact : AudioClip::Packing::Plain)});
    }
}

const RegisterBakeStep step({.name = "sounds",
                             .code = {"src/bake/sound", "src/engine/audio/AudioClip.cpp"},
                             .plan = [](BakePlan& plan) { plan.AddForEach("content/sounds", ".yaml", BakeSounds); }});

}  // namespace
