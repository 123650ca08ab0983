// Stand-ins: what the in-game banner asks of subsystems not built yet: the court situation that holds the banner back, the presentation camera mode, the tutorial
// overlay's event handler and the current special mode's overlay interface. Each records its
// call and answers 0 (no feed) unless a test sets an answer or feed items.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

// The court situation value (1 to 3 hold the banner back) and the presentation camera mode.
int32_t TeamAI_GetCourtSituation();
int32_t Camera_GetPresentationMode();
// The tutorial overlay's handler of a banner person event (records the ids).
void TutorialOverlay_OnPersonEvent(int32_t id, int32_t id2, int32_t a, int32_t b);
// The current special mode's overlay interface (records).
void SpecialModeOverlay_Setup();
void SpecialModeOverlay_Shutdown();
void SpecialModeOverlay_Update(float dt);
// The three-point contest's round variant (the answer).
int32_t ThreePtShootout_GetRoundVariant();
