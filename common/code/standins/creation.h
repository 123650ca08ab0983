// Stand-ins: what player and team creation ask of subsystems not built yet: the signature-move
// tables (shooting moves, special-mode moves and the move groups) with their minimum ratings and
// clips, the player model's draw context, the ball-model and actor-slot set-ups, and the auto-save run.
// Each records its call and answers the neutral value unless a test sets one.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

// ---- Signature-move tables ----
// Clips a value of shooting-move table 0, 1 or 2 has (1, 4, and "ShotMove_ClipCount#value" for
// table 2, at most 6).
int32_t ShotMove_ClipCount(int32_t table, int32_t value);
// The clip of (table, value, variant flag, index): its name hash (the answer), null-free.
uint32_t ShotMove_GetClip(int32_t table, int32_t value, int32_t variant, int32_t index);
// 1 when the value's minimum rating ("SpecialMove_MinRating#value", 50 unless set) is reached.
int32_t SpecialMove_MinRatingOk(int32_t value, int32_t rating);
// Clips of the special move record of a value (1 unless "SpecialMove_ClipCount" is set) and each.
int32_t SpecialMove_ClipCount(int32_t value);
uint32_t SpecialMove_GetPrimary(int32_t value);
uint32_t SpecialMove_GetSecondary(int32_t value);
// 1 when the group's minimum rating ("MoveGroup_MinRating#group", 50 unless set) is reached.
int32_t MoveGroup_MinRating(int32_t group, int32_t rating);
// The next of the group's 8 variants after `variant` that is not disabled (wrapping).
int32_t MoveGroup_NextVariant(int32_t group, int32_t variant);
uint32_t MoveGroup_GetClip(int32_t group, int32_t variant);

