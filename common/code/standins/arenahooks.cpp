#include "common/code/standins/arenahooks.h"

#include "common/code/standins/standin.h"

void ReboundMarker_Update() { STANDIN_RECORD(); }

int32_t Stadium_GetStationOverride(int32_t kind, int32_t index, VECTOR4* position, int32_t* angle)
{
    STANDIN_RECORD(kind, index, reinterpret_cast<intptr_t>(position), reinterpret_cast<intptr_t>(angle));
    return STANDIN_ANSWER(int32_t);
}
