// Questions to the game event log: the latest event of a type in a possession, the event before
// or after another, how long since something happened, who took part, what the score was and
// which team was involved. Every question is a pure read of the log and the event store. A
// missing number is EVENT_NONE (the largest int32), a missing pointer null; results that are
// events stay valid until the store drops their record.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct GAME_EVENT;
struct EVENT_NODE;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t { EVENT_NONE = 0x7FFFFFFF };
constexpr float EVENT_NO_TIME = 9999.0f;

// ---- Search primitives ----
GAME_EVENT* EventLog_FindInPossession(int32_t possession, int32_t type);
GAME_EVENT* EventLog_FindNextInPossession(int32_t possession, int32_t type, const GAME_EVENT* event);
GAME_EVENT* EventLog_FindPreviousInPossession(int32_t possession, int32_t type, const GAME_EVENT* event);
GAME_EVENT* EventLog_FindLatest();
GAME_EVENT* EventLog_FindOlderEvent(const GAME_EVENT* event);
GAME_EVENT* EventLog_FindNewerEvent(const GAME_EVENT* event);
GAME_EVENT* EventLog_FindLatestOfType(int32_t type);
GAME_EVENT* EventLog_FindPreviousOfType(int32_t type, const GAME_EVENT* event);
GAME_EVENT* EventLog_FindNextOfType(int32_t type, const GAME_EVENT* event);
int32_t EventLog_GetEventPossession(const GAME_EVENT* event);
int32_t GameEvent_IsOutsideWindow(const GAME_EVENT* event);
// 1 when a lies after b in the store (both stored; 0 otherwise).
int32_t GameEvent_IsNewer(const GAME_EVENT* a, const GAME_EVENT* b);
float EventLog_TimeSinceInPossession(int32_t type);
float EventLog_TimeSinceOfType(int32_t type);
int32_t EventLog_CountInPossession(int32_t possession, int32_t type, const PLAYER_RECORD* player1, const PLAYER_RECORD* player2);
int32_t EventLog_CountInCurrentPossession(int32_t type, const PLAYER_RECORD* player1, const PLAYER_RECORD* player2);

// ---- The officials' calls ----
// Whether a whistle of the kind was blown less than limit seconds ago, by the event store's clock
// (which stands while play is stopped).
int32_t Evt_IsRecentCall(int32_t kind, float limit);
// Seconds since the latest whistle (+infinity without one), and the court player it named.
float Evt_LastCallAge();
COURT_ACTOR* Evt_LastCallPlayer();

// ---- Questions about an event's possession ----
int32_t GameEvent_GetWhistleKind(const GAME_EVENT* event);
int32_t GameEvent_GetWhistleDetail(const GAME_EVENT* event);
int32_t GameEvent_GetShotPoints(const GAME_EVENT* event);
int32_t GameEvent_GetRestartCount(const GAME_EVENT* event);
int32_t GameEvent_IsFastBreak(const GAME_EVENT* event);
int32_t GameEvent_GetSideOfRebound7(const GAME_EVENT* event);
int32_t GameEvent_GetSideOfRebound8(const GAME_EVENT* event);
int32_t GameEvent_GetSideOfTouchedMiss(const GAME_EVENT* event);
int32_t GameEvent_GetSideOfBallWon(const GAME_EVENT* event);
int32_t GameEvent_GetShotClass(const GAME_EVENT* event);
int32_t GameEvent_GetEventShotClass(const GAME_EVENT* event);
int32_t GameEvent_GetShotDistanceFeet(const GAME_EVENT* event);
GAME_EVENT* GameEvent_FindLatestMove(const GAME_EVENT* event);
GAME_EVENT* GameEvent_FindPreviousMove(const GAME_EVENT* event);
PLAYER_RECORD* GameEvent_GetMoveTarget(const GAME_EVENT* event);
GAME_EVENT* GameEvent_FindLastAnkleBreaker(const GAME_EVENT* event);
int32_t GameEvent_GetLastScorerSide(const GAME_EVENT* event);
int32_t GameEvent_GetSideOfType(const GAME_EVENT* event, int32_t type);
TEAM_RECORD* GameEvent_GetOffenceTeam(const GAME_EVENT* event);
TEAM_RECORD* EventLog_GetEventTeamData(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetDefenceTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetWhistledTeam(const GAME_EVENT* event);
// The team of the player of the latest whistle at or before the event, over any possession,
// whose call is a foul of play (kinds 0, 1, 3 to 7, 10 and 13); null without one.
TEAM_RECORD* EventLog_GetEventThirdTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetTurnoverTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetSubstitutionTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetRestartTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetScoringTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetReboundTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetLeadingTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetTrailingTeam(const GAME_EVENT* event);
TEAM_RECORD* GameEvent_GetTimeoutTeam(const GAME_EVENT* event);
int32_t EventLog_GetHomeScoreAt(const GAME_EVENT* event);
int32_t EventLog_GetAwayScoreAt(const GAME_EVENT* event);
int32_t EventLog_GetHomeMarginAt(const GAME_EVENT* event);
int32_t EventLog_GetAwayMarginAt(const GAME_EVENT* event);
int32_t EventLog_GetOffenceMarginAt(const GAME_EVENT* event);
int32_t EventLog_GetDefenceMarginAt(const GAME_EVENT* event);
int32_t EventLog_IsFreeThrowCounted(const GAME_EVENT* event, int32_t n);
int32_t EventLog_GetPossessionDirection(int32_t possession);

// ---- Participants of an event's possession ----
enum EVENT_PARTICIPANT : int32_t {
    PARTICIPANT_SHOOTER_DEFENDER,
    PARTICIPANT_WHISTLED,
    PARTICIPANT_WHISTLE_OTHER,
    PARTICIPANT_BALL_LOST,
    PARTICIPANT_STEAL_VICTIM,
    PARTICIPANT_STEALER,
    PARTICIPANT_RESTART,
    PARTICIPANT_ALLEY_OOP_PASSER,
    PARTICIPANT_BALL_WINNER,
    PARTICIPANT_PASSER,
    PARTICIPANT_PASS_TARGET,
    PARTICIPANT_CATCHER,
    PARTICIPANT_INBOUNDER,
    PARTICIPANT_INBOUND_RECEIVER,
    PARTICIPANT_ASSISTER,
    PARTICIPANT_TYPE_40,
    PARTICIPANT_TYPE_41,
    PARTICIPANT_COUNT,
};
PLAYER_RECORD* GameEvent_GetParticipant(const GAME_EVENT* event, int32_t which);
PLAYER_RECORD* GameEvent_GetRebounder(const GAME_EVENT* event);
PLAYER_RECORD* GameEvent_GetCatcherDefender(const GAME_EVENT* event);
PLAYER_RECORD* GameEvent_GetOffenceFeaturedPlayer(const GAME_EVENT* event);
PLAYER_RECORD* GameEvent_GetDefenceFeaturedPlayer(const GAME_EVENT* event);
PLAYER_RECORD* EventLog_GetLatestInjuredPlayer();
GAME_EVENT* EventLog_GetSubstitutionBefore(const GAME_EVENT* event, int32_t count);
PLAYER_RECORD* GameEvent_GetSubstitutionIn(const GAME_EVENT* substitution);
PLAYER_RECORD* GameEvent_GetSubstitutionOut(const GAME_EVENT* substitution);
PLAYER_RECORD* GameEvent_GetSubstitutionPlayer(const GAME_EVENT* event, int32_t count, int32_t which);
GAME_EVENT* GameEvent_FindSubstitutionByClass(const GAME_EVENT* event, int32_t which);
int32_t EventLog_GetRecordPlayer(const EVENT_NODE* record, PLAYER_RECORD** out);
COURT_ACTOR* GameEvent_GetRecordActor(const EVENT_NODE* record);

// ---- Players and teams ----
COURT_ACTOR* AI_FindFacedOpponent(const COURT_ACTOR* actor);
PLAYER_RECORD* EventLog_PickRecentPlayer();
PLAYER_RECORD* GameEvent_FindBestRatedPlayer(const TEAM_RECORD* team);
// The team of a roster player: the home or the away team game record, or null.
TEAM_RECORD* GameEvent_TeamOfPlayer(const PLAYER_RECORD* player);

// A side's in-game statistics block: words 218-222 the keys of its ranked list (five entries,
// largest first), 223 on the values that belong to them, 233 on further values.
enum : int32_t {
    SIDE_STATS_KEYS = 218,
    SIDE_STATS_RANKED = 223,
    SIDE_STATS_RANKED_WORDS = 10,
    SIDE_STATS_VALUES = 233,
    SIDE_STATS_LIST = 5,
    SIDE_STATS_WORDS = 256,
};
struct SIDE_GAME_STATS {
    int32_t words[SIDE_STATS_WORDS];
};
// The block side 0 (home) or 1 (away) points to; null clears it.
void TeamStats_SetSide(int32_t side, SIDE_GAME_STATS* stats);
// Word 233 + i, 0 without a record or past its end.
int32_t TeamStats_GetValue(const SIDE_GAME_STATS* stats, int32_t i);
// With a record its ranked value k (0 to 9); without one the k-th entry (0 to 9) of both sides'
// lists walked together, largest key first; 0 outside those bounds or when a side has no record.
int32_t TeamStats_GetRankedValue(const SIDE_GAME_STATS* stats, int32_t k);
