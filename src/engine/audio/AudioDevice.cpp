#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;

}  // namespace

/// A clip's samples on the device, from its first play on.
class DeviceBuffer {
public:
    explicit DeviceBuffer(const AudioClip& clip) {
        alGenBuffers(1, &name);
        alBufferData(name, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.Samples().data(),
                     static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)), clip.SampleRate());
    }
    ~DeviceBuffer() {
        if (context) alDeleteBuffers(1, &name);
    }
    DeviceBuffer(const DeviceBuffer&) = delete;
    DeviceBuffer& operator=(const DeviceBuffer&) = delete;

    ALuint name = 0;
};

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
    device = alcOpenDevice(nullptr);
    if (!UseContext(nullptr)) Log::Warning("No sound device: the game runs silent");
    return IsOpen();
}

bool AudioDevice::OpenOffline(int framesPerSecond) {
    if (context) return false;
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

std::unique_ptr<DeviceVoice> DeviceVoice::Start(const std::shared_ptr<AudioClip>& clip, float fromSeconds, bool loop,
                                                const Hearing& hearing) {
    if (!context) return nullptr;
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) return nullptr;
    std::unique_ptr<DeviceVoice> voice(new DeviceVoice(source, clip));
    if (!clip->buffer) clip->buffer = std::make_shared<DeviceBuffer>(*clip);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(clip->buffer->name));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_SEC_OFFSET, fromSeconds);
    voice->Update(loop, hearing);
    alSourcePlay(source);
    return voice;
}

DeviceVoice::DeviceVoice(unsigned deviceSource, std::shared_ptr<AudioClip> playedClip)
    : source(deviceSource), clip(std::move(playedClip)) {}

DeviceVoice::~DeviceVoice() {
    if (context) alDeleteSources(1, &source);
}

void DeviceVoice::Update(bool loop, const Hearing& hearing) {
    if (!context) return;
    alSourcei(source, AL_LOOPING, loop);
    alSourcef(source, AL_GAIN, hearing.gain);
    alSourcef(source, AL_PITCH, hearing.pitch);
    // The device's listener looks along -z.
    alSource3f(source, AL_POSITION, hearing.direction.x, hearing.direction.y, -hearing.direction.z);
}

bool DeviceVoice::IsPlaying() const {
    ALint state = AL_STOPPED;
    if (context) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float DeviceVoice::Seconds() const {
    float seconds = 0;
    if (context) alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}
