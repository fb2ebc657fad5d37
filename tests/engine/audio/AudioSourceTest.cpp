#include "engine/audio/AudioSource.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <thread>

#include "support/Allocations.h"
#include "support/WorldTest.h"

namespace {

constexpr int rate = 44100;

class AudioSourceTest : public WorldTest {
protected:
    static Ref<AudioSource> Playing(float seconds) {
        const auto source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(std::make_shared<AudioClip>(std::vector<int16_t>(seconds * rate), 1, rate));
        source->Play();
        return source;
    }
};

TEST_F(AudioSourceTest, RunsOnRealTimeWithoutADevice) {
    Time::SetScale(0);
    const auto plain = Playing(1), fast = Playing(1), looping = Playing(0.5f), paused = Playing(1);
    fast->pitch = 2;
    looping->loop = true;
    Step(15);
    paused->Pause();
    Step(30);
    EXPECT_NEAR(plain->GetTime(), 0.75f, 0.001f);
    EXPECT_FALSE(fast->IsPlaying());
    EXPECT_NEAR(looping->GetTime(), 0.25f, 0.001f);
    paused->Resume();
    Step(15);
    EXPECT_NEAR(paused->GetTime(), 0.5f, 0.001f);
}

TEST_F(AudioSourceTest, StartsOverOnEnablingUnlessSought) {
    const auto source = Playing(2);
    Step(30);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    EXPECT_EQ(source->GetTime(), 0);

    source->SetEnabled(false);
    source->SetTime(1.5f);
    source->SetEnabled(true);
    Step(15);
    EXPECT_NEAR(source->GetTime(), 1.75f, 0.001f);
}

TEST_F(AudioSourceTest, IsHeardFromItsPlace) {
    const auto source = Playing(10);
    source->spatialBlend = 1;
    source->minDistance = 5;
    source->maxDistance = 100;
    source->volume = 3;
    EXPECT_EQ(source->Heard().gain, 0);

    const auto ear = SceneObject::Create("Ear")->AddComponent<AudioListener>();
    ear->Owner()->SetEulerAngles({0, 90, 0});
    for (const auto [metres, gain] : {std::pair{2.f, 1.f}, {20.f, 0.25f}, {400.f, 0.05f}}) {
        source->Owner()->SetPosition({0, 0, metres});
        EXPECT_FLOAT_EQ(source->Heard().gain, gain);
        EXPECT_NEAR(source->Heard().direction.x, -1, 0.001f);
    }

    for (int frame = 0; frame < 60; ++frame) {
        source->Owner()->SetPosition({0, 0, 100 - 49 * FrameSeconds * frame});
        Step();
    }
    EXPECT_NEAR(source->Heard().pitch, 343.f / (343 - 49), 0.005f);
}

using NetAudioDevice = AudioSourceTest;

/// How long the open device has played, by its own clock: the time of the sound it has mixed.
double DeviceSeconds() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    const auto clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint64SOFT nanoseconds = 0;
    if (clock) clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) / 1e9;
}

TEST_F(NetAudioDevice, FollowsTheDevicesOwnClock) {
    ASSERT_TRUE(AudioDevice::Open());
    ASSERT_TRUE(alcIsExtensionPresent(alcGetContextsDevice(alcGetCurrentContext()), "ALC_SOFT_device_clock"));
    constexpr float clipSeconds = 100, leftSeconds = 0.1f;
    // The device mixes a few hundredths of a second at a time, and ends a voice in the mix that reaches its end.
    constexpr double mixesSeconds = 0.1;
    // Only a device that stood still would take this long; however loaded the machine, it plays on.
    constexpr auto stillDevice = std::chrono::seconds(60);

    const auto source = Playing(clipSeconds);
    source->SetTime(clipSeconds - leftSeconds);
    const double beforeStart = DeviceSeconds();
    World::Step(1e-6f);  // the voice starts
    const double afterStart = DeviceSeconds();
    const auto givenUp = std::chrono::steady_clock::now() + stillDevice;
    // The frames add up to far less than the rest of the clip, so only the device can end it: not before it has
    // played what was left, and in the mixes after.
    while (source->IsPlaying()) {
        const double before = DeviceSeconds();
        World::Step(1e-6f);
        const double after = DeviceSeconds();
        if (after < beforeStart + leftSeconds) ASSERT_TRUE(source->IsPlaying()) << "after " << after - beforeStart;
        if (before > afterStart + leftSeconds + mixesSeconds)
            ASSERT_FALSE(source->IsPlaying()) << "after " << before - afterStart;
        ASSERT_LT(std::chrono::steady_clock::now(), givenUp) << "the device played " << after - beforeStart << " s";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the device's thread takes its turn
    }
    AudioDevice::Close();
}

// A sound card's period, about 23 ms: the device mixes this much at a time.
constexpr int periodFrames = 1024;

void Hear(std::vector<float>& heard, int periods) {
    for (int period = 0; period < periods; ++period)
        std::ranges::copy(AudioDevice::Render(periodFrames), std::back_inserter(heard));
}

// The left channel's largest change from one frame to the next, from that frame on.
float LargestStep(const std::vector<float>& heard, size_t fromFrame) {
    float largest = 0;
    for (size_t at = std::max<size_t>(fromFrame, 1) * 2; at < heard.size(); at += 2)
        largest = std::max(largest, std::abs(heard[at] - heard[at - 2]));
    return largest;
}

float LeftMean(const std::vector<float>& heard, size_t fromFrame, size_t frames) {
    double sum = 0;
    for (size_t frame = fromFrame; frame < fromFrame + frames; ++frame) sum += heard[frame * 2];
    return static_cast<float>(sum / frames);
}

TEST_F(AudioSourceTest, SeeksWithoutAClick) {
    ASSERT_TRUE(AudioDevice::OpenOffline(rate));
    // A hum that keeps well above zero, so that cutting it off anywhere would be a step.
    std::vector<int16_t> hum(2 * rate);
    for (size_t frame = 0; frame < hum.size(); ++frame)
        hum[frame] = static_cast<int16_t>(16000 + 12000 * std::sin(2 * Math::Pi * 150 * frame / rate));
    const auto source = SceneObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>(hum, 1, rate));
    source->loop = true;
    source->Play();
    Step();
    std::vector<float> heard;
    Hear(heard, 4);
    // The first period is the device's own fade in.
    const float humStep = LargestStep(heard, periodFrames), level = LeftMean(heard, periodFrames, 2 * periodFrames);
    ASSERT_GT(level, 0.2f);

    for (const float to : {1.3f, 0.4f}) {
        const size_t seam = heard.size() / 2;
        source->SetTime(to);
        Step();
        Hear(heard, 4);
        EXPECT_LT(LargestStep(heard, seam), 1.5f * humStep) << "seeking to " << to;
        // The voice it left has died away by then: the hum is as loud as before.
        EXPECT_NEAR(LeftMean(heard, seam + 2 * periodFrames, 2 * periodFrames), level, 0.05f * level);
    }
    AudioDevice::Close();
}

TEST_F(AudioSourceTest, CarsChangingSoundsEveryFewFramesMakeNothing) {
    ASSERT_TRUE(AudioDevice::OpenOffline(rate));
    const auto idle = std::make_shared<AudioClip>(std::vector<int16_t>(rate, 9000), 1, rate);
    const auto engine = std::make_shared<AudioClip>(std::vector<int16_t>(rate, -9000), 1, rate);
    std::vector<Ref<AudioSource>> cars;
    for (int car = 0; car < 8; ++car) cars.push_back(SceneObject::Create("Car")->AddComponent<AudioSource>());
    Step();
    const int64_t before = AllocationCount();
    // Each change starts a voice and keeps the one it leaves fading out; the first of each clip takes it to the device.
    for (int frame = 0; frame < 40; ++frame) {
        for (size_t car = 0; car < cars.size(); ++car) {
            cars[car]->SetClip((frame + car) / 3 % 2 ? engine : idle);
            if (!cars[car]->IsPlaying()) cars[car]->Play();
        }
        Step();
    }
    EXPECT_EQ(AllocationCount(), before);
    std::vector<float> heard;
    Hear(heard, 2);
    EXPECT_GT(LargestStep(heard, 0), 0) << "the voices were heard";
    AudioDevice::Close();
}

// A hum that keeps well above zero on both sides, packed as music is.
AudioClipPtr PackedHum(float seconds) {
    std::vector<int16_t> hum;
    for (int frame = 0; frame < seconds * rate; ++frame)
        for (const float hertz : {150.f, 190.f})
            hum.push_back(static_cast<int16_t>(16000 + 12000 * std::sin(2 * Math::Pi * hertz * frame / rate)));
    return AudioClip::Decode(AudioClip(hum, 2, rate).Encode(AudioClip::Packing::Compact));
}

TEST_F(AudioSourceTest, PlaysPackedMusicAsItUnpacksIt) {
    ASSERT_TRUE(AudioDevice::OpenOffline(rate));
    const AudioClipPtr hum = PackedHum(3);
    ASSERT_TRUE(hum->IsPacked());
    for (const bool loop : {false, true}) {
        const auto source = SceneObject::Create("Music")->AddComponent<AudioSource>();
        source->SetClip(hum);
        source->loop = loop;
        source->Play();
        Step();
        std::vector<float> heard;
        for (int period = 0; period < 7 * rate / 2 / periodFrames; ++period) {
            Hear(heard, 1);
            Step();
        }
        EXPECT_GT(LeftMean(heard, rate * 5 / 2, 2 * periodFrames), 0.2f) << "later than the first stretches";
        EXPECT_EQ(LeftMean(heard, rate * 32 / 10, 2 * periodFrames) > 0.2f, loop) << loop;
        EXPECT_EQ(source->IsPlaying(), loop);
        if (loop) EXPECT_NEAR(source->GetTime(), 0.5f, 0.05f);
        Destroy(source->Owner());
        Step();
    }
    AudioDevice::Close();
}

TEST_F(AudioSourceTest, GoesOnWithPackedMusicAfterAFrameThatOutlastsWhatIsUnpacked) {
    ASSERT_TRUE(AudioDevice::OpenOffline(rate));
    const auto source = SceneObject::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(PackedHum(10));
    source->Play();
    Step();
    std::vector<float> heard;
    Hear(heard, 5 * rate / periodFrames);
    EXPECT_LT(std::abs(LeftMean(heard, heard.size() / 2 - 2 * periodFrames, 2 * periodFrames)), 0.01f) << "run dry";
    Step();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 2, 0.05f);
    const size_t resumed = heard.size() / 2;
    Hear(heard, 4);
    EXPECT_GT(LeftMean(heard, resumed + 2 * periodFrames, 2 * periodFrames), 0.2f);
    AudioDevice::Close();
}

TEST(AudioClip, KeepsMusicCloseToItselfInAThirdOfTheSpace) {
    std::vector<int16_t> samples;
    for (int frame = 0; frame < 10001; ++frame)
        for (const float hertz : {220.f, 1500.f})
            samples.push_back(32767 * std::sin(2 * Math::Pi * hertz * frame / rate));
    const std::string bytes = AudioClip(samples, 2, rate).Encode(AudioClip::Packing::Compact);
    EXPECT_LT(bytes.size(), samples.size() * sizeof(int16_t) / 3);

    const auto decoded = AudioClip::Decode(bytes);
    ASSERT_EQ(decoded->Frames(), 10001);
    std::vector<int16_t> unpacked(samples.size());
    ASSERT_EQ(decoded->Read(0, unpacked), 10001);
    double noise = 0;
    for (size_t index = 0; index < samples.size(); ++index) noise += std::pow(samples[index] - unpacked[index], 2);
    EXPECT_LT(std::sqrt(noise / samples.size()), 32767 / 300.0);
}

TEST(AudioClip, ReadsAnyStretchOfAPackedClipAsAWholeReadHasIt) {
    const AudioClipPtr hum = PackedHum(0.5f);
    std::vector<int16_t> whole(hum->Frames() * 2);
    ASSERT_EQ(hum->Read(0, whole), hum->Frames());
    const int64_t end = hum->Frames();
    for (const auto [first, count] :
         {std::pair<int64_t, int64_t>{0, 10}, {31, 2}, {2047, 3}, {2048 * 3 + 5, 4000}, {end - 7, 100}, {end, 5}}) {
        std::vector<int16_t> part(count * 2);
        const int64_t expected = std::min(count, end - first);
        ASSERT_EQ(hum->Read(first, part), expected) << first;
        EXPECT_TRUE(std::equal(part.begin(), part.begin() + expected * 2, whole.begin() + first * 2)) << first;
    }
}

}  // namespace
