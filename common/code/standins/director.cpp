#include "common/code/standins/director.h"

#include "common/code/standins/standin.h"

int32_t Replay_IsPlaybackActive() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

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

void Presentation_OnIntroFinished() { STANDIN_RECORD(); }

PLAYER_RECORD* GameAnalysis_GetPlayer1()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

PLAYER_RECORD* GameAnalysis_GetPlayer2()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

SPEECH_PLAYER* DirChannel_GetSpeechPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(SPEECH_PLAYER*);
}

