// The commentary presentation: the director's voice in a game. Director scripts decide what the
// two broadcast announcers say; this module turns their decisions into lines on the main speech
// player (a main list handed over when a batch closes, and a deferred list handed over on
// request), inserts player, team and staff names and remembers who was named in the last 7.5 s,
// buffers the game events that deserve a spoken reaction and posts them to the director, and
// keeps the excitement level, the markers and the key matchup. The director functions that
// speak are at the end; each does nothing while the module is off, the commentary is switched
// off or the game type keeps the announcers quiet.
#pragma once

#include <cstdint>

#include "common/code/director/functions.h"

class SPEECH_LOOKUP;
struct SPEECH_PLAYER;
struct PLAYER_RECORD;
struct VOLUME_GROUP;
struct GAME_EVENT;

enum : int32_t {
    COMMENTARY_MAIN_LIST = 0,
    COMMENTARY_DEFERRED_LIST = 1,
    COMMENTARY_NAME_KINDS = 8,   // kind 7 holds any kind
    COMMENTARY_RAISED_LEVEL = 15,
    COMMENTARY_REACTIONS = 2,
};
constexpr float COMMENTARY_NAME_MEMORY = 7.5f;
constexpr float COMMENTARY_REACTION_AGE = 7.5f;
constexpr float COMMENTARY_LINE_PAUSE = 2.5f;
constexpr float COMMENTARY_EXCITEMENT_TIME = 2.5f;

struct COMMENTARY_NAME_SLOT {
    float timer;
    int32_t playerId;
};

struct COMMENTARY_PRESENTATION {
    int32_t enabled;
    int32_t wait;
    SPEECH_LOOKUP* lines;
    SPEECH_LOOKUP* playerNames;
    SPEECH_LOOKUP* teamNames;
    SPEECH_LOOKUP* staffNames;
    // Reactions.
    int32_t flushRequested;
    int32_t reactionType[COMMENTARY_REACTIONS];
    const GAME_EVENT* reactionEvent[COMMENTARY_REACTIONS];
    int32_t reactionCount;
    float reactionAge;
    int32_t armed;
    int32_t busy;
    const GAME_EVENT* excluded;
    int32_t reactionState;  // 0 idle, 1 normal, 2 awaiting a shot's result, 3 special result, 4 waiting
    float reactionDelay;
    int32_t retry;
    float idleTime;
    int32_t lastDirectorEvent;
    int32_t currentLine;  // the line last queued while the speech runs; -1 idle
    int32_t deferredActive;
    float deferredLeft;
    int32_t excitement;
    float excitementTimer;
    int32_t raised;
    COMMENTARY_NAME_SLOT names[2][COMMENTARY_NAME_KINDS];
    int32_t lastNameKind;
    int32_t lastNameSubject;
    int32_t lastNameTeam;
    int32_t nameFirst;
    int32_t flushOnPlay;
    int32_t cut;
    float lastLineLength;
    PLAYER_RECORD* matchupHome;
    PLAYER_RECORD* matchupAway;
    int32_t matchupStrict;
};

// ---- Life cycle (the commentary's game start, end and frame) ----
void Commentary_InitPresentation(SPEECH_LOOKUP* lines, SPEECH_LOOKUP* playerNames, SPEECH_LOOKUP* teamNames,
                                 SPEECH_LOOKUP* staffNames);
void Commentary_ShutdownPresentation();
void Commentary_UpdatePresentation(float dt);
// Game type 4, and the special events outside their street sub-type 4.
int32_t Commentary_IsSuppressed();
COMMENTARY_PRESENTATION* Commentary_GetPresentation();
// The speech player the module speaks on in place of its own (null: its own); a test seam for
// callers that ask whether the announcers speak.
void Commentary_UseSpeechQueue(SPEECH_PLAYER* player);

// ---- Lines ----
void Commentary_PlayLine(int32_t id, int32_t channel, int32_t variant, int32_t take);
void Commentary_PlayLineRaw(int32_t id, int32_t channel);
// The partner of a paired line (18000-20999: +30000, 51000-53999: +3000), or -1.
int32_t Commentary_PartnerLine(int32_t id);
int32_t Commentary_IsNameFollowingLine(int32_t id);
// 1 when the lines lookup holds the line (variant -1: the commentary's choice) for a speaker.
int32_t Commentary_LineExists(int32_t id, int32_t variant);
void Commentary_DropBatch();
void Commentary_SetFlushOnPlay(int32_t flag);
void Commentary_SetVolumeGroup(const VOLUME_GROUP* group);
void Commentary_SetVolumeGroup();

// ---- Names ----
void Commentary_SetNameInsert(int32_t subject, int32_t channel);
void Commentary_SayName(int32_t subject, int32_t kind, int32_t team, int32_t channel);
int32_t Commentary_GetNamedPlayerId(int32_t team, int32_t kind);
int32_t Commentary_GetNamedPlayerIdAny(int32_t team);
int32_t Commentary_GetLastNameKind();
int32_t Commentary_GetPendingNameKind();
int32_t Commentary_GetLastNameTeam();
int32_t Commentary_GetLastNameSubject();

// ---- Reactions ----
int32_t Commentary_FlushReactions();
int32_t Commentary_HoldsOnlyShotReactions();
void Commentary_OnGameEvent(int32_t possession, GAME_EVENT* event);

// ---- Queries ----
float Commentary_GetIdleTime();
SPEECH_PLAYER* Commentary_GetSpeechQueue();
void Commentary_SetExcitement(int32_t level);
int32_t Commentary_GetExcitement();
void Commentary_ScheduleDeferredStart(float seconds);
void Commentary_CancelDeferredStart();
float Commentary_GetLastLineLength();
int32_t Commentary_GetLastDirectorEvent();
float Commentary_GetTimeToCutMarker();

// ---- The director's view of this channel (its speech channel variables) ----
float DirChannel_GetSilence();
int32_t DirChannel_GetPriority();
float DirChannel_GetTimeLeft();
int32_t DirChannel_GetStartEventType();
int32_t DirChannel_GetCurrentLineId();
int32_t DirChannel_IsLinePending();
// Side 0 home, 1 away; topic 0 to 7: the player id the side's last line of the topic named while
// its memory runs, else -1 (also for a side or topic out of range).
int32_t DirChannel_GetRecentTopicPlayer(int32_t side, int32_t topic);
int32_t DirChannel_GetRecentPlayer(int32_t side);
float DirChannel_GetQueuedAhead();

// ---- Key matchup (subject ids 75 and 76) ----
void Commentary_PickKeyMatchup();
PLAYER_RECORD* Commentary_GetKeyMatchupHome();
PLAYER_RECORD* Commentary_GetKeyMatchupAway();
int32_t Commentary_IsKeyMatchupStrict();

// ---- Composed lines ----
void Commentary_PlayScoreLine(int32_t line);
void Commentary_PlayStarLine();
void Commentary_PlayPlayerOfTheGameLine();

// ---- Director functions ----
void CommentaryCmd_Disarm(DIRECTOR_WORD);
void CommentaryCmd_Arm(DIRECTOR_WORD);
void CommentaryCmd_ClearReactions();
void CommentaryCmd_BusyOn();
void CommentaryCmd_BusyOff();
void CommentaryCmd_ExcludeEvent(DIRECTOR_WORD);
void CommentaryCmd_TeamTimer(DIRECTOR_BYTE team);
void CommentaryCmd_MarkPlayer(DIRECTOR_BYTE player);
void CommentaryCmd_Pause(DIRECTOR_REAL seconds);
void CommentaryCmd_StartDeferred();
void CommentaryCmd_Line(DIRECTOR_WORD line, DIRECTOR_WORD take);
void CommentaryCmd_GestureLine(DIRECTOR_WORD line);
void CommentaryCmd_GesturePlayerLine(DIRECTOR_WORD line, DIRECTOR_WORD player);
void CommentaryCmd_LineVariant(DIRECTOR_WORD line, DIRECTOR_WORD variant, DIRECTOR_WORD take);
void CommentaryCmd_LineEitherVariant(DIRECTOR_WORD line, DIRECTOR_WORD a, DIRECTOR_WORD b, DIRECTOR_WORD take);
void CommentaryCmd_ScoreLine(DIRECTOR_WORD line);
void CommentaryCmd_SayName(DIRECTOR_WORD subject, DIRECTOR_WORD kind, DIRECTOR_WORD team, DIRECTOR_BYTE channel);
void CommentaryCmd_Timer24(DIRECTOR_WORD value);
void CommentaryCmd_Timer26(DIRECTOR_WORD value);
void CommentaryCmd_Timer27(DIRECTOR_WORD value);
void CommentaryCmd_HomeTeamLine(DIRECTOR_WORD);
void CommentaryCmd_PlayerNumberLine(DIRECTOR_WORD line, DIRECTOR_BYTE player);
void CommentaryCmd_PlayerCountLine(DIRECTOR_WORD line, DIRECTOR_BYTE player);
void CommentaryCmd_Nothing(DIRECTOR_WORD);
int32_t CommentaryCmd_WaitSilence();
int32_t CommentaryCmd_WaitSilenceContinue();
void CommentaryCmd_OpenBatch(DIRECTOR_WORD);
void CommentaryCmd_CutMarker();
void CommentaryCmd_SetCut();
void CommentaryCmd_CloseBatch(DIRECTOR_WORD);
void CommentaryCmd_PlayerOfTheGame(DIRECTOR_WORD);
void CommentaryCmd_AnalysisLine1(DIRECTOR_WORD line, DIRECTOR_WORD take);
void CommentaryCmd_AnalysisLine2(DIRECTOR_WORD line, DIRECTOR_WORD take);
void CommentaryCmd_SetExcitement(DIRECTOR_WORD level);
void CommentaryCmd_ExcitementMarker(DIRECTOR_WORD level);
void CommentaryCmd_ReplayMarker(DIRECTOR_WORD);
void CommentaryCmd_StarLine();
void CommentaryCmd_NameLine(DIRECTOR_WORD subject, DIRECTOR_WORD style, DIRECTOR_BYTE channel);
void CommentaryCmd_SayNameDeferred(DIRECTOR_WORD subject, DIRECTOR_WORD kind, DIRECTOR_WORD team);
void CommentaryCmd_DeferredLine(DIRECTOR_WORD line, DIRECTOR_WORD take);
void CommentaryCmd_DeferredLineVariant(DIRECTOR_WORD line, DIRECTOR_WORD variant, DIRECTOR_WORD take);
void CommentaryCmd_DeferredGestureLine(DIRECTOR_WORD line, DIRECTOR_WORD take);
void CommentaryCmd_DeferredPause(DIRECTOR_REAL seconds);
void CommentaryCmd_DiscardDeferred(DIRECTOR_WORD);
