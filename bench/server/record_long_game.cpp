// Records a script for the headless runner of a game of more than ten minutes that ends
// by itself, as the hall of fame lists only finished games: an aiming player that fires
// whenever its shot would meet an invader and plans its steps around the shots already
// falling, until the game has run for PLAY_FRAMES frames; then it leaves the base to its
// fate and, after the game, quits from the title screen. Whether a seed's game lasts that
// long is chance: the script's last line says how long it did.
//
// usage: bench-long-game-recorder SEED PLAY_FRAMES
// The script goes to standard output; the game's length and score to standard error.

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
constexpr long kFrameLimit = 200'000;
constexpr long kTitleFramesBeforeQuit = 80;
// Where a falling shot's pixels meet the base's: the base's lie 1 to 12 across its sprite
// and 1 to 7 down, a shot's 1 to 2 across and 1 to 4 down; one pixel more each way.
constexpr float kShotLeftOfBase = -2.0f;
constexpr float kShotRightOfBase = 12.0f;
constexpr float kShotAboveBase = 4.0f;
constexpr float kShotBelowBase = 7.0f;
constexpr float kShotFall = 2.0f;
constexpr float kShotGone = 220.0f;
// Every shot now falling has left the screen by then.
constexpr int kLookAhead = 60;
constexpr float kBaseLeftStop = 10.0f;
constexpr float kBaseRightStop = 297.0f;
// Where the formation turns.
constexpr float kLeftSide = 5.0f;
constexpr float kRightSide = 300.0f;
// How near the invader's path the base's shot must leave to hit it.
constexpr float kAimSlack = 3.0f;
// How much a low invader and one far out in the formation are worth going for: the low
// ones before they land, the outer ones to keep the formation narrow, so that it reaches a
// side and steps down less often.
constexpr float kLowWeight = 3.0f;
constexpr float kOuterWeight = 1.0f;

// How far the formation has marched after frames more frames, turning at the sides as it
// does: every invader still in the list, fading ones too, can reach a side.
float MarchedBy(const GameState& game, float frames) {
    float left = 1e9f;
    float right = -1e9f;
    for (const Invader& invader : game.Invaders) {
        left = std::fmin(left, invader.intInvaderX);
        right = std::fmax(right, invader.intInvaderX);
    }
    float moved = 0;
    float direction = static_cast<float>(game.MarchDir);
    for (float frame = 0; frame < frames; frame += 1.0f) {
        moved += direction * game.MarchSpeed;
        if ((left + moved <= kLeftSide && direction < 0) ||
            (right + moved >= kRightSide && direction > 0)) {
            direction = -direction;
        }
    }
    return moved;
}

// Where the base should stand for its shot to meet the invader, which marches on while
// the shot rises.
float AimFor(const GameState& game, const Invader& invader) {
    const float rise = (game.PlayerY - (invader.intInvaderY + 9.0f)) / 3.0f;
    return invader.intInvaderX + MarchedBy(game, rise) + 2.0f;
}

// The nearest invader, preferring low ones and outer ones: where to stand to hit it, or as
// near to that as the base goes.
float Target(const GameState& game) {
    float best = 1e9f;
    float target = game.PlayerX;
    float left = 1e9f;
    float right = -1e9f;
    for (const Invader& invader : game.Invaders) {
        left = std::fmin(left, invader.intInvaderX);
        right = std::fmax(right, invader.intInvaderX);
    }
    const float middle = (left + right) / 2;
    for (const Invader& invader : game.Invaders) {
        if (invader.dframe != 0) {
            continue;
        }
        const float x = AimFor(game, invader);
        const float reachable = std::fmin(std::fmax(x, kBaseLeftStop), kBaseRightStop);
        const float cost = std::fabs(reachable - game.PlayerX) - invader.intInvaderY * kLowWeight -
                           std::fabs(invader.intInvaderX - middle) * kOuterWeight;
        if (cost < best) {
            best = cost;
            target = reachable;
        }
    }
    return target;
}

// Whether a shot fired now would meet some invader, the target or another.
bool InvaderAbove(const GameState& game) {
    for (const Invader& invader : game.Invaders) {
        if (invader.dframe == 0 && std::fabs(AimFor(game, invader) - game.PlayerX) < kAimSlack) {
            return true;
        }
    }
    return false;
}

// The first frame, counted from the next, at which the base, moving by step a frame for
// moves frames and then standing, meets a shot already falling; 0 when it meets none.
int Meets(const GameState& game, float step, int moves) {
    float x = game.PlayerX;
    for (int t = 1; t <= kLookAhead; ++t) {
        if (t <= moves) {
            x = std::fmin(std::fmax(x + step, kBaseLeftStop), kBaseRightStop);
        }
        for (const InvaderShot& shot : game.InvaderShots) {
            const float y = shot.ShotY + kShotFall * static_cast<float>(t);
            const float across = shot.ShotX - x;
            if (y < kShotGone && y >= game.PlayerY - kShotAboveBase &&
                y <= game.PlayerY + kShotBelowBase && across >= kShotLeftOfBase &&
                across <= kShotRightOfBase) {
                return t;
            }
        }
    }
    return 0;
}

// Which way to go this frame (-1, 0, 1) to get as near target as the falling shots let.
int Step(const GameState& game, float target) {
    int best = 0;
    float bestCost = 1e9f;
    int latest = 0;
    int latestStep = 0;
    for (int step = -1; step <= 1; ++step) {
        for (int moves = step == 0 ? 0 : 1; moves <= (step == 0 ? 0 : kLookAhead); ++moves) {
            const int meets = Meets(game, static_cast<float>(step), moves);
            const float end =
                std::fmin(std::fmax(game.PlayerX + static_cast<float>(step * moves), kBaseLeftStop),
                          kBaseRightStop);
            const float cost = std::fabs(end - target) + 0.01f * static_cast<float>(moves);
            if (meets == 0 && cost < bestCost) {
                bestCost = cost;
                best = step;
            }
            if (meets > latest) {
                latest = meets;
                latestStep = step;
            }
        }
    }
    return bestCost < 1e9f ? best : latestStep;
}

class Recorder : public ScriptedHands {
  public:
    Recorder(HeadlessPlatform& platform, const World& world)
        : ScriptedHands(platform), world_(world) {}

    // One frame's decisions, made right after its flip.
    void Play(long frame) {
        const GameState& game = world_.game;
        const float target = Target(game);
        const int step = std::fabs(game.PlayerX - target) < 0.5f && Meets(game, 0, 0) == 0
                             ? 0
                             : Step(game, target);
        Hold(frame, Key::Right, step > 0, "Right");
        Hold(frame, Key::Left, step < 0, "Left");
        if (game.PlayerShotActive == 0 && InvaderAbove(game)) {
            Press(frame, Key::Space, "Space");
        }
    }

  private:
    const World& world_;
};

int Record(std::uint32_t seed, long playFrames) {
    const std::unique_ptr<HeadlessPlatform> platform =
        MakeHeadlessPlatform(seed, kCanvasWidth, kCanvasHeight);
    const auto world = std::make_unique<World>();
    Recorder recorder(*platform, *world);
    long played = 0;
    long quitAt = 0;
    bool leftToFate = false;
    platform->SetAfterFlip([&](long frame) {
        const bool playing = world->shell.screen == ActiveScreen::Game;
        played += playing ? 1 : 0;
        if (frame == kStartFrame) {
            recorder.Press(frame, Key::Enter, "Enter");
        } else if (playing && !leftToFate && played >= playFrames) {
            recorder.ReleaseAll(frame);
            leftToFate = true;
        } else if (playing && !leftToFate && world->game.DeathTimer == 0) {
            recorder.Play(frame);
        }
        if (quitAt == 0 && played > 0 && world->shell.screen == ActiveScreen::Title) {
            quitAt = frame + kTitleFramesBeforeQuit;
        }
        if (quitAt != 0 && frame == quitAt) {
            recorder.Press(frame, Key::Escape, "Escape");
        }
        if (frame >= kFrameLimit) {
            throw ProgramEnd{1};
        }
    });
    const int status = RunProgramGuarded(*platform, {}, HomeDir(), *world);

    std::printf(
        "# The long game's player (bench-long-game-recorder %u %ld): aims, steps out\n"
        "# from under shots, then leaves the base to its fate; quits from the title.\n"
        "# seed %u\n",
        seed, playFrames, seed);
    for (const std::string& line : recorder.Lines()) {
        std::printf("%s\n", line.c_str());
    }
    std::fprintf(stderr, "%ld frames, %ld of them in the game, wave %d, score %d\n",
                 platform->FramesPresented(), played, world->game.Wave, world->game.Score);
    return status;
}

}  // namespace
}  // namespace zf

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: bench-long-game-recorder SEED PLAY_FRAMES\n", stderr);
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const long playFrames = std::strtol(argv[2], nullptr, 10);
    return zf::Record(seed, playFrames);
}
