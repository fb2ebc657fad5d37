/*
 * Turns the values of one sound into a Piece and checks ranges on the way, because the synthesiser
 * divides by some of them and sizes its buffers by others. A written layer is first merged with
 * the instrument it uses, which may split it into several; a LayerReader then reads the voice, the
 * mix settings and the notes. Notes come either from a list of start times or from a text pattern
 * repeated over stretches of bars. Whether the piece is in stereo is left to the caller.
 */
#include "bake/sound/SoundRecipe.h"

#include <charconv>
#include <sstream>

using namespace Synth;

namespace {

constexpr float beatsPerBar = 4;
constexpr float stepsPerBeat = 4;
constexpr float longestSeconds = 300;
constexpr float softVelocity = 0.5f;
constexpr float concertPitchHertz = 440;
constexpr int concertPitchSemitones = 57;  // A4, counted from C0

// The test is written as a negated success so that NaN fails too. A fallback is returned
// unchecked, so callers must pass one that suits them.
float Number(const Node& map, std::string_view key, float fallback, float least = 0, float most = 1e5f) {
    const Node* value = map.Find(key);
    if (!value) return fallback;
    if (!(value->AsFloat() >= least && value->AsFloat() <= most))
        value->Fail(fmt::format("'{}' must lie between {} and {}", key, least, most));
    return value->AsFloat();
}

/// "F#3", "Bb4" or a number.
float Hertz(std::string_view text, const Node& place) {
    // A letter's position is its semitone above C, with blanks for the black keys: F is 5 and A is
    // 9. So F#3 gives 3 * 12 + 5 + 1 - 57 = -15 semitones from A4, about 185 Hz.
    constexpr std::string_view semitoneLetters = "C D EF G A B";
    const size_t letter = text.empty() ? std::string_view::npos : semitoneLetters.find(text[0]);
    const bool isNote = letter != std::string_view::npos;
    const int accidental = isNote && text.size() > 1 ? (text[1] == '#') - (text[1] == 'b') : 0;
    const std::string_view digits = text.substr(isNote + (accidental != 0));
    float number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
    // The whole rest of the text must parse. A plain frequency must be above 0, while an octave
    // may be 0 or less.
    if (error != std::errc() || end != digits.end() || !(isNote || number > 0))
        place.Fail(fmt::format("'{}' is neither a note nor a frequency", text));
    if (!isNote) return number;
    return concertPitchHertz * std::exp2((number * 12 + letter + accidental - concertPitchSemitones) / 12);
}

// The result has at least one element, which sweeps and the transpose lookup depend on.
std::vector<Node> OneOrMany(const Node& value) {
    if (!value.IsList()) return {value};
    if (value.Items().empty()) value.Fail("the list is empty");
    return value.Items();
}

/// The values that are not given keep their fallbacks.
std::vector<float> Numbers(const Node& map, std::string_view key, std::vector<float> fallbacks) {
    if (!map.Find(key)) return fallbacks;
    const std::vector<Node> items = OneOrMany(map.At(key));
    // A shorter list replaces the front alone: an echo of 0.25 becomes 0.25, 0.35, 0.3. A longer
    // one is kept whole, so a sweep with one default point can take many.
    fallbacks.resize(std::max(fallbacks.size(), items.size()));
    std::ranges::transform(items, fallbacks.begin(), &Node::AsFloat);
    return fallbacks;
}

Wobble ReadWobble(const Node& layer, std::string_view key) {
    const std::vector<float> values = Numbers(layer, key, {0, 0});
    return {values[0], values[1]};
}

Wave ReadWave(const Node& layer) {
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},   {"triangle", Wave::Triangle},
                                                      {"saw", Wave::Saw},     {"square", Wave::Square},
                                                      {"noise", Wave::Noise}, {"rumble", Wave::Rumble}};
    const Node* name = layer.Find("wave");
    if (name && !waves.contains(name->AsText())) name->Fail("expected sine, triangle, saw, square, noise or rumble");
    return name ? waves.at(name->AsText()) : Wave::Sine;
}

Voice ReadVoice(const Node& layer) {
    Voice voice{.wave = ReadWave(layer)};
    voice.envelope.attackSeconds = Number(layer, "attack", voice.envelope.attackSeconds);
    voice.envelope.decaySeconds = Number(layer, "decay", 0);
    // Given a decay, the sound dies away unless told otherwise; without one it holds its full
    // level.
    voice.envelope.sustain = Number(layer, "sustain", layer.Find("decay") ? 0 : 1, 0, 1);
    voice.envelope.releaseSeconds = Number(layer, "release", voice.envelope.releaseSeconds, 0, longestSeconds);
    voice.bend.points = Numbers(layer, "bend", {1});
    if (std::ranges::min(voice.bend.points) <= 0)
        layer.At("bend").Fail("a bend multiplies the pitch, so it is above 0");
    voice.level.points = Numbers(layer, "level", {1});
    voice.sweepSeconds = Number(layer, "sweep", 0);
    voice.unison = static_cast<int>(Number(layer, "unison", 1, 1, 9));
    voice.detuneCents = Number(layer, "detune", voice.detuneCents);
    voice.modulatorRatio = Number(layer, "fmRatio", 1);
    voice.modulatorDepth.points = Numbers(layer, "fm", {0});
    voice.vibrato = ReadWobble(layer, "vibrato");
    voice.tremolo = ReadWobble(layer, "tremolo");
    voice.drive = Number(layer, "drive", 0);
    // Filters run in this order, whatever order the recipe has, and share one resonance. Its lower
    // bound matters because FilterState::Tune divides by it.
    for (const auto& [key, kind] :
         {std::pair{"lowpass", FilterKind::Low}, {"highpass", FilterKind::High}, {"bandpass", FilterKind::Band}})
        if (layer.Find(key))
            voice.filters.push_back(
                {kind, {Numbers(layer, key, {})}, Number(layer, "resonance", Filter().resonance, 0.1f)});
    return voice;
}

/// One pass of a layer's `notes`, in steps.
struct Pattern {
    struct Strike {
        float step;
        float heldSteps;
        float hertz;
        float velocity;
    };

    // A bar mark takes no time. 'x . C4+E4:2' gives a strike at step 0, a rest at 1 and two notes
    // at 2 held for 2 steps, so 4 steps in all.
    Pattern(const Node& notes, float ownHertz) {
        std::istringstream words(notes.AsText());
        for (std::string word; words >> word;)
            if (word != "|") Add(word, ownHertz, notes);
        // PatternNotes advances by this length, so with 0 steps it could repeat for ever.
        if (steps <= 0) notes.Fail("the pattern is empty");
    }

    void Add(const std::string& word, float ownHertz, const Node& place) {
        const size_t colon = word.find(':');
        const std::string sound = word.substr(0, colon);
        const float length = colon == std::string::npos ? 1 : Node(word.substr(colon + 1)).PlaceAt(place).AsFloat();
        if (!(length > 0)) place.Fail(fmt::format("'{}' has no length", word));
        if (sound == "x" || sound == "o") {
            strikes.push_back({steps, length, ownHertz, sound == "x" ? 1 : softVelocity});
        } else if (sound != ".") {
            std::istringstream chord(sound);
            for (std::string note; std::getline(chord, note, '+');)
                strikes.push_back({steps, length, Hertz(note, place), 1});
        }
        steps += length;
    }

    // In ascending order of step, because Add appends at the running position. PatternNotes relies
    // on this to stop early.
    std::vector<Strike> strikes;
    float steps = 0;
};

// Reads a layer whose instrument is already merged in. The recipe's tempo sets the beat: 120 gives
// 0.5 seconds.
class LayerReader {
public:
    LayerReader(Node values, float tempo) : layer(std::move(values)), beatSeconds(60 / tempo) {}

    Layer Read() const {
        layer.AllowOnly({"use",      "wave",      "pitch",   "bend",    "level",    "sweep",   "at",
                         "hold",     "attack",    "decay",   "sustain", "release",  "unison",  "detune",
                         "fm",       "fmRatio",   "vibrato", "tremolo", "drive",    "lowpass", "highpass",
                         "bandpass", "resonance", "gain",    "pan",     "reverb",   "echo",    "duck",
                         "notes",    "step",      "gate",    "bars",    "transpose"});
        const std::vector<float> echo = Numbers(layer, "echo", {0, Echo().feedback, Echo().mix});
        // With a feedback of 1 the echo would not die away, and EchoSeconds would divide by zero.
        // The defaults pass, so the key exists when this fails.
        if (echo[0] < 0 || echo[1] <= 0 || echo[1] > 0.9f)
            layer.At("echo").Fail("expected [seconds, feedback up to 0.9, mix]");
        Layer read{.voice = ReadVoice(layer),
                   .gain = Number(layer, "gain", 1),
                   .pan = Number(layer, "pan", 0, -1, 1),
                   .reverbSend = Number(layer, "reverb", 0),
                   .echo = {echo[0], echo[1], echo[2]},
                   .duck = {1 / beatSeconds, Number(layer, "duck", 0, 0, 1)}};
        const float ownHertz =
            layer.Find("pitch") ? Hertz(layer.At("pitch").AsText(), layer.At("pitch")) : concertPitchHertz;
        read.notes = layer.Find("notes") ? PatternNotes(ownHertz) : SingleNotes(ownHertz, read.voice.envelope);
        // Mix sizes its buffers by where the last note ends, so this also bounds the memory used.
        // Negative starts can come from 'at' or 'bars'.
        for (const Note& note : read.notes)
            if (note.startSeconds < 0 || note.startSeconds + note.heldSeconds > longestSeconds)
                layer.Fail(fmt::format("a note lies outside the first {} seconds", longestSeconds));
        return read;
    }

private:
    std::vector<Note> SingleNotes(float hertz, const Envelope& envelope) const {
        // By default the note is held until it reaches its sustain level. With attack and decay
        // both 0 that is no time at all, and sweeps divide by the held time, hence the lower limit
        // below.
        const float hold = Number(layer, "hold", envelope.attackSeconds + envelope.decaySeconds, 0.001f);
        std::vector<Note> notes;
        for (const float start : Numbers(layer, "at", {0})) notes.push_back({start, std::max(hold, 0.001f), hertz});
        return notes;
    }

    /// The stretches, in seconds, that the pattern fills by repeating.
    std::vector<std::pair<float, float>> Stretches(float patternSeconds) const {
        std::vector<std::pair<float, float>> stretches;
        const std::vector<float> bars = Numbers(layer, "bars", {});
        const float barSeconds = beatsPerBar * beatSeconds;
        if (bars.size() % 2 != 0 ||
            std::ranges::any_of(bars, [&](float bar) { return bar * barSeconds > longestSeconds; }))
            layer.At("bars").Fail("expected pairs of a first bar and the bar after the last");
        // At tempo 120 a bar lasts 2 seconds, so bars of 0, 4, 8, 12 give stretches from 0 to 8
        // and from 16 to 24. Each start in 'at' shifts them all; without bars the pattern plays
        // once.
        for (const float start : Numbers(layer, "at", {0})) {
            if (bars.empty()) stretches.emplace_back(start, start + patternSeconds);
            for (size_t index = 0; index < bars.size(); index += 2)
                stretches.emplace_back(start + bars[index] * barSeconds, start + bars[index + 1] * barSeconds);
        }
        return stretches;
    }

    std::vector<Note> PatternNotes(float ownHertz) const {
        const Pattern pattern(layer.At("notes"), ownHertz);
        const float stepSeconds = Number(layer, "step", beatSeconds / stepsPerBeat, 0.001f);
        // The share of its length for which a strike sounds; 0.9 leaves a gap before the next. An
        // explicit hold replaces both length and gate.
        const float gate = Number(layer, "gate", 0.9f, 0.01f);
        const std::vector<float> semitonesByBar = Numbers(layer, "transpose", {0});
        constexpr float slackSeconds = 0.0005f;  // rounding must not move a note across a bar line
        std::vector<Note> notes;
        for (const auto& [from, to] : Stretches(pattern.steps * stepSeconds)) {
            for (int pass = 0; from + pass * pattern.steps * stepSeconds < to; ++pass) {
                for (const Pattern::Strike& strike : pattern.strikes) {
                    const float offset = (pass * pattern.steps + strike.step) * stepSeconds;
                    // Drops a strike that falls on the end of the stretch. Those after it in the
                    // pass are no earlier, so the pass can stop.
                    if (from + offset + slackSeconds > to) break;
                    // Bars count from the start of the stretch. With a transpose of 0, 5 at tempo
                    // 120, a strike 2 seconds in falls in bar 1 and sounds 5 semitones higher; bar
                    // 2 wraps round to 0.
                    const auto bar = static_cast<size_t>((offset + slackSeconds) / (beatsPerBar * beatSeconds));
                    notes.push_back(
                        {from + offset, Number(layer, "hold", strike.heldSteps * stepSeconds * gate, 0.001f),
                         strike.hertz * std::exp2(semitonesByBar[bar % semitonesByBar.size()] / 12), strike.velocity});
                }
            }
        }
        return notes;
    }

    Node layer;
    float beatSeconds;
};

Node Overlaid(Node base, const Node& over) {
    for (const auto& [key, value] : over.Entries()) base.Set(key, value);
    return base.PlaceAt(over);
}

/// An instrument is one layer's values, or a list of them that sound together.
std::vector<Node> WithInstrument(const Node& layer, const Node& instruments) {
    const Node* name = layer.Find("use");
    if (!name) return {layer};
    const Node* instrument = instruments.Find(name->AsText());
    if (!instrument) name->Fail(fmt::format("there is no instrument '{}'", name->AsText()));
    std::vector<Node> layers;
    for (const Node& part : OneOrMany(*instrument)) {
        layers.push_back(Overlaid(part, layer));
        // Gains multiply instead of replacing: a part at 0.5 in a layer at 0.8 plays at 0.4. This
        // must follow the overlay, which puts the layer's own gain there if it has one.
        layers.back().Set("gain", Node(static_cast<double>(Number(part, "gain", 1) * Number(layer, "gain", 1))));
    }
    return layers;
}

}  // namespace

Piece ReadSoundRecipe(const Node& recipe, const Node& instruments) {
    recipe.AllowOnly({"layers", "tempo", "bars", "seconds", "loop", "room", "peak", "squeeze"});
    const float tempo = Number(recipe, "tempo", 120, 20, 400);
    Piece piece;
    // Explicit seconds win over bars; 8 bars at tempo 120 stand for 16 seconds.
    piece.seconds = Number(recipe, "seconds", Number(recipe, "bars", 0) * beatsPerBar * 60 / tempo);
    piece.loops = recipe.Find("loop") && recipe.At("loop").AsBool();
    // A loop needs a length, because CutToLength takes frame numbers modulo it. Other sounds may
    // leave it at 0 and run until they die away.
    if (piece.seconds > longestSeconds || ((piece.loops || piece.seconds > 0) && piece.seconds < 0.01f))
        recipe.Fail(fmt::format("'seconds' or 'bars' must give a length of up to {} seconds", longestSeconds));
    piece.reverbSeconds = Number(recipe, "room", piece.reverbSeconds, 0.05f, 20);
    piece.peak = Number(recipe, "peak", piece.peak, 0, 1);
    piece.squeeze = Number(recipe, "squeeze", piece.squeeze, 1);
    for (const Node& written : OneOrMany(recipe.At("layers")))
        for (Node& layer : WithInstrument(written, instruments))
            piece.layers.push_back(LayerReader(std::move(layer), tempo).Read());
    // Patterns made of rests alone get this far.
    if (std::ranges::all_of(piece.layers, &std::vector<Note>::empty, &Layer::notes)) recipe.Fail("it plays no note");
    return piece;
}
