// The benchmarks time the frame as the program runs it: the test builds' check of the avoidance
// walks' shared copy against the actors (a second walk each) stays off.
#include "basketball/code/ai/avoid.h"

namespace {

const bool kCheckOff = (Avoid_SetTableCheck(false), true);

}  // namespace
