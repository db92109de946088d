// What the headless runner decides to draw from its script and --png-at: a screenshot's
// F10 needs the canvas, a saved frame its presented picture, anything else nothing.

#include <gtest/gtest.h>

#include <vector>

#include "sim/InputScript.h"
#include "sim/PictureUse.h"

namespace zf {
namespace {

TEST(PictureUse, TheCanvasIsReadOnlyWhenTheScriptCanTakeAScreenshot) {
    const struct {
        const char* script;
        bool canvas;
    } cases[] = {
        {"", false},
        {"5 press Space\n9 down Left\n12 press P\n", false},
        {"5 press Space\n300 press F10\n", true},
        {"7 down F10\n", true},
        {"7 up F10\n", false},
        {"3 joybutton 2\n4 joyaxis 1 0\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const InputScript script = ParseInputScript(c.script);
        ASSERT_EQ(script.error, "");
        const PictureReads reads = PictureReadsOf(script, {});
        EXPECT_EQ(reads.canvas, c.canvas);
        EXPECT_FALSE(reads.presentedAt);
        EXPECT_EQ(reads.Any(), c.canvas);
    }
}

TEST(PictureUse, KeepsThePresentedPicturesOfTheSavedFramesOnly) {
    const PictureReads reads = PictureReadsOf(InputScript{}, {1, 40, 7});
    EXPECT_FALSE(reads.canvas);
    ASSERT_TRUE(reads.presentedAt);
    for (const long frame : {1L, 7L, 40L}) {
        EXPECT_TRUE(reads.presentedAt(frame)) << frame;
    }
    for (const long frame : {0L, 2L, 39L, 41L}) {
        EXPECT_FALSE(reads.presentedAt(frame)) << frame;
    }
}

}  // namespace
}  // namespace zf
