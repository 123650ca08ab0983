/*
 * Runs a modal popup as a plain loop, so code that blocks on one can finish inside a test. The
 * settings and frame counter in g_modal are shared by successive popups until a reset.
 */
#include "common/code/standins/popups.h"

#include "common/code/standins/standin.h"

namespace {

struct POPUP_MODAL_SCRIPT {
    POPUP_FRAME_HOOK hook = nullptr;
    void* data = nullptr;
    float frameTime = 1.0f / 60.0f;
    int32_t frameLimit = 10000;
    int32_t framesRun = 0;
};

POPUP_MODAL_SCRIPT g_modal;

}  // namespace

int32_t Popup_ShowModal(POPUP_DIALOG* popup, TEXT_HANDLE message, TEXT_HANDLE title, POPUP_TICK tick, void* user,
                        uint32_t optionTextId) {
    (void)popup;
    STANDIN_RECORD(static_cast<intptr_t>(message), static_cast<intptr_t>(title), static_cast<intptr_t>(optionTextId));
    // The limit stops a popup whose callback never returns 0; a limit of 0 or less runs neither
    // hook nor callback.
    for (int32_t frame = 0; frame < g_modal.frameLimit; ++frame) {
        ++g_modal.framesRun;
        if (g_modal.hook != nullptr) g_modal.hook(frame, g_modal.data);
        // The hook has already run, so what it changes is visible to this frame's callback. A null
        // callback ends the popup after one counted frame.
        if (tick == nullptr || tick(user, g_modal.frameTime) == 0) break;
    }
    return STANDIN_ANSWER(int32_t);
}

void PopupModalStandIn_SetFrameHook(POPUP_FRAME_HOOK hook, void* data) {
    g_modal.hook = hook;
    g_modal.data = data;
}

void PopupModalStandIn_SetFrameTime(float seconds) { g_modal.frameTime = seconds; }
void PopupModalStandIn_SetFrameLimit(int32_t frames) { g_modal.frameLimit = frames; }
int32_t PopupModalStandIn_FramesRun() { return g_modal.framesRun; }
void PopupModalStandIn_Reset() { g_modal = POPUP_MODAL_SCRIPT{}; }
