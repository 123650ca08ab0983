#include "common/code/standins/leaguemenus.h"

#include "common/code/standins/standin.h"

void Team_FormatName(ZQSTRINGBUFFER* buffer, const void* team, const char16_t*)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), reinterpret_cast<intptr_t>(team));
}
