#include "common/code/standins/text.h"

#include "common/code/standins/standin.h"

int32_t Settings_GetDateOrder()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void StringBuffer_Set(ZQSTRINGBUFFER* buffer, char16_t* area, int32_t capacity, int32_t length)
{
    StandIn_Record(__func__, reinterpret_cast<intptr_t>(buffer), reinterpret_cast<intptr_t>(area), capacity, length);
}

void StringBuffer_AppendTextHandle(ZQSTRINGBUFFER* buffer, TEXT_HANDLE handle)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), static_cast<intptr_t>(handle));
}
