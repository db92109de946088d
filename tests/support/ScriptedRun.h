#pragma once
// The one way a test drives the game frame by frame: input from a script in the headless
// runner's text format ("FRAME ACTION ARG", one event a line; see tools/sim/InputScript.h),
// and checks run right after chosen frames are presented. The body run may be the whole
// program or any loop of passes; frame numbers count the platform's presented frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/MasterLoop.h"
#include "platform/PlatformFactory.h"
#include "sim/InputScript.h"
#include "sim/ScriptPlayer.h"

namespace zf::test {

// The status of a run that StopAt, StopWhen or the frame limit ended.
inline constexpr int kStoppedByTest = 99;

class ScriptedRun {
  public:
    ScriptedRun(HeadlessPlatform& platform, std::string_view script)
        : platform_(platform), input_(Parsed(script)) {}

    // Runs after the flip of `frame`, before that frame's input is delivered: a check, or a
    // change to the state that no input could make.
    ScriptedRun& At(long frame, std::function<void()> check) {
        atFrame_[frame].push_back(std::move(check));
        return *this;
    }
    // Runs after every flip, before the checks of that frame.
    ScriptedRun& EachFrame(std::function<void(long frame)> check) {
        eachFrame_ = std::move(check);
        return *this;
    }
    // Ends the run after the flip of `frame`, or of the first frame for which `stop` is true.
    ScriptedRun& StopAt(long frame) {
        stopAt_ = frame;
        return *this;
    }
    ScriptedRun& StopWhen(std::function<bool(long frame)> stop) {
        stopWhen_ = std::move(stop);
        return *this;
    }

    // Runs body with the script and the checks in place. Returns the body's status, or that
    // of the ProgramEnd that stopped it (kStoppedByTest when the test stopped it).
    int Run(const std::function<int()>& body) {
        input_.DeliverUpTo(platform_, platform_.FramesPresented());
        platform_.SetAfterFlip([this](long frame) { AfterFlip(frame); });
        int status = 0;
        try {
            status = body();
        } catch (const ProgramEnd& end) {
            status = end.status;
        }
        platform_.SetAfterFlip({});
        return status;
    }
    // The whole program, from start-up, as main() runs it, with its home directory in home.
    int RunProgram(World& world, const std::filesystem::path& home,
                   const std::vector<std::string>& args = {}) {
        return Run([&] { return RunProgramGuarded(platform_, args, home.string(), world); });
    }

  private:
    // A loop that never ends fails instead of hanging.
    static constexpr long kFrameLimit = 5000;

    static InputScript Parsed(std::string_view text) {
        InputScript script = ParseInputScript(text);
        if (!script.error.empty()) {
            ADD_FAILURE() << "input script: " << script.error;
        }
        return script;
    }

    void AfterFlip(long frame) {
        if (eachFrame_) {
            eachFrame_(frame);
        }
        if (const auto checks = atFrame_.find(frame); checks != atFrame_.end()) {
            for (const auto& check : checks->second) {
                check();
            }
        }
        input_.DeliverUpTo(platform_, frame);
        if (frame == stopAt_ || (stopWhen_ && stopWhen_(frame))) {
            throw ProgramEnd{kStoppedByTest};
        }
        if (frame >= kFrameLimit) {
            ADD_FAILURE() << "still running after " << kFrameLimit << " frames";
            throw ProgramEnd{kStoppedByTest};
        }
    }

    HeadlessPlatform& platform_;
    ScriptPlayer input_;
    std::map<long, std::vector<std::function<void()>>> atFrame_;
    std::function<void(long)> eachFrame_;
    std::function<bool(long)> stopWhen_;
    long stopAt_ = -1;
};

}  // namespace zf::test
