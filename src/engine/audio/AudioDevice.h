#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

class AudioClip;

/// The machine's loudspeakers. Until it is opened, and where there are none, sources run on in silence.
namespace AudioDevice {

/// Answers false, with a warning, when the machine offers no sound.
bool Open();
/// A device that mixes only when asked, as tests do: stereo at that rate. Answers false where none is offered, or
/// when a device is open already.
bool OpenOffline(int framesPerSecond);
/// The next frames of an offline device, left and right interleaved, from -1 to 1.
std::vector<float> Render(int frameCount);
void Close();
bool IsOpen();
/// Holds every sound, for an application pause.
void SetPaused(bool paused);

}  // namespace AudioDevice

/// How a sound reaches the ear.
struct Hearing {
    float gain = 1;
    float pitch = 1;
    Vector3 direction;  ///< In the listener's own space; zero for a sound without a place.
};

/// One clip playing on the device, for as long as this lives. A packed clip is unpacked a little ahead of the device,
/// on each update.
class DeviceVoice {
public:
    /// Null when the device is closed or has no voice left.
    static std::unique_ptr<DeviceVoice> Start(const std::shared_ptr<AudioClip>& clip, float fromSeconds, bool loop,
                                              const Hearing& hearing);
    ~DeviceVoice();
    DeviceVoice(const DeviceVoice&) = delete;
    DeviceVoice& operator=(const DeviceVoice&) = delete;

    /// A race starts and stops voices every few frames, as cars change from one sound to the next: a stopped voice's
    /// memory is kept for the next, and opening the device lays by enough for the busiest race.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    void Update(bool loop, const Hearing& hearing);
    bool IsPlaying() const;
    float Seconds() const;

private:
    class Stream;

    DeviceVoice(unsigned deviceSource, std::shared_ptr<AudioClip> playedClip);

    unsigned source;
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<Stream> stream;
};
