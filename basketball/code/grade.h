// Player grades: every person-controlled player is graded on how he plays as a teammate. A grade
// starts at 70; each graded event adds a small whole number (tripled in clutch time) and is
// announced to the followed player's display. The event code reports the graded events through
// the wrappers below; the per-frame update times spacing, ball-stopping and help defence during
// live play.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct TEAM_AI_RECORD;

enum : int32_t {
    GRADE_START = 70,
    GRADE_CONTROLLERS = 14,  // controller indexes 0..13
    GRADE_EVENT_TYPES = 43,
    GRADE_SLOTS = 5,
    GRADE_COUNTERS = 8,
    GRADE_ZONES = 4,
};

enum GRADE_EVENT_TYPE : int32_t {
    GRADE_ASSIST = 0,
    GRADE_FOUL_DRAWN = 1,
    GRADE_DEFEND_BALL = 2,
    GRADE_DEFEND_OFF_BALL = 3,
    GRADE_LONG_POSSESSION = 4,
    GRADE_UNUSED_5 = 5,
    GRADE_FLOOR_BALANCE = 6,
    GRADE_GOOD_SHOT = 7,
    GRADE_OFFENSIVE_REBOUND = 8,
    GRADE_CHARGE_DRAWN = 9,
    GRADE_CHARGE_DRAWN_OWN_MAN = 10,
    GRADE_FORCED_TURNOVER = 11,
    GRADE_BLOCK = 12,
    GRADE_CONTEST = 13,
    GRADE_TRAP_STEAL = 14,
    GRADE_DEFLECTION_STEAL = 15,
    GRADE_BOX_OUT = 16,
    GRADE_TWO_PLAYER_EDGE = 17,
    GRADE_DEFENSIVE_REBOUND = 18,
    GRADE_STEAL = 19,
    GRADE_EVENT_20 = 20,
    GRADE_LOOSE_BALL = 21,
    GRADE_THREE_OF_THREE = 22,
    GRADE_BALL_STOPPING = 23,
    GRADE_CHARGING = 24,
    GRADE_UNUSED_25 = 25,
    GRADE_BAD_SHOT = 26,
    GRADE_DEFEND_IN_ZONE = 27,
    GRADE_TURNOVER = 28,
    GRADE_MISPLACED = 29,
    GRADE_CROWDING = 30,
    GRADE_MAN_REBOUNDED = 31,
    GRADE_EVENT_32 = 32,
    GRADE_EVENT_33 = 33,
    GRADE_MAN_SCORED = 34,
    GRADE_SHOOTING_FOUL_ON_TARGET = 35,
    GRADE_LOST_MAN = 36,
    GRADE_OFFENSIVE_GOALTENDING = 37,
    GRADE_DEFENSIVE_GOALTENDING = 38,
    GRADE_TWO_MISSED = 39,
    GRADE_THREE_MISSED = 40,
    GRADE_FOUL = 41,
    GRADE_LAST_SECONDS_BASKET = 42,
};

struct GRADE_EVENT {
    int32_t change;
    uint32_t textId;  // static text id of the announcement
};

// Court zones in attack-normalised coordinates: boxes by half sizes, or an ellipse by radii.
struct GRADE_ZONE {
    int32_t ellipse;
    float x, z;
    float halfX, halfZ;
};

struct GRADE_BOXOUT_RECORD {
    COURT_ACTOR* actor;
    float value;
};

struct GRADE_STATE {
    int32_t grade[GRADE_CONTROLLERS];
    int32_t lastType[GRADE_CONTROLLERS];
    float lastTime[GRADE_CONTROLLERS];
    float misplacedTime[GRADE_SLOTS];
    int32_t crowded[GRADE_SLOTS];
    float crowdingTime[GRADE_SLOTS];
    float lostManTime[GRADE_SLOTS];
    int32_t wrongSide[GRADE_SLOTS];
    GRADE_BOXOUT_RECORD boxOuts[GRADE_SLOTS];
    int32_t counters[GRADE_COUNTERS][GRADE_CONTROLLERS];
    int32_t freeThrowKind;  // 1 two shots, 2 three, 0 other
    int32_t freeThrowsMade;
    TEAM_AI_RECORD* offence;  // the side on offence at the last frame
    float possessionClock;    // game clock when it changed
    COURT_ACTOR* passTarget;
    float passTargetTime;
    COURT_ACTOR* watchDefenders[2];
    COURT_ACTOR* watchHandler;
    float watchTime;
    COURT_ACTOR* deflector;
    COURT_ACTOR* trapper;
    COURT_ACTOR* holder;
    float holderDistance;
    float holdTime;
    int32_t possessionChanged;
    int32_t firstPossession;
    int32_t floorBalanceDone;
    GRADE_ZONE zones[GRADE_ZONES];
};

const GRADE_EVENT* Grade_GetEvent(int32_t type);  // null outside 0..42
const GRADE_STATE* Grade_GetState();

void Grade_Init();
void Grade_Shutdown();
void Grade_Update(float dt);
void Grade_EndPossession();
void Grade_AddEvent(int32_t controller, int32_t type, uint32_t flags);
void Grade_AddEventFor(COURT_ACTOR* player, int32_t type);
int32_t Grade_GetControllerIndex(const COURT_ACTOR* player);  // -1 for the computer
int32_t Grade_GetGrade(int32_t controller);
COURT_ACTOR* Grade_FindPlayerByController(int32_t controller);

// ---- Event wrappers ----
void Grade_OnAssist(COURT_ACTOR* passer);
void Grade_OnBlock(COURT_ACTOR* blocker);
void Grade_OnTurnover(COURT_ACTOR* player);
void Grade_OnSteal(COURT_ACTOR* stealer);
void Grade_OnRebound(COURT_ACTOR* rebounder);
void Grade_OnCharge(COURT_ACTOR* defender, COURT_ACTOR* charger);
void Grade_OnFoul(COURT_ACTOR* fouler, COURT_ACTOR* fouled);
void Grade_OnGoaltending(COURT_ACTOR* goaltender);
void Grade_OnDefendBall(COURT_ACTOR* defender, COURT_ACTOR* attacker);
void Grade_OnTwoPointBasket(COURT_ACTOR* scorer);
void Grade_OnThreePointBasket(COURT_ACTOR* scorer);
void Grade_OnShootingFoul(COURT_ACTOR* fouler, COURT_ACTOR* shooter);
void Grade_OnBallGained(COURT_ACTOR* player, BALL_RECORD* ball);
void Grade_OnFreeThrowMade(COURT_ACTOR* shooter);
void Grade_OnFreeThrowMissed(COURT_ACTOR* shooter);
void Grade_OnTwoPlayerEvent(COURT_ACTOR* a, COURT_ACTOR* b, const VECTOR4* position);
void Grade_OnShotReleased(COURT_ACTOR* shooter, float chance, float contest, COURT_ACTOR* defender);
void Grade_OnEvent20(COURT_ACTOR* player);
void Grade_OnEvent32(COURT_ACTOR* player);
void Grade_OnEvent33(COURT_ACTOR* player);
void Grade_OnPeriodOver();
void Grade_CheckLongPossession();
void Grade_CreditBoxOuts();

// ---- Notes the event code keeps here ----
void Grade_NoteBoxOut(COURT_ACTOR* defender, float value);
void Grade_ClearBoxOut(COURT_ACTOR* defender);
void Grade_NoteDeflector(COURT_ACTOR* defender);
COURT_ACTOR* Grade_GetDeflector();
void Grade_ClearDeflector();
void Grade_NoteTrapper(COURT_ACTOR* defender);
COURT_ACTOR* Grade_GetTrapper();
void Grade_ClearTrapper();
void Grade_NotePassTarget(COURT_ACTOR* receiver);
void Grade_ClearPassTarget();
void Grade_NoteTurnoverWatch(COURT_ACTOR* defenderA, COURT_ACTOR* defenderB, COURT_ACTOR* handler);
void Grade_StartFreeThrowSet();

// ---- Tests ----
int32_t Grade_InGoodShotBand(int32_t shotClass, float chance);
int32_t Grade_InBadShotBand(int32_t shotClass, float chance);
int32_t Grade_IsInGradeZone(int32_t direction, float x, float z);
int32_t Grade_IsEndOfHalfOrGame(int32_t period, float clock);
int32_t Grade_CourtSide(const COURT_ACTOR* actor);
uint32_t Grade_ControllerColor(int32_t controller, uint32_t alpha);
int32_t Grade_IsClutch();
