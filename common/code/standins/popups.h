// Stand-in: the menu engine's modal popup with its own frame loop (the form whose frame
// callback gets the frame time and returns 0 to close).
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct POPUP_DIALOG;

typedef int32_t (*POPUP_TICK)(void* user, float frameTime);

// Records (message, title, option text id) once, then runs frames: the test's frame hook, then
// the callback with the frame time, until the callback returns 0 or the frame limit is reached.
// Answers the set answer (0 unless set).
int32_t Popup_ShowModal(POPUP_DIALOG* popup, TEXT_HANDLE message, TEXT_HANDLE title, POPUP_TICK tick, void* user,
                        uint32_t optionTextId);

// Tests: a hook run before every popup frame (its argument the frame number within the popup),
// the frame time the popup hands its callback (1/60 s at first) and the most frames a popup
// runs (10,000 at first). Reset by PopupModalStandIn_Reset.
typedef void (*POPUP_FRAME_HOOK)(int32_t frame, void* data);
void PopupModalStandIn_SetFrameHook(POPUP_FRAME_HOOK hook, void* data);
void PopupModalStandIn_SetFrameTime(float seconds);
void PopupModalStandIn_SetFrameLimit(int32_t frames);
int32_t PopupModalStandIn_FramesRun();  // frames of all popups since the reset
void PopupModalStandIn_Reset();
