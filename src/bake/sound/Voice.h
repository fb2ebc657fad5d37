#pragma once

#include "bake/sound/Synth.h"

namespace Synth {

struct StereoBuffer {
    explicit StereoBuffer(size_t frames) : left(frames), right(frames) {}
    size_t Frames() const { return left.size(); }

    std::vector<float> left;
    std::vector<float> right;
};

inline size_t FramesIn(float seconds) { return static_cast<size_t>(static_cast<double>(seconds) * sampleRate + 0.5); }

/// Adds one note to `out`, cut off at the buffer's end.
void PlayNote(const Voice& voice, const Note& note, uint32_t noiseSeed, StereoBuffer& out);

}  // namespace Synth
