// Director variables: start-up and the empty draw hook.
#pragma once

#include <cstdint>

void DirectorVars_Init();
void DirectorVars_Draw();
