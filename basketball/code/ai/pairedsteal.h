// Two small families of moves of a defender against the ball holder: the bite with which he
// jumps at a pivot fake (kind 0x42, one clip), and the paired steal in which he strips the holder
// with a two-player clip pair (kind 0x33 for the holder, 0x34 for the defender), aligned to the
// reach window of the holder's dribble clip. Beside them the per-side counter of the pair that
// keeps biting.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct BALL_RECORD;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    PAIRED_STEAL_ENTRIES = 6,
    PAIRED_STEAL_HOLDER_KIND = 0x33,
    PAIRED_STEAL_DEFENDER_KIND = 0x34,
    BITE_KIND = 0x42,
    BITE_CLIPS = 5,
};

constexpr float PAIRED_STEAL_MOST_SHIFT_SQ = 8361.274f;  // (91.44 cm)^2 the defender may be moved

struct PAIRED_STEAL_CLIPS {
    const ANM_CLIP* holder;
    const ANM_CLIP* defender;
    float defenderX, defenderZ;  // where the defender starts in the holder's frame, cm
    int32_t turn;                // his heading relative to the holder's
};

struct PAIRED_STEAL_ENTRY {
    PAIRED_STEAL_CLIPS records[2];  // for a plain and for a mirrored reach window
    uint32_t mask;                  // direction bits 1, 2, 4, 8, 16
    float t0, t1, t2;               // the reach tokens of the first record's holder clip
};

// The holder clip's reach window now.
struct REACH_WINDOW {
    float t0, t1, t2;
    int32_t mirrored;
    int32_t phase;  // 0 before t0, 1 before t1, 2 after
    float fraction;
    VECTOR4 travel;   // root displacement to t2, in the court
    ANGLE16 heading;  // of the holder's velocity
};

// The timed offset a paired steal plays by clip time.
struct PAIRED_STEAL_PARAMS {
    float offsetX, offsetZ, applied, start, end;
};

struct BITE_PAIR_COUNTER {
    COURT_ACTOR* attacker;
    COURT_ACTOR* defender;
    int32_t count;
};

extern const MOVE_DESCRIPTOR MoveDesc_DefenderBite;
extern const MOVE_DESCRIPTOR MoveDesc_PairedStealHolder;
extern const MOVE_DESCRIPTOR MoveDesc_PairedStealDefender;

void Mvs_PairedStealInit();
enum : int32_t { PAIRED_CLIP_HOLDER = 0, PAIRED_CLIP_DEFENDER = 1, PAIRED_CLIP_BITE = 2 };
// Every clip name the tables bind, with its role and whether it serves a mirrored window.
typedef void (*PAIRED_CLIP_VISITOR)(void* user, const char* name, int32_t role, int32_t mirrored);
void Mvs_ForEachPairedStealClip(PAIRED_CLIP_VISITOR visit, void* user);
// Binds the paired-steal and the bite clips (package 0: any) and measures the reach tokens.
int32_t Mvs_BindPairedStealClips(uint32_t package);
PAIRED_STEAL_ENTRY* Mvs_GetPairedStealEntry(int32_t i);  // null out of range
const ANM_CLIP* Mvs_GetBiteClip(int32_t i);
void Mvs_SetBiteClip(int32_t i, const ANM_CLIP* clip);

// ---- The pair that keeps biting (one counter a side) ----
BITE_PAIR_COUNTER* Mvs_GetPairCounter(const TEAM_AI_RECORD* side);
int32_t Mvs_GetPairRepeatCount(const BITE_PAIR_COUNTER* counter, const COURT_ACTOR* attacker, const COURT_ACTOR* defender);
int32_t Mvs_CountPair(BITE_PAIR_COUNTER* counter, COURT_ACTOR* attacker, COURT_ACTOR* defender);

// ---- Bite ----
// side 0, 1 or 2 picks the clips; the first defender whose angles qualify rolls, and he alone.
void Mvs_StartDefenderBite(COURT_ACTOR* handler, int32_t side);
float Mvs_GetBiteChance(COURT_ACTOR* handler, COURT_ACTOR* defender);

// ---- Paired steal ----
float Mvs_GetPairedStealChance(COURT_ACTOR* defender);
// The roll and, on success, the start; 1 when both moves started.
int32_t Mvs_TryPairedSteal(COURT_ACTOR* holder, COURT_ACTOR* defender);
int32_t Mvs_StartPairedSteal(COURT_ACTOR* holder, COURT_ACTOR* defender, PAIRED_STEAL_ENTRY* table);
int32_t Mvs_GetReachWindow(COURT_ACTOR* holder, REACH_WINDOW* out);
int32_t Mvs_PickPairedStealEntry(const PAIRED_STEAL_ENTRY* table, uint32_t bit);  // -1 for none
int32_t Mvs_AlignPairedSteal(COURT_ACTOR* holder, COURT_ACTOR* defender, const PAIRED_STEAL_ENTRY* entry,
                             const REACH_WINDOW* window);
void Mvs_PairedStealUpdate(COURT_ACTOR* actor);
void Mvs_PairedStealEnd(COURT_ACTOR* actor, intptr_t incoming);
// The defender clip's tokens: the strip, the take, the grab check and the hand-over.
void Mvs_PairedStealStrip(COURT_ACTOR* defender);
void Mvs_PairedStealTake(COURT_ACTOR* defender);
// The grab of a steal in live play, once a steal: the defender's attempt is counted (his steal
// record's grab flag holds until a steal move counts his next attempt).
void Mvs_StealGrabStep(COURT_ACTOR* defender);
void Mvs_PairedStealGrabCheck(COURT_ACTOR* defender);
void Mvs_PairedStealHandOver(COURT_ACTOR* defender);
// The steal's end: the holder's ball goes to the defender as taken (state 7), a steal credited to
// him and marked on his move; nothing unless the holder still has that ball.
void Mvs_StealHandOverStep(COURT_ACTOR* holder, COURT_ACTOR* defender, BALL_RECORD* ball, int32_t type);
// A contact partner's reaction at his clip's token while the game ball's holder is his partner:
// token 18 knocks the ball loose off the actor's hand (reported released); token 39 with argument
// 2, in live play, takes it out of the holder's hands along the actor's facing. Others do nothing.
void Mvs_DribbleTokenReaction(COURT_ACTOR* actor, int32_t token, int32_t argument);
// A token of the defender's clip (18 strip, 39 take, 19 grab check, 94 hand-over); 1 when the
// actor runs the paired steal's defender move.
int32_t Mvs_PairedStealToken(COURT_ACTOR* actor, int32_t token);
