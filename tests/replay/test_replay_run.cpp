/*
 * Plays short games on a headless platform while recording them, then replays each recording on a
 * platform with a different seed and checks that it reaches the same end. PlayedGame produces the
 * recordings and Verify steps a ReplayRun until it stops playing, returning the outcome with its
 * explanation. Altered copies of a good recording show which difference is reported and at which
 * frame. The last test checks that a game state already played on and a new one become equal when
 * started from the same header.
 */
#include <gtest/gtest.h>

#include <memory>

#include "play/Game.h"
#include "play/Lives.h"
#include "replay/CarriedFields.h"
#include "replay/GameRecording.h"
#include "replay/ReplayRun.h"
#include "replay/StateHash.h"
#include "support/HeadlessPlay.h"

namespace zf {
namespace {

using test::HeadlessPlay;

// A game played on the headless platform for frames frames, the base swept and firing, with
// the pause's Escape at abandonAt (0: never).
Replay PlayedGame(long frames, long abandonAt = 0) {
    // The seed is fixed, so two calls with the same arguments play the same game.
    HeadlessPlay world(7);
    EnterGame(world.world.game, world.world.shell.settings);
    GameRecording recording(*world.platform, world.world.shell, world.world.game, 1'700'000'000,
                            std::nullopt);
    // Play asks through the recording's platform while the keys below are set on the real one;
    // handing play the real platform would leave its asks unrecorded.
    PlayContext play{recording.PlayPlatform(), world.world.shell, world.world.game};
    world.platform->HoldKey(Key::Right);
    // Frames count from 1, so an abandonAt of 0 never matches.
    for (long frame = 1; frame <= frames; ++frame) {
        // From frame 90 on the base is held left; later multiples of 90 only repeat that.
        if (frame % 90 == 0) {
            world.platform->ReleaseKey(Key::Right);
            world.platform->HoldKey(Key::Left);
        }
        if (frame % 12 == 0) {
            world.platform->PressKey(Key::Space);
        }
        // The abandon takes effect and is noted before this frame's GamePass, so it belongs to the
        // same frame in play and in the recording.
        if (frame == abandonAt) {
            AbandonGame(world.world.game);
            recording.NoteAbandon();
        }
        const GameResult result = GamePass(play);
        // Called after the pass and before the break, so the frame that ends the game is recorded
        // too.
        recording.FrameDone(world.world.game, result);
        if (result == GameResult::Over) {
            break;
        }
    }
    return recording.TakeForSave();
}

// The run's end and what it says, played on a platform with another seed and other keys.
std::pair<ReplayStep, std::string> Verify(const Replay& replay) {
    // Seed 99 and a held Left would lead to another game if the run let either through, so a match
    // shows that the start and the input come from the replay.
    HeadlessPlay world(99);
    world.platform->HoldKey(Key::Left);
    ReplayRun run(replay, *world.platform);
    run.Start(world.world.shell, world.world.game);
    ReplayStep step = ReplayStep::Playing;
    while (step == ReplayStep::Playing) {
        step = run.Frame(world.world.shell, world.world.game);
    }
    return {step, run.Difference()};
}

TEST(ReplayRun, AGamePlaysBackToEveryCheckAndItsEnd) {
    const Replay unfinished = PlayedGame(600);
    // One check for every 60 frames: 600 / 60 = 10.
    ASSERT_EQ(unfinished.checks.size(), 10u);
    EXPECT_FALSE(unfinished.header.finished);
    EXPECT_GT(unfinished.header.score, 0);
    EXPECT_EQ(Verify(unfinished).first, ReplayStep::Verified) << Verify(unfinished).second;

    const Replay abandoned = PlayedGame(2000, 300);
    EXPECT_TRUE(abandoned.header.finished);
    // The abandon at frame 300 ends the game, so the loop in PlayedGame breaks long before frame
    // 2000.
    EXPECT_LT(abandoned.header.frames, 2000u);
    EXPECT_EQ(Verify(abandoned).first, ReplayStep::Verified) << Verify(abandoned).second;
}

TEST(ReplayRun, NamesTheFirstFrameThatDiffersAndWhy) {
    const Replay game = PlayedGame(600);
    Replay otherCheck = game;
    // The fifth check falls at frame 5 * 60 = 300, which is the frame the message must name.
    otherCheck.checks[4] ^= 1;
    Replay otherScore = game;
    otherScore.header.score += 10;
    Replay otherWave = game;
    otherWave.header.wave += 1;
    Replay ended = game;
    ended.header.finished = true;
    Replay otherStart = game;
    // One extra draw shifts every random number that follows. The expected text names no frame,
    // since the first check to show it depends on how the game uses those numbers.
    otherStart.header.random.draws += 1;
    Replay noAbandon = PlayedGame(2000, 300);
    noAbandon.answers.erase(noAbandon.answers.begin());
    const struct {
        const char* what;
        // A reference, so the altered replays above must outlive the table.
        const Replay& replay;
        const char* said;
    } cases[] = {
        {"a check", otherCheck, "frame 300: the state of the game differs"},
        {"the score", otherScore, "frame 600: the final score is"},
        {"the wave", otherWave, "frame 600: the game ends in wave 1, the file says wave 2"},
        {"the ending", ended, "frame 600: the game goes on where the file ends it"},
        {"the random numbers", otherStart, "the state of the game differs"},
    };
    for (const auto& c : cases) {
        const auto [step, said] = Verify(c.replay);
        EXPECT_EQ(step, ReplayStep::Differs) << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_EQ(Verify(noAbandon).first, ReplayStep::Differs);
}

TEST(ReplayRun, AGameEnteredAfterAnotherStartsAsTheRecordedOneSays) {
    // The state after a game played to its end, with what the next game takes over from it.
    HeadlessPlay played(3);
    GameState& dirty = played.world.game;
    EnterGame(dirty, played.world.shell.settings);
    PlayContext play = played.Play();
    for (int frame = 0; frame < 700; ++frame) {
        played.platform->PressKey(Key::Space);
        GamePass(play);
    }
    // Set by hand so that two carried fields have known values whatever play left in them; they
    // must be set before the header is taken.
    dirty.EdgeHit = 1;
    dirty.PopupValue = 150;
    const ReplayHeader header =
        StartingHeader(*played.platform, played.world.shell, dirty, 1'700'000'000, std::nullopt);
    EXPECT_EQ(header.carried, (CarriedFields{1, 150, 4.5f}));

    HeadlessPlay fresh(5);
    // The played game and the new one start from one header. Equal hashes then mean that nothing
    // the hash covers is left over from the 700 frames beyond what the header carries.
    StartReplayGame(*played.platform, played.world.shell, dirty, header);
    StartReplayGame(*fresh.platform, fresh.world.shell, fresh.world.game, header);
    EXPECT_EQ(StateHash(dirty), StateHash(fresh.world.game));
    EXPECT_EQ(fresh.platform->GetRandomState(), header.random);
    // Equal next draws show that both generators stand at the same point, not just that the state
    // reads alike.
    EXPECT_EQ(fresh.platform->Rand(1, 1000), played.platform->Rand(1, 1000));

    // The hash sees a field change but not the saucer's sound channel.
    GameState moved = fresh.world.game;
    moved.SaucerChannel = Channel{42};
    EXPECT_EQ(StateHash(moved), StateHash(fresh.world.game));
    moved.MarchTimer += 0.5f;
    EXPECT_NE(StateHash(moved), StateHash(fresh.world.game));
}

}  // namespace
}  // namespace zf
