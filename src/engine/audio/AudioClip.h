#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Asset.h"

class AudioClip;

/// A clip's samples on the device, from its first play on. Held in the clip itself, so that a sound first heard in
/// the middle of a race makes nothing.
class DeviceBuffer {
public:
    DeviceBuffer() = default;
    ~DeviceBuffer();
    DeviceBuffer(const DeviceBuffer&) = delete;
    DeviceBuffer& operator=(const DeviceBuffer&) = delete;

    /// Copies the clip's samples to the device, unless they are there already.
    void Fill(const AudioClip& clip);

    unsigned name = 0;
};

/// A sound or a piece of music. Only a mono clip can be placed in the world. A clip baked compact, as music is, stays
/// so in memory and is unpacked as it plays; any other is whole in memory.
class AudioClip : public Asset {
public:
    static constexpr std::string_view Kind = "sound";

    enum class Packing : uint8_t {
        Plain,
        Compact,  ///< About a quarter of the size, for music.
    };

    /// Throws `std::invalid_argument` unless there are one or two channels, a usable rate and at least one frame.
    AudioClip(std::vector<int16_t> interleaved, int channelCount, int framesPerSecond);
    ~AudioClip() override;

    std::string Encode(Packing packing) const;
    /// Throws on damaged bytes.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    int64_t Frames() const { return frames; }
    float Seconds() const { return static_cast<float>(frames) / static_cast<float>(sampleRate); }
    /// Whether it stays compact in memory, to be unpacked as it plays.
    bool IsPacked() const { return packed != nullptr; }

    /// The interleaved samples of a clip that is whole in memory; none for a packed one, which `Read` unpacks.
    const std::vector<int16_t>& Samples() const { return samples; }
    /// Copies the interleaved samples of the frames from `firstFrame` on: as many as fit, or as are left. Answers
    /// how many frames it copied.
    int64_t Read(int64_t firstFrame, std::span<int16_t> into) const;

private:
    friend class DeviceVoice;
    struct Packed;

    AudioClip(std::shared_ptr<const Packed> packedForm, int channelCount, int framesPerSecond, int64_t frameCount);

    std::vector<int16_t> samples;
    std::shared_ptr<const Packed> packed;
    int channels;
    int sampleRate;
    int64_t frames;
    DeviceBuffer buffer;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
