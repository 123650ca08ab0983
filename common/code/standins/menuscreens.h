// Common menu screens: the highlight editor, the springboard's back checks and what the title page
// asks of the notices.
#pragma once

#include <cstdint>

// Every queued on-screen notice back to the free list; records.
void Notice_ClearQueue();
int32_t Springboard_CheckBackA();
int32_t Springboard_CheckBackB();

// The still-image file the editor names for saving (null when none).
const char16_t* HighlightCreate_GetStillFileName();
// The still viewer takes a copy of an image (kept as block "StillImage").

// ---- What the team select asks of the common screens ----
struct MENU_CONTROLLER;
void OnlineNav_ReturnToTitle();
// The online screens' step when a requirement is not met (records).
void OnlineMenu_RequirementFailed(MENU_CONTROLLER* controller);
