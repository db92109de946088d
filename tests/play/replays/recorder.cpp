// Records an input script for the headless runner by playing the game with a simple aiming
// player. The recorded games depend on the art (collisions are pixel-exact), so after the
// sprites change a script may no longer tell the story it was recorded for; record it
// again with this and then run regenerate.
//
// usage: replay-recorder wave-clear SEED
//        replay-recorder escape-with-saucer SEED
//        replay-recorder late-wave SEED
//        replay-recorder saucer-hit SEED
// late-wave plays until the third wave, then leaves the base to its fate and, after the game,
// quits from the title screen. saucer-hit aims at every saucer that crosses until one is
// hit, then leaves the base to its fate; the run ends a while after both the hit and a lost
// base.
// The script goes to standard output.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/MasterLoop.h"
#include "app/World.h"
#include "platform/Files.h"
#include "platform/PlatformFactory.h"
#include "sim/ScriptedHands.h"

namespace zf {
namespace {

constexpr long kStartFrame = 5;
constexpr long kFrameLimit = 60'000;
constexpr long kFramesIntoNextWave = 300;
constexpr long kSaucerFramesBeforeEscape = 60;
constexpr long kTitleFramesBeforeQuit = 80;
constexpr long kFramesAfterHitAndDeath = 300;
constexpr int kLateWave = 3;
constexpr float kSaucerY = 20.0f;
constexpr float kSaucerHalfWidth = 16.0f;
constexpr float kShotOffsetX = 6.5f;

enum class Story { WaveClear, EscapeWithSaucer, LateWave, SaucerHit };

// Where the base should stand for its shot to meet the invader, which marches on while
// the shot rises.
float AimFor(const GameState& game, const Invader& invader) {
    const float rise = (game.PlayerY - (invader.intInvaderY + 9.0f)) / 3.0f;
    return invader.intInvaderX + static_cast<float>(game.MarchDir) * game.MarchSpeed * rise + 2.0f;
}

// The nearest invader, preferring low ones, that the base can stand under.
float Target(const GameState& game) {
    float best = 1e9f;
    float target = game.PlayerX;
    for (const Invader& invader : game.Invaders) {
        const float x = AimFor(game, invader);
        if (invader.dframe != 0 || x < 10 || x > 297) {
            continue;
        }
        const float cost = std::fabs(x - game.PlayerX) - invader.intInvaderY * 0.2f;
        if (cost < best) {
            best = cost;
            target = x;
        }
    }
    return target;
}

// Where the base should stand for its shot to meet the saucer's middle: the saucer moves
// as fast as the base, so the base waits ahead of it and fires as it comes.
float SaucerTarget(const GameState& game) {
    const float rise = (game.PlayerY - (kSaucerY + 9.0f)) / 3.0f;
    return game.SaucerX + rise + kSaucerHalfWidth - kShotOffsetX;
}

class Recorder : public ScriptedHands {
  public:
    Recorder(HeadlessPlatform& platform, const World& world)
        : ScriptedHands(platform), world_(world) {}

    // One frame's decisions, made right after its flip, aiming at an invader.
    void Play(long frame) { PlayTowards(frame, Target(world_.game)); }

    void PlayTowards(long frame, float target) {
        const GameState& game = world_.game;
        Hold(frame, Key::Right, game.PlayerX < target - 0.5f, "Right");
        Hold(frame, Key::Left, game.PlayerX > target + 0.5f, "Left");
        if (game.PlayerShotActive == 0 && std::fabs(game.PlayerX - target) < 3) {
            Press(frame, Key::Space, "Space");
        }
    }

  private:
    const World& world_;
};

int Record(Story story, std::uint32_t seed) {
    const std::unique_ptr<HeadlessPlatform> platform =
        MakeHeadlessPlatform(seed, kCanvasWidth, kCanvasHeight);
    const auto world = std::make_unique<World>();
    Recorder recorder(*platform, *world);
    long stopAt = 0;
    long saucerSince = 0;
    bool escaped = false;
    bool died = false;
    platform->SetAfterFlip([&](long frame) {
        const GameState& game = world->game;
        const bool playing = world->shell.screen == ActiveScreen::Game;
        if (frame == kStartFrame) {
            recorder.Press(frame, Key::Enter, "Enter");
        } else if (playing && game.DeathTimer == 0 && !escaped) {
            if (story == Story::SaucerHit && game.SaucerX > 0) {
                recorder.PlayTowards(frame, SaucerTarget(game));
            } else {
                recorder.Play(frame);
            }
        }
        if (story == Story::SaucerHit) {
            died = died || (playing && game.DeathTimer > 0);
            if (!escaped && game.PopupTimer > 0) {
                recorder.ReleaseAll(frame);
                escaped = true;
            }
            if (escaped && died && stopAt == 0) {
                stopAt = frame + kFramesAfterHitAndDeath;
            }
        }
        if (story == Story::LateWave && !escaped && game.Wave >= kLateWave) {
            recorder.ReleaseAll(frame);
            escaped = true;
        }
        if (story == Story::LateWave && stopAt == 0 && frame > kStartFrame &&
            world->shell.screen == ActiveScreen::Title) {
            stopAt = frame + kTitleFramesBeforeQuit;
        }
        if (story == Story::LateWave && stopAt != 0 && frame == stopAt) {
            recorder.Press(frame, Key::Escape, "Escape");
        }
        if (story == Story::WaveClear && stopAt == 0 && game.Wave >= 2) {
            stopAt = frame + kFramesIntoNextWave;
        }
        if (story == Story::EscapeWithSaucer) {
            saucerSince = game.SaucerX > 0 ? saucerSince + 1 : 0;
            if (!escaped && saucerSince == kSaucerFramesBeforeEscape) {
                recorder.ReleaseAll(frame);
                recorder.Press(frame, Key::Escape, "Escape");
                escaped = true;
            }
            if (escaped && world->shell.screen == ActiveScreen::Title && stopAt == 0) {
                stopAt = frame + kTitleFramesBeforeQuit;
            }
            if (stopAt != 0 && frame == stopAt) {
                recorder.Press(frame, Key::Escape, "Escape");
            }
        }
        const bool stopsMidGame = story == Story::WaveClear || story == Story::SaucerHit;
        if (frame >= kFrameLimit || (stopsMidGame && frame == stopAt)) {
            throw ProgramEnd{0};
        }
    });
    RunProgramGuarded(*platform, {}, HomeDir(), *world);

    std::printf("# seed %u\n", seed);
    if (story == Story::WaveClear || story == Story::SaucerHit) {
        std::printf("# frames %ld\n", platform->FramesPresented());
    }
    for (const std::string& line : recorder.Lines()) {
        std::printf("%s\n", line.c_str());
    }
    std::fprintf(stderr, "%ld frames, wave %d, score %d, lives %d\n", platform->FramesPresented(),
                 world->game.Wave, world->game.Score, world->game.Lives);
    return 0;
}

}  // namespace
}  // namespace zf

int main(int argc, char** argv) {
    const std::string story = argc == 3 ? argv[1] : "";
    if (story != "wave-clear" && story != "escape-with-saucer" && story != "late-wave" &&
        story != "saucer-hit") {
        std::fputs(
            "usage: replay-recorder wave-clear|escape-with-saucer|late-wave|saucer-hit SEED\n",
            stderr);
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const zf::Story chosen = story == "wave-clear"           ? zf::Story::WaveClear
                             : story == "escape-with-saucer" ? zf::Story::EscapeWithSaucer
                             : story == "late-wave"          ? zf::Story::LateWave
                                                             : zf::Story::SaucerHit;
    return zf::Record(chosen, seed);
}
