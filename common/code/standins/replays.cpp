#include "common/code/standins/replays.h"

#include "common/code/standins/standin.h"

void Date_FormatText(ZQSTRINGBUFFER* buffer, const void* dateParts, const char16_t*)
{
    const DATE_PARTS* d = static_cast<const DATE_PARTS*>(dateParts);
    STANDIN_RECORD(reinterpret_cast<intptr_t>(buffer), d ? d->year : 0, d ? d->month : 0, d ? d->day : 0);
}

void* Replay_AllocRecord(REPLAY_STREAM* stream, uint32_t bytes)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(stream), static_cast<intptr_t>(bytes));
    return STANDIN_ANSWER(void*);
}

int32_t CurveAnim_LinkA(REPLAY_STREAM* stream)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(stream), stream->id);
    if (stream->next != nullptr) return 0;
    stream->next = stream->previous = stream;  // marks it linked
    return 1;
}

void CurveAnim_UnlinkA(REPLAY_STREAM* stream)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(stream), stream->id);
    stream->next = stream->previous = nullptr;
}

int32_t HighlightReel_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
