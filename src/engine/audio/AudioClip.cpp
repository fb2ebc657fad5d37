#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Bytes.h"

namespace {

constexpr int lowestRate = 8000;
constexpr int highestRate = 96000;

// The compact form guesses each sample from the two before it and keeps the miss in four bits. Each block of one
// channel has its own way of guessing and its own step.
constexpr size_t blockFrames = 32;
constexpr int guessScale = 64;
constexpr std::pair<int, int> guessWeights[] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};
constexpr int largestMiss = 7;

struct Block {
    uint8_t guess = 0;
    std::array<uint8_t, 2> step{};
    std::array<uint8_t, blockFrames / 2> misses{};

    int Step() const { return step[0] | step[1] << 8; }
};

struct History {
    int Guess(int way) const {
        return (last * guessWeights[way].first + beforeLast * guessWeights[way].second) / guessScale;
    }
    int Push(int sample) {
        beforeLast = last;
        return last = std::clamp<int>(sample, INT16_MIN, INT16_MAX);
    }

    int last = 0;
    int beforeLast = 0;
};

using BlockSamples = std::array<int16_t, blockFrames>;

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
    const int step = worst[block.guess] / largestMiss + 1;
    block.step = {static_cast<uint8_t>(step), static_cast<uint8_t>(step >> 8)};
    for (size_t index = 0; index < blockFrames; ++index) {
        const int guess = history.Guess(block.guess);
        const int miss = std::clamp<int>(std::lrint(static_cast<float>(samples[index] - guess) / step),
                                         -largestMiss - 1, largestMiss);
        history.Push(guess + miss * step);
        block.misses[index / 2] |= (miss + largestMiss + 1) << (index % 2 * 4);
    }
    return block;
}

std::vector<Block> Compact(const std::vector<int16_t>& samples, size_t channels) {
    std::vector<Block> blocks;
    std::vector<History> histories(channels);
    for (size_t start = 0; start < samples.size(); start += blockFrames * channels) {
        for (size_t channel = 0; channel < channels; ++channel) {
            BlockSamples block{};
            for (size_t index = 0, at = start + channel; index < blockFrames && at < samples.size(); at += channels)
                block[index++] = samples[at];
            blocks.push_back(PackBlock(block, histories[channel]));
        }
    }
    return blocks;
}

std::vector<int16_t> Expand(const std::vector<Block>& blocks, size_t channels, size_t sampleCount) {
    if (channels == 0 || blocks.size() % channels != 0 || sampleCount > blocks.size() * blockFrames)
        throw PackError("the sound is cut short");
    std::vector<int16_t> samples(blocks.size() * blockFrames);
    std::vector<History> histories(channels);
    for (size_t number = 0; number < blocks.size(); ++number) {
        const Block& block = blocks[number];
        if (block.guess >= std::size(guessWeights)) throw PackError("the sound is damaged");
        History& history = histories[number % channels];
        int16_t* out = &samples[number / channels * blockFrames * channels + number % channels];
        for (size_t index = 0; index < blockFrames; ++index) {
            const int miss = (block.misses[index / 2] >> (index % 2 * 4) & 0xf) - largestMiss - 1;
            out[index * channels] =
                static_cast<int16_t>(history.Push(history.Guess(block.guess) + miss * block.Step()));
        }
    }
    samples.resize(sampleCount);
    return samples;
}

const RegisterAssetKind sounds(AudioClip::Kind,
                               [](std::string_view bytes, const std::string&) { return AudioClip::Decode(bytes); });

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> interleaved, int channelCount, int framesPerSecond)
    : samples(std::move(interleaved)), channels(channelCount), sampleRate(framesPerSecond) {
    if (channels < 1 || channels > 2 || samples.empty() || samples.size() % channels != 0 || sampleRate < lowestRate ||
        sampleRate > highestRate)
        throw std::invalid_argument("not a playable sound");
}

AudioClip::~AudioClip() = default;

std::string AudioClip::Encode(Packing packing) const {
    ByteWriter out;
    out.Put(packing);
    out.Put(static_cast<uint8_t>(channels));
    out.Put(static_cast<int32_t>(sampleRate));
    if (packing == Packing::Plain) {
        out.PutList(samples);
    } else {
        out.Put(static_cast<uint32_t>(samples.size()));
        out.PutList(Compact(samples, channels));
    }
    return out.bytes;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes) {
    ByteReader in(bytes);
    const Packing packing{in.Get<uint8_t>()};
    const auto channels = in.Get<uint8_t>();
    const auto sampleRate = in.Get<int32_t>();
    std::vector<int16_t> samples;
    if (packing == Packing::Plain) {
        in.GetList(samples);
    } else if (packing == Packing::Compact) {
        const auto sampleCount = in.Get<uint32_t>();
        std::vector<Block> blocks;
        in.GetList(blocks);
        samples = Expand(blocks, channels, sampleCount);
    }
    return std::make_shared<AudioClip>(std::move(samples), channels, sampleRate);
}
