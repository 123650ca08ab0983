/*
 * Answers the camera code from the current settings and arena record; the sub-mode, view flip and
 * clip view answers are constant zeros.
 */
#include "common/code/arena/cameramodes.h"

#include "common/code/arena/stadium.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gamequeries.h"

int32_t Arena_IsDunkContestArena()
{
    const ARENA_RECORD* arena = GameSettings_GetArena();
    return arena != nullptr && arena->arenaId == STADIUM_DUNK_ARENA ? 1 : 0;
}

int32_t Camera_GetDefaultPipelineMode()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    // Types 4, 7 and 8 and an active drill get past this line; type 4 with altSpecialCamera set
    // gives mode 7.
    if (type != 4 && type != 7 && type != 8 && !GameQuery_IsDrillActive()) return CAMERA_MODE_GAMEPLAY;
    return GameSettings_GetWords()->altSpecialCamera ? CAMERA_MODE_SPECIAL_ALTERNATE : CAMERA_MODE_SPECIAL;
}

int32_t Camera_GetDefaultSubMode() { return 0; }
int32_t Camera_IsViewFlipped() { return 0; }
int32_t ClipView_IsActive() { return 0; }
int32_t ClipView_IsBlending() { return 0; }
