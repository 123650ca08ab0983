// Stand-ins of several subsystems as the emotion moves and group scenes ask them: the camera's
// presentation test and focus actor, the key table's record 107, the overlays' reaction override
// flag, the special event's score, and the gameplay core's focus actor.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;

// Key table: a key record by id (null unless set). Record 107 is the key play.
struct KEY_RECORD {
    int32_t id;
    float time;  // elapsed game time when it was noted
    PLAYER_RECORD* player;
    uint8_t flag;
    uint8_t margin;
    uint8_t spare[2];
};
static_assert(sizeof(KEY_RECORD) == 16);
KEY_RECORD* KeyTable_FindKey(int32_t id);

// Overlays: the mode flag that enables the per-slot reaction override.
int32_t Overlay_GetModeFlag();

// Special event: its score (float bits; 0 unless set).

// Gameplay core: the actor of the user-play focus record.
COURT_ACTOR* Gameplay_GetFocusActor();
