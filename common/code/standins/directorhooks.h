// Stand-ins: the presentation director as the gameplay's presentation hold waits on it.
#pragma once

#include <cstdint>

// The presentation the gameplay's hold waits on: intro, halftime show, sequence groups.
int32_t Intro_IsRunning();
void HalftimeShow_Start();
int32_t HalftimeShow_IsRunning();
int32_t HalftimeShow_IsDone();
void HalftimeShow_End();
void HalftimeShow_Skip();
int32_t Director_IsGroupBusy(int32_t group);
void Director_StopSequenceGroup(int32_t group);
void Director_StopAllSequences();
void Presentation_ClearSituation();
void Commentary_CutLine();
