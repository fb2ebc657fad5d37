#pragma once

#include <cstdint>
#include <optional>
#include <vector>

/// A small offline synthesiser. It uses no clock and only its own noise, so a recipe always gives the same samples.
namespace Synth {

constexpr int sampleRate = 44100;

/// Values spread evenly over a note's length. Between them it moves by equal ratios where both are positive,
/// which is how pitch and brightness are heard.
struct Sweep {
    std::vector<float> points;

    float At(float progress) const;
};

struct Envelope {
    float attackSeconds = 0.003f;
    float decaySeconds = 0;  ///< Time to fall most of the way to `sustain`.
    float sustain = 1;
    float releaseSeconds = 0.03f;

    float At(float seconds, float heldSeconds) const;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise, Rumble };
enum class FilterKind { Low, High, Band };

struct Filter {
    FilterKind kind = FilterKind::Low;
    Sweep hertz;
    float resonance = 0.707f;
};

struct Wobble {
    float hertz = 0;
    float depth = 0;
};

/// One way of making a note.
struct Voice {
    Wave wave = Wave::Sine;
    Envelope envelope;
    Sweep bend{{1}};         ///< Multiplies the note's pitch.
    Sweep level{{1}};        ///< Multiplies the envelope.
    float sweepSeconds = 0;  ///< How long sweeps take; 0 for the whole note.
    int unison = 1;
    float detuneCents = 12;
    float modulatorRatio = 1;  ///< Phase modulation by a sine at this multiple of the pitch.
    Sweep modulatorDepth{{0}};
    Wobble vibrato;  ///< Depth in semitones.
    Wobble tremolo;  ///< Depth from 0 to 1.
    float drive = 0;
    std::vector<Filter> filters;
};

struct Note {
    float startSeconds = 0;
    float heldSeconds = 0;
    float hertz = 440;
    float velocity = 1;
};

struct Echo {
    float delaySeconds = 0;
    float feedback = 0.35f;
    float mix = 0.3f;
};

/// A voice with the notes it plays and its place in the mix.
struct Layer {
    Voice voice;
    std::vector<Note> notes;
    float gain = 1;
    float pan = 0;
    float reverbSend = 0;
    Echo echo;
    Wobble duck;  ///< Dips by `depth` on every beat, which leaves room for the bass drum.
};

struct Piece {
    std::vector<Layer> layers;
    float seconds = 0;   ///< 0: until it has died away.
    bool loops = false;  ///< What rings past the end is laid over the start.
    bool stereo = false;
    float reverbSeconds = 1.4f;
    float peak = 0.8f;
    float squeeze = 1;  ///< How far the loudest moment is pushed into the limiter.
};

/// Interleaved when the piece is in stereo.
std::vector<int16_t> Render(const Piece& piece);

}  // namespace Synth
