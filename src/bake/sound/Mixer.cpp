/*
 * Turns a Piece into 16-bit samples in three stages: mixing, cutting to length and limiting.
 * Layers are played one after another into buffers as long as the whole sound, and their reverb
 * sends are summed so that one reverb serves them together. The order matters: cutting can lay a
 * ringing tail over the start and so raise the level, which is why the limiter measures the peak
 * afterwards.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "bake/sound/Voice.h"

namespace Synth {
namespace {

constexpr float silence = 0.002f;  // of the peak
constexpr float fadeOutSeconds = 0.008f;
constexpr float limiterAttackSeconds = 0.003f;
constexpr float limiterReleaseSeconds = 0.12f;
// Keeps dying feedback loops away from denormal numbers, which are a hundred times slower.
constexpr float floorLevel = 1e-18f;

// A ring buffer whose current slot is both the oldest sample and the next to be overwritten. Read
// Out before calling In for the same frame, or the delay comes out one frame short.
class DelayLine {
public:
    explicit DelayLine(size_t frames) : samples(std::max<size_t>(frames, 1)) {}
    float Out() const { return samples[position]; }
    void In(float value) {
        samples[position] = value + floorLevel;
        if (++position == samples.size()) position = 0;
    }

private:
    std::vector<float> samples;
    size_t position = 0;
};

/// Eight delay lines of unrelated lengths that feed each other, behind two diffusers.
class Reverb {
public:
    explicit Reverb(float decaySeconds) {
        for (const size_t frames : {1123, 1451, 1753, 2081, 2399, 2741, 3067, 3433})
            lines.push_back({DelayLine(frames), std::pow(0.001f, frames / (decaySeconds * sampleRate))});
    }

    void AddTo(StereoBuffer& out, const std::vector<float>& send) {
        for (size_t frame = 0; frame < out.Frames(); ++frame) {
            const float input = Diffused(send[frame]);
            float sum = 0;
            for (Line& line : lines) sum += line.dulled += brightness * (line.delay.Out() * line.gain - line.dulled);
            // Subtracting a quarter of the sum mixes the eight lines without adding energy, so
            // gain and dulling alone make the sound decay. The sum must be complete before the
            // first line is written.
            for (size_t index = 0; index < lines.size(); ++index) {
                Line& line = lines[index];
                (index % 2 ? out.right : out.left)[frame] += 0.3f * line.dulled;
                line.delay.In((index & 2 ? -input : input) + line.dulled - sum * 2 / lines.size());
            }
        }
    }

private:
    static constexpr float brightness = 0.6f;
    static constexpr float diffusion = 0.65f;

    struct Line {
        DelayLine delay;
        float gain;
        float dulled = 0;
    };

    float Diffused(float value) {
        bass += 0.025f * (value - bass + floorLevel);  // low notes only make a room muddy
        value -= bass;
        for (DelayLine& diffuser : diffusers) {
            const float stored = value + diffusion * diffuser.Out();
            value = diffuser.Out() - diffusion * stored;
            diffuser.In(stored);
        }
        return value;
    }

    std::vector<Line> lines;
    std::array<DelayLine, 2> diffusers{DelayLine(211), DelayLine(557)};
    float bass = 0;
};

float EchoSeconds(const Echo& echo) { return echo.delaySeconds * std::log(silence) / std::log(echo.feedback); }

float SecondsUntilSilent(const Piece& piece) {
    // Starting here keeps the mix at least as long as the cut that CutToLength makes.
    float seconds = piece.seconds;
    for (const Layer& layer : piece.layers) {
        const float tail = layer.voice.envelope.releaseSeconds + EchoSeconds(layer.echo) +
                           (layer.reverbSend > 0 ? piece.reverbSeconds : 0);
        for (const Note& note : layer.notes) seconds = std::max(seconds, note.startSeconds + note.heldSeconds + tail);
    }
    return seconds;
}

/// The repeats bounce from side to side.
void AddEcho(const Echo& echo, StereoBuffer& sound) {
    DelayLine left(FramesIn(echo.delaySeconds)), right(FramesIn(echo.delaySeconds));
    for (size_t frame = 0; frame < sound.Frames(); ++frame) {
        // Both outputs are read before either line is written. Sound enters the left line alone,
        // so by default the repeats come at 0.3 left, 0.105 right and 0.037 left.
        const float leftOut = left.Out(), rightOut = right.Out();
        left.In(0.5f * (sound.left[frame] + sound.right[frame]) + echo.feedback * rightOut);
        right.In(echo.feedback * leftOut);
        sound.left[frame] += echo.mix * leftOut;
        sound.right[frame] += echo.mix * rightOut;
    }
}

// The dip is deepest 2% into the beat and over by 62%. At a phase of 0.32 half remains, squared to
// 0.25, so a depth of 0.8 gives a gain of 0.8.
float Ducked(const Wobble& duck, size_t frame) {
    if (duck.depth == 0) return 1;
    constexpr float fallShare = 0.02f;  // of a beat: an instant dip would click
    const double beats = static_cast<double>(frame) * duck.hertz / sampleRate;
    const auto phase = static_cast<float>(beats - std::floor(beats));
    const float remaining = phase < fallShare ? phase / fallShare : std::max(0.f, 1 - (phase - fallShare) / 0.6f);
    return 1 - duck.depth * remaining * remaining;
}

// The seed runs on across layers, so an added note changes the noise of those after it. Echoes are
// added before ducking and dip with the notes.
void MixLayer(const Layer& layer, uint32_t& seed, StereoBuffer& mix, std::vector<float>& reverbSend) {
    StereoBuffer sound(mix.Frames());
    for (const Note& note : layer.notes) PlayNote(layer.voice, note, ++seed, sound);
    if (layer.echo.delaySeconds > 0) AddEcho(layer.echo, sound);
    for (size_t frame = 0; frame < mix.Frames(); ++frame) {
        const float gain = layer.gain * Ducked(layer.duck, frame);
        mix.left[frame] += gain * std::min(1.f, 1 - layer.pan) * sound.left[frame];
        mix.right[frame] += gain * std::min(1.f, 1 + layer.pan) * sound.right[frame];
        reverbSend[frame] += gain * layer.reverbSend * 0.5f * (sound.left[frame] + sound.right[frame]);
    }
}

StereoBuffer Mix(const Piece& piece) {
    StereoBuffer mix(FramesIn(SecondsUntilSilent(piece)));
    std::vector<float> reverbSend(mix.Frames());
    uint32_t seed = 0;
    for (const Layer& layer : piece.layers) MixLayer(layer, seed, mix, reverbSend);
    Reverb(piece.reverbSeconds).AddTo(mix, reverbSend);
    if (!piece.stereo)
        for (size_t frame = 0; frame < mix.Frames(); ++frame)
            mix.left[frame] = mix.right[frame] = 0.5f * (mix.left[frame] + mix.right[frame]);
    return mix;
}

float LevelAt(const StereoBuffer& mix, size_t frame) {
    return std::max(std::abs(mix.left[frame]), std::abs(mix.right[frame]));
}

float PeakOf(const StereoBuffer& mix) {
    // Not zero, because LimiterGains divides by the peak even when the mix is silent.
    float peak = floorLevel;
    for (size_t frame = 0; frame < mix.Frames(); ++frame) peak = std::max(peak, LevelAt(mix, frame));
    return peak;
}

size_t AudibleFrames(const StereoBuffer& mix) {
    const float threshold = silence * PeakOf(mix);
    size_t frames = mix.Frames();
    while (frames > 1 && LevelAt(mix, frames - 1) < threshold) --frames;
    return frames;
}

void CutToLength(const Piece& piece, StereoBuffer& mix) {
    const size_t frames = piece.seconds > 0 ? FramesIn(piece.seconds) : AudibleFrames(mix);
    const size_t fadeFrames = std::min(frames, FramesIn(fadeOutSeconds));
    for (std::vector<float>* channel : {&mix.left, &mix.right}) {
        // A tail longer than the loop wraps round several times: in a loop of 1000 frames, frame
        // 2300 lands on 300. A loop gets no fade, which would leave a dip at the seam.
        if (piece.loops)
            for (size_t frame = frames; frame < channel->size(); ++frame)
                (*channel)[frame % frames] += (*channel)[frame];
        else
            for (size_t back = 0; back < fadeFrames; ++back)
                (*channel)[frames - 1 - back] *= static_cast<float>(back) / fadeFrames;
        channel->resize(frames);
    }
}

/// The gain for each frame. The whole piece is known, so the limiter starts turning down before a peak arrives.
std::vector<float> LimiterGains(const Piece& piece, const StereoBuffer& mix) {
    // A mix peaking at 2, with a peak of 0.8 and a squeeze of 2, gets a full gain of 0.8, and its
    // loudest frame is held down to 0.4.
    const float fullGain = piece.peak * piece.squeeze / PeakOf(mix);
    std::vector<float> gains(mix.Frames());
    float gain = fullGain;
    for (size_t frame = 0; frame < gains.size(); ++frame) {
        gain += (fullGain - gain) / (limiterReleaseSeconds * sampleRate);
        gains[frame] = gain = std::min(gain, piece.peak / (LevelAt(mix, frame) + floorLevel));
    }
    // Run backwards, the recovery becomes a ramp down ahead of the peak. Taking the smaller gain
    // keeps the bound set by the forward pass.
    for (size_t frame = gains.size(); frame-- > 0;) {
        gain += (fullGain - gain) / (limiterAttackSeconds * sampleRate);
        gains[frame] = gain = std::min(gain, gains[frame]);
    }
    return gains;
}

}  // namespace

std::vector<int16_t> Render(const Piece& piece) {
    StereoBuffer mix = Mix(piece);
    CutToLength(piece, mix);
    const std::vector<float> gains = LimiterGains(piece, mix);
    std::vector<int16_t> samples;
    samples.reserve(mix.Frames() * 2);
    for (size_t frame = 0; frame < mix.Frames(); ++frame) {
        // The limiter holds the product within piece.peak, which the recipe reader limits to 1, so
        // the cast cannot overflow.
        samples.push_back(static_cast<int16_t>(std::lrint(mix.left[frame] * gains[frame] * INT16_MAX)));
        if (piece.stereo)
            samples.push_back(static_cast<int16_t>(std::lrint(mix.right[frame] * gains[frame] * INT16_MAX)));
    }
    return samples;
}

}  // namespace Synth
