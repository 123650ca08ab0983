// Challenge scoring: each participant's progress record of a drill challenge (type, points,
// finished flag and eight counters used by type), the constant tables that turn the challenges'
// events into points and bonuses, the targets that finish each group of an attempt, and the
// score log of the last eight messages that the challenge overlay shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

class ZQSTRINGBUFFER;

enum : int32_t {
    CHALLENGE_INVALID = 0,
    CHALLENGE_LINE_COURSE = 1,
    CHALLENGE_DRIBBLE_COURSE = 2,
    CHALLENGE_PASSING = 3,
    CHALLENGE_FREE_THROW = 4,
    CHALLENGE_SHORT_RANGE = 5,
    CHALLENGE_MEDIUM_RANGE = 6,
    CHALLENGE_THREE_POINTER = 7,
    CHALLENGE_ATTACK_BASKET = 8,
    CHALLENGE_POST_OFFENSE = 9,
    CHALLENGE_GRAB_REBOUND = 10,
    CHALLENGE_STEAL = 11,
    CHALLENGE_CHALLENGE_SHOT = 12,
    CHALLENGE_DENY_POSITION = 13,
    CHALLENGE_POST_DEFENSE = 14,
    CHALLENGE_TYPE_COUNT = 15,
};

struct CHALLENGE_PROGRESS {
    int32_t type;
    int32_t points;  // never below 0
    int32_t finished;
    int32_t variant;
    int32_t c[8];  // counters c5-c12 (c[0] is c5); DENY_POSITION keeps its spot's floats in c5-c8
};
static_assert(sizeof(CHALLENGE_PROGRESS) == 12 * 4);

struct SCORE_MESSAGE {
    int32_t kind;  // 0-6: how many parameters and which are text ids
    uint32_t format;
    int32_t p[4];
};
static_assert(sizeof(SCORE_MESSAGE) == 6 * 4);

enum : int32_t { SCORE_LOG_SIZE = 8 };
struct SCORE_LOG {
    SCORE_MESSAGE messages[SCORE_LOG_SIZE];
    int32_t positive[SCORE_LOG_SIZE];
    int32_t style[SCORE_LOG_SIZE];
    int32_t count;
};

struct CHALLENGE_PROMPT {
    uint32_t text;
    int32_t shown;
};

// Text ids of the score messages (the wording lies in the text database).
enum : uint32_t {
    SCORE_TEXT_BASE = 0x7d000,
    SCORE_TEXT_GAIN = SCORE_TEXT_BASE + 0,
    SCORE_TEXT_LOSS = SCORE_TEXT_BASE + 1,
    SCORE_TEXT_EVENT_FORMAT = SCORE_TEXT_BASE + 2,       // kind 3: event, sign, amount
    SCORE_TEXT_BONUS_FORMAT = SCORE_TEXT_BASE + 3,       // kind 2: bonus, sign, amount
    SCORE_TEXT_COUNT_FORMAT = SCORE_TEXT_BASE + 4,       // kind 4: text with a count, sign, amount
    SCORE_TEXT_GRADE_FORMAT = SCORE_TEXT_BASE + 5,       // kind 6: grade, flag text, sign, amount
    SCORE_TEXT_SECONDS_FORMAT = SCORE_TEXT_BASE + 6,     // kind 1: seconds, amount
    SCORE_TEXT_PASSES_FORMAT = SCORE_TEXT_BASE + 7,      // kind 5: count, noun, sign, amount
    SCORE_TEXT_CLEAN_MAKE = SCORE_TEXT_BASE + 8,
    SCORE_TEXT_STREAK = SCORE_TEXT_BASE + 9,
    SCORE_TEXT_STREAK_TOP = SCORE_TEXT_BASE + 10,
    SCORE_TEXT_PERCENTAGE = SCORE_TEXT_BASE + 11,
    SCORE_TEXT_PERFECT = SCORE_TEXT_BASE + 12,
    SCORE_TEXT_TIME = SCORE_TEXT_BASE + 13,
    SCORE_TEXT_REBOUND_BONUS = SCORE_TEXT_BASE + 14,
    SCORE_TEXT_HIT = SCORE_TEXT_BASE + 15,
    SCORE_TEXT_MISS = SCORE_TEXT_BASE + 16,
    SCORE_TEXT_PASS_ONE = SCORE_TEXT_BASE + 17,
    SCORE_TEXT_PASS_MANY = SCORE_TEXT_BASE + 18,
    SCORE_TEXT_NO_PASS = SCORE_TEXT_BASE + 19,
    SCORE_TEXT_SHOT_ONE = SCORE_TEXT_BASE + 20,
    SCORE_TEXT_SHOT_MANY = SCORE_TEXT_BASE + 21,
    SCORE_TEXT_NO_SHOT = SCORE_TEXT_BASE + 22,
    SCORE_TEXT_FLAG_A = SCORE_TEXT_BASE + 23,  // flag texts A to E of the grade messages
    SCORE_TEXT_EVENT_FIRST = SCORE_TEXT_BASE + 32,    // + event number 0-21
    SCORE_TEXT_GRADE_FIRST = SCORE_TEXT_BASE + 64,    // + grade 0-7
    SCORE_TEXT_CONTEST_FIRST = SCORE_TEXT_BASE + 80,  // + contest class 0-4
    SCORE_TEXT_SPOT_FIRST = SCORE_TEXT_BASE + 96,     // + answer 0-4 (ATTACK_BASKET spots)
    SCORE_TEXT_MOVE_FIRST = SCORE_TEXT_BASE + 112,    // + answer 0-4 (POST_OFFENSE moves)
};

// ---- The record ----
// A type outside 0-14 is refused (the record is left alone, with a warning).
void Progress_Start(CHALLENGE_PROGRESS* progress, int32_t type);
int32_t DrillChal_GetChallengeType(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetPoints(const CHALLENGE_PROGRESS* progress);
int32_t Progress_IsFinished(const CHALLENGE_PROGRESS* progress);
void Progress_SetVariant(CHALLENGE_PROGRESS* progress, int32_t variant);
int32_t Progress_GetVariant(const CHALLENGE_PROGRESS* progress);

// ---- Targets ----
int32_t Progress_GetRemaining(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetRemainingUpTo(const CHALLENGE_PROGRESS* progress, int32_t n);
int32_t Progress_GetCurrentGroup(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetGroupCount(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetTargetTotal(const CHALLENGE_PROGRESS* progress);
int32_t Progress_IsComplete(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetShootingGroup(const CHALLENGE_PROGRESS* progress);

// ---- One type's counters ----
int32_t Progress_GetLineLaps(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetLineToReach(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetNextGate(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetDribbleLaps(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetDribbleMove(const CHALLENGE_PROGRESS* progress);
void Progress_SetDribbleMove(CHALLENGE_PROGRESS* progress, int32_t move);
void Progress_PickDribbleMove(CHALLENGE_PROGRESS* progress);
int32_t Progress_IsDribbleDone(const CHALLENGE_PROGRESS* progress);
void Progress_CheckDribbleDone(CHALLENGE_PROGRESS* progress);
int32_t Progress_GetAskedSpot(const CHALLENGE_PROGRESS* progress);
void Progress_SetAskedSpot(CHALLENGE_PROGRESS* progress, int32_t spot);
int32_t Progress_GetSpot(const CHALLENGE_PROGRESS* progress);
void Progress_SetSpot(CHALLENGE_PROGRESS* progress, int32_t index);
int32_t Progress_GetFinishSide(const CHALLENGE_PROGRESS* progress);
int32_t Progress_GetPostMove(const CHALLENGE_PROGRESS* progress);
void Progress_SetPostMove(CHALLENGE_PROGRESS* progress, int32_t move);
void Progress_PickPostMove(CHALLENGE_PROGRESS* progress);
void Progress_GetDenySpot(const CHALLENGE_PROGRESS* progress, VECTOR4* out);
void Progress_SetDenySpot(CHALLENGE_PROGRESS* progress, const VECTOR4* spot);

// ---- Scoring ----
void Progress_ScoreEvent(CHALLENGE_PROGRESS* progress, int32_t event, int32_t cleanMake);
void Progress_ScoreGrade(CHALLENGE_PROGRESS* progress, int32_t grade, uint32_t flags);
void Progress_ScoreHit(CHALLENGE_PROGRESS* progress, int32_t hit, int32_t wrongAnswer);
void Progress_ScoreAnswer(CHALLENGE_PROGRESS* progress, int32_t hit, int32_t wrongAnswer);
void Progress_ScoreContest(CHALLENGE_PROGRESS* progress, int32_t contestClass);
void Progress_ScoreTypeBonus(CHALLENGE_PROGRESS* progress);
void Progress_ScoreDenyTime(CHALLENGE_PROGRESS* progress, float seconds);
void Progress_ScoreTime(CHALLENGE_PROGRESS* progress, float seconds);
void Progress_Finish(CHALLENGE_PROGRESS* progress, int32_t applyEndBonus);

// ---- The score log ----
void ScoreLog_Add(SCORE_LOG* log, const SCORE_MESSAGE* message, int32_t positive, int32_t style);
void ScoreLog_Remove(SCORE_LOG* log, int32_t index);
int32_t ScoreLog_GetCount(const SCORE_LOG* log);
const SCORE_MESSAGE* ScoreLog_Get(const SCORE_LOG* log, int32_t index);
int32_t ScoreLog_IsPositive(const SCORE_LOG* log, int32_t index);
int32_t ScoreLog_GetStyle(const SCORE_LOG* log, int32_t index);
void ScoreLog_Clear(SCORE_LOG* log);
SCORE_LOG* DrillChal_GetScoreLog();
void ScoreMessage_Format(ZQSTRINGBUFFER* out, const SCORE_MESSAGE* message);

// ---- The prompt ----
void ChallengePrompt_Show(uint32_t text);
void ChallengePrompt_Hide();
int32_t ChallengePrompt_IsShown();
uint32_t ChallengePrompt_GetText();
