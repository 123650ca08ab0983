#include "common/code/standins/cameragame.h"

#include "common/code/standins/standin.h"

void InstantReplay_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void CameraOverlay_Draw()
{
    STANDIN_RECORD();
}

