// The challenge run-time: the drill hooks every drill challenge starts from (participant placing,
// controller hand-over, the challenge clock, common event scoring, attempt end, result recording
// and the result scene), the roles that name each challenge's players, the marker models' band
// animation, and the start functions of the fourteen challenges with the events that reach them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/gametimer.h"
#include "core/hash.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct MODEL_INSTANCE;
struct VOLUME_SET;
class ZQRESOURCE_GLOBAL;

enum : int32_t {
    CHALLENGE_ROLES = 12,
    CHALLENGE_COURSE_GATES = 20,
    CHALLENGE_COURSE_CONSTANT_GATES = 16,
    CHALLENGE_LINES = 5,
};

// The challenge package: every challenge archive loads into this context.
constexpr NAME_HASH CHALLENGE_PACKAGE = 0xB2B08442u;
constexpr NAME_HASH CHALLENGE_LINE_MARKER = 0x1A643296u;  // the line marker and the finish line
constexpr NAME_HASH CHALLENGE_CONE = 0x8DFAD812u;
constexpr NAME_HASH CHALLENGE_MOVE_GATE = 0x8FC04D28u;
constexpr NAME_HASH CHALLENGE_ARROW = 0xD837EE3Eu;
constexpr NAME_HASH CHALLENGE_SPOT_MARKER = 0x9E52DE84u;
constexpr NAME_HASH CHALLENGE_RACK = 0x425BC6AEu;
constexpr NAME_HASH CHALLENGE_BASKET_MARKER = 0x801BBDF4u;
constexpr NAME_HASH CHALLENGE_DENY_MARKER = 0x50F96D5Fu;

inline constexpr const char16_t* CHALLENGE_LINE_COURSE_FILE = u"drillschallenge_linecourse.iff";
inline constexpr const char16_t* CHALLENGE_DRIBBLE_COURSE_FILE = u"drillschallenge_dribblecourse.iff";
inline constexpr const char16_t* CHALLENGE_ATTACK_BASKET_FILE = u"drillschallenge_attackbasket.iff";
inline constexpr const char16_t* CHALLENGE_DENY_POSITION_FILE = u"drillschallenge_denyposition.iff";
inline constexpr const char16_t* CHALLENGE_SHOOTING_FILE = u"drillschallenge_shooting.iff";

// Band counts of the marker clips.
enum : int32_t {
    CHALLENGE_LINE_BANDS = 4,
    CHALLENGE_GATE_BANDS = 2,
    CHALLENGE_SPOT_BANDS = 12,
    CHALLENGE_BASKET_BANDS = 16,
    CHALLENGE_DENY_BANDS = 4,
};

struct CHALLENGE_RUN {
    GAME_TIMER clock;  // counts down from a limit, or up from 0 for the courses
    uint32_t options;  // CHALLENGE_OPTION_*
    int32_t clockExists;
    int32_t attemptRunning;
    int32_t initialised;
    int32_t turnStarted[4];
    int32_t scoringSuspended;
    int32_t restartInProgress;
    int32_t demonstration;
    int32_t resultScene;
    int32_t overlayOpened;
    float attemptEndTime;
};
enum : uint32_t {
    CHALLENGE_OPTION_ONE_SCORE = 0x1,   // a scored event ends scoring for the possession
    CHALLENGE_OPTION_TWO_PLAYER = 0x2,  // a mode-3 challenge played by two participants
};

struct CHALLENGE_GATE {
    int32_t kind;     // 1 a cone passed on a side, 2 a dribble-move gate
    int32_t side;     // kind 1: 2 or 3; 1 draws no arrow
    int32_t segment;  // 1 up the court (+z), 2 back down (-z), 3 across the far end (+x)
    VECTOR4 position;
};
struct CHALLENGE_COURSE {
    CHALLENGE_GATE gates[CHALLENGE_COURSE_GATES];
    int32_t count;
};

// ---- The run-time ----
void ChallengeRun_Init();
void ChallengeRun_InstallDefaults();
// Flags the run as a two-player challenge when the session's mode is 3 and two take part; the
// flag is cleared otherwise.
void DrillChal_MarkTwoPlayerMode(CHALLENGE_RUN* run);
CHALLENGE_RUN* ChallengeRun_Get();
// The challenge player's slot (his home player id less 1, 0 to CHALLENGE_USER_SLOTS - 1): the
// home player the first user controls when the run starts, else slot 0; kept for the run.
constexpr int32_t CHALLENGE_USER_SLOTS = 5;
int32_t ChallengeSetup_GetUserSlot();
// Role 0 is the challenge player; null for roles and types outside their tables.
COURT_ACTOR* ChallengeRole_Get(int32_t type, int32_t role);
COURT_ACTOR* ChallengeRun_GetPlayer();
void ChallengeRun_GiveBall(COURT_ACTOR* player);
void ChallengeRun_SetupControl(COURT_ACTOR* player, int32_t type, intptr_t extra = 0);
// 1 while the computer plays the challenge player (the demonstration turn, an advance request, the
// introduction).
int32_t ChallengeRun_IsComputerTurn();
int32_t ChallengeRun_IsScoringOff();
void ChallengeRun_SetOptions(uint32_t bits);
int32_t ChallengeRun_TestOptions(uint32_t bits);
void ChallengeRun_SuspendScoring();
// After a scored event: scoring stops for the possession under the one-score option.
void ChallengeRun_AfterScore();
float ChallengeRun_GetClockValue();
enum : uint32_t { CHALLENGE_CLOCK_UP = 0x2, CHALLENGE_CLOCK_DOWN = 0x4 };
void ChallengeRun_StartClock(uint32_t flags, float seconds);
void ChallengeRun_SetClockValue(float seconds);
void ChallengeRun_PauseClock();
void ChallengeRun_ResumeClock();
int32_t ChallengeRun_IsClockRunning();
void ChallengeRun_StopClock();
int32_t ChallengeRun_IsAttemptRunning();
void ChallengeRun_SetAttemptRunning(int32_t value);
int32_t ChallengeRun_IsResultScene();
void ChallengeRun_SwapInParticipant(int32_t participant);
NAME_HASH Challenge_GetPackageKey();

// The default hooks.
int32_t ChallengeRun_Setup();
void ChallengeRun_SetupClock();
void ChallengeRun_Update(float dt);
void ChallengeRun_CheckPossessionTime();
int32_t ChallengeRun_StopPlay();
int32_t ChallengeRun_IsOver();
void ChallengeRun_OnResetPlay(int32_t phase);
int32_t ChallengeRun_End();
int32_t ChallengeRun_Restart();
void ChallengeRun_SetupResultScene();
void ChallengeRun_OnBallReleased(COURT_ACTOR* player, BALL_RECORD* ball, float value, float second);
void ChallengeRun_OnShotMade(COURT_ACTOR* shooter, BALL_RECORD* ball);
void ChallengeRun_OnShotMissed(COURT_ACTOR* shooter, BALL_RECORD* ball);
void ChallengeRun_OnBallWon(COURT_ACTOR* player, int32_t value);
void ChallengeRun_OnLobCaught(COURT_ACTOR* player, BALL_RECORD* ball);
void* ChallengeRun_OnBallTouched(COURT_ACTOR* player, BALL_RECORD* ball);
// Every court actor back to a neutral stand.
void ChallengeRun_ResetActors();

// ---- Markers ----
// Band `band` of `bands` equal parts of the model's clip, looping; a clip of no length, a band
// count below 1 or a band outside 0..bands-1 leaves the time alone.
void Marker_PlayBand(MODEL_INSTANCE* model, int32_t band, int32_t bands, float dt);
// Draws the model's nodes placed by the world transform.
void Marker_SetTransform(MODEL_INSTANCE* model, const MATRIX4* transform);
// Markers drawn since the count was last cleared (the draw hooks' tests read it).
int32_t Marker_GetDrawCount();
void Marker_ClearDrawCount();
// A model or volume set of the challenge package (under the engine's resource root unless one is
// given); null, with a warning naming the archive and hash, when absent.
MODEL_INSTANCE* Challenge_FindModel(const char16_t* archive, NAME_HASH name, ZQRESOURCE_GLOBAL* root = nullptr);
const VOLUME_SET* Challenge_FindVolume(const char16_t* archive, NAME_HASH name, ZQRESOURCE_GLOBAL* root = nullptr);
// Render state 3 of every material of the model to 0.
void Challenge_ClearRenderState3(MODEL_INSTANCE* model);

// ---- The courses ----
int32_t LineCourse_Start();
int32_t DribbleCourse_Start();
float LineCourse_GetLineZ(int32_t line);  // 0 outside 0-4
void LineCourse_Reach(int32_t line);
int32_t LineCourse_GetReachCount(int32_t line);
MODEL_INSTANCE* LineCourse_GetMarker(int32_t line);
const CHALLENGE_COURSE* DribbleCourse_Get();
void DribbleCourse_Build(CHALLENGE_COURSE* course);
// 0 when the course already holds CHALLENGE_COURSE_GATES gates.
int32_t Course_AddGate(CHALLENGE_COURSE* course, const CHALLENGE_GATE* gate);
void DribbleCourse_Pass(int32_t gate);
// The dribble-move code of a dribble move (10 -> 1, 5 -> 2, 9 -> 3, else 0).
int32_t DribbleCourse_MoveCode(int32_t move);
void DribbleCourse_CheckMove();
int32_t DribbleCourse_IsBuilt();

// ---- Team play ----
int32_t Passing_Start();
int32_t FreeThrow_Start();
int32_t AttackBasket_Start();
int32_t PostOffense_Start();
int32_t GrabRebound_Start();
int32_t Steal_Start();
int32_t ChallengeShot_Start();
int32_t DenyPosition_Start();
int32_t PostDefense_Start();
void DrillChal_OnInterception(COURT_ACTOR* player);
void DrillChal_OnShotTiming(COURT_ACTOR* shooter, int32_t grade);
void AttackBasket_OnFinish(COURT_ACTOR* finisher, int32_t flags);
void PostOffense_OnPostMove(COURT_ACTOR* player);
void GrabRebound_OnBoxOut(COURT_ACTOR* player);
// The attack spot's radius: the shooting tuning distance less 121.92, never below 60.96.
float AttackBasket_GetRadius();
int32_t DenyPosition_GetBestRing();

// ---- Shooting ----
int32_t ShortRange_Start();
int32_t MediumRange_Start();
int32_t ThreePointer_Start();
int32_t DrillChal_GetShootingSpot(int32_t group, int32_t i, VECTOR4* out);
int32_t DrillChal_GetRackSpot(int32_t group, int32_t i, VECTOR4* out);
int32_t DrillChal_GetArcSpot(int32_t i, VECTOR4* out);
void Shooting_SetTarget();
void Shooting_OnShot(COURT_ACTOR* shooter, BALL_RECORD* ball, int32_t made);
void Shooting_UpdateMarkers(float dt);

// ---- What the moves and the game state ask of the running challenge ----
int32_t DrillChal_IsChallenge(int32_t type);
float DrillChal_GetTimeLimit();
int32_t DrillChal_IsFreeThrowComputer();
int32_t DrillChal_AllowsDunk();
