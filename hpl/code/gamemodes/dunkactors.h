// The dunk contest's contestants: where they stand, the behaviour states that move them (watching,
// stepping up, the computer dunker's run-up and timing, walking back, walking off when out,
// celebrating) and the numbered actions the contest flow runs on them. A computer dunker's approach
// is set up at the start of each window: a lane of the dunk move's gather table near the round's
// target difficulty, an approach angle, the run-up and take-off points and perhaps a prop.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BHV_STATE;
struct ANM_CLIP;
struct COURT_ACTOR;

extern const BHV_STATE DUNK_WATCH_STATE;
extern const BHV_STATE DUNK_FETCH_BALL_STATE;
extern const BHV_STATE DUNK_WALK_STATE;
extern const BHV_STATE DUNK_CPU_RUN_STATE;
extern const BHV_STATE DUNK_STAND_STATE;
extern const BHV_STATE DUNK_WALK_OFF_STATE;
extern const BHV_STATE DUNK_CELEBRATE_STATE;
extern const BHV_STATE DUNK_FACE_COURT_STATE;
extern const BHV_STATE DUNK_DELAYED_CLIP_STATE;
extern const BHV_STATE DUNK_ENTRANCE_STATE;
extern const BHV_STATE DUNK_GATHER_STATE;

enum : int32_t {
    DUNK_ACTOR_ACTIONS = 14,
    DUNK_ACTOR_SCHEDULE = 12,  // round x 3 + dunk
    DUNK_ACTOR_EXIT_POINTS = 4,
};

// The approach a computer dunker runs: its lane (a gather row), the points and the distances.
struct DUNK_APPROACH {
    int32_t lane;
    int32_t angle;  // ANGLE16 off straight
    VECTOR4 runUpStart;
    VECTOR4 takeOff;
    VECTOR4 finish;
    float maximum;  // cm: the lane's maximum distance
    float takeOffDistance;  // cm from the basket
    float target;   // the difficulty it aimed at
    int32_t propKind;  // -1 none
};

// The contest opening: every contestant at his spot, watching.
void DunkActors_Setup();
// 1 when the action was taken; 0 for a null actor or an action outside 1..14.
int32_t DunkActor_RunAction(COURT_ACTOR* actor, int32_t action);
void DunkActors_RunActionAll(int32_t action);
// A contestant's spot: 1 from the arena's first list of standing spots, 0 from the contestant row.
int32_t DunkActor_GetSpot(COURT_ACTOR* actor, VECTOR4* position, int32_t* facing);
void DunkActor_PlaceAtSpot(COURT_ACTOR* actor, int32_t number);
// The dunker's approach at the start of his window (a computer's run state pushed).
void DunkActor_SetupApproach(COURT_ACTOR* actor);
// A lane of the gather table for the target difficulty: up to four passes, each lane whose factor
// is within the tolerance (and, in the first pass, passes its weight draw) a candidate; -1 when no
// pass finds one.
int32_t DunkActor_PickLane(float target, float tolerance);
// The finish row index of the lane's gather kind for the round's finish target; 0 when none fits.
int32_t DunkActor_PickFinish(int32_t gatherKind, float target, float tolerance);
const DUNK_APPROACH* DunkActor_GetApproach();
// One of the dunker's idles for his hand (move flag bit 0); null when the package lacks it.
const ANM_CLIP* DunkActor_PickIdleClip(const COURT_ACTOR* actor);
// Where the row's gather after a dunk takes him: his spot (the dunker's moved 91.44 cm along z),
// brought within 60.96 cm of the court's lines where it lies farther out. 0 for a null actor.
int32_t DunkActor_GetGatherSpot(COURT_ACTOR* actor, VECTOR4* position, int32_t* facing);
// A participant joins the running gather (or starts a new one): he walks to the spot, turns into
// its facing and waits there until every member stands at his; the gather ends for all then, when
// any member leaves it (one the announcer's gather takes meanwhile is awaited until it lets him
// go), or for him at his deadline (s from now). The gathered flag holds until the last member's
// gather state ends.
int32_t DunkActor_StartGather(COURT_ACTOR* actor, const VECTOR4& spot, int32_t facing, float seconds);
int32_t DunkActors_IsGathered();
// The phase word of one who has his place in the row (placed at his spot, kept there while he
// watches); the dunker's is cleared when his window opens. Whether the actor's is one of the row's
// (1, 2 or 7): only then do the dunker's helpers answer his dunk.
enum : int32_t { DUNK_ROW_PHASE = 1 };
int32_t DunkActor_HasRowPhase(const COURT_ACTOR* actor);
// The dunker's helpers this turn (role 0 and 1, control modes 118 and 119): the next two in the
// turn order, who answer his dunk with their own clips. Null when the row is too short.
COURT_ACTOR* DunkActors_GetAssistant(int32_t role);
// The dunk practice's reset: a dunker without the ball, once his attempt is over, starts again
// from the court centre facing up the court with the ball.
void DunkActors_CentreFirstAwayPlayer();

// Fills the court's game-mode slots with the dunkers' spots.
void DunkActors_InstallQueries();
