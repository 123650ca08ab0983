// Game-mode hooks: a record of function slots that the gameplay calls around the pre-game
// warm-up and at a few points of play. Gameplay init fills it from the default table (the
// standard warm-up); a game mode may write its own functions into it after init. An empty slot
// is skipped and its caller answers a default. Beside it the entry points that start and end the
// warm-up and the test whether a warm-up may take place at all.
#pragma once

#include <cstdint>

#include "basketball/code/specialevents.h"
#include "core/maths.h"

struct BALL_RECORD;
struct DIRVALUE_KIND_ENTRY;
struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct WARMUP_RACK_NODE;

typedef void (*GAME_MODE_VOID_FN)();
typedef int32_t (*GAME_MODE_INT_FN)();
typedef int32_t (*GAME_MODE_INT3_FN)(intptr_t a, intptr_t b, intptr_t c);
typedef WARMUP_RACK_NODE* (*GAME_MODE_RACK_FN)();
typedef int32_t (*GAME_MODE_ACTOR_FN)(COURT_ACTOR* actor);
typedef PLAYER_RECORD* (*GAME_MODE_PICK_FN)();

enum : int32_t { GAME_MODE_HOOK_SLOTS = 17 };

struct GAME_MODE_HOOKS {
    GAME_MODE_VOID_FN warmupBegin;        // 0
    GAME_MODE_VOID_FN removeFinished;     // 1
    GAME_MODE_VOID_FN warmupEnd;          // 2
    GAME_MODE_INT_FN warmupDone;          // 3
    GAME_MODE_INT_FN warmupAllowed;       // 4
    GAME_MODE_VOID_FN shotReleased;       // 5
    GAME_MODE_INT_FN behaviourHook1;      // 6
    GAME_MODE_INT3_FN behaviourHook2;     // 7
    GAME_MODE_INT_FN behaviourHook3;      // 8
    GAME_MODE_RACK_FN homeRack;           // 9
    GAME_MODE_RACK_FN awayRack;           // 10
    GAME_MODE_ACTOR_FN addActor;          // 11
    GAME_MODE_ACTOR_FN hasActor;          // 12
    GAME_MODE_PICK_FN homePick;           // 13
    GAME_MODE_PICK_FN awayPick;           // 14
    GAME_MODE_INT_FN homePickSlot;        // 15
    GAME_MODE_INT_FN awayPickSlot;        // 16
};
static_assert(sizeof(GAME_MODE_HOOKS) == GAME_MODE_HOOK_SLOTS * 4);

void GameMode_InitCallbacks();
void GameMode_ClearCallbacks();
const GAME_MODE_HOOKS* GameMode_GetDefaultCallbacks();
GAME_MODE_HOOKS* GameMode_GetCallbacks();  // the live record a game mode writes into

int32_t Game_IsWarmupAllowed();
void Game_StartWarmup();
void Game_EndWarmup();
int32_t Game_IsWarmupDone();
int32_t Game_IsWarmupPhase();
void Warmup_ResetSidePlayers(TEAM_AI_RECORD* side);

void GameMode_RemoveFinishedActors();
void GameMode_OnShotReleased();
int32_t GameMode_CallBehaviourHook1();
int32_t GameMode_CallBehaviourHook2(intptr_t a, intptr_t b, intptr_t c);
int32_t GameMode_CallBehaviourHook3();
WARMUP_RACK_NODE* GameMode_GetHomeRack();
WARMUP_RACK_NODE* GameMode_GetAwayRack();
int32_t GameMode_AddActor(COURT_ACTOR* actor);
int32_t GameMode_HasActor(COURT_ACTOR* actor);
PLAYER_RECORD* GameMode_GetHomePick();
PLAYER_RECORD* GameMode_GetAwayPick();
int32_t GameMode_FindHomePickSlot();  // -1 when the slot is empty
int32_t GameMode_FindAwayPickSlot();

// The two words of a two-word record (the warm-up behaviours' rack records).
intptr_t GameMode_GetRecordWord0(const intptr_t* record);
intptr_t GameMode_GetRecordWord1(const intptr_t* record);

// The special events' questions and notices: the court asks the league's three-point shootout and
// dunk contest through this record, whose slots each of those modules fills with its own functions
// when the program is built with it. An empty slot answers the neutral value: no event running, no
// shooter or dunker, stage and state 0, a shot's chance unchanged, nothing drawn or sent.
struct ANM_CLIP;
struct ANM_TOKEN;
struct SHOOTOUT_ROUND;
struct VECTOR4;

struct GAME_MODE_QUERIES {
    // The three-point shootout and its shot meter.
    int32_t (*shootoutIsActive)();
    int32_t (*shootoutGetStage)();
    void (*shootoutSetStage)(int32_t stage);
    COURT_ACTOR* (*shootoutGetShooter)();
    COURT_ACTOR* (*shootoutGetLeader)();
    const SHOOTOUT_ROUND* (*shootoutGetRound)();
    int32_t (*shootoutGetBallNumber)(const BALL_RECORD* ball);
    void (*shootoutGetBallRackPosition)(const BALL_RECORD* ball, VECTOR4* out);
    void (*shootoutGetCartPosition)(VECTOR4* out);
    void (*shootoutOnBallEvent)(COURT_ACTOR* player, BALL_RECORD* ball, int32_t code);
    void (*shootoutSetShotPointValue)(const BALL_RECORD* ball);
    void (*shootoutDraw3D)(int32_t pass);
    void (*shotMeterBeginShot)(COURT_ACTOR* shooter);
    void (*shotMeterRelease)();
    float (*shotMeterGetShotChance)(float chance);
    // The dunk contest and its dunk book.
    int32_t (*dunkContestGetState)();
    void (*dunkContestSetState)(int32_t state);
    int32_t (*dunkContestOnDunkEvent)(COURT_ACTOR* actor, int32_t type);
    COURT_ACTOR* (*dunkContestGetDunker)();
    COURT_ACTOR* (*dunkContestGetContestant)(int32_t n);
    COURT_ACTOR* (*dunkContestGetNextDunker)();
    COURT_ACTOR* (*dunkContestGetContestantByRank)(int32_t rank);
    PLAYER_RECORD* (*dunkContestGetHostTeamFirstPlayer)();
    int32_t (*dunkContestGetRound)();
    int32_t (*dunkContestGetDunkNumber)();
    uint32_t (*dunkContestGetCurrentCode)();
    int32_t (*dunkContestGetRank)(const COURT_ACTOR* actor);
    int32_t (*dunkContestGetRoundTotal)(const COURT_ACTOR* actor, int32_t round);
    int32_t (*dunkContestGetResultTotal)(const COURT_ACTOR* actor, int32_t round, int32_t dunk);
    int32_t (*dunkContestIsAttemptUnderWay)();
    int32_t (*dunkBookFindEntry)(int32_t firstKind, int32_t secondKind);
    const char16_t* (*dunkBookGetName)(int32_t row);
    // The dunk contest's dunk move.
    int32_t (*dunkMoveIsActive)();
    void (*dunkMoveStart)(COURT_ACTOR* actor, int32_t phase);
    int32_t (*dunkMoveTakesToken)(COURT_ACTOR* actor, const ANM_TOKEN* token);
    void (*dunkMoveHandleToken)(COURT_ACTOR* actor, const ANM_TOKEN* token, const ANM_CLIP* clip);
    int32_t (*dunkMoveScriptCallback60)(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
    int32_t (*dunkMoveScriptCallback61)(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
    void (*dunkMoveResolveClipTables)(uint32_t package);
    void (*dunkMovePassRelease)(COURT_ACTOR* actor);               // the self-toss leaves the hand
    int32_t (*dunkContestIsAssistant)(const COURT_ACTOR* actor);  // one of the dunker's helpers
    // The special modes' hooks in the gameplay core's start, frame and end, and their questions.
    void (*specialModeAdjustActorCounts)(int32_t* counts, int32_t homeOnCourt, int32_t awayOnCourt);
    void (*specialModeInit)();
    void (*specialModeUpdate)(float dt);
    void (*specialModeShutdown)();
    int32_t (*specialModeAllowsAction)(int32_t flags);
    void (*specialModeAdvancePhaseTimer)(float dt);
    int32_t (*specialModeIsTimeoutOver)();
    int32_t (*specialModeIsPhase14Entered)();
    int32_t (*specialModeIsPhase14SkipAllowed)();
    int32_t (*specialModeIsPresentationIdle)();
    int32_t (*specialModeAllowsController)(int32_t controller);
    int32_t (*specialModeVetoesBinding)();
    // The special modes' people (the announcers, the dunk contest's spectators and dunkers).
    int32_t (*spectatorsCreatePool)(int32_t count, int32_t firstId);
    int32_t (*announcersCreatePool)(int32_t count, int32_t firstId);
    void (*announcersRelease)();
    void (*spectatorsRelease)();
    void (*announcersFeedModels)();
    void (*spectatorsFeedModels)();
    void (*announcersHideAll)();
    void (*spectatorsSetup)();
    int32_t (*spectatorGetSpot)(const COURT_ACTOR* spectator, VECTOR4* position, ANGLE16* facing);
    COURT_ACTOR* (*specialActorList)();
    COURT_ACTOR* (*specialActorNext)(COURT_ACTOR* actor);
    SPECIAL_ACTOR_HANDLER (*specialActorHandler)(uint32_t handler);
    int32_t (*dunkActorGetSpot)(COURT_ACTOR* actor, VECTOR4* position, int32_t* facing);
    void (*dunkActorsCentreFirstAwayPlayer)();
    // The growth training's props and its drill's success.
    void (*growthTrainUpdateProps)(float dt);
    int32_t (*growthTrainCheckSuccess)();
    // The street game's picks: whether one side's people play it, and the pad of a picked player.
    int32_t (*streetIsSingleSide)();
    int32_t (*streetPadOf)(const PLAYER_RECORD* player);
    // The director's special-event kinds, the halftime snapshot, the sideline announcer and the
    // championship trophy that the winning side's player holds.
    const DIRVALUE_KIND_ENTRY* (*specialKindTables)(uint32_t* count);
    void (*halftimeSnapshotFill)();
    void (*announcerRequestSideline)();
    void (*setTrophyMatrix)(const MATRIX4* matrix);
    // The finals celebration of the end of the game: its props asked for, whether they are
    // there, and the ceremony shown.
    void (*finalsPrepareCelebration)();
    int32_t (*finalsIsCelebrationReady)();
    void (*finalsStartCelebration)();
};

GAME_MODE_QUERIES* GameMode_GetQueries();  // the live record the league's modules write into

int32_t GameMode_ShootoutIsActive();
int32_t GameMode_ShootoutGetStage();
void GameMode_ShootoutSetStage(int32_t stage);
COURT_ACTOR* GameMode_ShootoutGetShooter();
COURT_ACTOR* GameMode_ShootoutGetLeader();  // null when the slot is empty
const SHOOTOUT_ROUND* GameMode_ShootoutGetRound();
int32_t GameMode_ShootoutGetBallNumber(const BALL_RECORD* ball);  // -1 none
void GameMode_ShootoutGetBallRackPosition(const BALL_RECORD* ball, VECTOR4* out);  // out untouched when empty
void GameMode_ShootoutGetCartPosition(VECTOR4* out);  // out untouched when empty
void GameMode_ShootoutOnBallEvent(COURT_ACTOR* player, BALL_RECORD* ball, int32_t code);
void GameMode_ShootoutSetShotPointValue(const BALL_RECORD* ball);
void GameMode_ShootoutDraw3D(int32_t pass);
void GameMode_ShotMeterBeginShot(COURT_ACTOR* shooter);
void GameMode_ShotMeterRelease();
float GameMode_ShotMeterGetShotChance(float chance);
int32_t GameMode_DunkContestGetState();
void GameMode_DunkContestSetState(int32_t state);
int32_t GameMode_DunkContestOnDunkEvent(COURT_ACTOR* actor, int32_t type);
COURT_ACTOR* GameMode_DunkContestGetDunker();
COURT_ACTOR* GameMode_DunkContestGetContestant(int32_t n);
COURT_ACTOR* GameMode_DunkContestGetNextDunker();
COURT_ACTOR* GameMode_DunkContestGetContestantByRank(int32_t rank);
PLAYER_RECORD* GameMode_DunkContestGetHostTeamFirstPlayer();
int32_t GameMode_DunkContestGetRound();
int32_t GameMode_DunkContestGetDunkNumber();
// While a dunk is attempted the contest keeps its people out of the ambient idles (0 with no contest).
int32_t GameMode_DunkContestIsAttemptUnderWay();
uint32_t GameMode_DunkContestGetCurrentCode();
int32_t GameMode_DunkContestGetRank(const COURT_ACTOR* actor);  // 1 when empty, as for no contestant
int32_t GameMode_DunkContestGetRoundTotal(const COURT_ACTOR* actor, int32_t round);
int32_t GameMode_DunkContestGetResultTotal(const COURT_ACTOR* actor, int32_t round, int32_t dunk);
// The dunk event's score: the current dunker's score of the current dunk, 0 to 100 (0 without one).
float SpecialEvent_GetScore();
int32_t GameMode_DunkBookFindEntry(int32_t firstKind, int32_t secondKind);
// A dunk book row's name; null while the slot is empty.
const char16_t* GameMode_DunkBookGetName(int32_t row);
int32_t GameMode_DunkMoveIsActive();
void GameMode_DunkMoveStart(COURT_ACTOR* actor, int32_t phase);
int32_t GameMode_DunkMoveTakesToken(COURT_ACTOR* actor, const ANM_TOKEN* token);
void GameMode_DunkMoveHandleToken(COURT_ACTOR* actor, const ANM_TOKEN* token, const ANM_CLIP* clip);
// The animation scripts' callbacks 60 and 61 (0 when the slot is empty).
int32_t GameMode_DunkMoveScriptCallback60(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t GameMode_DunkMoveScriptCallback61(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
void GameMode_DunkMoveResolveClipTables(uint32_t package);
void GameMode_DunkMovePassRelease(COURT_ACTOR* actor);  // nothing while empty
int32_t GameMode_DunkContestIsAssistant(const COURT_ACTOR* actor);  // 0 while empty
// The special modes' hooks; while empty a hook does nothing, an action, a controller and a press
// that skips the timeout's presentation are allowed, the presentation is idle and never due, and
// nothing vetoes the user's binding.
void GameMode_SpecialModeAdjustActorCounts(int32_t* counts, int32_t homeOnCourt, int32_t awayOnCourt);
void GameMode_SpecialModeInit();
void GameMode_SpecialModeUpdate(float dt);
void GameMode_SpecialModeShutdown();
int32_t GameMode_SpecialModeAllowsAction(int32_t flags);
void GameMode_SpecialModeAdvancePhaseTimer(float dt);
int32_t GameMode_SpecialModeIsTimeoutOver();
int32_t GameMode_SpecialModeIsPhase14Entered();
int32_t GameMode_SpecialModeIsPhase14SkipAllowed();
int32_t GameMode_SpecialModeIsPresentationIdle();
int32_t GameMode_SpecialModeAllowsController(int32_t controller);
int32_t GameMode_SpecialModeVetoesBinding();
// The special modes' people; while empty no pool is built (the next free id is firstId), nothing
// is fed, hidden or set up, no spot is found and the actor list is empty.
int32_t GameMode_SpectatorsCreatePool(int32_t count, int32_t firstId);
int32_t GameMode_AnnouncersCreatePool(int32_t count, int32_t firstId);
void GameMode_AnnouncersRelease();
void GameMode_SpectatorsRelease();
void GameMode_AnnouncersFeedModels();
void GameMode_SpectatorsFeedModels();
void GameMode_AnnouncersHideAll();
void GameMode_SpectatorsSetup();
int32_t GameMode_SpectatorGetSpot(const COURT_ACTOR* spectator, VECTOR4* position, ANGLE16* facing);
COURT_ACTOR* GameMode_SpecialActorList();
COURT_ACTOR* GameMode_SpecialActorNext(COURT_ACTOR* actor);
SPECIAL_ACTOR_HANDLER GameMode_SpecialActorHandler(uint32_t handler);
int32_t GameMode_DunkActorGetSpot(COURT_ACTOR* actor, VECTOR4* position, int32_t* facing);
void GameMode_DunkActorsCentreFirstAwayPlayer();
void GameMode_GrowthTrainUpdateProps(float dt);  // nothing while empty
int32_t GameMode_GrowthTrainCheckSuccess();      // 0 while empty
int32_t GameMode_StreetIsSingleSide();           // 0 while empty
int32_t GameMode_StreetPadOf(const PLAYER_RECORD* player);  // -1 (the computer) while empty
const DIRVALUE_KIND_ENTRY* GameMode_SpecialKindTables(uint32_t* count);  // none (count 0) while empty
void GameMode_HalftimeSnapshotFill();
void GameMode_AnnouncerRequestSideline();
void GameMode_SetTrophyMatrix(const MATRIX4* matrix);
void GameMode_FinalsPrepareCelebration();
// Without the league's props nothing is awaited: 1.
int32_t GameMode_FinalsIsCelebrationReady();
void GameMode_FinalsStartCelebration();
