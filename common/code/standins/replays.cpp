#include "common/code/standins/replays.h"

#include "common/code/standins/standin.h"

void Date_FormatText(ZQSTRINGBUFFER* buffer, const void* dateParts, const char16_t*)
{
    const DATE_PARTS* d = static_cast<const DATE_PARTS*>(dateParts);
    STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), d ? d->year : 0, d ? d->month : 0, d ? d->day : 0);
}
