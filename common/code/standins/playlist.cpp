/*
 * Logs both lookups and returns what a test sets.
 */
#include "common/code/standins/playlist.h"

#include "common/code/standins/standin.h"

TEXT_HANDLE* Jukebox_LookupBiography(TEXT_HANDLE* out, const char16_t* key) {
    // Only the key's address is logged, not its text; out must be non-null, as it is written
    // unconditionally.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(key));
    *out = static_cast<TEXT_HANDLE>(StandIn_AnswerOr(__func__, 0));
    return out;
}

int32_t SpecialEvent_HoldsAmbientIdles()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
