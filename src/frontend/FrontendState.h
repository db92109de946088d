#pragma once
// State of the title and options screens.

namespace zf {

struct FrontendState {
    int LastJoyY = 0;  // shared by both menus, never reset
    float TitleFadeAlpha = 0;
    float TitleFadeStep = 0.001f;
    int PreviewBaseX = 150;
    int PreviewBaseDir = 1;
    float PreviewInvaderX = 150;
    float PreviewInvaderStep = 0.5f;
    int PreviewFrame = 1;
    int PreviewAnimTick = 0;  // not reset on entry
};

}  // namespace zf
