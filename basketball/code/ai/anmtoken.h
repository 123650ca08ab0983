// The animation token table: one row a token type (0-164) with the flags the animation layer's
// advance reads and the handler it calls when a playing clip passes a token of that type. Most
// handlers hand the moment to the move that runs (by its kind id or the clip's class bits); the
// rest set move-state bits, play cues and rumble, or post game events.
#pragma once

#include <cstdint>

#include "common/code/animation/anmtokentable.h"

struct ANM_TOKEN;
struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_STATE;

// The program's own table: the move system's handlers, given to the animation layer's table as
// soon as the module is in the program (and again by the start-up).
void Anm_InstallTokenTable();

// Calls at once, whatever their times, the handlers of the clip's event-marker tokens
// (105-143 and 164).
void Anm_FireMarkerTokens(const ANM_CLIP* clip, COURT_ACTOR* actor);
// The hand-pose values the hand tokens up to `time` (inclusive) leave in slots A and B; 0 where
// none names a slot. Either output may be null.
void Anm_ReadHandTokens(const ANM_CLIP* clip, int32_t* outA, int32_t* outB, float time);

// ---- Shared tests over the move state and the clip ----

// The current move's kind id; -1 without a move state or a move.
int32_t Mvs_GetCurrentKind(const COURT_ACTOR* actor);
int32_t Mvs_IsCurrentKind(const COURT_ACTOR* actor, int32_t kind);
int32_t Mvs_HasEndedDribble(const MOVE_STATE* state);  // move flag 0x10
// Set or clear low-word move flags; the high word stays.
void Mvs_SetMoveFlagBits(MOVE_STATE* state, uint32_t bits);
void Mvs_ClearMoveFlagBits(MOVE_STATE* state, uint32_t bits);
// The ball-hand side the last dribble move left: 0 neither, 1 flag 0x100000, 2 flag 0x80000.
void Mvs_SetBallHandSide(MOVE_STATE* state, int32_t side);
int32_t Anm_ClipHasAttribute(const ANM_CLIP* clip, uint32_t mask);  // any of the mask's bits
int32_t Anm_ClipIsMirrored(const ANM_CLIP* clip);
int32_t Anm_ClipHasToken(const ANM_CLIP* clip, int32_t type);
// Parameter i of a token (0 when it carries none).
int32_t Anm_GetTokenParameter(const ANM_TOKEN* token, int32_t i);

// ---- Player words the tokens set ----

struct ANIM_PLAYER_WORDS {
    float effectTimers[2];
    int32_t replayFlag;
    int32_t soundBudget;  // sound tokens act while it is below 10
};
static_assert(sizeof(ANIM_PLAYER_WORDS) == 16);
// Null unless the actor is a player of the player pool.
ANIM_PLAYER_WORDS* Anm_GetPlayerWords(COURT_ACTOR* actor);
