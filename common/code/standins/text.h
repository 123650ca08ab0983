// Stand-ins: the language settings.
#pragma once

#include <cstdint>

// 0 month first, 1 day first.
int32_t Settings_GetDateOrder();

