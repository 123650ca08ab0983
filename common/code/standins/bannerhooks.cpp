#include "common/code/standins/bannerhooks.h"

#include "common/code/standins/standin.h"

int32_t TeamAI_GetCourtSituation()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Camera_GetPresentationMode()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void TutorialOverlay_OnPersonEvent(int32_t id, int32_t id2, int32_t a, int32_t b) { STANDIN_RECORD(id, id2, a, b); }
void SpecialModeOverlay_Setup() { STANDIN_RECORD(); }
void SpecialModeOverlay_Shutdown() { STANDIN_RECORD(); }
void SpecialModeOverlay_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

int32_t ThreePtShootout_GetRoundVariant()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
