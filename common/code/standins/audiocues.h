// Stand-ins for the audio cue, commentary and crowd services: the key interpolation of the crowd
// channels' curves, the speech resources, the menu music and the arena music.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "core/maths.h"



struct COURT_ACTOR;
// The crowd's reaction cue (playing: the set answer, 0 unless set).
int32_t Crowd_IsReactionCuePlaying();
void Crowd_StopReactionCue();
// Refreshes the commentary's name link of a player record (a generated draft prospect).
struct PLAYER_RECORD;
void Commentary_LinkPlayerName(PLAYER_RECORD* player);
