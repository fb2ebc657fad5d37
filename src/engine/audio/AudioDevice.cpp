#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;

ALenum FormatOf(const AudioClip& clip) { return clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

/// The memory of stopped voices, linked through itself. Voices live and die on the game's thread alone.
struct SpareVoice {
    SpareVoice* next;
};
SpareVoice* spareVoices = nullptr;
int voicesMade = 0;
// A grand prix of eight cars plays up to 32 voices at once, and each sound that changes keeps the voice it leaves for
// a fade of 0.2 s.
constexpr int voicesLaidBy = 64;

void LayByVoices() {
    for (; voicesMade < voicesLaidBy; ++voicesMade) DeviceVoice::operator delete(::operator new(sizeof(DeviceVoice)));
}

}  // namespace

void DeviceBuffer::Fill(const AudioClip& clip) {
    if (name != 0) return;
    alGenBuffers(1, &name);
    alBufferData(name, FormatOf(clip), clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)), clip.SampleRate());
}

DeviceBuffer::~DeviceBuffer() {
    if (context && name != 0) alDeleteBuffers(1, &name);
}

namespace {

bool UseContext(const ALCint* attributes) {
    if (device) context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        AudioDevice::Close();
        return false;
    }
    alDistanceModel(AL_NONE);  // sources work out their own fading, the same with and without a device
    return true;
}

}  // namespace

bool AudioDevice::Open() {
    if (context) return true;
    LayByVoices();
    device = alcOpenDevice(nullptr);
    if (!UseContext(nullptr)) Log::Warning("No sound device: the game runs silent");
    return IsOpen();
}

bool AudioDevice::OpenOffline(int framesPerSecond) {
    if (context) return false;
    LayByVoices();
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 framesPerSecond,
                                 0};
    return UseContext(attributes);
}

std::vector<float> AudioDevice::Render(int frameCount) {
    std::vector<float> frames(frameCount * 2);
    if (context) alcRenderSamplesSOFT(device, frames.data(), frameCount);
    return frames;
}

void AudioDevice::Close() {
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(std::exchange(context, nullptr));
    }
    if (device) alcCloseDevice(std::exchange(device, nullptr));
}

bool AudioDevice::IsOpen() { return context != nullptr; }

void AudioDevice::SetPaused(bool paused) {
    if (context) (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(device);
}

/// The buffers that a voice of a packed clip keeps queued, each refilled once the device has played it. Together they
/// outlast a long frame, such as one that loads a scene; should the device still run dry, the voice goes on after it.
class DeviceVoice::Stream {
public:
    static constexpr int bufferCount = 8;
    static constexpr float bufferSeconds = 0.25f;

    Stream(ALuint voiceSource, const AudioClip& playedClip, int64_t fromFrame, bool loop)
        : source(voiceSource),
          clip(playedClip),
          scratch(static_cast<size_t>(bufferSeconds * clip.SampleRate()) * clip.Channels()),
          nextFrame(std::clamp<int64_t>(fromFrame, 0, clip.Frames() - 1)),
          looping(loop) {
        alGenBuffers(bufferCount, buffers.data());
        for (const ALuint buffer : buffers) Feed(buffer);
    }
    ~Stream() {
        if (context) alDeleteBuffers(bufferCount, buffers.data());
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    void Update(bool loop) {
        looping = loop;
        ALint played = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
        for (; played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            first = (first + 1) % bufferCount;
            --queuedCount;
            Feed(buffer);
        }
        if (queuedCount > 0 && State() != AL_PLAYING) alSourcePlay(source);
    }

    /// Whether some of the clip is still to come: the device may have run dry in a long frame.
    bool IsPlaying() const { return State() == AL_PLAYING || looping || nextFrame < clip.Frames(); }

    int64_t Frame() const {
        if (State() != AL_PLAYING) return nextFrame;
        ALint offset = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        for (int index = 0; index < queuedCount; ++index) {
            const Span& span = queued[(first + index) % bufferCount];
            if (offset < span.frames) return span.first + offset;
            offset -= static_cast<ALint>(span.frames);
        }
        return nextFrame;
    }

private:
    struct Span {
        int64_t first = 0;
        int64_t frames = 0;
    };

    ALint State() const {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    /// A buffer is never filled across the end of the clip, so that each holds one stretch of it.
    void Feed(ALuint buffer) {
        if (nextFrame >= clip.Frames() && looping) nextFrame = 0;
        const int64_t frames = clip.Read(nextFrame, scratch);
        if (frames == 0) return;
        alBufferData(buffer, FormatOf(clip), scratch.data(), static_cast<ALsizei>(frames * clip.Channels() * 2),
                     clip.SampleRate());
        alSourceQueueBuffers(source, 1, &buffer);
        queued[(first + queuedCount++) % bufferCount] = {nextFrame, frames};
        nextFrame += frames;
    }

    ALuint source;
    const AudioClip& clip;
    std::array<ALuint, bufferCount> buffers{};
    std::array<Span, bufferCount> queued{};
    int first = 0;
    int queuedCount = 0;
    std::vector<int16_t> scratch;
    int64_t nextFrame;
    bool looping;
};

std::unique_ptr<DeviceVoice> DeviceVoice::Start(const std::shared_ptr<AudioClip>& clip, float fromSeconds, bool loop,
                                                const Hearing& hearing) {
    if (!context) return nullptr;
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) return nullptr;
    std::unique_ptr<DeviceVoice> voice(new DeviceVoice(source, clip));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (clip->IsPacked()) {
        const auto fromFrame = static_cast<int64_t>(static_cast<double>(fromSeconds) * clip->SampleRate());
        voice->stream = std::make_unique<Stream>(source, *clip, fromFrame, loop);
    } else {
        clip->buffer.Fill(*clip);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(clip->buffer.name));
        alSourcef(source, AL_SEC_OFFSET, fromSeconds);
    }
    voice->Update(loop, hearing);
    if (!voice->stream) alSourcePlay(source);  // a stream starts in its update, once it has something queued
    return voice;
}

void* DeviceVoice::operator new(std::size_t size) {
    static_assert(sizeof(DeviceVoice) >= sizeof(SpareVoice));
    if (!spareVoices) {
        ++voicesMade;
        return ::operator new(size);
    }
    return std::exchange(spareVoices, spareVoices->next);
}

void DeviceVoice::operator delete(void* block) noexcept { spareVoices = ::new (block) SpareVoice{spareVoices}; }

DeviceVoice::DeviceVoice(unsigned deviceSource, std::shared_ptr<AudioClip> playedClip)
    : source(deviceSource), clip(std::move(playedClip)) {}

DeviceVoice::~DeviceVoice() {
    if (!context) return;
    alDeleteSources(1, &source);  // before the stream's buffers, which it holds
    stream.reset();
}

void DeviceVoice::Update(bool loop, const Hearing& hearing) {
    if (!context) return;
    alSourcei(source, AL_LOOPING, loop && !stream);  // a stream loops by going on from the start
    if (stream) stream->Update(loop);
    alSourcef(source, AL_GAIN, hearing.gain);
    alSourcef(source, AL_PITCH, hearing.pitch);
    // The device's listener looks along -z.
    alSource3f(source, AL_POSITION, hearing.direction.x, hearing.direction.y, -hearing.direction.z);
}

bool DeviceVoice::IsPlaying() const {
    if (context && stream) return stream->IsPlaying();
    ALint state = AL_STOPPED;
    if (context) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float DeviceVoice::Seconds() const {
    if (context && stream) return static_cast<float>(stream->Frame()) / static_cast<float>(clip->SampleRate());
    float seconds = 0;
    if (context) alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}
