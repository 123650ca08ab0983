// The dunk contest's flow: four contestants of the away side dunk three times a round, the lowest
// round total goes out each round, and a human champion may face the home side's first player in a
// challenge of two dunks each. One record holds the show's state (29 states from the opening to the
// trophy), the turn, the contestants and every judged dunk; the dunk events of the dunk move and the
// gameplay drive it. The dunk practice shares the per-frame step, the dunk events and the dunk book
// but stays in state 0.
#pragma once

#include <cstdint>

#include "basketball/code/specialevents.h"
#include "hpl/code/gamemodes/dunkscore.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;

struct DUNK_CONTESTANT {
    PLAYER_RECORD* player;
    int32_t userSlot;  // the controller that picked him, -1 for the computer
    int32_t status;    // -1 while in, else the round he went out in
};
static_assert(sizeof(DUNK_CONTESTANT) == 12);

struct DUNK_HISTORY_ENTRY {
    int32_t round;  // 1-based
    int32_t dunk;   // 1-based
    DUNK_RESULT* result;
    int32_t shown;
};
static_assert(sizeof(DUNK_HISTORY_ENTRY) == 16);

struct DUNK_CONTEST_STATE {
    int32_t state;
    float stateTimer;
    int32_t skipped;
    int32_t lastDunkEvent;
    int32_t challenge;
    COURT_ACTOR* dunker;
    int32_t dunkNumber;
    int32_t round;
    DUNK_CONTESTANT contestants[DUNK_CONTEST_SLOTS];
    DUNK_RESULT results[DUNK_CONTEST_SLOTS][DUNK_CONTEST_ROUNDS][DUNK_CONTEST_DUNKS];
    // Attempt flags, cleared when the dunk window opens.
    int32_t banner;
    int32_t tossBegun;
    int32_t made;
    int32_t missed;
    int32_t propHit;
    int32_t backboardHit;
    int32_t aborted;  // a bail-out, a forced finish or a collision
    int32_t attemptUnderWay;  // from a gather or toss to the attempt's outcome
    int32_t gatherFailure;
    int32_t retryUsed;
    int32_t attempt;  // -1 until the dunker's first gather or toss of the dunk, then 0 and 1 (the retry)
    int32_t roundTexts;
    COURT_ACTOR* roundLoser;
    float idleTimer;
    float bannerTimer;
    float replayStopCountdown;
    int32_t savedOption;
    int32_t historyCount;
    DUNK_HISTORY_ENTRY history[DUNK_CONTEST_HISTORY];
};

// ---- Life and the frame ----
void DunkContest_ModeInit();
void DunkContest_ModeShutdown();
void DunkContest_Update(float dt);
void DunkContest_SetState(int32_t state);
void DunkContest_AdvanceState();
void DunkContest_TrySkipState();
// While a dunk's replay plays, its next camera angle (16, starting over after the last).
void DunkContest_NextReplayAngle();
void DunkContest_SkipState();  // the director's action: no reel, flag or time test
int32_t DunkContest_OnDunkEvent(COURT_ACTOR* actor, int32_t type);
void DunkContest_JudgeDunk(int32_t performed);
void DunkContest_ResetAttemptFlags();
int32_t DunkContest_RollChallenge();
void DunkContest_GiveControl();
void DunkContest_AwardChampion(COURT_ACTOR* winner);
void DunkContest_AwardChallengeWinner(COURT_ACTOR* winner);
void DunkContest_ShowRoundTexts();
// Plays a named cue that follows the actor; nothing for a null actor.
void Cue_PlayOnActor(const char16_t* name, COURT_ACTOR* actor);

// ---- State ----
DUNK_CONTEST_STATE* DunkContest_GetRecord();
DUNK_STICK_RECORD* DunkContest_GetStickRecord();
int32_t DunkContest_GetState();
float DunkContest_GetStateTimer();
float DunkContest_GetStateTimeLimit(int32_t state);
float DunkContest_GetStateTimeLeft();
int32_t DunkContest_IsStateTimeUp();
int32_t DunkContest_WasSkipped();
int32_t DunkContest_GetLastDunkEvent();
int32_t DunkContest_IsAttemptUnderWay();
int32_t DunkContest_IsChallenge();
COURT_ACTOR* DunkContest_GetDunker();
int32_t DunkContest_GetRound();
int32_t DunkContest_GetDunkNumber();
COURT_ACTOR* DunkContest_GetRoundLoser();
int32_t DunkContest_GetContestantCount();
int32_t DunkContest_GetRoundCount();
int32_t DunkContest_GetDunksInRound(int32_t round);
PLAYER_RECORD* DunkContest_GetHostTeamFirstPlayer();
COURT_ACTOR* DunkContest_GetTeamPlayer(int32_t n);
int32_t DunkContest_GetSlot(const COURT_ACTOR* actor);
int32_t DunkContest_GetDunkerController(const COURT_ACTOR* actor);
int32_t DunkContest_IsEliminated(const COURT_ACTOR* actor);
int32_t DunkContest_IsPlayerActive(const PLAYER_RECORD* player);

// ---- Turn order ----
COURT_ACTOR* DunkContest_GetFirstContestant();
COURT_ACTOR* DunkContest_GetNextContestant(const COURT_ACTOR* actor);
COURT_ACTOR* DunkContest_GetLastContestant();
COURT_ACTOR* DunkContest_GetContestant(int32_t n);
int32_t DunkContest_GetTurnPosition();
COURT_ACTOR* DunkContest_GetNextDunker();
COURT_ACTOR* DunkContest_GetPreviousDunker();
int32_t DunkContest_AnyUserContestant();

// ---- Totals and ranks ----
int32_t DunkContest_GetRoundTotal(const COURT_ACTOR* actor, int32_t round);
int32_t DunkContest_GetRunningRoundTotal(const COURT_ACTOR* actor, int32_t round);
int32_t DunkContest_GetCurrentRoundTotal(const COURT_ACTOR* actor);
int32_t DunkContest_GetContestTotal(const PLAYER_RECORD* player);
int32_t DunkContest_GetRank(const COURT_ACTOR* actor);
int32_t DunkContest_GetRunningRank(const COURT_ACTOR* actor);
COURT_ACTOR* DunkContest_GetContestantByRank(int32_t rank);
COURT_ACTOR* DunkContest_GetContestantByRunningRank(int32_t rank);
COURT_ACTOR* DunkContest_GetLowestContestant();

// ---- Results ----
// A stored result (null outside the table or for an actor who is no contestant).
const DUNK_RESULT* DunkContest_GetResult(const COURT_ACTOR* actor, int32_t round, int32_t dunk);
int32_t DunkContest_GetResultTotal(const COURT_ACTOR* actor, int32_t round, int32_t dunk);
int32_t DunkContest_GetResultJudged(const COURT_ACTOR* actor, int32_t round, int32_t dunk);
int32_t DunkContest_GetResultMade(const COURT_ACTOR* actor, int32_t round, int32_t dunk);
// The dunker's current result (null without a dunker) and its fields (0 without a dunker).
DUNK_RESULT* DunkContest_GetCurrentResult();
int32_t DunkContest_GetCurrentTotal();
uint32_t DunkContest_GetCurrentCode();
const DUNK_RESULT* DunkContest_GetPreviousDunkResult();
int32_t DunkContest_GetBestDunk(const PLAYER_RECORD* player, DUNK_CONTESTANT* contestant, DUNK_RESULT* result,
                                int32_t* round, int32_t* dunk);
int32_t DunkContest_IsBannerShown();
int32_t DunkContest_IsTossBegun();
int32_t DunkContest_IsDunkMade();
int32_t DunkContest_IsGatherFailure();
int32_t DunkContest_IsRetryUsed();
// The current dunk's attempt: -1 before the dunker's first gather or toss, 0 the first, 1 the retry.
int32_t DunkContest_GetAttempt();
// A bail-out, forced finish or collision cancelled the current attempt.
int32_t DunkContest_IsCancelled();

// ---- History of judged dunks ----
int32_t DunkContest_HistoryHasEntry(int32_t i);
int32_t DunkContest_HistoryGetRound(int32_t i);
int32_t DunkContest_HistoryGetDunk(int32_t i);
const DUNK_RESULT* DunkContest_HistoryGetResult(int32_t i);
int32_t DunkContest_HistoryIsShown(int32_t i);
// The dunk's name from the dunk book when it was made, "Missed Dunk" otherwise ("Unnamed Dunk" for a
// made dunk the book does not hold); empty for no entry.
const char16_t* DunkContest_HistoryGetName(int32_t i);
// The score as a number once the entry has been shown, "--" before; empty for no entry. The text
// lasts until the next call.
const char16_t* DunkContest_HistoryGetScore(int32_t i);

// ---- The dunk book ----
// The row holding the entry of a first and second part kind (0 when none).
int32_t DunkBook_FindEntry(int32_t firstKind, int32_t secondKind);
// A row's name (rows 1 to 79); null for row 0 and outside the book.
const char16_t* DunkBook_GetName(int32_t row);
// Marks the entry learnt on the user slot's profile; 1 when it was new to the book.
int32_t DunkBook_Learn(int32_t firstKind, int32_t secondKind, int32_t userSlot);
// A dunk's step 0-4 (the dunk is its book row): always available, and its primary and alternate
// gestures (1-20).
struct DUNK_BOOK_STEP {
    int32_t always, primary, alternate;
};
// 1 with the step; 0 outside the book.
int32_t DunkBook_GetStep(int32_t dunk, int32_t step, DUNK_BOOK_STEP* out);
// Available to a user slot of 0 or more: always, or learnt on the slot user's profile (entry
// dunk x 5 + step); never without a slot.
int32_t DunkBook_IsStepAvailable(int32_t dunk, int32_t step, int32_t userSlot);

// Fills the court's game-mode query slots with this module's answers.
void DunkContest_InstallQueries();
