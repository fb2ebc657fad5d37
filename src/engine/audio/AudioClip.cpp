/*
 * Keeps 16-bit sound either as whole interleaved samples or as compact blocks, and converts
 * between the two. `Encode` writes a short header and then the samples or the blocks from
 * `Compact`; `Decode` reads the fields back in the same order. Packing and unpacking must do the
 * same `History` arithmetic, because each guess builds on samples already unpacked and a
 * difference would carry on into later ones. `Packed` expands the whole clip once when it is made,
 * to check it and note checkpoints, so that `Read` can start close to the frame asked for.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Bytes.h"

namespace {

constexpr int lowestRate = 8000;
constexpr int highestRate = 96000;
constexpr int mostChannels = 2;

// The compact form guesses each sample from the two before it and keeps the miss in four bits. Each block of one
// channel has its own way of guessing and its own step. A row is one block of each channel.
constexpr size_t blockFrames = 32;
constexpr int guessScale = 64;
// Weights of the last sample and the one before, in 64ths. With 1000 and 900 before it, {115, -52}
// guesses (115000 - 46800) / 64 = 1065.
constexpr std::pair<int, int> guessWeights[] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};
constexpr int largestMiss = 7;
// A read unpacks from the last such row before it, some 50 ms at most, for the price of 8 bytes a channel.
constexpr size_t rowsBetweenCheckpoints = 64;

// Made of bytes alone, so it has no padding: 1 + 2 + 16 = 19 bytes for 32 samples that take 64
// bytes plain.
struct Block {
    uint8_t guess = 0;
    std::array<uint8_t, 2> step{};
    std::array<uint8_t, blockFrames / 2> misses{};

    // Low byte first: a step of 300 is kept as 44 and 1.
    int Step() const { return step[0] | step[1] << 8; }
};

struct History {
    int Guess(int way) const {
        return (last * guessWeights[way].first + beforeLast * guessWeights[way].second) / guessScale;
    }
    // Clamps before storing, so that packing and unpacking go on from the same 16-bit value.
    int Push(int sample) {
        beforeLast = last;
        return last = std::clamp<int>(sample, INT16_MIN, INT16_MAX);
    }

    int last = 0;
    int beforeLast = 0;
};

using BlockSamples = std::array<int16_t, blockFrames>;
using RowSamples = std::array<int16_t, blockFrames * mostChannels>;

bool IsPlayable(int channels, int64_t samples, int rate) {
    // The channel count is tested first, which keeps a count of 0 from reaching the remainder.
    return channels >= 1 && channels <= mostChannels && samples > 0 && samples % channels == 0 && rate >= lowestRate &&
           rate <= highestRate;
}

// Takes the history by value, so each way is tried from the same start. It follows the true
// samples, not the unpacked ones, so the result is an estimate of what `PackBlock` will meet.
int WorstMiss(const BlockSamples& samples, int way, History history) {
    int worst = 0;
    for (const int16_t sample : samples) {
        worst = std::max(worst, std::abs(sample - history.Guess(way)));
        history.Push(sample);
    }
    return worst;
}

Block PackBlock(const BlockSamples& samples, History& history) {
    std::array<int, std::size(guessWeights)> worst;
    for (size_t way = 0; way < worst.size(); ++way) worst[way] = WorstMiss(samples, way, history);
    Block block{.guess = static_cast<uint8_t>(std::ranges::min_element(worst) - worst.begin())};
    // Rounded up and never 0: a worst miss of 100 gives 100 / 7 + 1 = 15, and 7 steps of 15 reach
    // 105. The first way always guesses 0, so the smallest worst miss is at most 32768 and the
    // step at most 4682, which fits the two bytes.
    const int step = worst[block.guess] / largestMiss + 1;
    block.step = {static_cast<uint8_t>(step), static_cast<uint8_t>(step >> 8)};
    for (size_t index = 0; index < blockFrames; ++index) {
        const int guess = history.Guess(block.guess);
        // With a step of 15, a sample 40 above its guess gives 2.67, rounded to 3. The clamp is
        // needed because guesses made from unpacked samples can be further off than `WorstMiss`
        // found.
        const int miss = std::clamp<int>(std::lrint(static_cast<float>(samples[index] - guess) / step),
                                         -largestMiss - 1, largestMiss);
        // Pushes what the reader will unpack rather than the true sample, so that rounding errors
        // do not pile up.
        history.Push(guess + miss * step);
        // Stored 8 higher, as 0 to 15, with even samples in the low half of the byte: a miss of 3
        // becomes 11.
        block.misses[index / 2] |= (miss + largestMiss + 1) << (index % 2 * 4);
    }
    return block;
}

std::vector<Block> Compact(const std::vector<int16_t>& samples, size_t channels) {
    std::vector<Block> blocks;
    std::vector<History> histories(channels);
    for (size_t start = 0; start < samples.size(); start += blockFrames * channels) {
        for (size_t channel = 0; channel < channels; ++channel) {
            // Starts as zeros, which fill up the last row: 100 stereo frames make 4 rows, or 8
            // blocks.
            BlockSamples block{};
            for (size_t index = 0, at = start + channel; index < blockFrames && at < samples.size(); at += channels)
                block[index++] = samples[at];
            blocks.push_back(PackBlock(block, histories[channel]));
        }
    }
    return blocks;
}

/// Unpacks one row, its channels interleaved.
void ExpandRow(const Block* row, size_t channels, History* histories, RowSamples& out) {
    for (size_t channel = 0; channel < channels; ++channel) {
        // `guess` indexes the weights unchecked here; the constructor of `Packed` rejects a bad
        // one before expanding its row.
        const Block& block = row[channel];
        History& history = histories[channel];
        for (size_t index = 0; index < blockFrames; ++index) {
            const int miss = (block.misses[index / 2] >> (index % 2 * 4) & 0xf) - largestMiss - 1;
            out[index * channels + channel] =
                static_cast<int16_t>(history.Push(history.Guess(block.guess) + miss * block.Step()));
        }
    }
}

const RegisterAssetKind sounds(AudioClip::Kind,
                               [](std::string_view bytes, const std::string&) { return AudioClip::Decode(bytes); });

}  // namespace

/// The blocks, and how each channel's guessing stood before every checkpoint's row.
struct AudioClip::Packed {
    /// Throws `PackError` on blocks that do not make that many samples.
    Packed(std::vector<Block> packedBlocks, size_t channels, int64_t sampleCount)
        : blocks(std::move(packedBlocks)), channels(channels) {
        // `sampleCount` counts the samples of all channels together. It may be below what the
        // blocks hold, since the last row can be padded.
        if (channels == 0 || blocks.size() % channels != 0 || sampleCount > std::ssize(blocks) * int64_t{blockFrames})
            throw PackError("the sound is cut short");
        std::array<History, mostChannels> histories{};
        RowSamples scratch;
        for (size_t row = 0; row < RowCount(); ++row) {
            // Noted before the row is expanded, as `Read` resumes with this very row.
            if (row % rowsBetweenCheckpoints == 0)
                checkpoints.insert(checkpoints.end(), histories.begin(), histories.begin() + channels);
            for (size_t channel = 0; channel < channels; ++channel)
                if (blocks[row * channels + channel].guess >= std::size(guessWeights))
                    throw PackError("the sound is damaged");
            ExpandRow(&blocks[row * channels], channels, histories.data(), scratch);
        }
    }

    size_t RowCount() const { return blocks.size() / channels; }

    void Read(int64_t firstFrame, int64_t frameCount, int16_t* into) const {
        // Frame 5000 lies in row 156, past checkpoint 2, so unpacking starts at row 128, frame
        // 4096. The range must lie within the clip, which `AudioClip::Read` sees to.
        const size_t firstRow = firstFrame / blockFrames;
        const size_t checkpoint = firstRow / rowsBetweenCheckpoints;
        std::array<History, mostChannels> histories{};
        std::copy_n(&checkpoints[checkpoint * channels], channels, histories.begin());
        RowSamples row;
        const int64_t endFrame = firstFrame + frameCount;
        for (size_t at = checkpoint * rowsBetweenCheckpoints; static_cast<int64_t>(at * blockFrames) < endFrame; ++at) {
            ExpandRow(&blocks[at * channels], channels, histories.data(), row);
            const int64_t rowFrame = static_cast<int64_t>(at * blockFrames);
            const int64_t from = std::max(firstFrame, rowFrame),
                          to = std::min(endFrame, rowFrame + int64_t{blockFrames});
            // Rows unpacked only to bring the histories up to `firstFrame` end before it, so they
            // copy nothing.
            if (from < to)
                std::copy(row.data() + (from - rowFrame) * channels, row.data() + (to - rowFrame) * channels,
                          into + (from - firstFrame) * channels);
        }
    }

    std::vector<Block> blocks;
    size_t channels;
    std::vector<History> checkpoints;
};

AudioClip::AudioClip(std::vector<int16_t> interleaved, int channelCount, int framesPerSecond)
    : samples(std::move(interleaved)), channels(channelCount), sampleRate(framesPerSecond) {
    // Checked before the division below, which a channel count of 0 would break.
    if (!IsPlayable(channels, std::ssize(samples), sampleRate)) throw std::invalid_argument("not a playable sound");
    frames = std::ssize(samples) / channels;
}

AudioClip::AudioClip(std::shared_ptr<const Packed> packedForm, int channelCount, int framesPerSecond,
                     int64_t frameCount)
    : packed(std::move(packedForm)), channels(channelCount), sampleRate(framesPerSecond), frames(frameCount) {}

AudioClip::~AudioClip() = default;

int64_t AudioClip::Read(int64_t firstFrame, std::span<int16_t> into) const {
    const int64_t count = std::clamp<int64_t>(frames - firstFrame, 0, std::ssize(into) / channels);
    // A start past the end has already been clamped to a count of 0, but a negative one would
    // raise the count, so it is tested apart.
    if (count == 0 || firstFrame < 0) return 0;
    if (packed) {
        packed->Read(firstFrame, count, into.data());
    } else {
        std::copy_n(&samples[firstFrame * channels], count * channels, into.data());
    }
    return count;
}

std::string AudioClip::Encode(Packing packing) const {
    std::vector<int16_t> unpacked(packed ? frames * channels : 0);
    // For a clip held whole, `unpacked` is empty and this copies nothing.
    Read(0, unpacked);
    const std::vector<int16_t>& whole = packed ? unpacked : samples;
    ByteWriter out;
    out.Put(packing);
    out.Put(static_cast<uint8_t>(channels));
    out.Put(static_cast<int32_t>(sampleRate));
    if (packing == Packing::Plain) {
        out.PutList(whole);
    } else {
        // The blocks are padded to full rows, so the true length has to be written beside them.
        out.Put(static_cast<uint32_t>(whole.size()));
        out.PutList(Compact(whole, channels));
    }
    return out.bytes;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes) {
    ByteReader in(bytes);
    const Packing packing{in.Get<uint8_t>()};
    const auto channels = in.Get<uint8_t>();
    const auto sampleRate = in.Get<int32_t>();
    // An unknown packing leaves `samples` empty, which the constructor refuses.
    if (packing != Packing::Compact) {
        std::vector<int16_t> samples;
        if (packing == Packing::Plain) in.GetList(samples);
        return std::make_shared<AudioClip>(std::move(samples), channels, sampleRate);
    }
    const auto sampleCount = in.Get<uint32_t>();
    // Must come before `Packed`, whose histories have room for `mostChannels`, and before the
    // division by `channels`.
    if (!IsPlayable(channels, sampleCount, sampleRate)) throw std::invalid_argument("not a playable sound");
    std::vector<Block> blocks;
    in.GetList(blocks);
    auto form = std::make_shared<const Packed>(std::move(blocks), channels, sampleCount);
    // The constructor is private, out of reach of `std::make_shared`. The division is exact, as
    // `IsPlayable` has checked.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(form), channels, sampleRate, sampleCount / channels));
}
