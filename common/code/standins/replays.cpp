/*
 * Logs what the replay recorder tells its neighbours, with no stream, pool or mode changed; only
 * the clip times return a value.
 */
#include "common/code/standins/replays.h"

#include "common/code/standins/standin.h"

void Presentation_ShowPortrait(int32_t kind, PLAYER_RECORD* player, int32_t flag)
{
    STANDIN_RECORD(kind, reinterpret_cast<intptr_t>(player), flag);
}




float ReelClip_GetStart(int32_t clip)
{
    STANDIN_RECORD(clip);
    // The answer's integer bits are taken as the float, so 2.5f has to be set as 0x40200000.
    return StandIn_WordFloat(STANDIN_ANSWER(int32_t));
}

float ReelClip_GetEnd(int32_t clip)
{
    STANDIN_RECORD(clip);
    return StandIn_WordFloat(STANDIN_ANSWER(int32_t));
}


void ReelEntry_ClearStatic() { STANDIN_RECORD(); }

void CharModel_Reset() { STANDIN_RECORD(); }

// Mutes are not counted or paired with unmutes; only the record shows their order.
void CharModel_MuteCdStream() { STANDIN_RECORD(); }

void CharModel_UnmuteCdStream() { STANDIN_RECORD(); }
void Replay_RegisterExtraStreams() { STANDIN_RECORD(); }
void Replay_UnregisterExtraStreams() { STANDIN_RECORD(); }

void TextToken_InitSecondPool() { STANDIN_RECORD(); }

void Game_SetSavedReplayMode(int32_t flag) { STANDIN_RECORD(flag); }

void GameMode_ReloadFranchiseArchive() { STANDIN_RECORD(); }
