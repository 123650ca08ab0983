// Common menu screens: the title page, the highlight editor and the springboard's back checks.
#pragma once

#include <cstdint>

void TitlePage_Load();
void HighlightEditor_Reset();
int32_t Springboard_CheckBackA();
int32_t Springboard_CheckBackB();

struct PLAYER_RECORD;
// Stores the rating byte at offset 456 held to 50..99 (the stand-in applies that rule) and marks
// the roster current.
void PlayerRec_SetRatingByte(PLAYER_RECORD* player, int32_t value);
// The highlight-reel editor: its archive, whether it is open (the set answer), its clean-up.
void HighlightCreate_LoadArchive();
int32_t HighlightCreate_IsActive();
void HighlightCreate_Release();
