/*
 * Logs the actor and speech name for both calls. Taking a speech does not change what
 * FaceSpeech_IsPlaying answers.
 */
#include "common/code/standins/shotservices.h"

#include "common/code/standins/standin.h"

namespace {
// Turns a pointer into the integer word the call log stores.
intptr_t W(const void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

int32_t FaceSpeech_IsPlaying(COURT_ACTOR* actor, uint32_t name)
{
    STANDIN_RECORD(W(actor), static_cast<intptr_t>(name));
    return STANDIN_ANSWER(int32_t);
}
void FaceSpeech_Take(COURT_ACTOR* actor, uint32_t name) { STANDIN_RECORD(W(actor), static_cast<intptr_t>(name)); }
