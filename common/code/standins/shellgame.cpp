#include "common/code/standins/shellgame.h"

#include "common/code/standins/standin.h"

void TimedCall_ResetChannel(int32_t channel)
{
    STANDIN_RECORD(static_cast<intptr_t>(channel));
}

void TimedCall_Advance(int32_t channel, float dt)
{
    STANDIN_RECORD(static_cast<intptr_t>(channel), StandIn_FloatWord(dt));
}

void ControllerFlags_Reset()
{
    STANDIN_RECORD();
}

void Display_ResetAspectModes()
{
    STANDIN_RECORD();
}

void Platform_SuppressScreenSaver()
{
    STANDIN_RECORD();
}

void UserSlots_ClearActive()
{
    STANDIN_RECORD();
}

int32_t UserSlots_GetActiveCount()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Main_SyncInput(float frameTime)
{
    STANDIN_RECORD(StandIn_FloatWord(frameTime));
}

