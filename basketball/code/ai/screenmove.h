// Small off-ball moves: the screen with its roll to the basket, the defender's arm-raise contest of
// the ball handler, the stop a slowing player plays, and the lunge at a loose ball or a rebound
// with the computer players' rebound timing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/airmove.h"
#include "basketball/code/ai/moveframe.h"
#include "core/hash.h"
#include "core/maths.h"

struct BALL_SPHERE_HIT;
struct ANM_CLIP;
struct BALL_RECORD;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    SCREEN_KIND = 0x1D,
    ROLL_KIND = 0x4E,
    CONTEST_KIND = 0x43,
    STOP_KIND = 0x22,
    LUNGE_KIND = 0x23,
    SCREEN_ROWS = 6,
    ROLL_PAIRS = 2,
    STOP_CLASSES = 8,
    CONTEST_VARIANTS = 3,
    CONTEST_SCRIPT_HANDS_UP = 277,
    CONTEST_SCRIPT_CUTOFF_L = 280,
    CONTEST_SCRIPT_CUTOFF_R = 281,
    CONTEST_NONE = -1,
    LUNGE_GROUPS = 3,     // air-move tables by the ball's side: behind, beside, ahead
    LUNGE_GROUP_ROWS = 4,
    LUNGE_TOKEN = 19,     // the contact token of the lunge clips
};

enum : uint32_t {
    SCREEN_ROW_ON_PLAYER = 0x1,  // a row for setting the screen on a defender
    SCREEN_ROW_OPEN = 0x2,       // a row for a screen with nobody to screen
    CONTROL_NO_ROLL = 0x1000,        // control flag: the screener stays, no roll
    CONTROL_CONTEST_END = 0x4000000, // control flag: the contest ends
    LUNGE_ROW_GRAB = 0x100,          // air-move row flag: the lunge's hands take the ball
};

constexpr float SCREEN_STICK = 0.75f;       // a stick beyond this aims the screen and the roll
constexpr int32_t SCREEN_AIM_CONE = 8192;   // opponents within 45 degrees of the aim
constexpr float SCREEN_REACH = 198.12f;     // the screened opponent lies nearer than this
constexpr float SCREEN_SPOT_OFF = 100.584f; // the spot from the screened opponent
constexpr float SCREEN_AHEAD_HOLDER = 91.44f;
constexpr float SCREEN_AHEAD = 45.72f;
constexpr float SCREEN_ROW_REACH = 213.36f;  // a row's end point from the screener
constexpr int32_t ROLL_CONE = 9102;          // 50 degrees of the basket direction
constexpr float ROLL_TURN_RATE = 16384.0f;   // per second
constexpr float CONTEST_STICK = 0.9f;
constexpr int32_t CONTEST_CONE = 9102;
constexpr float CONTEST_MIN_TIME = 0.4f;
constexpr float CONTEST_HOLDER_NEAR = 198.12f;
// A contest raises the arms in the holder's face: it starts within this reach of him (a stick
// toward a holder farther off runs the defender at him), and a user's contest ends once the holder
// has left the farther reach, so the defender's legs follow the stick again.
constexpr float CONTEST_REACH = 121.92f;
constexpr float CONTEST_LEFT = 182.88f;
constexpr float REBOUND_LEAD = 0.2f;          // the lunge starts this long before the ball comes down
constexpr float REBOUND_BOX_OUT_REACH = 243.84f;

// A screen row: the clip, flags and the screening spot's offset and angle beside the clip's end;
// the clip's root displacement and turn are measured at start-up.
struct SCREEN_ROW {
    const char* name;
    const ANM_CLIP* clip;
    uint32_t flags;
    float offset;   // cm
    int32_t angle;  // ANGLE16 relative to the end heading
    float endX, endZ;
    int32_t turn;
};

// The screener's words in the move parameter block.
struct SCREEN_PARAMS {
    VECTOR4 spot;
    float time;  // game time the screen was set up
    int32_t row;
    int32_t done;
    int32_t endHeading;  // ANGLE16
    COURT_ACTOR* screened;
    MOVE_ROOT_WINDOW window;
};
struct ROLL_PARAMS {
    int32_t endHeading;
    int32_t side;  // 0 left, 1 right
};
struct CONTEST_PARAMS {
    int32_t variant;
    int32_t done;
    COURT_ACTOR* holder;
};
struct STOP_PARAMS {
    VECTOR4 point;
    int32_t angleClass;
    float targetRate;
    float ramp;  // s
};

// A stop row: the clip of an angle class, the rate it slows to and over how long.
struct STOP_ROW {
    const char* name;
    const ANM_CLIP* clip;
    float targetRate;
    float ramp;
};

extern const MOVE_DESCRIPTOR MoveDesc_ScreenDispatch;
extern const MOVE_DESCRIPTOR MoveDesc_Screen;
extern const MOVE_DESCRIPTOR MoveDesc_Roll;
extern const MOVE_DESCRIPTOR MoveDesc_Contest;
extern const MOVE_DESCRIPTOR MoveDesc_Stop;
extern const MOVE_DESCRIPTOR MoveDesc_Lunge;

// ---- Tables (clips bound by name; tests set them directly) ----
SCREEN_ROW* Mvs_GetScreenRow(int32_t row);  // null past the table
void Mvs_SetRollClip(int32_t pair, int32_t side, const ANM_CLIP* clip);
STOP_ROW* Mvs_GetStopRow(int32_t angleClass);
// The clips of every table from a package (0 any); returns how many were found. Measures the rows.
int32_t Mvs_BindScreenClips(NAME_HASH package);
// The screen and lunge rows measured from the clips they hold; the rebound watch cleared.
void Mvs_PrepareScreenRows();
// The move file's init: every table bound by name from the loaded clips and measured.
void Mvs_ScreenInit();
void Mvs_ClearScreenClips();

// ---- Screens ----
void Mvs_ScreenDispatchStartFunction(COURT_ACTOR* actor);
// The direction a screen aims at: the stick's when it is beyond 0.75, else the facing.
int32_t Mvs_GetScreenAim(COURT_ACTOR* actor);
// The opponent within 45 degrees of the aim nearest the screener and closer than 198.12 cm.
COURT_ACTOR* Mvs_FindScreenTarget(COURT_ACTOR* actor, int32_t aim);
// The spot the screener goes to and the heading he ends with; the screened opponent or null.
COURT_ACTOR* Mvs_GetScreenTargetSpot(COURT_ACTOR* actor, VECTOR4* spot, int32_t* endHeading);
// The row whose predicted end lies nearest the spot; -1 for none (or a locked screener that is not
// screening).
int32_t Mvs_ChooseScreen(COURT_ACTOR* actor, const VECTOR4* spot, int32_t endHeading);
void Mvs_ScreenUpdateFunction(COURT_ACTOR* actor);
void Mvs_ScreenAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_ScreenEndFunction(COURT_ACTOR* actor, intptr_t incoming);
// The screen token: the roll when the stick asks for it, else the screen is done.
void Mvs_ScreenToken(COURT_ACTOR* actor);
// 1 when the stick asks for the roll (beyond 0.75, within 50 degrees of the attacked basket and
// control flag 0x1000 clear).
int32_t Mvs_WantsRoll(COURT_ACTOR* actor);
int32_t Mvs_StartRoll(COURT_ACTOR* actor);
void Mvs_RollUpdateFunction(COURT_ACTOR* actor);
int32_t Mvs_GetScreenDone(COURT_ACTOR* actor);
// 1 with the spot and the set-up time while the actor screens.
int32_t Mvs_GetScreenSpot(COURT_ACTOR* actor, VECTOR4* spot, float* time);

// ---- Contests ----
void Mvs_UpdateContests();
// The contest variant a defender's input asks for against the holder (0 straight at him, 1 and 2
// to either side), or CONTEST_NONE.
int32_t Mvs_GetContestInput(COURT_ACTOR* defender, COURT_ACTOR* holder);
int32_t Mvs_StartContest(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t variant);
void Mvs_ContestStartFunction(COURT_ACTOR* actor);
void Mvs_ContestUpdateFunction(COURT_ACTOR* actor);
int32_t Mvs_IsContestOver(COURT_ACTOR* actor);
// Script callback 43: the contest's clip has shown its arm-raise; the move ends on its next update.
// 1 when the actor was contesting, else 0 (nothing changes).
int32_t Mvs_ScriptMarkContestDone(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);

// ---- Stops ----
// Airborne clips give classes 3 to 7, grounded ones 0 to 2, by the turn toward the point.
int32_t Mvs_GetStopClass(COURT_ACTOR* actor, int32_t turn);
// 0 while locked or without a clip for the class.
int32_t Mvs_StartStop(COURT_ACTOR* actor, int32_t angleClass, const VECTOR4* point);
void Mvs_StopUpdateFunction(COURT_ACTOR* actor);

// ---- Lunges and rebounds ----
// The lunge's words: the air-move selection and its hand record.
struct LUNGE_PARAMS {
    AIR_MOVE_CHOICE choice;
    AIR_MOVE_HANDS hands;
};
// Row r of a lunge group (null past the tables); its clip names are bound by Mvs_BindScreenClips.
AIR_MOVE_ROW* Mvs_GetLungeRow(int32_t group, int32_t row);
const AIR_MOVE_LIMITS* Mvs_GetLungeLimits();
// The lunge group the ball's side picks and the selection against the game ball; the choice's row
// stays null when no row fits.
int32_t Mvs_ChooseLunge(COURT_ACTOR* actor, AIR_MOVE_CHOICE* choice);
void Mvs_LungeStartFunction(COURT_ACTOR* actor);
void Mvs_LungeUpdateFunction(COURT_ACTOR* actor);
void Mvs_LungeEndFunction(COURT_ACTOR* actor, intptr_t incoming);
int32_t Mvs_LungeTouchCallback(COURT_ACTOR* actor, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
// Seconds until the ball comes down through the height on its flight; negative when it will not.
float Mvs_PredictReboundTime(const BALL_RECORD* ball, float height);
// 1 when the actor holds his place instead of lunging: an unlocked opponent within 243.84 cm of
// him stands farther from the point than he does.
int32_t Mvs_CheckBoxOut(COURT_ACTOR* actor, const VECTOR4* point);
void Mvs_UpdateRebounds();
// The watch's plan for the shot in the air: when the lunges go (game time), where the ball comes
// down, and who lunged.
struct REBOUND_PLAN {
    int32_t planned;
    int32_t fired;
    float release;  // the shot's release time it was planned for
    float lungeTime;
    VECTOR4 point;
    COURT_ACTOR* lungers[2];  // by side; null for none
};
const REBOUND_PLAN* Mvs_GetReboundPlan();
