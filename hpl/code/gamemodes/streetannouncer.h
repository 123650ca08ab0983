// The street-court announcer who hosts the dunk contest: he roams the edge of the court, turns to
// the basket, walks home or to the roaming points, reacts to each dunk and gathers people round
// him. The contest flow drives him by numbered actions; between them his behaviour states keep
// him busy on their own.
#pragma once

#include <cstdint>

#include "basketball/code/ai/groupscene.h"
#include "core/maths.h"

struct BHV_STATE;
struct COURT_ACTOR;

extern const BHV_STATE STREET_ANNOUNCER_ROAM_STATE;
extern const BHV_STATE STREET_ANNOUNCER_WALK_STATE;
extern const BHV_STATE STREET_ANNOUNCER_HOME_STATE;
extern const BHV_STATE STREET_ANNOUNCER_CLIP_WAIT_STATE;
extern const BHV_STATE STREET_GATHER_STATE;

enum : int32_t {
    STREET_ANNOUNCER_ACTIONS = 25,
    STREET_ANNOUNCER_ROAM_POINTS = 9,
};
inline constexpr VECTOR4 STREET_ANNOUNCER_HOME = {0.0f, 0.0f, 762.0f, 1.0f};
// The roaming points round the court, in order.
inline constexpr VECTOR4 STREET_ANNOUNCER_ROAMING[STREET_ANNOUNCER_ROAM_POINTS] = {
    {731.52f, 0.0f, 0.0f, 1.0f},     {731.52f, 0.0f, 731.52f, 1.0f},   {731.52f, 0.0f, 1463.04f, 1.0f},
    {304.8f, 0.0f, 1524.0f, 1.0f},   {-304.8f, 0.0f, 1524.0f, 1.0f},   {-731.52f, 0.0f, 1463.04f, 1.0f},
    {-731.52f, 0.0f, 731.52f, 1.0f}, {-731.52f, 0.0f, 0.0f, 1.0f},     {0.0f, 0.0f, -30.48f, 1.0f}};

// The contest opening: a fresh record, the mood drawn, the announcer home and roaming.
void StreetAnnouncer_Setup();
// 1 when the action (1..25) accepted; it then becomes the current action.
int32_t StreetAnnouncer_RunAction(int32_t action);
int32_t StreetAnnouncer_GetAction();
int32_t StreetAnnouncer_GetMood();
int32_t StreetAnnouncer_IsPlacementPlaced();
int32_t StreetAnnouncer_IsSetUp();
// The index of the roaming point nearest a point (the first of equals).
int32_t StreetAnnouncer_NearestRoamingPoint(const VECTOR4& at);
COURT_ACTOR* StreetAnnouncer_GetActor();

// A gather's formation: the group clip it is for, and who walks where and turns which way to start
// it. The designated member (the clip's leader) starts the clip on his arrival once everyone stands
// in place.
enum : int32_t { STREET_FORMATION_MEMBERS = SCENE_ROLES };
struct STREET_FORMATION {
    SCENE clip;
    COURT_ACTOR* members[STREET_FORMATION_MEMBERS];
    VECTOR4 spots[STREET_FORMATION_MEMBERS];
    int32_t facings[STREET_FORMATION_MEMBERS];  // ANGLE16
    int32_t count;
    int32_t designated;
};
// How badly the members stand for its clip: the group scenes' misalignment cost (the mean distance
// beyond 24.384 cm from the spots and the mean facing error, weighted). 0 for an empty formation.
float StreetFormation_Cost(const STREET_FORMATION* formation);
// The announcer's last gather (count 0 when none started since the set-up), and whether it runs.
const STREET_FORMATION* StreetAnnouncer_GetFormation();
int32_t StreetAnnouncer_IsGathering();

// A gather member's state (the announcer's or a contestant's): walk to the spot, turn into its
// facing, and end there, at the deadline (s from now) or when a presentation clip takes him.
struct BHV_FRAME;
BHV_FRAME* StreetGather_Push(COURT_ACTOR* actor, const BHV_STATE* state, const VECTOR4& spot, int32_t facing, float seconds);
// One frame of it; players walk at the speed given, everyone else at 0.8. It ends (BHV_RESULT_POP)
// at the deadline, under a presentation clip, or once he stands at the spot turned to its facing,
// which the arrival flag (when given) tells apart.
int32_t StreetGather_Step(COURT_ACTOR* actor, int32_t* data, float playerSpeed, int32_t* arrived = nullptr);
