/*
 * Opens the audio device under a driver chosen through the environment and checks that a missing
 * or removed device leaves it silent but still usable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace zf {
namespace {

Samples Tone() {
    return std::make_shared<const std::vector<float>>(4000, 0.25f);
}

class AudioDeviceTest : public ::testing::Test {
  protected:
    // Puts the dummy driver back, since the environment is shared by later tests in the process.
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioDeviceTest, NoSoundCardMeansSilenceAndOneLine) {
    setenv("SDL_AUDIODRIVER", "zf-no-such-driver", 1);
    AudioDevice device;
    ::testing::internal::CaptureStderr();
    device.Open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(device.Playing());
    EXPECT_EQ(device.Rate(), 44100);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Starting and stopping must still be accepted when nothing is open.
    device.Start(Tone(), true, 0);
    device.Stop(0);
}

TEST_F(AudioDeviceTest, ADeviceThatGoesAwayLeavesSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice device;
    device.Open();
    ASSERT_TRUE(device.Playing());
    device.Start(Tone(), true, 0);
    // A removal notice counts only if it carries this device's own id.
    device.OnDeviceRemoved(device.Id() + 1);  // somebody else's
    EXPECT_TRUE(device.Playing());
    device.OnDeviceRemoved(device.Id());
    EXPECT_FALSE(device.Playing());
    device.Start(Tone(), false, -1);
    device.Stop(0);
}

}  // namespace
}  // namespace zf
