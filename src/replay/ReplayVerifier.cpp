/*
 * Turns the bytes of a replay into a verdict by playing it on a headless platform. The constructor
 * does the start-up work once and keeps the result in Parts. Verify then reads the bytes and gives
 * PlayForVerdict a copy of that shell with a new game state, and PlayForVerdict steps a ReplayRun
 * until it is no longer Playing.
 */
#include "replay/ReplayVerifier.h"

#include "platform/PlatformFactory.h"
#include "replay/DailyGame.h"
#include "replay/ReplayRun.h"

namespace zf {

namespace {

// What the play of the file gave, as far as it went.
void NoteOutcome(ReplayVerdict& verdict, const GameState& game, std::uint32_t frames) {
    verdict.score = game.Score;
    verdict.wave = game.Wave;
    verdict.frames = frames;
}

}  // namespace

ReplayVerdict PlayForVerdict(const Replay& replay, Platform& platform, Shell& shell,
                             GameState& game) {
    ReplayVerdict verdict;
    verdict.header = replay.header;
    verdict.reason = DailyStartProblem(replay.header);
    // A refused daily game returns with only its header and reason filled in; score, wave and
    // frames stay 0.
    if (!verdict.reason.empty()) {
        return verdict;
    }
    verdict.seconds.reserve(replay.checks.size());
    ReplayRun run(replay, platform);
    run.Start(shell, game);
    ReplayStep step = ReplayStep::Playing;
    while (step == ReplayStep::Playing) {
        step = run.Frame(shell, game);
        const std::uint32_t frames = run.FramesPlayed();
        // The size test keeps one entry for each check interval even if a Frame call leaves the
        // count where it was: at 2 * kFramesPerCheck frames, 1 < 2 adds the second entry and 2 < 2
        // adds nothing.
        if (frames > 0 && frames % kFramesPerCheck == 0 &&
            verdict.seconds.size() < frames / kFramesPerCheck) {
            verdict.seconds.push_back({game.Score, game.Lives});
        }
    }
    NoteOutcome(verdict, game, run.FramesPlayed());
    verdict.verified = step == ReplayStep::Verified;
    // The header's claim is used only after the run has matched it against how play ended.
    verdict.finished = verdict.verified && replay.header.finished;
    verdict.reason = run.Difference();
    return verdict;
}

struct ReplayVerifier::Parts {
    std::unique_ptr<HeadlessPlatform> platform =
        MakeHeadlessPlatform(0, kCanvasWidth, kCanvasHeight);
    Shell shell;
};

ReplayVerifier::ReplayVerifier() : parts_(std::make_unique<Parts>()) {
    HeadlessPlatform& platform = *parts_->platform;
    platform.SetPictureReads(PictureReads{false, {}});
    RegisterBuiltinFiles(platform);
    Shell& shell = parts_->shell;
    shell.assets = LoadAssets(platform);
    shell.MainScreen.Scale = 1.0f;
    shell.MainScreen.SDepth = 0;
    shell.MainScreen.Initialise(platform, shell.RendererFlag);
}

ReplayVerifier::~ReplayVerifier() = default;

ReplayVerdict ReplayVerifier::Verify(std::span<const std::uint8_t> bytes) {
    const ReplayRead read = ReadReplay(bytes);
    if (!read.ok) {
        ReplayVerdict refused;
        refused.reason = read.error;
        return refused;
    }
    // Play gets a copy because setting up a game overwrites the settings, draw alpha and high
    // score, which must not carry over into the next Verify.
    Shell shell = parts_->shell;
    GameState game;
    ReplayVerdict verdict = PlayForVerdict(read.replay, *parts_->platform, shell, game);
    // The sounds play started are noted by name for a listener this platform does not have.
    parts_->platform->TakeSoundLog();
    return verdict;
}

}  // namespace zf
