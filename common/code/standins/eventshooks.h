// Stand-ins: game events: the gameplay module's init, frame and shutdown hooks into the event log,
// reactions and handlers.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The gameplay frame's hooks into the game events.
void Reactions_Init();
void EventHandlers_Init();
void Reactions_Update();
void EventHandlers_Update(float dt, float rawDt);
void EventHandlers_Shutdown();
void Prompt_FlushPadPresses(int32_t slot);
