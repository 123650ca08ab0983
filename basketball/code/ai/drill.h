// Drills: practice set-ups played inside an ordinary loaded game. A constant table describes each
// drill (players per side, which team attacks, rule flags, start positions, its start function);
// one running drill keeps its flags, countdown clock, four court targets, hooks and a scratch area.
// The gameplay code asks the queries below; the drill's own code joins the game through the hooks,
// each run by its dispatcher only while a drill runs and the hook is set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/gametimer.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    DRILL_COUNT = 37,
    DRILL_EMPTY_SLOT = 28,
    DRILL_TARGETS = 4,
    DRILL_SCRATCH_WORDS = 352,
    DRILL_MAX_START_POSITIONS = 5,
    DRILL_STOP_RULE_MAX = 6,
};

// Rule flags of the first flag word that the framework itself tests.
enum : uint32_t {
    DRILL_RULE_TARGETS = 0x7,  // bit n: target n is live
    DRILL_RULE_FREE_PLAY = 0x100,
    DRILL_RULE_KEEP_MATCHUPS = 0x40000,
};
// Second flag word.
enum : uint32_t {
    DRILL_RULE2_OWN_STOPS = 0x4,  // the game state's end-of-play check stops at once: the drill stops its plays
    DRILL_RULE2_NO_WHISTLE = 0x8,
};

// A start table: a 16-byte head, then `variants` groups of `count` positions (x, y, z, w in cm,
// offence-relative: the attacking team attacks towards +z).
struct START_POSITIONS {
    int32_t count;
    int32_t variants;
    int32_t reserved[2];
    const VECTOR4* positions;  // variants x count
};

typedef int32_t (*DRILL_START_FN)();

struct DRILL_DESC {
    int32_t kind;             // 0-5: players per side, see Drill_Start
    int32_t firstTeamDefends;  // 0 the first team attacks when play starts, 1 it defends
    int32_t checkBall;
    int32_t firstTeamSize;     // 0-5
    int32_t secondTeamSize;    // 0-5
    int32_t featuredSlot;      // 0-4
    DRILL_START_FN start;      // installs the hooks; null for a drill with no code of its own
    const START_POSITIONS* firstPositions;
    const START_POSITIONS* secondPositions;
    int32_t firstStopRule;     // 0-6
    int32_t secondStopRule;
    uint32_t flags;
    uint32_t flags2;
};
static_assert(sizeof(DRILL_DESC) == 13 * 4);

typedef int32_t (*DRILL_ITEM_FN)(void* item);
typedef int32_t (*DRILL_VOID_FN)();
typedef void (*DRILL_DT_FN)(float dt);
typedef void (*DRILL_INT_FN)(int32_t value);
typedef int32_t (*DRILL_PHASE_FN)(int32_t phase);
typedef void (*DRILL_RELEASE_FN)(COURT_ACTOR* player, BALL_RECORD* ball, float first, float second);
typedef void (*DRILL_BALL_FN)(COURT_ACTOR* player, BALL_RECORD* ball);
typedef void* (*DRILL_TOUCH_FN)(COURT_ACTOR* player, BALL_RECORD* ball);
typedef void (*DRILL_WON_FN)(COURT_ACTOR* player, int32_t value);
typedef void (*DRILL_PASS_FN)(COURT_ACTOR* passer, COURT_ACTOR* receiver);
typedef void (*DRILL_PLAYER_FN)(COURT_ACTOR* player);
typedef float (*DRILL_TIME_FN)();
typedef void (*DRILL_TEAMS_FN)(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence);
typedef intptr_t (*DRILL_RECEIVER_FN)(COURT_ACTOR* passer, intptr_t kind);
typedef const START_POSITIONS* (*DRILL_POSITIONS_FN)();
typedef int32_t (*DRILL_TAKEOVER_FN)(COURT_ACTOR* player);
typedef COURT_ACTOR* (*DRILL_GETTER_FN)(TEAM_AI_RECORD* team);
typedef void (*DRILL_TIMEOUT_FN)(int32_t argument);

struct DRILL_HOOKS {
    DRILL_ITEM_FN beginLoad;
    DRILL_VOID_FN loaded;
    DRILL_ITEM_FN unload;
    DRILL_VOID_FN end;
    DRILL_VOID_FN setup;
    DRILL_DT_FN update;
    DRILL_INT_FN draw;
    DRILL_PHASE_FN livePlay;
    DRILL_RELEASE_FN ballReleased;
    DRILL_BALL_FN shotMade;
    DRILL_BALL_FN shotMissed;
    DRILL_WON_FN ballWon;
    DRILL_BALL_FN passCaught;
    DRILL_TOUCH_FN ballTouched;
    DRILL_INT_FN resetPlay;
    DRILL_BALL_FN lobCaught;
    DRILL_PASS_FN pass;
    DRILL_PLAYER_FN rebound;
    DRILL_TIME_FN timeLeft;
    DRILL_TEAMS_FN possessionChanged;
    DRILL_RECEIVER_FN chooseReceiver;
    DRILL_VOID_FN stopPlay;
    DRILL_VOID_FN isOver;
    DRILL_POSITIONS_FN startPositions1;
    DRILL_POSITIONS_FN startPositions2;
    DRILL_TAKEOVER_FN allowTakeover;
    DRILL_GETTER_FN ballGetter;
    DRILL_VOID_FN restart;
};
static_assert(sizeof(DRILL_HOOKS) == 28 * 4);

struct DRILL_STATE {
    int32_t index;
    uint32_t flags;
    uint32_t flags2;
    VECTOR4 targets[DRILL_TARGETS];
    int32_t timeoutArgument;
    GAME_TIMER clock;
    int32_t side;
    int32_t ballCount;
    DRILL_HOOKS hooks;
    DRILL_TIMEOUT_FN timeout;
    int32_t scratch[DRILL_SCRATCH_WORDS];
};

// ---- The table ----
// The descriptor of a drill, null for slot 28 and for indexes outside 0-36.
const DRILL_DESC* Drill_GetDesc(int32_t index);

// ---- Lifecycle ----
// Refused (0, with a warning) for slot 28 and indexes outside the table; side is held to 0 or 1.
int32_t Drill_Start(int32_t index, int32_t side);
int32_t Drill_End();
void Drill_InitGameplay();
void Drill_ShutdownGameplay();
int32_t Drill_GetBallCount();
void Drill_SetBallCount(int32_t count);
void Drill_Update(float dt);
// The running drill's record (tests and the drills' own files read it).
DRILL_STATE* Drill_GetState();

// ---- Queries ----
int32_t Drill_IsActive();
int32_t Drill_HasFlags(uint32_t mask);
int32_t Drill_HasFlags2(uint32_t mask);
int32_t Drill_IsActiveNoFlag100();
// Fills the kit's drill question with Drill_IsActive.
void Drill_InstallQueries();
void Drill_SetFlags(uint32_t mask);
void Drill_ClearFlags(uint32_t mask);
void Drill_ClearFlags2(uint32_t mask);
int32_t Drill_GetIndex();
int32_t Drill_GetFeaturedSlot();
int32_t Drill_GetFirstTeamSize(int32_t index);
int32_t Drill_GetSecondTeamSize(int32_t index);
int32_t Drill_GetAttackSize(int32_t index);
int32_t Drill_GetDefenceSize(int32_t index);
void Drill_SetSide(int32_t side);
TEAM_AI_RECORD* Drill_GetFirstTeam();
// A side's stop rule (0 none, 1 to DRILL_STOP_RULE_MAX) and the restart-defence selector that
// names the side defending the next possession (1 away, 2 the offence, 3 the defence, else home).
int32_t Drill_GetEndRule(const TEAM_AI_RECORD* side);
int32_t Drill_GetSideWord();
int32_t Drill_GetScratchValue();
void Drill_SetTimeout(DRILL_TIMEOUT_FN callback, int32_t argument, float seconds);
const char16_t* Drill_GetDescriptionsTable();

// ---- Targets ----
// n outside 0-3 is refused (the output is left alone).
void Drill_SetTarget(const VECTOR4* position, int32_t n);
void Drill_GetTarget(VECTOR4* out, int32_t n);
int32_t Drill_GetTargetRing(int32_t n, const VECTOR4* position);
// The gameplay camera's follow point of the running drill: its first target while that target is
// live (1); else the point is left alone (0).
int32_t Drill_GetCameraPoint(VECTOR4* point);
int32_t Drill_GetBallTargetRing(int32_t n);
int32_t Drill_GetShotStartRing(int32_t target);
// The point's ring around each of targets 0-2 (3 for a target that is not live).
void Drill_GetCourtZones(const VECTOR4* position, int32_t* zones);
void Drill_PlaceTargetsRandomly();
// What the training props of targets 0-2 show: the look is the ring the ball lies in around the
// target (0 near, 1 close, else farther or no live target), the spot is the target's own.
int32_t Drill_GetMarkerColumn(int32_t participant);
void Drill_GetParticipantSpot(VECTOR4* out, int32_t participant);

// ---- Restarts ----
// At most DRILL_MAX_START_POSITIONS positions are written to out.
void Drill_GetStartPositions(int32_t team, VECTOR4* out, int32_t* count);
void Drill_GetFocusPoint(VECTOR4* out);
void Drill_Reset();
void Drill_SetupOpeningPossession();

// ---- Dispatchers ----
int32_t Drill_OnBeginLoad(void* item);
void Drill_OnLoaded();
void Drill_OnUnload(void* item);
void Drill_OnDraw(int32_t pass);  // callers test Drill_IsActive first
int32_t Drill_OnLivePlay(int32_t phase);
void Drill_OnBallReleased(COURT_ACTOR* player, BALL_RECORD* ball, float first, float second);
void Drill_OnShotMade(COURT_ACTOR* shooter, BALL_RECORD* ball);
void Drill_OnShotMissed(COURT_ACTOR* shooter, BALL_RECORD* ball);
void Drill_OnBallWon(COURT_ACTOR* holder, int32_t value);
void Drill_OnPassCaught(COURT_ACTOR* receiver, BALL_RECORD* ball);
void* Drill_OnBallTouched(COURT_ACTOR* player, BALL_RECORD* ball);
void Drill_OnResetPlay(int32_t stage);
void Drill_OnLobCaught(COURT_ACTOR* player, BALL_RECORD* ball);
void Drill_OnPass(COURT_ACTOR* passer, COURT_ACTOR* receiver);
void Drill_OnRebound(COURT_ACTOR* player);
float Drill_GetTimeLeft();
void Drill_OnPossessionChanged(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence);
intptr_t Drill_ChooseReceiver(COURT_ACTOR* passer, intptr_t kind);
int32_t Drill_ShouldStopPlay();
int32_t Drill_IsOver();
// At a check that would end the game (kind 4: the end of regulation): 1 while the running drill
// judges its own end and is not over yet, so the game plays on; 0 without a drill or an end test.
int32_t Drill_TestEnd(int32_t kind);
COURT_ACTOR* Drill_GetRestartHolder(TEAM_AI_RECORD* team);

// ---- One setter per hook ----
void Drill_SetBeginLoad(DRILL_ITEM_FN fn);
void Drill_SetLoaded(DRILL_VOID_FN fn);
void Drill_SetUnload(DRILL_ITEM_FN fn);
void Drill_SetEnd(DRILL_VOID_FN fn);
void Drill_SetSetup(DRILL_VOID_FN fn);
void Drill_SetUpdate(DRILL_DT_FN fn);
void Drill_SetDraw(DRILL_INT_FN fn);
void Drill_SetLivePlay(DRILL_PHASE_FN fn);
void Drill_SetBallReleased(DRILL_RELEASE_FN fn);
void Drill_SetShotMade(DRILL_BALL_FN fn);
void Drill_SetShotMissed(DRILL_BALL_FN fn);
void Drill_SetBallWon(DRILL_WON_FN fn);
void Drill_SetPassCaught(DRILL_BALL_FN fn);
void Drill_SetBallTouched(DRILL_TOUCH_FN fn);
void Drill_SetResetPlay(DRILL_INT_FN fn);
void Drill_SetLobCaught(DRILL_BALL_FN fn);
void Drill_SetPass(DRILL_PASS_FN fn);
void Drill_SetRebound(DRILL_PLAYER_FN fn);
void Drill_SetTimeLeft(DRILL_TIME_FN fn);
void Drill_SetPossessionChanged(DRILL_TEAMS_FN fn);
void Drill_SetChooseReceiver(DRILL_RECEIVER_FN fn);
void Drill_SetStopPlay(DRILL_VOID_FN fn);
void Drill_SetIsOver(DRILL_VOID_FN fn);
void Drill_SetStartPositions1(DRILL_POSITIONS_FN fn);
void Drill_SetStartPositions2(DRILL_POSITIONS_FN fn);
void Drill_SetAllowTakeover(DRILL_TAKEOVER_FN fn);
void Drill_SetBallGetter(DRILL_GETTER_FN fn);
void Drill_SetRestart(DRILL_VOID_FN fn);
