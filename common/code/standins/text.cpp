#include "common/code/standins/text.h"

#include "common/code/standins/standin.h"

int32_t Settings_GetDateOrder()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
