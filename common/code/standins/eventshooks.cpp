#include "common/code/standins/eventshooks.h"

#include "common/code/standins/standin.h"

void ShotEvents_Reset() { STANDIN_RECORD(); }

void EventLog_Init() { STANDIN_RECORD(); }

void Reactions_Init() { STANDIN_RECORD(); }

void EventHandlers_Init() { STANDIN_RECORD(); }

void Reactions_Update() { STANDIN_RECORD(); }

void EventHandlers_Update(float dt, float rawDt) { STANDIN_RECORD(StandIn_FloatWord(dt), StandIn_FloatWord(rawDt)); }

void EventLog_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

void EventHandlers_Shutdown() { STANDIN_RECORD(); }

void EventLog_Shutdown() { STANDIN_RECORD(); }

void EventLog_PostForPlayers(int32_t event, COURT_ACTOR* player, COURT_ACTOR* other, void* data)
{
    STANDIN_RECORD(event, reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(other), reinterpret_cast<intptr_t>(data));
}

void Prompt_FlushPadPresses(int32_t slot) { STANDIN_RECORD(slot); }
