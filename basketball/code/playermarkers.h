// The matchup markers of a user who defends: a ring on the floor under the opponent his player
// guards, and one to three chevrons at his own feet pointing that way once he strays 152.4 cm or
// more from him. Each controller slot has a marker of each of two sets, fading in by playing the
// first half of its model's animation and out by playing the second.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MODEL_INSTANCE;

constexpr NAME_HASH PLAYERMARKER_PACKAGE = 0x3DF16510u;  // "GAMEDATA"
constexpr NAME_HASH PLAYERMARKER_RING_MODELS[2] = {0xB34B17F6u, 0x5FA2CEC6u};
constexpr NAME_HASH PLAYERMARKER_CHEVRON_MODEL = 0x21D5379Cu;
constexpr NAME_HASH PLAYERMARKER_CHEVRON_MESHES[3] = {0xDABE1481u, 0xADB92417u, 0x34B075ADu};
constexpr NAME_HASH PLAYERMARKER_COLOUR_PARAM = 0x9015351Fu;
constexpr NAME_HASH PLAYERMARKER_CHEVRON_PARAM = 0x26A3449Cu;
constexpr float PLAYERMARKER_CHEVRON_LEVELS[3] = {457.2f, 304.8f, 152.4f};
constexpr float PLAYERMARKER_NEAR = 152.4f;  // a matchup this close needs no marker
constexpr int32_t PLAYERMARKER_SETS = 2;
constexpr int32_t PLAYERMARKER_SLOTS = 24;

enum : int32_t {
    PLAYERMARKER_HIDDEN = 0,
    PLAYERMARKER_APPEARING = 1,
    PLAYERMARKER_SHOWN = 2,
    PLAYERMARKER_DISAPPEARING = 3,
};

struct PLAYERMARKER {
    int32_t state;
    float time;  // of the marker model's animation
};

struct PLAYERMARKER_RING {
    MODEL_INSTANCE* model;
    float radius;    // the largest node scale x mesh radius
    float times[6];  // t0 .. t5: back to hidden, appear start, appear end, shown, disappear start, disappear end
};

struct PLAYERMARKERS_STATE {
    PLAYERMARKER_RING rings[PLAYERMARKER_SETS];
    MODEL_INSTANCE* chevron;
    PLAYERMARKER markers[PLAYERMARKER_SETS][PLAYERMARKER_SLOTS];
    int32_t ringsDrawn;     // rings drawn, since the game's start
    int32_t chevronsDrawn;  // chevron models drawn
};

void PlayerMarkers_Init();
void PlayerMarkers_Shutdown();
void PlayerMarkers_Update(float dt);
void PlayerMarkers_Draw();
const PLAYERMARKERS_STATE* PlayerMarkers_GetState();

COURT_ACTOR* PlayerMarker_ActorOfController(int32_t slot);
int32_t PlayerMarker_Condition(int32_t slot, int32_t set);
// The ring's place under the slot's matchup; 0 when there is none.
int32_t PlayerMarker_GetPlacement(int32_t set, int32_t slot, VECTOR4* position, VECTOR4* scale);
// The chevron level for a distance: 0 beyond 457.2, 1 beyond 304.8, 2 beyond 152.4, else -1.
int32_t PlayerMarker_ChevronLevel(float distance);
void PlayerMarker_DrawRing(MODEL_INSTANCE* model, const VECTOR4* position, const VECTOR4* scale, uint32_t colour, float time);
void PlayerMarker_DrawChevrons(MODEL_INSTANCE* model, const VECTOR4* position, int32_t angle, uint32_t colour, int32_t level);
