// Stand-ins: what the overlay manager and the score-bug switch need of subsystems not built yet:
// the text system's prompt controller (whose button glyphs texts show), and the special-event
// score bug of the arena that the switch forwards to. Each records its call; answers are set by
// tests.
#pragma once

#include <cstdint>

int32_t Text_GetPromptController();  // the answer, -1 when none is set
void Text_SetPromptController(int32_t controller);

int32_t EventScoreBug_Init();
void EventScoreBug_Shutdown();
void EventScoreBug_Update(float dt);
void EventScoreBug_Show();
void EventScoreBug_Hide();
int32_t EventScoreBug_IsShown();
void EventScoreBug_Hold();
void EventScoreBug_Release();
void EventScoreBug_EnterMode5();
void EventScoreBug_StepMode();
// The online set-up's pending word (the answer).
int32_t OnlineSetup_GetPendingWord();
