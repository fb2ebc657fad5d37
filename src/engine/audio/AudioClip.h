#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Asset.h"

class DeviceBuffer;

/// A sound or a piece of music, whole in memory. Only a mono clip can be placed in the world.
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

    const std::vector<int16_t>& Samples() const { return samples; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    float Seconds() const { return static_cast<float>(samples.size() / channels) / static_cast<float>(sampleRate); }

private:
    friend class DeviceVoice;

    std::vector<int16_t> samples;
    int channels;
    int sampleRate;
    std::shared_ptr<DeviceBuffer> buffer;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
