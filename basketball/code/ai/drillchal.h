// The drill-challenge session and its flow: up to four participants in one of five modes, the
// per-type constants (drill, direction, clock, limits, levels, skip scores), the twelve-state flow
// that walks each participant through introduction, attempt, result and hand-over, result
// recording and the outcome, winner, loser and ranking queries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/challengescore.h"

struct PROFILE_SLOT;
class ZQSTRINGBUFFER;

enum : int32_t {
    CHALLENGE_PARTICIPANTS = 4,
    CHALLENGE_NAME_CHARS = 128,
    CHALLENGE_MODES = 5,
    CHALLENGE_FLOW_STATES = 12,
};

struct CHALLENGE_SESSION {
    char16_t names[CHALLENGE_PARTICIPANTS][CHALLENGE_NAME_CHARS];
    int32_t mode;
    PROFILE_SLOT* profiles[CHALLENGE_PARTICIPANTS];
    int32_t players[CHALLENGE_PARTICIPANTS];      // roster player ids
    int32_t controllers[CHALLENGE_PARTICIPANTS];  // 0-13, -1 none
    float records[CHALLENGE_TYPE_COUNT][3];       // mode 0: the three best, best first
    float lastResult;
    float duelResults[2];
    float duelRecords[CHALLENGE_TYPE_COUNT];
    int32_t duelRecordSet[CHALLENGE_TYPE_COUNT];
    float target;
    float targetResult;
    int32_t participantData;
    float partyTotals[CHALLENGE_PARTICIPANTS];
    float partyRoundResults[CHALLENGE_PARTICIPANTS];
    int32_t bonus;  // the attribute-training mode adds its bonus to the trained ratings
};

struct CHALLENGE_FLOW {
    intptr_t active;
    int32_t state;
    int32_t participant;
    int32_t participantCount;
    int32_t go;
    int32_t advanceRequest;
    int32_t skipRequest;
};

struct CHALLENGE_ROUNDS {
    int32_t roundCount;
    int32_t currentRound;
};

void DrillChal_SetActive(intptr_t value);
intptr_t DrillChal_IsActive();
// Fills the kit's drill challenge question.
void DrillChal_InstallQueries();
void DrillChal_Shutdown();
void DrillChal_Reset();
void DrillChal_ClearResults();
void DrillChal_SetMode(int32_t mode);  // outside 0-4 refused
int32_t DrillChal_GetMode();
void DrillChal_SetPartyCount(int32_t n);
void DrillChal_SetParticipant(int32_t i);
int32_t DrillChal_GetParticipant();
int32_t DrillChal_GetParticipantCount();
int32_t DrillChal_NextParticipant();

CHALLENGE_SESSION* DrillChal_GetSession();
int32_t DrillChal_GetParticipantPlayerId(const CHALLENGE_SESSION* session, int32_t i);
int32_t DrillChal_GetParticipantController(const CHALLENGE_SESSION* session, int32_t i);
PROFILE_SLOT* DrillChal_GetParticipantProfile(const CHALLENGE_SESSION* session, int32_t i);
// A name longer than the 128-character buffer is cut (with a warning).
void DrillChal_SetParticipantName(int32_t i, const ZQSTRINGBUFFER* name);
void DrillChal_SetParticipantProfile(int32_t i, PROFILE_SLOT* profile);
void DrillChal_SetParticipantPlayerId(int32_t i, int32_t playerId);
void DrillChal_SetParticipantController(int32_t i, int32_t controller);
void DrillChal_SetTarget(float target);
float DrillChal_GetTarget();
float DrillChal_GetTargetResult();
float DrillChal_GetLastResult();
void DrillChal_SetParticipantData(int32_t word);
int32_t DrillChal_GetParticipantData();
int32_t DrillChal_GetParticipantResult(const CHALLENGE_SESSION* session, int32_t i, float* out);
float DrillChal_GetPartyTotal(const CHALLENGE_SESSION* session, int32_t i);
void DrillChal_ResetRound(CHALLENGE_SESSION* session);
void DrillChal_ResetTotals(CHALLENGE_SESSION* session);

int32_t DrillChal_GetState();
int32_t DrillChal_IsIdle();
void DrillChal_SetGo(int32_t value);
int32_t DrillChal_GetGo();
void DrillChal_ClearState();
int32_t DrillChal_Advance();
int32_t DrillChal_AcceptsButton();
void DrillChal_SetAdvanceRequest(int32_t value);
int32_t DrillChal_GetAdvanceRequest();
void DrillChal_SetSkipRequest(int32_t value);
int32_t DrillChal_GetSkipRequest();

CHALLENGE_PROGRESS* DrillChal_GetCurrentProgress();
CHALLENGE_PROGRESS* DrillChal_GetProgress(int32_t i);  // null outside 0-3
CHALLENGE_PROGRESS* DrillChal_GetDefaultProgress();
int32_t DrillChal_GetCurrentChallenge();
// While a challenge runs that is no shooting test (free throws, the three shooting ranges), a
// jumper's release is not judged.
int32_t DrillChal_ForbidsReleaseTiming();
void DrillChal_StartAll(int32_t type);
int32_t DrillChal_AreAllDone();

int32_t DrillChal_GetLevel(int32_t type, float result);
float DrillChal_GetThreshold(int32_t type, int32_t level);
int32_t DrillChal_IsHigherBetter(int32_t type);
int32_t DrillChal_IsClockShown(int32_t type);
float DrillChal_GetAttemptLimit(int32_t type);
float DrillChal_GetPossessionLimit(int32_t type);
int32_t DrillChal_GetDrill(int32_t type);
void DrillChal_SetBonusFlag(int32_t on);
int32_t DrillChal_GetBonusFlag();
// The result of a skipped attempt: uniform in the type's centre +- spread.
float DrillChal_GetSkipResult(int32_t type);

CHALLENGE_ROUNDS* DrillChal_GetRoundsRecord();
uint32_t DrillChal_GetControllerMask();
int32_t DrillChal_IsVersusFirstTurn();
int32_t DrillChal_IsVersusPending(int32_t value);
int32_t DrillChal_IsBetweenTurns();
int32_t DrillChal_IsIntro();

void DrillChal_RecordResult(CHALLENGE_SESSION* session, int32_t type, float result, int32_t participant);
int32_t DrillChal_GetOutcome();
int32_t DrillChal_GetWinner();
int32_t DrillChal_GetLoser();
enum : uint32_t { CHALLENGE_RANK_HIGH = 0x1, CHALLENGE_RANK_LOW = 0x2 };
// Writes up to count indices (at most 4); the optional tied flag says whether the first two tie.
void DrillChal_RankByRound(const CHALLENGE_SESSION* session, int32_t* indices, int32_t count, uint32_t order, int32_t* tied = nullptr);
void DrillChal_RankByTotal(const CHALLENGE_SESSION* session, int32_t* indices, int32_t count, uint32_t order, int32_t* tied = nullptr);

// ---- Texts ----
void DrillChal_GetTypeName(ZQSTRINGBUFFER* out, int32_t type);
uint32_t DrillChal_GetTypeTitleId(int32_t type);
int32_t DrillChal_GetDescriptionLineCount(int32_t type);
void DrillChal_GetDescriptionLine(int32_t type, int32_t line, ZQSTRINGBUFFER* out);
void DrillChal_GetDescriptionTitle(ZQSTRINGBUFFER* out, int32_t type);
// The description table's entry key of a type ("ATTACK_BASKET_ALT" for the non-dunker's variant).
const char* DrillChal_GetDescriptionKey(int32_t type);
