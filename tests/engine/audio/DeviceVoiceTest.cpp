// The OpenAL backend on OpenAL Soft's "null" output (a device that plays into nothing), so
// the sound-device path runs on machines without sound.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/OpenALAudioBackend.h"

namespace zelvo::engine::test {
namespace {

std::unique_ptr<OpenALAudioBackend> NullDevice() {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::string why;
    auto device = OpenALAudioBackend::Open(why);
    if (!device) ADD_FAILURE() << "no OpenAL null device: " << why;
    return device;
}

// Frames until `done` or about five seconds.
template <class F>
bool Frames(OpenALAudioBackend& device, F done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        device.Update(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// A clip whose synthesis holds until the test lets it go, and says where it ran.
struct HeldClip {
    std::atomic<bool> release{false};
    std::atomic<bool> ranOnMain{false};
    std::thread::id main = std::this_thread::get_id();
    AudioClipPtr clip;
    explicit HeldClip(const char* name) {
        clip = AudioClip::FromRecipe(name, 0.5f, 8000, 1, [this] {
            ranOnMain = std::this_thread::get_id() == main;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::vector<float>(4000, 0.1f);
        });
    }
};

TEST(DeviceVoices, AVoiceWaitsForItsClipOffTheMainThreadThenPlaysIt) {
    auto device = NullDevice();
    if (!device) return;
    HeldClip held("held_tone");
    const AudioBackend::Voice v = device->CreateVoice();
    ASSERT_NE(v, 0u);
    device->SetLooping(v, true);
    device->Start(v, held.clip, 0.0f);  // returns while the synthesis is held
    EXPECT_TRUE(device->IsPlaying(v)) << "a waiting voice reads as playing";
    EXPECT_FALSE(held.clip->synthesised());
    device->Pause(v);
    EXPECT_TRUE(device->IsPaused(v));
    device->Resume(v);
    held.release = true;
    ASSERT_TRUE(Frames(*device, [&] { return held.clip->synthesised(); }));
    device->Update(0.01f);
    EXPECT_FALSE(held.ranOnMain);
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_FALSE(device->IsPaused(v));
    device->DestroyVoice(v);
}

TEST(DeviceVoices, AStoppedOrPausedWaitingVoiceStaysSoWhenItsClipArrives) {
    auto device = NullDevice();
    if (!device) return;
    HeldClip stopped("held_stopped"), paused("held_paused");
    const AudioBackend::Voice a = device->CreateVoice(), b = device->CreateVoice();
    device->Start(a, stopped.clip, 0.0f);
    device->Start(b, paused.clip, 0.0f);
    device->Stop(a);
    device->Pause(b);
    stopped.release = true;
    paused.release = true;
    ASSERT_TRUE(
        Frames(*device, [&] { return stopped.clip->synthesised() && paused.clip->synthesised(); }));
    device->Update(0.01f);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_FALSE(device->IsPaused(a));
    EXPECT_TRUE(device->IsPaused(b));
    device->DestroyVoice(a);
    device->DestroyVoice(b);
}

}  // namespace
}  // namespace zelvo::engine::test
