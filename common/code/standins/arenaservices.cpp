#include "common/code/standins/arenaservices.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"

int32_t InGameMenu_IsCourtViewActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t GameSettings_IsReboundTargetOn()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}


void ModelActorOldschool_PlayAnimation(MODEL_ACTOR_OLDSCHOOL* actor, const void* animation)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(animation));
}
