#include "common/code/standins/gameplayhooks.h"

#include "common/code/standins/standin.h"

void Injury_Init() { STANDIN_RECORD(); }

void Injury_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

void Injury_Shutdown() { STANDIN_RECORD(); }

void Energy_Update() { STANDIN_RECORD(); }

void Zones_SetUpRegions() { STANDIN_RECORD(); }

void Court_SetUpZones() { STANDIN_RECORD(); }
