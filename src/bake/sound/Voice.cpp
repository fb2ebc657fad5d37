/*
 * Adds one note to a stereo buffer. PlayNote clips it to the buffer and hands it in blocks of up
 * to 16 frames to a SoundingNote, which keeps pitch, modulation and filter settings fixed within a
 * block but ramps the level. Samples run from the detuned oscillators through drive and filters to
 * the level. Oscillators and filters carry state from frame to frame, so blocks must come in order
 * and without gaps.
 */
#include "bake/sound/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;
constexpr float secondsPerFrame = 1.f / sampleRate;
// Stays below half the sample rate, where the tangent in Tune would run off to infinity. It also
// limits an oscillator's step to 0.45 turns, so the two zones of SoftenedJump cannot overlap.
constexpr float highestHertz = 0.45f * sampleRate;
// Sweeps and envelopes need powers and exponentials, so they are worked out for a few frames at a time.
constexpr size_t controlFrames = 16;
constexpr float decayTimeConstants = 4.6f;  // leaves one per cent

/// Rounds off the jump of a saw or square wave, which would otherwise fold back as inharmonic whistling.
float SoftenedJump(float phase, float step) {
    // Acts within one frame either side of the wrap. With a step of 0.01, a saw at phase 0.995
    // drops from 0.99 to 0.74, and both sides meet at 0.
    if (phase < step) return -(1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return 0;
}

float Wrapped(float phase) { return phase - std::floor(phase); }

class Oscillator {
public:
    // The noise generator would stick at 0, so the seed is made odd.
    Oscillator(float pitchRatio, float pan, float startPhase, uint32_t seed)
        : toLeft(std::min(1.f, 1 - pan)),
          toRight(std::min(1.f, 1 + pan)),
          ratio(pitchRatio),
          phase(startPhase),
          modulatorPhase(startPhase),
          noise(seed | 1) {}

    float Next(const Voice& voice, float hertz, float modulation) {
        const float step = std::min(hertz * ratio, highestHertz) * secondsPerFrame;
        float at = static_cast<float>(phase);
        // Modulation is in radians: a depth of 2 shifts the phase by up to 0.32 turns.
        if (modulation != 0)
            at = Wrapped(at + modulation * std::sin(twoPi * static_cast<float>(modulatorPhase)) / twoPi);
        Advance(phase, step);
        Advance(modulatorPhase, step * voice.modulatorRatio);
        return Shape(voice.wave, at, step);
    }

    const float toLeft;
    const float toRight;

private:
    // A modulator with a high ratio can move several turns in one frame, so a single subtraction
    // would not do. Steps must not be negative.
    static void Advance(double& turn, double step) {
        turn += step;
        while (turn >= 1) turn -= 1;
    }

    float Shape(Wave wave, float at, float step) {
        switch (wave) {
            case Wave::Sine: return std::sin(twoPi * at);
            // The shift by 0.75 makes it start at 0 and rise, as the sine does.
            case Wave::Triangle: return 4 * std::abs(Wrapped(at + 0.75f) - 0.5f) - 1;
            case Wave::Saw: return 2 * at - 1 - SoftenedJump(at, step);
            case Wave::Square:
                return (at < 0.5f ? 1.f : -1.f) + SoftenedJump(at, step) - SoftenedJump(Wrapped(at + 0.5f), step);
            case Wave::Noise: return White();
            // A leaky sum of white noise, which favours low frequencies; the leak keeps it from
            // wandering off.
            case Wave::Rumble: return drift = 0.985f * drift + 0.13f * White();
        }
        return 0;
    }

    float White() {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(static_cast<int32_t>(noise)) * 0x1p-31f;
    }

    float ratio;
    double phase;
    double modulatorPhase;  // starts with `phase`: out of step, the two would leave a constant offset
    uint32_t noise;
    float drift = 0;
};

/// A state-variable filter in its trapezoidal form, which stays stable under fast sweeps.
class FilterState {
public:
    // Does the costly work once per block. The memory is left alone, so the filter rings on
    // through a sweep.
    void Tune(const Filter& filter, float progress) {
        kind = filter.kind;
        gain = std::tan(0.5f * twoPi * std::clamp(filter.hertz.At(progress), 10.f, highestHertz) * secondsPerFrame);
        damping = 1 / filter.resonance;
        scale = 1 / (1 + gain * (gain + damping));
    }

    float Next(float input, int channel) {
        auto& [first, second] = memory[channel];
        const float band = scale * (first + gain * (input - second));
        const float low = second + gain * band;
        first = 2 * band - first;
        second = 2 * low - second;
        if (kind == FilterKind::Low) return low;
        // What remains after the low and the damped band are taken out is the high part. Scaling
        // the band by the damping keeps its centre at the input's level, whatever the resonance.
        return kind == FilterKind::Band ? damping * band : input - damping * band - low;
    }

private:
    FilterKind kind = FilterKind::Low;
    float gain = 0;
    float damping = 1;
    float scale = 1;
    std::pair<float, float> memory[2]{};
};

class SoundingNote {
public:
    SoundingNote(const Voice& played, const Note& struck, uint32_t seed)
        : voice(played), note(struck), filters(voice.filters.size()) {
        for (int index = 0; index < voice.unison; ++index) {
            // Three voices get sides of -1, 0 and 1, so a detune of 12 puts the outer two 12 cents
            // off, panned 0.8 left and right. Golden-ratio steps start them at phases 0, 0.62 and
            // 0.24 instead of all together.
            const float side = voice.unison > 1 ? 2.f * index / (voice.unison - 1) - 1 : 0;
            oscillators.emplace_back(std::exp2(side * voice.detuneCents / 1200), 0.8f * side,
                                     Wrapped(index * std::numbers::phi_v<float>), (seed + 7919 * index) * 2654435761u);
        }
    }

    void AddBlock(size_t frame, size_t count, float* left, float* right) {
        const float seconds = frame * secondsPerFrame;
        const float progress = Progress(seconds);
        const float vibrato = voice.vibrato.depth * std::sin(twoPi * voice.vibrato.hertz * seconds);
        const float hertz = note.hertz * voice.bend.At(progress) * std::exp2(vibrato / 12);
        const float modulation = voice.modulatorDepth.At(progress);
        for (size_t index = 0; index < filters.size(); ++index) filters[index].Tune(voice.filters[index], progress);

        // The next block starts at the level this one ends on, so the ramps join without a step.
        // The count must not be 0.
        const float from = Level(seconds);
        const float slope = (Level(seconds + count * secondsPerFrame) - from) / count;
        for (size_t index = 0; index < count; ++index) {
            float sums[2] = {};
            for (Oscillator& oscillator : oscillators) {
                const float value = oscillator.Next(voice, hertz, modulation);
                sums[0] += value * oscillator.toLeft;
                sums[1] += value * oscillator.toRight;
            }
            const float level = from + slope * index;
            const float leftValue = Coloured(sums[0], 0);
            left[index] += level * leftValue;
            // A single voice sits in the middle, so both sides are equal and the second filter
            // channel can be skipped.
            right[index] += level * (voice.unison > 1 ? Coloured(sums[1], 1) : leftValue);
        }
    }

private:
    float Progress(float seconds) const {
        // Passes 1 during the release, where Sweep::At holds its last point.
        return seconds / (voice.sweepSeconds > 0 ? voice.sweepSeconds : note.heldSeconds);
    }

    float Level(float seconds) const {
        const float dip = voice.tremolo.depth * 0.5f * (1 - std::cos(twoPi * voice.tremolo.hertz * seconds));
        // Detuned voices do not add up in step, so dividing by the root of their number keeps the
        // loudness about even.
        return note.velocity * voice.envelope.At(seconds, note.heldSeconds) * voice.level.At(Progress(seconds)) *
               (1 - dip) / std::sqrt(static_cast<float>(voice.unison));
    }

    float Coloured(float value, int channel) {
        // Drive comes before the envelope, so a note keeps its distortion as it fades.
        if (voice.drive > 0) value = std::tanh(value * (1 + voice.drive));
        for (FilterState& filter : filters) value = filter.Next(value, channel);
        return value;
    }

    const Voice& voice;
    const Note& note;
    std::vector<Oscillator> oscillators;
    std::vector<FilterState> filters;
};

}  // namespace

float Sweep::At(float progress) const {
    // There must be at least one point. Points of 200 and 800 give 400 halfway, not 500.
    const float position = std::clamp(progress, 0.f, 1.f) * (points.size() - 1);
    const auto index = static_cast<size_t>(position);
    if (index + 1 >= points.size()) return points.back();
    const float from = points[index], to = points[index + 1], rate = position - index;
    return from > 0 && to > 0 ? from * std::pow(to / from, rate) : from + (to - from) * rate;
}

float Envelope::At(float seconds, float heldSeconds) const {
    // The release starts from the level reached so far: an attack of 0.1 held for 0.05 leaves 0.5,
    // and halfway through the release 0.06. An attack of 0 skips the division and starts at 1.
    const float held = std::min(seconds, heldSeconds);
    float level = held < attackSeconds ? held / attackSeconds : 1;
    if (held > attackSeconds && decaySeconds > 0)
        level = sustain + (1 - sustain) * std::exp(-decayTimeConstants * (held - attackSeconds) / decaySeconds);
    if (seconds <= heldSeconds) return level;
    const float remaining = releaseSeconds > 0 ? std::max(0.f, 1 - (seconds - heldSeconds) / releaseSeconds) : 0;
    return level * remaining * remaining * remaining;
}

void PlayNote(const Voice& voice, const Note& note, uint32_t noiseSeed, StereoBuffer& out) {
    const size_t start = FramesIn(note.startSeconds);
    // Checked first, since the unsigned subtraction below would wrap round.
    if (start >= out.Frames()) return;
    const size_t frames = std::min(FramesIn(note.heldSeconds + voice.envelope.releaseSeconds), out.Frames() - start);
    SoundingNote sounding(voice, note, noiseSeed);
    for (size_t frame = 0; frame < frames; frame += controlFrames)
        sounding.AddBlock(frame, std::min(controlFrames, frames - frame), &out.left[start + frame],
                          &out.right[start + frame]);
}

}  // namespace Synth
