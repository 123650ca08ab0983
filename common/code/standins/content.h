// Game content: the resource handlers of capsule shadows.
#pragma once

#include <cstdint>

int32_t ScocsRes_RegisterHandler();
