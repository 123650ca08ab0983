#include "hpl/code/gamemodes/drillstreet.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/arena/streetgame.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"

void DrillStreet_Start(int32_t drill)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->replayPresentation = 0;
    s->directorSwitch = 0;
    s->streetGamePoint = 15;
    s->streetWinBy = 2;
    s->oneOnOneCount = 3;
    // The drill writes its sub-type; the street sub-type then sets game type 7 and its rules, and
    // for sub-type 1 plays to 21 by 1.
    Drill_Start(drill, 0);
    StreetGame_ApplySubType();
}

void DrillStreet_End()
{
    Drill_End();
    if (DrillChal_IsActive() != 0) DrillChal_SetActive(0);
    StreetGame_Reset();
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->oneOnOneCount = 0;
    s->halfCourtStartingPossession = 0;
    s->streetTeamSize = 0;
    s->streetGamePoint = 21;
}
