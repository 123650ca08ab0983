// The game state: one record that says what the game is doing now (its phase), who attacks, the
// period, the clocks, where the ball comes back into play, the point values and the pending
// whistle. Beside it each side's own TEAM_GAME_STATE. Every clock is a count-down node of the
// gameplay timer tree: the game clock under the root, the shot clock and the violation counts
// under the game clock, so they all stop when it stops.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/gametimer.h"
#include "basketball/code/teamgame.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct BALL_RECORD;

enum GAME_PHASE : int32_t {
    PHASE_NONE = 0,
    PHASE_PREGAME = 1,
    PHASE_INTRO = 2,
    PHASE_WARMUP = 3,
    PHASE_TIPOFF = 6,
    PHASE_DEAD_BALL = 7,
    PHASE_READY = 8,
    PHASE_LIVE = 9,
    PHASE_PERIOD_OVER = 10,
    PHASE_FREE_THROWS = 11,
    PHASE_FREE_THROW = 12,
    PHASE_INJURY = 13,
    PHASE_TIMEOUT = 14,
    PHASE_WHISTLE = 15,
    PHASE_POSTGAME = 16,
    GAME_PHASE_COUNT = 17,
};

enum : int32_t {
    GAME_SLOT_COUNTS = 5,        // player slots 1 to 5
    GAME_CALL_NO_SHOOTER = 7,    // call kind of a call without a shooting side
    GAME_ROLL_ENTRIES = 6,
    GAME_ROLL_KINDS = 6,
    GAME_STATE_WORDS = 244,
};

constexpr float GAME_MINIMUM_CLOCK = 0.105f;
constexpr float GAME_COURT_HALF_WIDTH = 775.4f;
constexpr float GAME_COURT_HALF_LENGTH = 1432.56f;
constexpr float GAME_DEFAULT_RESTART_Z = 609.6f;
constexpr float GAME_RESTART_EDGE = 30.48f;  // a restart spot is held this far inside the lines
constexpr float GAME_SHOT_CLOCK_FULL = 24.0f;
constexpr float GAME_SHOT_CLOCK_REBOUND = 14.0f;
constexpr float GAME_SHOT_CLOCK_SHORT = 5.0f;

struct GAME_JUMP_BALL {
    COURT_ACTOR* homeJumper;
    COURT_ACTOR* awayJumper;
    VECTOR4 spot;
    int32_t flag;
};
static_assert(sizeof(GAME_JUMP_BALL) == 28);

struct GAME_CALL {
    COURT_ACTOR* player;  // shooter, fouled player or free-throw shooter
    int32_t kind;         // GAME_CALL_NO_SHOOTER: no shooting side
    intptr_t words[2];    // the events' and team play's
};
static_assert(sizeof(GAME_CALL) == 16);

typedef int32_t (*WHISTLE_CONDITION_FN)();
typedef void (*WHISTLE_ACTION_FN)();

// The deferred stoppage: polled by the referees while a condition is set.
struct PENDING_WHISTLE {
    WHISTLE_CONDITION_FN condition;  // null: none pending
    WHISTLE_ACTION_FN action;
    int32_t recordWord;
    COURT_ACTOR* player;
    float armedTime;
    float deadline;
    int32_t value;  // in the whistle phase a non-zero value keeps the ball's scoring flag
};
static_assert(sizeof(PENDING_WHISTLE) == 28);

struct GAME_STATE {
    int32_t phase;  // GAME_PHASE
    int32_t previousPhase;
    float phaseTime;  // seconds since the last phase change
    TEAM_AI_RECORD* offence;
    TEAM_AI_RECORD* defence;
    int32_t period;       // 1-4 regulation, 5 and above overtime
    int32_t periodEnded;  // from the period's last tick until the next period starts
    GAME_TIMER gameClock;
    GAME_TIMER shotClock;
    GAME_TIMER backcourtCount;
    GAME_TIMER readyCount;
    GAME_TIMER possessionChangeCount;
    GAME_TIMER backToBasketCount;
    GAME_TIMER laneCounts[GAME_SLOT_COUNTS];     // three seconds in the key
    GAME_TIMER defenceCounts[GAME_SLOT_COUNTS];  // defensive three seconds
    GAME_TIMER slotCounts[GAME_SLOT_COUNTS];     // the behaviours' own
    int32_t lastGameClockSecond;
    int32_t lastShotClockSecond;
    COURT_ACTOR* gameBallOwner;
    int32_t moveWord;
    COURT_ACTOR* ownerChange;
    float periodLength;
    float fullShotClock;
    float reboundShotClock;
    float shortShotClock;
    GAME_JUMP_BALL jumpBall;
    GAME_CALL call;
    GAME_CALL queuedCall;
    float callTime;
    int32_t eventWords[3];
    int32_t possessionChanged;
    int32_t frontcourtRestart;
    int32_t freeThrowOwnership;
    int32_t eventWord;
    VECTOR4 restartSpot;
    TEAM_AI_RECORD* restartSide;
    int32_t hold;
    int32_t backcourtRestart;
    int32_t deadBall;
    intptr_t sharedWords[9];  // team play, events and the director
    COURT_ACTOR* takeBackPlayer;
    int32_t teamPlayWord;  // the restart-side word of team play
    TEAM_AI_RECORD* sideCursor;
    float whistleDelay;  // -1 when unset
    int32_t inboundState;
    COURT_ACTOR* refereePlayers[3];
    int32_t refereeFlags[3];
    int32_t gameOver;
    float lastContactTime;
    COURT_ACTOR* lastContactPlayer;
    COURT_ACTOR* technicalPlayer;
    TEAM_AI_RECORD* winner;
    int32_t threePointValue;
    int32_t twoPointValue;
    int32_t freeThrowValue;
    int32_t rotationCounter;
    int32_t endDelayFlag;
    float endDelay;
    int32_t teamPlayWords[4];
    int32_t firstPossession;
    int32_t teamPlayWords2[2];
    int32_t inboundButton;
    float settleTime;
    int32_t eventWord2;
    int32_t timeoutKind;  // 1 full, 0 twenty seconds
    float timeoutTimeLeft;
    PENDING_WHISTLE whistle;
};
static_assert(sizeof(GAME_STATE) == GAME_STATE_WORDS * 4);
static_assert(offsetof(GAME_STATE, phaseTime) == 8);
static_assert(offsetof(GAME_STATE, offence) == 12);
static_assert(offsetof(GAME_STATE, period) == 20);
static_assert(offsetof(GAME_STATE, gameClock) == 28);
static_assert(offsetof(GAME_STATE, shotClock) == 56);
static_assert(offsetof(GAME_STATE, backToBasketCount) == 168);
static_assert(offsetof(GAME_STATE, laneCounts) == 196);
static_assert(offsetof(GAME_STATE, lastGameClockSecond) == 616);
static_assert(offsetof(GAME_STATE, periodLength) == 636);
static_assert(offsetof(GAME_STATE, jumpBall) == 652);
static_assert(offsetof(GAME_STATE, call) == 680);
static_assert(offsetof(GAME_STATE, restartSpot) == 744);
static_assert(offsetof(GAME_STATE, takeBackPlayer) == 812);
static_assert(offsetof(GAME_STATE, whistleDelay) == 824);
static_assert(offsetof(GAME_STATE, gameOver) == 856);
static_assert(offsetof(GAME_STATE, threePointValue) == 876);
static_assert(offsetof(GAME_STATE, firstPossession) == 916);
static_assert(offsetof(GAME_STATE, timeoutKind) == 940);
static_assert(offsetof(GAME_STATE, whistle) == 948);

// The game state's rules block: the restart, the free throws and the flags of the ball in play.
// Cleared with the game state (Game_Reset).
struct GAME_RULES {
    COURT_ACTOR* restartPlayer;
    int32_t restartKind;  // 0 to 7
    int32_t restartCount;
    int32_t freeThrowCount;
    int32_t shotPending;      // from a shot's release until the ball is detached by anything but a held ball
    int32_t touchedInFlight;
    int32_t backcourt;
    int32_t passFlag;
    int32_t inboundStage;
    COURT_ACTOR* inbounderOfRecord;
    COURT_ACTOR* lastDribbler;
    COURT_ACTOR* freeThrowShooter;
    int32_t lastPoints;     // the point value of the latest basket
    int32_t ballDeadOnRim;  // the ball stays on the rim
    int32_t madeBasket;     // from a basket until the ball is live again
};
GAME_RULES* Game_GetRules();
void Game_ResetRules();
// Shots may no longer be blocked: the period's clock has run out, so a shot still in the air is
// the ball's alone and no hand changes what it scores.
int32_t Game_IsBlockingOff();

// One remembered contested-action roll.
struct GAME_ROLL {
    int32_t kind;
    TEAM_AI_RECORD* side;
    int32_t serial;
    float chance;  // 0..1
    float time;    // gameplay time
    int32_t outcome;
    int32_t level;  // 0..2
};
static_assert(sizeof(GAME_ROLL) == 28);

// ---- Records ----
GAME_STATE* Game_GetState();
TEAM_GAME_STATE* TeamGame_GetHome();
TEAM_GAME_STATE* TeamGame_GetAway();

// ---- Phase ----
int32_t Game_SetPhase(int32_t newPhase);  // returns the phase before
int32_t Game_GetPhase();
// The two gameplay-situation flags: off (0) while a pause menu holds the game, on (1) otherwise.
// Kept apart from the game state: a pause outlives a game's reset.
enum : int32_t { AI_SITUATION_FLAGS_ON = 0x3 };
void AI_SetSituationFlags(int32_t on);
int32_t AI_GetSituationFlags();
void Game_Reset();
void TeamGame_Reset();
// The reset before another attempt of a play practice or the play editor's run.
void GameState_ResetForRestart();
// The game's big moment: the last two minutes of the fourth period or an overtime with the score
// within five points (the ambient idles that show the tension ask it).
int32_t Game_IsMomentFlagSet();

// ---- Clocks ----
void Game_ResetClocks();
void Game_ShutdownClocks();
void Game_ResetShotClock();
void Game_RaiseShotClockToRebound();
void Game_RaiseShotClockToShort();
void Game_ResumeShotClock();
float Game_GetShotClockLength();
int32_t Game_IsShotClockOn();
// Live play with the ball holder already in his front court: a late time-out no longer advances it.
int32_t Game_IsAdvanceBlocked();
// The player stands past either end line by more than the margin (cm).
int32_t Game_IsOutsideLengthZone(COURT_ACTOR* player, float margin);
void Game_SetGameClock(float seconds);
// After a period finished by the simulation: the next period starts with a full, stopped clock.
void Game_AdvancePeriod();
void Game_PauseGameClock();
float Game_GetMinimumClock();
float Game_GetGameClock();
float Game_GetPeriodLength();
float Game_GetPeriodSeconds();  // the same length in seconds
float Game_GetShotClock();
// The running shot clock, or its full length while the shot clock is off.
float Game_GetShotClockValue();
int32_t Game_GetPeriod();
float Game_GetTimeLeftInRegulation();
void Game_GetPeriodAndClock(int32_t* period, float* clock);
float Game_GetElapsedTime();

// ---- Substitution words ----
// 1 once the last substitution has been presented; the team whose changes the injury line-up
// carries out (null none); the game clock of the last substitution cue (-1 none). All cleared by
// Game_Reset.
float Game_GetSubstitutionCueClock();
void Game_SetSubstitutionCueClock(float clock);
int32_t Game_GetSubstitutionsDone();
void Game_SetSubstitutionsDone(int32_t done);
TEAM_AI_RECORD* Game_GetSubstitutionTeam();
void Game_SetSubstitutionTeam(TEAM_AI_RECORD* team);

// ---- The timeout logic's questions ----
// Play is stopped for a substitution under way.
int32_t Game_IsSubstitutionStop();
// The side holds more timeouts (both kinds) than the other.
int32_t Game_TimeoutsFavour(TEAM_AI_RECORD* side);
// The side's points in the larger scoring run of the two teams (its best run of at least 4
// points, or the points it scored since the other last did); 0 when the other team has it.
int32_t Game_GetScoringRunPoints(TEAM_AI_RECORD* side);
float Game_GetDrillPeriodLength();
void Game_SetGameOver(int32_t flag);
void Game_StartReadyCount();
void Game_StopReadyCount();
float Game_GetBackToBasketLimit(int32_t skillLevel);  // the table, level held to 0..4

// ---- Possession and restart ----
void Game_SwitchPossession();
void Game_SetRestart(TEAM_AI_RECORD* side, const VECTOR4* spot);
void Game_SetRestartAtDefaultSpot(TEAM_AI_RECORD* side, COURT_ACTOR* actor);
void Game_CheckRestartSide();
int32_t Game_GetOffenseDirection();
COURT_ACTOR* Game_GetOffensePlayers();
COURT_ACTOR* Game_GetDefensePlayers();
int32_t Player_IsOnOffense(const COURT_ACTOR* actor);
int32_t Player_IsOnDefense(const COURT_ACTOR* actor);
int32_t Game_GetOffenseScoreMargin();
int32_t Game_GetDefenseScoreMargin();
int32_t Game_GetThreePointValue();
int32_t Game_GetTwoPointValue();
int32_t Game_GetFreeThrowValue();
void Game_SetThreePointValue(int32_t value);
void Game_SetTwoPointValue(int32_t value);
void Game_SetFreeThrowValue(int32_t value);
void Game_SetJumpBall(const VECTOR4* spot, COURT_ACTOR* homeJumper, COURT_ACTOR* awayJumper, int32_t flag);
int32_t Game_GetJumpBallFlag();
void Ball_SetOwner(COURT_ACTOR* player, BALL_RECORD* ball);
int32_t Ball_UpdateScoringFlag(COURT_ACTOR* player, BALL_RECORD* ball);
void Player_TakeBallOwnership(COURT_ACTOR* player);
// The player the possession names: the shooter of the free throws while they are taken, else the
// player holding the game ball, else the last player who released it (null before anyone has).
COURT_ACTOR* Game_GetPossessionPlayer();
// Free throws are in progress: game phase 11 or 12, or the last free throw of a trip is still on
// its way (the phase goes live at its release, and the shot it is stays a free throw until a
// player takes the ball).
int32_t Game_IsFreeThrowMode();
int32_t Game_IsInbound();

// ---- Stoppage ----
int32_t Game_CanStopPlay();
void Game_WhistleToDeadBall();
void Game_WhistleToDeadBallClearCall();
void Game_WhistleToDeadBallKeepCall();
void Game_WhistleToFoulRestart();
void Game_EndIntro();
void Game_ContinueAfterDeadBall();
int32_t Player_HasFootInBackcourt(const COURT_ACTOR* player, float margin);
// Both of the player's feet stand in the half the offence attacks (0 without a motion record).
int32_t Player_AreFeetInAttackedHalf(const COURT_ACTOR* player);
int32_t Game_IsHoldRequested();
// The side a special event introduces (null unless its set-up names one; a game reset clears it).
// The side a special event's shoot for possession starts with: +1 home, -1 away, 0 none yet.
int32_t Game_GetShootWinnerDirection();
void Game_SetShootWinnerDirection(int32_t direction);
TEAM_AI_RECORD* Game_GetSpecialEventTeam();
void Game_SetSpecialEventTeam(TEAM_AI_RECORD* team);
// The dead-ball situation's special player: the free-throw shooter or a jumper (null when none).
COURT_ACTOR* Game_GetSpecialPlayer();
void GameHold_Set();
void GameHold_Clear();

// ---- Contested-action rolls ----
int32_t Game_RollChance(COURT_ACTOR* player, int32_t kind, float chance);
// The reach-in and steal foul setting (0..1) as the referees apply it: a setting at 0.05 or less
// stands; otherwise it is eased by 0.05 when both sides are people, raised by 0.05 when one is,
// and raised by 0.35 between two computer sides.
float Game_GetFoulSlider();
GAME_ROLL* Game_FindRecentRoll(int32_t kind, const TEAM_AI_RECORD* side, float window);
int32_t Roll_GetLevel(const GAME_ROLL* entry);
void Game_ResetRolls();
float Game_GetRollWindow(int32_t kind);

// ---- Accessors and small setters ----
int32_t Game_IsShotClockOptionOn();
int32_t Game_IsMoveKind0B(uint32_t moveId);
void Game_SetPhaseTime(float seconds);
void Game_AddPhaseTime(float seconds);
float Game_GetPhaseTime();
void Game_ClearCallKind();
void Game_SetOwnerChangeWord(COURT_ACTOR* actor);
COURT_ACTOR* Game_GetOwnerChangeWord();
COURT_ACTOR* Game_GetGameBallOwner();
void TeamGame_SetFullTimeouts(TEAM_GAME_STATE* team, int32_t count);
void TeamGame_SetTwentyTimeouts(TEAM_GAME_STATE* team, int32_t count);
int32_t TeamGame_GetFullTimeouts(const TEAM_GAME_STATE* team);
int32_t TeamGame_GetTwentyTimeouts(const TEAM_GAME_STATE* team);
void Game_SetWhistleDelay(float time);
float Game_GetWhistleDelay();
void Game_SetCallTime(float time);
void Game_SetTakeBackPlayer(COURT_ACTOR* player);
void Game_SetRefereePlayers(COURT_ACTOR* first, COURT_ACTOR* second);
COURT_ACTOR* Game_GetTechnicalPlayer();
void Game_SetTechnicalPlayer(COURT_ACTOR* player);
void Game_SetWinner(TEAM_AI_RECORD* side);
// The result the front end reads when the game ends: a kind and its value (kind 0: the winning
// player's roster record). Cleared with the game state.
struct GAME_RESULT {
    int32_t kind;
    intptr_t value;
};
void Game_SetResult(int32_t kind, intptr_t value);
const GAME_RESULT* Game_GetResult();
void Game_IncrementWord(int32_t* word);
int32_t Game_ReadWord(const int32_t* word);
TEAM_AI_RECORD* Game_NextSideCursor();
void Game_NoteContact(COURT_ACTOR* player);
// A player's hand on the game ball (a knock, a strip, a reach): the ball counts as touched, live
// play restarts the possession count, and a touch by the side in possession is its latest
// contact. Answers the player's team (null without a player).
TEAM_AI_RECORD* Game_NoteBallTouch(COURT_ACTOR* player);
void Game_SetRestartFlags();
// The restart a basket or a last free throw set up (the dead-ball flag): the ball in, play goes
// on at once, so the inbounder may move with it. Cleared when the dead ball ends.
int32_t Game_IsLiveBallFlagSet();
void Game_PromoteQueuedCall();
