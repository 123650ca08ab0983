// Movies: the movie module's counted start.
#pragma once

#include <cstdint>

int32_t Movie_StartModule();
