#include "common/code/standins/director.h"

#include "common/code/standins/standin.h"

int32_t Presentation_Blocker()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

PLAYER_RECORD* Director_GetSpotlightPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

int32_t PresSeq_GetFirstEntryValue()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

float DirChannel_GetSilence()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

int32_t DirChannel_GetPriority()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

float DirChannel_GetTimeLeft()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

int32_t DirChannel_GetStartEventType()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t DirChannel_GetCurrentLineId()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1));
}

int32_t DirChannel_IsLinePending()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t DirChannel_GetRecentTopicPlayer(int32_t side, int32_t topic)
{
    STANDIN_RECORD(side, topic);
    if (side < 0 || side > 1 || topic < 0 || topic > 7) return -1;
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(side * 8 + topic), -1));
}

int32_t DirChannel_GetRecentPlayer(int32_t side)
{
    STANDIN_RECORD(side);
    if (side < 0 || side > 1) return -1;
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(side), -1));
}

float DirChannel_GetQueuedAhead()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(3.40282347e38f)));
}

int32_t Director_GetPlayerMark(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
