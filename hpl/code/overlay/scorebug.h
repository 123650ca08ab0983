// The score-bug switch: every operation of the score bug goes to the special-event score bug or to
// the standard one, by one rule evaluated at each call; only the shutdown ends the one the set-up
// started, whatever the rule says by then. The standard score bug is the league's
// banner (banneroverlay.h) with its ticker: show and hide resume and suspend it.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct OVERLAY_ELEMENT;

constexpr NAME_HASH SCOREBUG_LAYOUT = Hash_NarrowConst("scorebug");

// 1 when the special-event score bug is the one in use now.
int32_t ScoreBug_UseSpecial();
int32_t ScoreBug_Init();
void ScoreBug_Shutdown();
void ScoreBug_Update(float dt);
void ScoreBug_Show();
void ScoreBug_Hide();
int32_t ScoreBug_IsShown();
void ScoreBug_Release();
void ScoreBug_Hold();
void ScoreBug_EnterMode5();
void ScoreBug_StepMode();
void ScoreBug_Draw();
// The standard score bug's (the banner's) overlay element, or null.
OVERLAY_ELEMENT* ScoreBug_GetStandardElement();

// Fills the kit's score bug slots.
void ScoreBug_InstallQueries();
