#include "common/code/shell/padwatch.h"

#include <cstring>

#include "common/code/content/fade.h"
#include "common/code/online/inputsync.h"
#include "common/code/menus/popup.h"
#include "core/lib.h"
#include "platform/controller.h"

namespace {

PAD_WATCH g_watch;
POPUP_DIALOG g_popup;

constexpr float kStartupWaitSeconds = 30.0f;

bool QuitRequested() { return Lib_GetBootData()->quitFlag.load() != 0; }

bool AnyPadConnected() {
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        if (InputSync_IsPadConnected(slot, INPUT_LAYER_APPLIED)) return true;
    }
    return false;
}

// The first slot of the mask (lowest index) that pressed confirm takes the press.
int32_t TakeConfirm(uint32_t mask) {
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        if ((mask >> slot & 1u) == 0) continue;
        if ((InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED) & PAD_WATCH_CONFIRM) != 0) {
            InputSync_ConsumeButtons(slot, INPUT_LAYER_APPLIED, PAD_WATCH_CONFIRM);
            return slot;
        }
    }
    return -1;
}

// Set when the reconnect popup's tick closes it: a popup that returns without that was ended from
// outside (the engine's frame stopped running), and the wait must end with it.
int32_t g_reconnectClosed = 0;

// 0 closes the popup.
int32_t ReconnectStep() {
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) InputSync_SetRumble(slot, 0, 0);
    Controller_RaiseFrameFlag();
    // A quit request ends the wait: the program must be able to close with a pad missing.
    if (QuitRequested()) return 0;
    const uint32_t missing = PadWatch_MissingMask();
    if (missing != g_watch.missingMask) return 0;  // the caller rebuilds the message
    if (missing != 0) return 1;
    const int32_t slot = TakeConfirm(g_watch.requiredMask);
    if (slot < 0) return 1;
    g_watch.chosenSlot = slot;
    return 0;
}

int32_t ReconnectTick(POPUP_DIALOG*, float) {
    const int32_t keepOpen = ReconnectStep();
    if (keepOpen == 0) g_reconnectClosed = 1;
    return keepOpen;
}

int32_t StartupTick(POPUP_DIALOG*, float frameTime) {
    g_watch.timer -= frameTime;
    if (g_watch.timer <= 0.0f || QuitRequested()) return 0;
    const uint32_t none = AnyPadConnected() ? 0u : 1u;
    if (none != g_watch.missingMask) return 0;
    const int32_t slot = TakeConfirm((1u << INPUT_SLOT_COUNT) - 1u);
    if (slot < 0) return 1;
    g_watch.chosenSlot = slot;
    return 0;
}

// The popup has no options: only its frame callback closes it. Without a frame to run it on
// the popup returns at once, and the waits below would spin for ever.
bool CanShowPopup() { return Popup_GetFrameFunction() != nullptr; }

void ShowPopup(TEXT_HANDLE message, MENU_ITEM_FRAME tick) {
    Popup_Show(&g_popup, message, nullptr, tick, nullptr, 0, -1, nullptr, 0, 0);
}

}  // namespace

void PadWatch_Init() {
    for (TEXT_HANDLE& name : g_watch.slotNames) TextHandle_Release(&name);
    std::memset(static_cast<void*>(&g_watch), 0, sizeof(g_watch));
    Popup_Init(&g_popup);
    g_watch.chosenSlot = -1;
    g_watch.enabled = 1;
    PadWatch_RefreshSlotNames();
}

PAD_WATCH* PadWatch_Get() { return &g_watch; }

void PadWatch_SetRequired(uint32_t mask) {
    g_watch.requiredMask = mask;
    PadWatch_RefreshSlotNames();
}

uint32_t PadWatch_GetRequired() { return g_watch.requiredMask; }

void PadWatch_RefreshSlotNames() {
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        const TEXT_HANDLE* name = InputSync_GetSlotName(slot);
        if (name != nullptr) TextHandle_Assign(&g_watch.slotNames[slot], name, 1);
    }
}

uint32_t PadWatch_MissingMask() {
    uint32_t missing = 0;
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        if (!InputSync_IsPadConnected(slot, INPUT_LAYER_APPLIED)) missing |= 1u << slot;
    }
    return missing & g_watch.requiredMask;
}

TEXT_HANDLE* PadWatch_BuildMessage(TEXT_HANDLE* out, uint32_t mask) {
    TEXT_HANDLE text = 0;
    if (mask == 0) {
        TextHandle_SetStaticId(&text, PAD_WATCH_TEXT_EMPTY);
        TextHandle_Assign(out, &text, 1);
        return out;
    }
    TextHandle_SetStaticId(&text, PAD_WATCH_TEXT_RECONNECT);
    TEXT_HANDLE argument = 0;
    TextHandle_SetStaticId(&argument, PAD_WATCH_TEXT_ARGUMENT);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&argument)}};
    TextHandle_AssignFormatted(out, &text, args);
    return out;
}

int32_t PadWatch_Update() {
    if (!g_watch.enabled || g_watch.busy || g_watch.startupWait) return -1;
    g_watch.busy = 1;
    g_watch.missingMask = PadWatch_MissingMask();
    if (g_watch.missingMask == 0) {
        g_watch.busy = 0;
        return -1;
    }
    g_watch.chosenSlot = -1;
    Fade_Pause();
    while (g_watch.chosenSlot < 0 && !QuitRequested() && CanShowPopup()) {
        TEXT_HANDLE message = 0;
        PadWatch_BuildMessage(&message, g_watch.missingMask);
        g_reconnectClosed = 0;
        ShowPopup(message, ReconnectTick);
        TextHandle_Release(&message);
        if (!g_reconnectClosed) break;
        g_watch.missingMask = PadWatch_MissingMask();
    }
    Fade_Resume();
    g_watch.busy = 0;
    return g_watch.chosenSlot;
}

void PadWatch_WaitForPad() {
    if (AnyPadConnected()) return;
    g_watch.startupWait = 1;
    g_watch.timer = kStartupWaitSeconds;
    g_watch.chosenSlot = -1;
    while (g_watch.timer > 0.0f && g_watch.chosenSlot < 0 && !QuitRequested() && CanShowPopup()) {
        g_watch.missingMask = AnyPadConnected() ? 0u : 1u;
        TEXT_HANDLE message = 0;
        TextHandle_SetStaticId(&message, g_watch.missingMask == 0 ? PAD_WATCH_TEXT_WAIT_CONNECTED : PAD_WATCH_TEXT_WAIT_NONE);
        ShowPopup(message, StartupTick);
    }
    g_watch.startupWait = 0;
}
