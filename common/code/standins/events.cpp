#include "common/code/standins/events.h"

#include "common/code/standins/standin.h"

NAME_HASH* ButtonGlyph_ActionHash(NAME_HASH* out, int32_t row, int32_t action)
{
    STANDIN_RECORD(row, action);
    *out = STANDIN_ANSWER(NAME_HASH);
    return out;
}

NAME_HASH* ButtonGlyph_DirectionHash(NAME_HASH* out, int32_t row, int32_t direction)
{
    STANDIN_RECORD(row, direction);
    *out = STANDIN_ANSWER(NAME_HASH);
    return out;
}
