// In-game overlays: side styles, element modes, prompts and the game modes' display hooks.
#pragma once

#include <cstdint>

void Overlay_SetSideStyle(int32_t side, int32_t style);

// An overlay element's mode (records the element and the mode; a null element is recorded too).
struct OVERLAY_ELEMENT;
void OverlayElem_SetMode(OVERLAY_ELEMENT* element, int32_t mode);

// The free-throw prompt: the shot has been requested.
void Prompt_ShowFreeThrow(int32_t on);

// The tutorial overlay's readiness answer (0 unless set).
int32_t Tutorial_OverlayIsReady();

// Whether the camera settings screen is open (the answer).

// The three display-hook tables of the game modes: the drill challenge's while one is on, the
// practice table (no draw hook) in practice kinds 0 to 2 outside the play editor, else the
// default. Each hook records its call under "ModeHooks.<table>.<hook>" and answers 0.
struct MODE_HOOKS;
const MODE_HOOKS* Overlay_GetModeHooks();
