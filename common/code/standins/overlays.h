// In-game overlays: the tutorial overlay's reset.
#pragma once

#include <cstdint>

void Tutorial_ResetOverlay();

void Overlay_SetSideStyle(int32_t side, int32_t style);

// An overlay element's mode (records the element and the mode; a null element is recorded too).
struct OVERLAY_ELEMENT;
void OverlayElem_SetMode(OVERLAY_ELEMENT* element, int32_t mode);
// The overlay system's default view (the answer), what the screen capture uses.
struct CAMERA_VIEW;
CAMERA_VIEW* Overlay_GetDefaultView();

// The free-throw prompt: the shot has been requested.
void Prompt_ShowFreeThrow(int32_t on);
// The overlay scenes' hold counter raised (records).
void OverlayScene_PushHold();
// ... and lowered (records).
void OverlayScene_PopHold();

// The tutorial overlay's readiness answer and the pre-game information overlay's value (0 and
// 0.0 unless set).
int32_t Tutorial_OverlayIsReady();
float PregameOverlay_GetValue();

// ---- The overlay scenes (show requests, hide, hide-all and the hold) ----
struct PLAYER_RECORD;
// A show request as far as the league overlays fill one: a slot, a descriptor type, a lifetime
// and up to four player subjects.
struct OVERLAY_SCENE {
    int32_t slot;
    int32_t descriptor;
    float lifetime;
    int32_t subjectCount;
    PLAYER_RECORD* subjects[4];
};
void OverlayScene_ResetRecord(OVERLAY_SCENE* request);
// Records the slot, the descriptor and the first subject; the answer is the slot shown (0 unless set).
int32_t OverlayScene_Show(OVERLAY_SCENE* request);
void OverlayScene_Hide(int32_t slot);
void OverlayScene_HideAll();
// Whether a scene holds the screen (the hold count above 0; the answer).
int32_t OverlayScene_IsHeld();
// Whether the camera settings screen is open (the answer).
int32_t CameraMenu_IsOpen();

// The three display-hook tables of the game modes: the drill challenge's while one is on, the
// practice table (no draw hook) in practice kinds 0 to 2 outside the play editor, else the
// default. Each hook records its call under "ModeHooks.<table>.<hook>" and answers 0.
struct MODE_HOOKS;
const MODE_HOOKS* Overlay_GetModeHooks();
