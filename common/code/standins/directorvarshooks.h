// Stand-ins: director variables, game timers and the break-skip test of the presentation hold.
#pragma once

#include <cstdint>

// The presentation's intro report and its whistle blocker; the referees tell it that the intro
// is over on the court.
int32_t Presentation_IntroFinished();
int32_t Presentation_Blocker();
void Presentation_OnIntroFinished();

// Director game timers, variables and events the gameplay's presentation hold uses.
void Presentation_ShowAllActors();
int32_t GameDirector_MaySkipBreak();
void DirectorVar_Clear(int32_t index);
// Director game timers 27, 28 and 29 (the presentation hold's stage flags): a setter makes its
// getter answer the value.
float GameTimer27_Get();
void GameTimer27_Set(int32_t value);
float GameTimer28_Get();
void GameTimer28_Set(int32_t value);
float GameTimer29_Get();
void GameTimer29_Set(int32_t value);
