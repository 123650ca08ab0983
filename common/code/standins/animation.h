// Stand-ins: the character models' and cloth calls the shell and gameplay make.
#pragma once

#include <cstdint>

#include "core/maths.h"

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

struct GAME_PLAYER;
struct TEAM_RECORD;

struct PLAYER_RECORD;

// The OUS profile wrappers' import: a profile block loaded into a slot under a name, the slot
// marked imported. Records (block, slot, name), keeps the block as "OusProfile" and the name as
// "OusProfileName"; answers 1 unless set.

struct VECTOR4;
// What the player motion state asks of an actor's animation channel beyond its record: channel
// speed value n, its speed threshold and root speed. Answers as set by tests; 0 unless set.
float Anm_GetChannelSpeedValue(COURT_ACTOR* actor, int32_t channel, int32_t index);
float Anm_GetChannelSpeedThreshold(COURT_ACTOR* actor, int32_t channel);
float Anm_GetChannelRootSpeed(COURT_ACTOR* actor, int32_t channel);

struct ANM_INSTANCE;


