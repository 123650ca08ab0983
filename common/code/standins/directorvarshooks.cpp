/*
 * Records the presentation calls and carries timers 27, 28 and 29 from setter to getter through
 * the answer store.
 */
#include "common/code/standins/directorvarshooks.h"

#include "common/code/standins/standin.h"

int32_t Presentation_IntroFinished()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Presentation_Blocker()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
// Does not touch the answer of Presentation_IntroFinished, which has to be set separately.
void Presentation_OnIntroFinished() { STANDIN_RECORD(); }

void Presentation_ShowAllActors() { STANDIN_RECORD(); }

int32_t GameDirector_MaySkipBreak()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void DirectorVar_Clear(int32_t index) { STANDIN_RECORD(index); }

// Decodes float bits, so an answer set directly must be in that form too; a plain 1 would read as
// a tiny fraction and not as 1.0.
float GameTimer27_Get() { STANDIN_RECORD(); return StandIn_WordFloat(StandIn_Answer(__func__)); }
void GameTimer27_Set(int32_t value)
{
    STANDIN_RECORD(value);
    // Converts the whole number to float first and then stores its bits, matching the getter's
    // decode: 1 becomes 1.0f, is stored as 0x3F800000 and reads back as 1.0.
    StandIn_SetAnswer("GameTimer27_Get", StandIn_FloatWord(static_cast<float>(value)));
}

float GameTimer28_Get() { STANDIN_RECORD(); return StandIn_WordFloat(StandIn_Answer(__func__)); }
void GameTimer28_Set(int32_t value)
{
    STANDIN_RECORD(value);
    StandIn_SetAnswer("GameTimer28_Get", StandIn_FloatWord(static_cast<float>(value)));
}

float GameTimer29_Get() { STANDIN_RECORD(); return StandIn_WordFloat(StandIn_Answer(__func__)); }
void GameTimer29_Set(int32_t value)
{
    STANDIN_RECORD(value);
    StandIn_SetAnswer("GameTimer29_Get", StandIn_FloatWord(static_cast<float>(value)));
}
