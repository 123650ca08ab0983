#include "common/code/standins/leaguemenus.h"

#include "common/code/standins/standin.h"

void Team_FormatName(ZQSTRINGBUFFER* buffer, const void* team, const char16_t*)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), reinterpret_cast<intptr_t>(team));
}


int32_t PlayerSelect_GetController(int32_t side, int32_t index)
{
    STANDIN_RECORD(side, index);
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(side * 8 + index), -1));
}
void PlayerSelect_AddWinner(int32_t controller) { STANDIN_RECORD(controller); }
