// The arena's dunk zone in the special events (game types 7 and 8): a made dunk finished within
// the zone's reach of the arena's "DUNK_ZONE" point plays the zone's cue, whether play's basket
// (its scorer in his dunk move) or the contest's dunk move made it.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct AUDIO_EVENT;
struct COURT_ACTOR;

// Ground distance (cm) from the zone's point within which a dunk counts as the zone's.
constexpr float DUNK_ZONE_RADIUS = 300.0f;
constexpr const char16_t* DUNK_ZONE_CUE = u"Dunk: Fire-Explode";

struct DUNK_ZONES_STATE {
    int32_t active;      // a special event in an arena with a dunk zone
    VECTOR4 zone;
    const void* basket;  // the latest basket seen, so each basket is judged once
    float basketTime;
    int32_t moveMade;    // the dunk move's made flag as last seen
    COURT_ACTOR* pending;  // his dunk made, still in the move: the cue waits until he reaches the zone
    AUDIO_EVENT* sound;  // the zone's cue while it plays
    int32_t plays;       // cues started this game
};

// At game start: the zone of the arena in game types 7 and 8, none otherwise.
void StadiumDunkZones_InitGame();
// Once a frame: a new made basket by a player in his dunk move, or a contest dunk newly made, within
// the zone plays the cue.
void StadiumDunkZones_UpdateSound();
// At game end: stops the cue still playing and forgets the zone.
void StadiumDunkZones_EndGame();
const DUNK_ZONES_STATE* StadiumDunkZones_GetState();
