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
