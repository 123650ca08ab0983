#include "common/code/standins/eventshooks.h"

#include "common/code/standins/standin.h"



void Reactions_Init() { STANDIN_RECORD(); }

void EventHandlers_Init() { STANDIN_RECORD(); }

void Reactions_Update() { STANDIN_RECORD(); }

void EventHandlers_Update(float dt, float rawDt) { STANDIN_RECORD(StandIn_FloatWord(dt), StandIn_FloatWord(rawDt)); }


void EventHandlers_Shutdown() { STANDIN_RECORD(); }



void Prompt_FlushPadPresses(int32_t slot) { STANDIN_RECORD(slot); }
