// Stand-ins: the online settings' pause rule. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

int32_t OnlineSettings_MayPause(int32_t slot);
