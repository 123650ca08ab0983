// Director variables: start-up and the empty draw hook.
#pragma once

#include <cstdint>

// Director game timer 71 (the injury move's end): the setter makes the getter answer the value.
float GameTimer71_Get();
void GameTimer71_Set(int32_t value);

void DirectorVars_Init();
void DirectorVars_Draw();
