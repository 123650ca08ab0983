// Front-end helpers: the attract mode.
#pragma once

#include <cstdint>

void Demo_Init();
