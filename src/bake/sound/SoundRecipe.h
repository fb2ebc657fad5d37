#pragma once

#include "bake/sound/Synth.h"
#include "engine/core/Node.h"

/// Reads one entry of a sound file, as docs/content.md describes it. `instruments` maps the names that layers may
/// `use` to their values. Throws `SourceError`.
Synth::Piece ReadSoundRecipe(const Node& recipe, const Node& instruments);
