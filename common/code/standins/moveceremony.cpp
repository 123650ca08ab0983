/*
 * Records the referee and signal code; the position is ignored and left unrecorded.
 */
#include "common/code/standins/moveceremony.h"

#include "common/code/standins/standin.h"

void Ref_StartSignalMove(COURT_ACTOR* referee, int32_t code, const VECTOR4*) { STANDIN_RECORD(reinterpret_cast<intptr_t>(referee), code); }

