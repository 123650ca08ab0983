// Common menu screens: the highlight editor, the springboard's back checks and what the title page
// asks of the pad hub and the notices.
#pragma once

#include <cstdint>

// The pad hub enumerates attached pads at its next update; records.
void Controller_RequestDeviceScan();
// Every queued on-screen notice back to the free list; records.
void Notice_ClearQueue();
void HighlightEditor_Reset();
int32_t Springboard_CheckBackA();
int32_t Springboard_CheckBackB();

// The highlight-reel editor: its archive, whether it is open (the set answer), its clean-up.
void HighlightCreate_LoadArchive();
int32_t HighlightCreate_IsActive();
void HighlightCreate_Release();

// The editor's other services the save manager uses. Queries answer what a test set (0 / null
// unless set; the reel size 8,503,236 unless set); the rest record their call.
struct MENU_CONTROLLER;
struct MENU_PAGE;
class ZQHEAPINTERFACE;
int32_t HighlightCreate_IsSaveInPlace();
// 0: the reel buffer to save, 1: the buffer to load a reel into (null when it cannot take one).
uint8_t* HighlightCreate_GetReelBuffer(int32_t forLoad);
uint32_t HighlightCreate_GetReelSize();
// Non-zero when the editor accepts the reel just read into its buffer.
int32_t HighlightCreate_AcceptReel();
void HighlightCreate_SetSavedReelMode();
void HighlightCreate_SetDownloadedReelMode();
void HighlightCreate_CleanUpReel();
void HighlightCreate_CleanUpBuffers();
// Non-zero when its load buffers could be set up.
int32_t HighlightCreate_SetUpLoadBuffers();
int32_t HighlightCreate_GetReelState();
uint8_t* HighlightCreate_GetReplayBuffer();
// The playback screen over a replay, built over the heap (the answer; records the heap).
struct MENU_DEFINITION;
const MENU_DEFINITION* HighlightCreate_BuildPlaybackPage(ZQHEAPINTERFACE* heap);
// The editor takes a replay just loaded into its replay buffer.
void HighlightCreate_TakeReplay(uint8_t* buffer);
// The still-image file the editor names for saving (null when none).
const char16_t* HighlightCreate_GetStillFileName();
// The still viewer takes a copy of an image (kept as block "StillImage").
void StillViewer_Setup(const uint8_t* image, uint32_t size);

// ---- What the team select asks of the common screens ----
struct MENU_CONTROLLER;
// The controller-assignment check: 1 (accepted) unless a test sets the answer "ControllerAssign_Refuse".
int32_t ControllerAssign_Validate(MENU_CONTROLLER* controller);
void OnlineNav_ReturnToTitle();
void TeamProfileLayout_Open();
void TeamProfileLayout_Close();
// The online screens' step when a requirement is not met (records).
void OnlineMenu_RequirementFailed(MENU_CONTROLLER* controller);
// The VIP choice screen for a side (records).
void VIPMemory_OpenSelect(MENU_CONTROLLER* controller, int32_t side, int32_t flag);
