#include "common/code/standins/commentaryhooks.h"

#include "common/code/standins/standin.h"

int32_t Game_IsSuspended()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t PostGameMenu_IsActive()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t GameplayModeWord()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t Game_GetHomeTeamSpeechSlot()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t Game_GetAwayTeamSpeechSlot()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t Director_IsCommentarySynchronised()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

void Director_RelayCommentaryLine(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation, int32_t category, int32_t flag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), id, variation, category * 2 + (flag != 0 ? 1 : 0));
    (void)lookup;
}

DIRECTOR_TEAM_NAME* Director_GetTeamNameById(int32_t id)
{
    STANDIN_RECORD(id);
    return reinterpret_cast<DIRECTOR_TEAM_NAME*>(StandIn_Answer(__func__));
}

int32_t Roster_FirstNameSpeechId(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1));
}

int32_t Roster_LastNameSpeechId(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1));
}

int32_t Online_GetServiceSetting(int32_t setting)
{
    STANDIN_RECORD(setting);
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t OnlineUpload_Begin(const ONLINE_UPLOAD_DESCRIPTOR* descriptor, const void* data, uint32_t size, ONLINE_UPLOAD_DONE done)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(descriptor), reinterpret_cast<intptr_t>(data), size, done != nullptr);
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t OnlineUpload_Data(const void* data, uint32_t size)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(data), size);
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t OnlineUpload_SendBlock(int32_t handle, const void* data, uint32_t count, int32_t offset)
{
    STANDIN_RECORD(handle, reinterpret_cast<intptr_t>(data), count, offset);
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t OnlineUpload_End(int32_t handle, int32_t abort, ONLINE_UPLOAD_DONE done)
{
    STANDIN_RECORD(handle, abort, done != nullptr);
    return static_cast<int32_t>(StandIn_Answer(__func__));
}
