// Stand-ins: game events: the pad presses the gameplay flushes.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

void Prompt_FlushPadPresses(int32_t slot);
