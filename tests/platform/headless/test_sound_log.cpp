/*
 * Checks the log a headless run keeps of its sounds. Starting a sound appends its path, and
 * stopping a channel that still holds one appends the path after "stop:". Taking the log also
 * empties it, so each expectation covers only what happened since the previous take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"

namespace zf::test {
namespace {

TEST(Sound, HeadlessLogsStartsAndStoppedChannels) {
    Bench bench;
    bench.Add("sfx/ufo.ogg", MakeOgg(44100, 0.17f));
    bench.Add("sfx/shoot.ogg", MakeOgg(44100, 0.1f));
    HeadlessPlatform& p = *bench.platform;
    const Sound ufo = p.LoadSound("sfx/ufo.ogg", true);
    const Sound shoot = p.LoadSound("sfx/shoot.ogg", false);
    ASSERT_TRUE(ufo.valid());
    ASSERT_TRUE(shoot.valid());
    const Channel channel = p.AllocChannel();
    p.StopChannel(channel);  // holds nothing yet: nothing to report
    p.PlaySound(ufo, channel);
    p.PlaySound(shoot);
    p.PlaySound(shoot);
    EXPECT_EQ(p.TakeSoundLog(),
              (std::vector<std::string>{"sfx/ufo.ogg", "sfx/shoot.ogg", "sfx/shoot.ogg"}));
    p.StopChannel(channel);
    p.StopChannel(channel);
    // A default Sound is not valid, so playing it leaves no entry.
    p.PlaySound(Sound{});
    EXPECT_EQ(p.TakeSoundLog(), (std::vector<std::string>{"stop:sfx/ufo.ogg"}));
    EXPECT_TRUE(p.TakeSoundLog().empty());
    // Stopping every sound names each channel that held one.
    p.PlaySound(ufo, channel);
    // Played without a channel, so StopAllSounds has no "stop:" entry for it.
    p.PlaySound(shoot);
    p.TakeSoundLog();
    p.StopAllSounds();
    p.StopAllSounds();
    EXPECT_EQ(p.TakeSoundLog(), (std::vector<std::string>{"stop:sfx/ufo.ogg"}));
}

}  // namespace
}  // namespace zf::test
