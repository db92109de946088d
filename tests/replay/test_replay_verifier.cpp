/*
 * Runs recorded game files through ReplayVerifier and compares its verdict with what each file's
 * header claims. GameFile loads a recording by name, and Forged rewrites one with an altered
 * header, so that the claim is tested against play itself. The last test verifies one recording on
 * four threads, each with its own verifier, and compares the results with a single run made first.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Files.h"
#include "replay/ReplayVerifier.h"

namespace zf {
namespace {

std::vector<std::uint8_t> GameFile(const char* name) {
    const FileBytes file =
        ReadFileBytes(std::string(ZF_RECORDED_GAMES) + "/" + name + ".zfr", kMostReplayBytes);
    EXPECT_TRUE(file.readable) << name;
    return file.bytes;
}

// The same game with its header changed and its check sum made to match again.
std::vector<std::uint8_t> Forged(const std::vector<std::uint8_t>& bytes,
                                 void (*change)(ReplayHeader&)) {
    // Reading and writing again gives the altered header a matching sum; changing the bytes in
    // place would have the file refused as damaged before any play.
    ReplayRead read = ReadReplay(bytes);
    EXPECT_TRUE(read.ok) << read.error;
    change(read.replay.header);
    return WriteReplay(read.replay);
}

TEST(ReplayVerifier, GivesWhatPlayGaveSecondBySecond) {
    // One verifier takes all three games in turn, so state left by one would show in the next.
    ReplayVerifier verifier;
    for (const char* name : {"late-wave", "pause-and-abandon", "wave-clear"}) {
        const std::vector<std::uint8_t> bytes = GameFile(name);
        const ReplayHeader header = ReadReplay(bytes).replay.header;
        const ReplayVerdict verdict = verifier.Verify(bytes);
        ASSERT_TRUE(verdict.verified) << name << ": " << verdict.reason;
        EXPECT_EQ(verdict.score, header.score) << name;
        EXPECT_EQ(verdict.wave, header.wave) << name;
        EXPECT_EQ(verdict.frames, header.frames) << name;
        EXPECT_EQ(verdict.finished, header.finished) << name;
        // The division drops an unfinished last second: 130 frames at 60 a check give 2 entries.
        // Points scored after the last entry are why its score may be below the final one.
        ASSERT_EQ(verdict.seconds.size(), header.frames / kFramesPerCheck) << name;
        EXPECT_LE(verdict.seconds.back().score, verdict.score) << name;
        EXPECT_EQ(verdict.seconds.front().lives, 3) << name;
    }
}

TEST(ReplayVerifier, RefusesAHeaderThatClaimsWhatPlayDidNotGive) {
    const std::vector<std::uint8_t> bytes = GameFile("late-wave");
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* said;
    } cases[] = {
        {"another wave", Forged(bytes, [](ReplayHeader& h) { h.wave += 1; }), "the file says wave"},
        {"another score", Forged(bytes, [](ReplayHeader& h) { h.score += 500; }),
         "the final score is"},
        {"a damaged file", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), "end record"},
    };
    ReplayVerifier verifier;
    for (const auto& c : cases) {
        const ReplayVerdict verdict = verifier.Verify(c.bytes);
        EXPECT_FALSE(verdict.verified) << c.what;
        EXPECT_NE(verdict.reason.find(c.said), std::string::npos)
            << c.what << ": " << verdict.reason;
    }
}

// Verifiers on threads of their own share nothing: each gives the verdict one alone gives.
TEST(ReplayVerifier, RunsOnSeveralThreadsAtOnce) {
    const std::vector<std::uint8_t> bytes = GameFile("saucer-hit");
    const ReplayVerdict alone = ReplayVerifier().Verify(bytes);
    // Checked before any thread starts, because leaving the test with unjoined threads would end
    // the program.
    ASSERT_TRUE(alone.verified) << alone.reason;
    // Sized up front so the references the threads hold stay valid; each thread writes only its
    // own element, so no lock is needed.
    std::vector<ReplayVerdict> verdicts(4);
    std::vector<std::thread> threads;
    for (ReplayVerdict& verdict : verdicts) {
        threads.emplace_back([&bytes, &verdict] {
            ReplayVerifier verifier;
            verdict = verifier.Verify(bytes);
            // The second verdict replaces the first, so the checks below also cover a verifier
            // used twice on its thread.
            verdict = verifier.Verify(bytes);
        });
    }
    // Joining comes before the verdicts are read, or the reads would race with the threads'
    // writes.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const ReplayVerdict& verdict : verdicts) {
        EXPECT_TRUE(verdict.verified) << verdict.reason;
        EXPECT_EQ(verdict.score, alone.score);
        EXPECT_EQ(verdict.seconds, alone.seconds);
    }
}

}  // namespace
}  // namespace zf
