// The arena announcer's speech queues: a second speech module beside the broadcast commentary,
// with two queues of its own (queue A on the arena announcer's voice, queue B on a voice of its
// own), the callbacks through which they choose a line's variant (the base number of the
// public-address lines, recorded in up to seven takes) and fall back to the other speaker or the
// generic take, and the lines the game gives them: the scorer's name after a basket.
#pragma once

#include <cstdint>

#include "basketball/code/commentary/speechplayer.h"

class SPEECH_LOOKUP;
struct GAME_EVENT;

enum : int32_t {
    ARENA_QUEUE_A = 0,
    ARENA_QUEUE_B = 1,
    ARENA_TABLE_LINES = 20,
    ARENA_LINE_SCORER = 42023,  // the recent player's name: the scorer after a basket
    ARENA_TAKE_GENERIC = 999,
};

struct ARENA_QUEUES {
    int32_t started;
    SPEECH_LOOKUP* lines;
    SPEECH_PLAYER queue[2];
    int32_t active[2];
    SOUND_VOICE voiceB;
    VOICE_POOL poolB;
};

// The commentary's game start, end and frame.
void ArenaAnnouncer_Init(SPEECH_LOOKUP* lines);
void ArenaAnnouncer_Shutdown();
void ArenaAnnouncer_UpdateQueues(float dt);
// With force set and queue B speaking, both queues are reset.
void ArenaAnnouncer_StopQueues(int32_t force);
const ARENA_QUEUES* ArenaAnnouncer_GetQueues();
SPEECH_PLAYER* ArenaAnnouncer_GetQueue(int32_t which);
// Queues one line on queue A or B (variant -1: the queue's own choice); 0 when not queued.
int32_t ArenaAnnouncer_SayLine(int32_t which, int32_t line);
void ArenaAnnouncer_OnGameEvent(int32_t possession, GAME_EVENT* event);

// The queue callbacks.
int32_t ArenaAnnouncer_ChooseVariant(int32_t* line, int32_t speaker);
int32_t ArenaAnnouncer_ResolveTake(SPEECH_LOOKUP* lookup, int32_t* line, int32_t* speaker, int32_t* variant);
// The base number of a public-address line of the table; 0 for a line outside it.
int32_t ArenaAnnouncer_BaseNumber(int32_t line, int32_t* base);
