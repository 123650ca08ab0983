// The commentary: the announcers' speech in games and in the front end. It owns the six speech
// indexes and the aggregate lookup (the prebuilt cache, then the commentary lines) every announcer
// channel speaks from, the lifecycle that starts and stops the channels, the per-frame update, the
// speech ids of the director's subjects, and the callbacks through which a speech player resolves
// a line's category and take and chooses how a name is read.
#pragma once

#include <cstdint>

#include "common/code/audio/speech/speechindex.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TEAM_AI_RECORD;

enum : int32_t {
    COMMENTARY_PLAYER_NAMES = 0,
    COMMENTARY_TEAM_NAMES = 1,
    COMMENTARY_OPTIONAL = 2,
    COMMENTARY_PBP_LINES = 3,
    COMMENTARY_PBP_NAMES = 4,
    COMMENTARY_LINES = 5,
    COMMENTARY_INDEXES = 6,
};
enum : int32_t { COMMENTARY_ON = 0, COMMENTARY_OFF = 2 };
enum : int32_t { COMMENTARY_STOPPED = 0, COMMENTARY_FRONT_END = 1, COMMENTARY_GAME = 2 };
enum : int32_t {
    COMMENTARY_NUMBER_LINES = 9000,  // 9000 + jersey number mod 100
    COMMENTARY_CREATED_HOME = 997,
    COMMENTARY_CREATED_AWAY = 998,
    COMMENTARY_GENERIC = 999,
};
constexpr NAME_HASH COMMENTARY_INDEX_NAMES[COMMENTARY_INDEXES] = {0u, 0x96C22258u, 0xC4131765u,
                                                                   0x3B8FA821u, 0xB1C9EB86u, 0x4F018C96u};
constexpr NAME_HASH COMMENTARY_CACHE_NAME = 0x39BC7D71u;
constexpr const char* COMMENTARY_PLAYERS_NAME = "players";  // index 0's name

struct COMMENTARY {
    SPEECH_STREAM_INDEX indexes[COMMENTARY_INDEXES];
    SPEECH_AGGREGATE_LOOKUP aggregate;
    SPEECH_LOOKUP* optional;
    int32_t offState;
    int32_t phase;
    uint32_t missingReported;  // one bit a resource name, reported once
};

// ---- Lifecycle ----
void Commentary_Create();
void Commentary_Destroy();
void Commentary_StopFrontEnd();
void Commentary_StartGame();
void Commentary_EndGame();
void Commentary_RestartFrontEnd();
void Commentary_SwitchOn();
void Commentary_StartPlayByPlayOnly();
void Commentary_StopPlayByPlayOnly();
void Commentary_Update(float dt);
int32_t Commentary_GetOffState();
int32_t Commentary_GetPhase();
SPEECH_LOOKUP* Commentary_GetAggregate();
SPEECH_STREAM_INDEX* Commentary_GetPlayByPlayIndex();
SPEECH_STREAM_INDEX* Commentary_GetIndex(int32_t which);
COMMENTARY* Commentary_Get();
int32_t Commentary_IsSpeaking();
void Commentary_StopSpeech();

// ---- Speech ids ----
// 0 player (0 to 96), 1 team (98 to 107), 2 team name (109 to 116), 3 (118), else -1.
int32_t Commentary_SubjectClass(int32_t subject);
int32_t Commentary_SubjectSpeechId(int32_t subject);
int32_t Commentary_PlayerNameId(const PLAYER_RECORD* player, int32_t firstName);
// Points the player's first and last names at the name tables' own entries of the same names, so
// that the announcer's name lines are found for them (a name the tables lack is left as it is).
void Commentary_LinkPlayerName(PLAYER_RECORD* player);
int32_t Commentary_PlayerNumberId(const PLAYER_RECORD* player);
int32_t Commentary_TeamSpeechId(const TEAM_RECORD* team);
int32_t Commentary_TeamGenericId(const TEAM_RECORD* team);
PLAYER_RECORD* Commentary_RandomTeammateValue(TEAM_AI_RECORD* team, const PLAYER_RECORD* excluded);
int32_t Commentary_LineExists(SPEECH_LOOKUP* lookup, int32_t id, int32_t variation);
int32_t Commentary_LineExistsIn(int32_t which, int32_t id, int32_t variation);

// ---- Line resolution ----
int32_t Commentary_IsPlainLine(int32_t id);
int32_t Commentary_ExcitementCategory();
int32_t Commentary_PickVariation(int32_t id, int32_t category);
// The speech player callbacks of the channels that speak commentary lines.
int32_t Commentary_LineCategory(int32_t id);
int32_t Commentary_LineVariation(int32_t* id, int32_t category);
int32_t Commentary_ResolveLine(SPEECH_LOOKUP* lookup, int32_t* id, int32_t* category, int32_t* variation);
int32_t Commentary_NameReading(SPEECH_LOOKUP* names, int32_t id, int32_t category, int32_t argument1, int32_t* nameId,
                               int32_t argument2);
