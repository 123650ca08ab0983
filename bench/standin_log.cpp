// No benchmark reads the stand-ins' call log (they clear it to keep it from filling), so the
// binary runs with it off, as the program does: a stand-in's call then costs what it will in the
// program, a flag test, not a locked append.
#include "common/code/standins/standin.h"

namespace {

const bool kLogOff = (StandIn_SetRecording(false), true);

}  // namespace
