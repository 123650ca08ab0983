// Team and bench reactions to game events: after a basket, a turnover, a foul or a time-out every
// player of a team and of its bench reacts (cheering, a disappointed gesture, standing up) through
// a reaction behaviour state chosen from a table by event type and side column, with staggered
// starts; the reactions' weights sum to the team's mood level.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BHV_STATE;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    TEAM_REACT_EVENTS = 22,
    TEAM_REACT_COLUMNS = 4,
    TEAM_REACT_COURT_COLUMN = 1,  // players on the court
    TEAM_REACT_BENCH_COLUMN = 2,  // a bench player's side word unless set
    TEAM_REACT_IDLE_EVENT = 15,
    BENCH_SPOTS = 5,
};

// Frames of the react state and the idle state.
struct REACT_STATE_FRAME {
    float startTime;  // game time (the elapsed game clock)
    int32_t code;     // the control mode the state asks for when its time comes (111-119)
    float dueAt;      // gameplay time of the same start: it comes while the game clock stands
};
struct REACT_IDLE_FRAME {
    float nextChange;
    int32_t count;
    int32_t side;
};

extern const BHV_STATE Bhv_ReactState;
// The actor's stack holds a team reaction (one a group scene may join).
int32_t Bhv_IsInTeamReaction(COURT_ACTOR* actor);
extern const BHV_STATE Bhv_ReactIdleState;

// The bench's own reactions (event types 16 to 20, players of kind 2 only; those on the court play
// on): 16 and 18 stand a seated bench player up; 17 walks a player just come off out beside his
// spot toward the court (the walk-out), facing it; 19 and 20 (play about to go on) send a
// standing one back to his seat, walking first when he is farther than BENCH_SIT_REACH_Z from it
// along the bench, and sit him down. A player already on a reaction walk is left to it.
enum : int32_t {
    BENCH_REACT_STAND_UP = 16,
    BENCH_REACT_WALK_OUT = 17,
    BENCH_REACT_SUBSTITUTION = 18,
    BENCH_WALK_OUT = 16,   // the walk's purpose words
    BENCH_WALK_BACK = 19,
};
constexpr float BENCH_WALK_OUT_DISTANCE = 45.72f;
constexpr float BENCH_SIT_REACH_Z = 45.72f;
constexpr float BENCH_WALK_STEP = 60.96f;  // the last stretch to the point is a step
struct REACT_WALK_FRAME {
    int32_t purpose;
    int32_t thenCode;  // the control mode asked for at the end (0 none)
};
extern const BHV_STATE Bhv_ReactionWalkState;
void Bhv_PushBenchReaction(COURT_ACTOR* actor, int32_t eventType);
// The actor's stack holds the walk-out; his reaction walk still has its step to run.
int32_t Bhv_IsInReactionWalkOut(COURT_ACTOR* actor);
int32_t Bhv_IsReactionWalkBusy(COURT_ACTOR* actor);

int32_t Emotion_TeamReact(TEAM_AI_RECORD* team, int32_t eventType);
// One player's reaction added to the running mood sum.
// The global reactions switch: on from the start; while off no player reacts to the game's events.
void Reactions_SetOn(int32_t on);
int32_t Reactions_AreOn();
int32_t Mvs_ReactPlayer(int32_t previous, int32_t eventType, COURT_ACTOR* player);
void Mvs_InitTeamReactions();
int32_t AI_GetVectorAngle(const VECTOR4* vector);
void Bhv_PushReactState(COURT_ACTOR* actor, float startTime, int32_t code);
void Bhv_PushReactIdle(COURT_ACTOR* actor, float nextChange, int32_t count, int32_t side);
// The mood level of a sum: <= -2 0, -1..1 1, 2..5 2, 6 or more 3.
int32_t Emotion_MoodLevel(int32_t sum);
// Each side's reaction mood, 0 to 3, from its last team reaction (a level out of range is
// clamped); first: the side is the first (home) team record.
void Team_SetReactionMood(int32_t level, int32_t first);
int32_t Team_GetReactionMood(int32_t first);
// The bench spots (x, 0, z, 1) by seat 0..4, and the sideline spot for a bench spot.
const VECTOR4* Mvs_GetBenchSpot(int32_t seat);
VECTOR4* Mvs_GetSidelineSpot(VECTOR4* out, const VECTOR4* benchSpot);
// A bench player's side word (the table column); 2 unless set.
void Mvs_SetBenchSideWord(COURT_ACTOR* actor, int32_t side);
int32_t Mvs_GetBenchSideWord(const COURT_ACTOR* actor);
