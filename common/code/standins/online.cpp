#include "common/code/standins/online.h"

#include "common/code/standins/standin.h"

const char16_t* OnlineRecord_GetName(const void* record)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(record));
    return STANDIN_ANSWER(const char16_t*);
}

int32_t OnlineStats_IsValid(const void* statistics)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(statistics));
    return STANDIN_ANSWER(int32_t);
}

void OnlineAvatar_Init() {
    STANDIN_RECORD();
}

MENU_REQUIREMENT_HANDLER* OnlineMenus_GetRequirementHandler(int32_t id) {
    STANDIN_RECORD(static_cast<intptr_t>(id));
    return STANDIN_ANSWER(MENU_REQUIREMENT_HANDLER*);
}

int32_t OnlineGame_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
