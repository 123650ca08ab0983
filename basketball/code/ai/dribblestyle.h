// The action-code dribble moves and the players' dribble styles. An action code 42 to 52 left in
// the slot's model state (by the control or by a stick gesture) asks for a move: an entry of the
// player's own dribble style, a rating-tiered row of the main dribble table, or a scripted move.
// A style set is eight entries; the roster says which set a player dribbles with.
#pragma once

#include <cstdint>

#include "basketball/code/ai/motionset.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;

constexpr uint32_t DRIBBLE_STYLE_SHIFT = 26;
constexpr uint32_t DRIBBLE_STYLE_MASK = 0x1Fu << DRIBBLE_STYLE_SHIFT;

enum : uint32_t {
    DRIBBLE_STYLE_VARIANTS = 0x1,     // the clip words name variant groups
    DRIBBLE_STYLE_OTHER_HAND = 0x2,   // the move leaves the ball in the other hand
    DRIBBLE_STYLE_START_TOKEN = 0x8,  // the start time comes from the clip's start token
};

struct DRIBBLE_STYLE_ENTRY {
    float speed;
    int32_t turnHandB, turnOther;  // degrees
    float startTime, endTime, commitTime;
    MOTION_CLIP clipHandB, clipOther;  // bound from the moves clip package
    uint32_t flags;
};

enum : int32_t {
    DRIBBLE_STYLE_SETS = 22,
    DRIBBLE_STYLE_ENTRIES = 8,
};

struct DRIBBLE_STYLE {
    float unused;
    DRIBBLE_STYLE_ENTRY entries[DRIBBLE_STYLE_ENTRIES];
};

// The style set a roster player dribbles with: bits 26 to 30 of his word at 192 (DRIBBLE_STYLE_SHIFT);
// a value past the table reads as set 0.
int32_t PlayerMotionDribble_GetStyleIndex(const PLAYER_RECORD* player);
const DRIBBLE_STYLE* PlayerMotionDribble_GetStyle(int32_t index);  // null outside 0..21

// 1 when it handled the slot's action code (a move set up, the scripted move started, or a code
// in range whose move found no clip, which stays for the next frame); 0 when no code applies.
int32_t PlayerMotionDribbler_DoAnkleBreaker(COURT_ACTOR* actor);
// Fills the request from entry n of the player's style: 1, or 0 for n above 7.
int32_t PlayerMotion_FillStyledMove(int32_t n, COURT_ACTOR* actor);

// Every clip the style table names, and their binding over the package.
void PlayerMotionDribble_ForEachStyleClip(MOTION_CLIP_VISITOR visit, void* user);
int32_t PlayerMotionDribble_BindStyleClips(uint32_t package);
