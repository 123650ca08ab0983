/*
 * Records both state queries and answers each from the value set under the function's own name,
 * narrowed to 32 bits.
 */
#include "common/code/standins/commentaryhooks.h"

#include "common/code/standins/standin.h"

int32_t PostGameMenu_IsActive()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t GameplayModeWord()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}
