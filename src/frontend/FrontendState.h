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

// Every field once, by name, for whatever reads the state as a whole (the headless runner's
// trace): a field added here belongs in the visitor too.
template <class Visit>
void VisitFields(const FrontendState& front, Visit&& visit) {
    visit("LastJoyY", front.LastJoyY);
    visit("TitleFadeAlpha", front.TitleFadeAlpha);
    visit("TitleFadeStep", front.TitleFadeStep);
    visit("PreviewBaseX", front.PreviewBaseX);
    visit("PreviewBaseDir", front.PreviewBaseDir);
    visit("PreviewInvaderX", front.PreviewInvaderX);
    visit("PreviewInvaderStep", front.PreviewInvaderStep);
    visit("PreviewFrame", front.PreviewFrame);
    visit("PreviewAnimTick", front.PreviewAnimTick);
}

}  // namespace zf
