// Stand-ins: the presentation the gameplay's presentation hold waits on.
#pragma once

#include <cstdint>

// The presentation the gameplay's hold waits on: intro, halftime show, sequence groups.
int32_t Intro_IsRunning();
void HalftimeShow_Start();
int32_t HalftimeShow_IsRunning();
int32_t HalftimeShow_IsDone();
void HalftimeShow_End();
void HalftimeShow_Skip();
void Presentation_ClearSituation();
