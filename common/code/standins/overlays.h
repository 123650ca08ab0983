// In-game overlays: the free-throw prompt.
#pragma once

#include <cstdint>

// The free-throw prompt: the shot has been requested.
void Prompt_ShowFreeThrow(int32_t on);
