// Team play: every team's team-play state (which stage of its possession it is in, its late-game
// strategy rows, the substitution and timeout words), the gameplay hooks that start and step it,
// the per-phase handlers that drive both teams each frame, the offence's state machine and the
// defenders' reactions and loose-ball chase that go with it.
#pragma once

#include <cstddef>
#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : int32_t {
    TEAM_BACKCOURT_SPOTS = 4,
    TEAM_PLAY_WORDS = 54,
    TEAM_PLAY_MARKER = 0x4e4e4e4e,
    TEAM_PLAY_PHASES = 16,
};

// Offence states (word 1).
enum : int32_t {
    TEAM_STATE_WAIT_BALL = 0,
    TEAM_STATE_TRANSITION = 2,
    TEAM_STATE_SET_UP = 3,
    TEAM_STATE_RUN_PLAY = 4,
    TEAM_STATE_TIMED_WAIT = 5,
    TEAM_STATE_HOLD = 6,
    TEAM_STATE_BACKCOURT = 7,
};

// The half-court offence a side plays in a possession: its set plays from the playbook (the motion
// offence takes over once a play is over), the motion offence's screens and cuts, or the
// freelance spacing around the handler.
enum : int32_t {
    TEAM_OFFENCE_SET_PLAYS = 0,
    TEAM_OFFENCE_MOTION = 1,
    TEAM_OFFENCE_FREELANCE = 6,
};

enum : uint32_t {
    TEAM_PLAY_HAS_USER = 0x1,
    TEAM_PLAY_SPECIAL_TEST = 0x2,
    TEAM_PLAY_REEVALUATE = 0x4,
};

// One carried-out change of a line-up slot: the on-court actor leaving and the roster player
// coming in.
struct SUBS_PAIR {
    COURT_ACTOR* leaving;
    PLAYER_RECORD* entering;
};

// One a team; words hold ints, floats and pointers alike (32-bit build), as their owners say.
struct TEAM_PLAY_STATE {
    uint32_t flags;             // 0
    int32_t state;              // 1
    float stateTime;            // 2
    COURT_ACTOR* ballHandler;   // 3
    int32_t playSubState;       // 4
    float playSubStateTime;     // 5
    int32_t playId;             // 6
    void* inboundPlayLink;      // 7
    int32_t playForced;         // 8
    int32_t playScratch[2];     // 9, 10
    int32_t hold;               // 11
    int32_t waitMode;           // 12
    float waitSeconds;          // 13
    int32_t timeoutsCalled;     // 14
    int32_t entryMode;          // 15
    const int32_t* offenceRow;  // 16: the code field of the active offence row
    const int32_t* defenceRow;  // 17: the code field of the active defence row
    COURT_ACTOR* focusPlayer;   // 18
    int32_t playArgument;       // 19
    int32_t timeoutAfterHalf;   // 20
    int32_t spare21;            // 21
    COURT_ACTOR* designated;    // 22
    COURT_ACTOR* lastDoubled;   // 23
    uint32_t subsFlags;         // 24
    float subsTimer;            // 25
    PLAYER_RECORD* queued[5];   // 26-30: the roster player wanted in slot 1-5, null free
    int32_t queuedCount;        // 31
    int32_t subsForce;          // 32
    SUBS_PAIR executed[5];      // 33-42
    int32_t executedCount;      // 43
    float sinceTimeout;         // 44
    float lastSubTime;          // 45
    float markedSubTime;        // 46
    int32_t markNextSub;        // 47
    int32_t spare48;            // 48
    int32_t periodScratch[3];   // 49-51
    int32_t spare52;            // 52
    float specialValue;         // 53
};
static_assert(sizeof(TEAM_PLAY_STATE) == TEAM_PLAY_WORDS * 4);
static_assert(offsetof(TEAM_PLAY_STATE, offenceRow) == 16 * 4);
static_assert(offsetof(TEAM_PLAY_STATE, designated) == 22 * 4);
static_assert(offsetof(TEAM_PLAY_STATE, subsFlags) == 24 * 4);
static_assert(offsetof(TEAM_PLAY_STATE, executed) == 33 * 4);
static_assert(offsetof(TEAM_PLAY_STATE, sinceTimeout) == 44 * 4);
static_assert(offsetof(TEAM_PLAY_STATE, specialValue) == 53 * 4);

// ---- Records ----
void TeamPlay_InitRecord(TEAM_PLAY_STATE* block);
TEAM_PLAY_STATE* TeamPlay_GetBlock(const TEAM_AI_RECORD* team);  // null without a team
// The team's offence state (word 1); 0 without a team.
int32_t TeamPlay_GetPlayState(const TEAM_AI_RECORD* team);
// The play code of a player: the play his side last called (word 6; the dribble plays are 20 to
// 26); 0 for a player without a side.
int32_t TeamAI_GetPlayCode(const COURT_ACTOR* actor);
// Whether the side's set play runs its set-up and steps (1), or its spacing takes over (0).
int32_t TeamPlay_RunsSetPlay(TEAM_AI_RECORD* offence);
// Whether the side's set play moves its players now: it is set up or runs (states 3 and 4) and is
// stepped there, which a side whose spacing takes over in live play never is.
int32_t TeamPlay_IsSetPlayInCharge(TEAM_AI_RECORD* team);
// The kind (1-5) of the two-player play the side has called and still runs (its team control
// record in the called or running mode); 0 for none.
int32_t TeamPlay_GetPlayKind(const TEAM_AI_RECORD* side);
// A two-player play starts over the side's play words: the primary becomes the team's ball
// handler and the play's scratch words start from nothing.
void TeamPlay_ResetPlayRecord(TEAM_AI_RECORD* side, COURT_ACTOR* primary);

// The side's offence in the current possession, drawn once a possession for a computer side of
// five; a side with a user and a short-handed side play the freelance offence.
int32_t TeamPlay_GetOffenceType(TEAM_AI_RECORD* side);
// Every side plays the given offence from its next question on (-1, or any other value: the
// draw again).
void TeamPlay_SetOffenceChoice(int32_t type);
// The offence every side is held to (TEAM_OFFENCE_*), or -1 while each draws its own.
int32_t TeamPlay_GetOffenceChoice();
// The draw's chances of the set plays and the motion offence (the rest is freelance).
struct TEAM_OFFENCE_MIX {
    float setPlays;
    float motion;
};
extern const TEAM_OFFENCE_MIX TEAM_OFFENCE_MIX_DEFAULT;
// The side's designated player (word 22), null without a team.
COURT_ACTOR* TeamPlay_GetDesignatedPlayer(TEAM_AI_RECORD* side);

// ---- Gameplay hooks ----
void TeamPlay_Init();
void TeamPlay_Update();
// The behaviours' restart step before play restarts (a jump ball, an inbound, a line-up, a
// practice restart): a stoppage formation still standing ends and releases everyone.
void TeamPlay_RestartBehaviours();
void TeamPlay_Shutdown();
// The team timers: the vibration stopped at gameplay init; each frame the strategy state refreshed.
void TeamTimers_Init();
void TeamTimers_Update();
// The running timeout is to end: team play lines the players up.
void Control_EndTimeout();

// ---- States ----
void TeamPlay_SetState(TEAM_PLAY_STATE* block, int32_t oldState, int32_t newState);
void TeamPlay_EnterState(TEAM_PLAY_STATE* block, int32_t newState);
// Low word: the line-up step's result; high word 0 when the play was refused.
int64_t Team_RunPlay(int32_t play, int32_t forced);
void TeamPlay_UpdateUserFlags();
int32_t TeamPlay_HasUser(const TEAM_AI_RECORD* team, int32_t unlockedOnly);

// ---- The frame's parts ----
void TeamPlay_RunOffence();
void TeamPlay_RunDefence();
void TeamPlay_StartDefender(COURT_ACTOR* player, int32_t delayed);
void TeamPlay_StartDefenders();
COURT_ACTOR* TeamPlay_FindLooseBallChaser();
void TeamPlay_ChaseLooseBall();
void TeamPlay_LooseBallReaction();
void TeamPlay_OneOnOneFrame();
void TeamPlay_CheckBackcourtRestart();
void TeamPlay_StartState7();
void TeamPlay_UpdateState7();
// The back-court spot list of the offence bringing the ball up: the holder's teammates, at most
// four in list order, each with a spot up the floor from him (built as state 7 is entered, cleared
// by its update and when the offence leaves the state).
void TeamPlay_BuildBackcourtSpots(TEAM_AI_RECORD* offence, COURT_ACTOR* holder);
// 1 with the player's spot in out (when given) while the list is active and holds him, else 0.
int32_t Offence_GetBackcourtSpot(const COURT_ACTOR* player, VECTOR4* out);
// The re-plan step of the backcourt state: a computer side that plays set plays or the motion
// offence sets up again to bring the ball up.
void Bhv_TeamReplanStep();
void TeamPlay_PhaseIdle();
void TeamPlay_PhaseTipOffSetup();
void TeamPlay_PhaseDeadBall();
void TeamPlay_PhaseLive();
void TeamPlay_PhasePeriodBreak();
void TeamPlay_PhaseJumpBall();
void TeamPlay_PhaseStoppage();
void TeamPlay_PhaseLineUp();

// The restart word: the last player placed for a jump ball, or a step of the injury line-up.
intptr_t TeamPlay_GetRestartWord();
void TeamPlay_SetRestartWord(intptr_t word);
// The offence's and the defence's blocks (null outside a game).
TEAM_PLAY_STATE* TeamPlay_OffenceBlock();
TEAM_PLAY_STATE* TeamPlay_DefenceBlock();
