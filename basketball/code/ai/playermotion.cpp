/*
 * Keeps one motion record per court slot and steers each actor's facing from it. Script functions
 * and setters write a wanted heading, a turn rate or a freeze into the record, and the per-frame
 * turn step then moves the stored facing toward the wanted one and hands it to the animation code.
 * State changes go through the same record, either at once or as a request left pending. The other
 * functions answer script questions about the stick, ball, opponents, speed and ratings, mostly by
 * comparing 16-bit headings or matching a sector number against a bit mask. Init has to run first,
 * and after the script name table is loaded, because it zeroes the records and resolves the script
 * names once.
 */
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/guardman.h"

#include "basketball/code/ai/contactpair.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/offballmodes.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/standmove.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// Positions are in centimetres while scripts and clip speeds use feet, so limits are multiplied by
// this and speeds divided by it.
constexpr float kFeet = 30.48f;           // cm
constexpr float kAheadDistance = 76.2f;   // cm: the reference point of the heading-side test
// Stick magnitudes below this count as no direction at all in the stick sector test. It is also
// the first of the three edges that PlayerMotion_BandFraction splits the stick range at.
constexpr float kStickOn = 0.4f;
constexpr float kBandMid = 0.625f;
constexpr float kBandHigh = 0.9f;
// Headings are 16-bit, with 65536 units to a full turn: 90 degrees is 16384 units and 1 degree
// about 182.
constexpr float kDegreesToAngle = 65536.0f / 360.0f;
constexpr float kFramesPerSecond = 60.0f;
constexpr int32_t kRatingChoices = 10;
// Move flags that a full script restart carries across the reset of the actor's move state.
constexpr uint64_t kKeptDribbleFlags = 0x10000070ull;
constexpr uint64_t kKeptFlag100000 = 0x100000ull;
// Taken out again after a restart, but only when the 0x100000 flag was set before it.
constexpr uint64_t kClearedWithIt = 0x80000ull;
constexpr int32_t kNone = PLAYER_MOTION_NO_SCRIPT;

// Bits 28 and 30 of the second sector word survive a soft restart; the rest of that word is
// cleared.
enum : uint32_t { SECTOR_KEPT_BITS = 0x50000000u };

// {state, bands' script rows, clip speed (ft/s), rating factor, rate factor}. Script rows are
// filled from the names below when the name table is loaded.
const LOCO_STATE_ROW kRows[PLAYER_MOTION_STATES] = {
    // Played by the dribble model's own scripts.
    {16, {kNone, kNone, kNone}, {}, {}, {}},
    {2, {kNone, kNone, kNone}, {}, {}, {}},
    {4, {kNone, kNone, kNone}, {}, {}, {}},
    {3, {kNone, kNone, kNone}, {}, {}, {}},
    {5, {kNone, kNone, kNone}, {}, {}, {}},
    {6, {kNone, kNone, kNone}, {}, {}, {}},
    {7, {kNone, kNone, kNone}, {}, {}, {}},
    {8, {kNone, kNone, kNone}, {}, {}, {}},
    {9, {kNone, kNone, kNone}, {}, {}, {}},
    {10, {kNone, kNone, kNone}, {}, {}, {}},
    {30, {kNone, kNone, kNone}, {}, {}, {}},
    {12, {kNone, kNone, kNone}, {}, {}, {}},
    {15, {kNone, kNone, kNone}, {}, {}, {}},
    {13, {kNone, kNone, kNone}, {}, {}, {}},
    {14, {kNone, kNone, kNone}, {}, {}, {}},
    {45, {kNone, kNone, kNone}, {}, {}, {}},
    {40, {kNone, kNone, kNone}, {}, {}, {}},
    {43, {kNone, kNone, kNone}, {}, {}, {}},
    {31, {kNone, kNone, kNone}, {}, {}, {}},
    // Out of bounds with the ball, the inbounder along the baseline, the turbo dribble.
    {18, {}, {6.91581f, 13.8111f, 13.8111f}, {1.1f, 1.1f, 1.1f}, {1.1f, 1.1f, 1.1f}},
    {20, {}, {8.5824f, 8.5824f, 13.7403f}, {}, {1.0f, 1.0f, 1.15f}},
    {21, {}, {8.5824f, 8.5824f, 13.7403f}, {}, {1.0f, 1.0f, 1.15f}},
    {17, {}, {17.7777f, 17.7777f, 17.7777f}, {1.06f, 1.06f, 1.06f}, {0.8f, 0.8f, 0.8f}},
    // Triple threat and the pivot mode.
    {33, {}, {}, {}, {}},
    {34, {}, {}, {}, {}},
    {35, {}, {}, {}, {}},
    {36, {}, {}, {}, {}},
    {37, {}, {}, {}, {}},
    {38, {}, {}, {}, {}},
    {39, {}, {}, {}, {}},
    // Holding the ball with the back to the basket; the stand dribbles.
    {32, {}, {}, {}, {}},
    {41, {}, {}, {}, {}},
    {42, {}, {}, {}, {}},
    {44, {}, {}, {}, {}},
    // Post-up movement.
    {23, {}, {3.5f, 3.5f, 3.5f}, {}, {1.0f, 1.0f, 1.0f}},
    {24, {}, {3.5f, 3.5f, 3.5f}, {}, {1.0f, 1.0f, 1.0f}},
    {25, {}, {3.5f, 3.5f, 3.5f}, {}, {1.0f, 1.0f, 1.0f}},
    {26, {}, {3.5f, 3.5f, 3.5f}, {}, {1.0f, 1.0f, 1.0f}},
    // The dribble model's own crossovers, stop, plant, split and drive.
    {46, {}, {18.8888f, 18.8888f, 18.8888f}, {1.08f, 1.08f, 1.08f}, {0.82f, 0.82f, 0.82f}},
    {47, {}, {18.8888f, 18.8888f, 18.8888f}, {1.08f, 1.08f, 1.08f}, {0.82f, 0.82f, 0.82f}},
    {28, {}, {}, {}, {}},
    {29, {}, {}, {}, {}},
    {22, {}, {}, {}, {}},
    {27, {}, {}, {}, {1.0f, 1.0f, 1.0f}},
    // Moving without the ball.
    {49, {}, {4.8397f, 8.00634f, 16.1874f}, {0.0f, 0.0f, 1.06f}, {1.0f, 1.0f, 0.9f}},
    {50, {}, {4.8397f, 8.00634f, 16.8862f}, {1.0f, 1.0f, 1.04f}, {1.0f, 1.0f, 0.73f}},
    {51, {}, {4.8397f, 8.00634f, 16.1874f}, {}, {1.0f, 1.0f, 0.9f}},
    {52, {}, {4.8397f, 8.00634f, 16.1874f}, {}, {1.0f, 1.0f, 0.9f}},
    {53, {}, {6.5f, 6.5f, 6.5f}, {}, {}},
    {54, {}, {6.5f, 6.5f, 6.5f}, {}, {}},
    {55, {}, {6.5f, 6.5f, 6.5f}, {}, {}},
    {56, {}, {6.5f, 6.5f, 6.5f}, {}, {}},
    // Standing on offence, the stand pivot and the plant transitions.
    {60, {}, {}, {}, {}},
    {67, {}, {}, {}, {}},
    {65, {}, {}, {}, {}},
    {61, {}, {}, {}, {}},
    {62, {}, {}, {}, {}},
    {66, {}, {}, {}, {}},
    {64, {}, {}, {}, {}},
    {63, {}, {}, {}, {}},
    {68, {}, {}, {}, {}},
    {69, {}, {}, {}, {}},
    {70, {}, {}, {}, {}},
    {57, {}, {8.00634f, 8.00634f, 16.1874f}, {}, {}},
    {59, {}, {8.00634f, 8.00634f, 16.1874f}, {}, {}},
    {58, {}, {8.00634f, 8.00634f, 16.1874f}, {}, {}},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == PLAYER_MOTION_STATES);

// The scripts of each row's bands, by name (null: none). Names without a script in the loaded
// name table resolve to none.
const char* const kScripts[PLAYER_MOTION_STATES][PLAYER_MOTION_BANDS] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {"player_walk_oob_with_ball_1", "player_jog_oob_with_ball_1", "player_jog_oob_with_ball_1"},
    {"inbounder_run_baseline_1_l", "inbounder_run_baseline_1_l", "inbounder_run_baseline_2_l"},
    {"inbounder_run_baseline_1_r", "inbounder_run_baseline_1_r", "inbounder_run_baseline_2_r"},
    {"player_turbo_dribble_2", "player_turbo_dribble_2", "player_turbo_dribble_2"},
    {"triple_threat_1", "triple_threat_1", "triple_threat_1"},
    {"mm_pivot_mode_jabstep_2", "mm_pivot_mode_jabstep_2", "mm_pivot_mode_jabstep_2"},
    {"mm_pivot_mode_swingball_1", "mm_pivot_mode_swingball_1", "mm_pivot_mode_swingball_1"},
    {"mm_pivot_mode_stand_protect_1", "mm_pivot_mode_stand_protect_1", "mm_pivot_mode_stand_protect_1"},
    {"triple_threat_spin_1", "triple_threat_spin_1", "triple_threat_spin_1"},
    {"triple_threat_cross_1", "triple_threat_cross_1", "triple_threat_cross_1"},
    {"triple_threat_drive_1", "triple_threat_drive_1", "triple_threat_drive_1"},
    {"mm_hold_ball_at_chest_back_to_basket_1", "mm_hold_ball_at_chest_back_to_basket_1",
     "mm_hold_ball_at_chest_back_to_basket_1"},
    {"player_stand_dribble_protect_2", "player_stand_dribble_protect_2", "player_stand_dribble_protect_2"},
    {"player_stand_dribble_protect_autoxover_2", "player_stand_dribble_protect_autoxover_2",
     "player_stand_dribble_protect_autoxover_2"},
    {"player_stand_dribble_protect_street", "player_stand_dribble_protect_street", "player_stand_dribble_protect_street"},
    {"postup_sideways_ballhand", "postup_sideways_ballhand", "postup_sideways_ballhand"},
    {"postup_sideways_offhand", "postup_sideways_offhand", "postup_sideways_offhand"},
    {"postup_forward_1", "postup_forward_1", "postup_forward_1"},
    {"postup_shuffle_back", "postup_shuffle_back", "postup_shuffle_back"},
    {"dribble_crossover_auto_1", "dribble_crossover_auto_1", "dribble_crossover_auto_1"},
    {"dribble_crossover_auto_2", "dribble_crossover_auto_2", "dribble_crossover_auto_2"},
    {"dribble_to_stop_1", "dribble_to_stop_1", "dribble_to_stop_1"},
    {"mm_dribble_plant_to_run_switch_hands_1", "mm_dribble_plant_to_run_switch_hands_1",
     "mm_dribble_plant_to_run_switch_hands_1"},
    {"split_defenders_dribble_1", "split_defenders_dribble_1", "split_defenders_dribble_1"},
    {"dribble_drive_1", "dribble_drive_1", "dribble_drive_1"},
    {"player_walk_1", "player_jog_1", "player_run_1"},
    {"player_walk_1", "player_jog_1", "player_run_turbo_1"},
    {"player_walk_look_right_1", "player_jog_look_right_1", "player_run_look_right_1"},
    {"player_walk_look_left_1", "player_jog_look_left_1", "player_run_look_left_1"},
    {"player_jog_backwards_1", "player_jog_backwards_1", "player_jog_backwards_1"},
    {"player_jog_backwards_2", "player_jog_backwards_2", "player_jog_backwards_2"},
    {"player_jog_sideways_left_1", "player_jog_sideways_left_1", "player_jog_sideways_left_1"},
    {"player_jog_sideways_right_1", "player_jog_sideways_right_1", "player_jog_sideways_right_1"},
    {"mm_offense_stand_1", "mm_offense_stand_1", "mm_offense_stand_1"},
    {"mm_stand_pivot_3", "mm_stand_pivot_3", "mm_stand_pivot_3"},
    {"motion_move_forward_to_stop_plant_2", "motion_move_forward_to_stop_plant_2", "motion_move_forward_to_stop_plant_2"},
    {"motion_forward_to_backward_plant_1", "motion_forward_to_backward_plant_1", "motion_forward_to_backward_plant_1"},
    {"motion_backward_to_forward_plant_1", "motion_backward_to_forward_plant_1", "motion_backward_to_forward_plant_1"},
    {"motion_forward_to_side_plant_1", "motion_forward_to_side_plant_1", "motion_forward_to_side_plant_1"},
    {"motion_side_to_forward_plant_1", "motion_side_to_forward_plant_1", "motion_side_to_forward_plant_1"},
    {"motion_backward_to_stop_plant_1", "motion_backward_to_stop_plant_1", "motion_backward_to_stop_plant_1"},
    {"motion_side_to_stop_plant_1", "motion_side_to_stop_plant_1", "motion_side_to_stop_plant_1"},
    {"motion_backward_to_side_plant_1", "motion_backward_to_side_plant_1", "motion_backward_to_side_plant_1"},
    {"motion_side_to_backward_plant_1", "motion_side_to_backward_plant_1", "motion_side_to_backward_plant_1"},
    {"into_run_90", "into_run_90", "into_run_90"},
    {"into_run_270", "into_run_270", "into_run_270"},
    {"into_run_180", "into_run_180", "into_run_180"},
};
// Both tables are indexed by row number, so entry i here names the clips of entry i in the state
// table. The leading empty entries line up with the states at the top of that table that carry no
// script. Inserting or moving a state in one table needs the same change in the other, or states
// will play each other's clips.
static_assert(sizeof(kScripts) / sizeof(kScripts[0]) == PLAYER_MOTION_STATES);

// Effective ratings 6, 5, 4, 13, 14, 19, 11, 21, 12 and 10: the rating comparison's choices 0-9.
typedef int32_t (*RATING_GETTER)(PLAYER_GAME_RECORD* record);
// Scripts pass a position in this table, so its order is part of the script format. Reordering it
// would make existing scripts test a different rating without any error.
const RATING_GETTER kRatingGetters[kRatingChoices] = {AI_GetRating06, AI_GetRating05, AI_GetRating04, AI_GetRating13,
                                                      AI_GetRating14, AI_GetRating19, AI_GetRating11, AI_GetRating21,
                                                      AI_GetRating12, AI_GetRating10};
static_assert(sizeof(kRatingGetters) / sizeof(kRatingGetters[0]) == kRatingChoices);

// Values chosen for the open tuning: 360 degrees a second, the skeleton's spine (9) and neck
// (11) for the twist.
constexpr PLAYER_MOTION_TUNING kTuning = {
    360.0f, 540.0f, 0.7f, 1.0f, {9, 11}, 0, 0.5f, 0, 0.9f, 0.65f, 1, 1,
};

// The changing data of this code sits in one block that Init clears with memset, so members must
// stay plain data without constructors or virtual functions.
struct PLAYER_MOTION_MODULE {
    PLAYER_MOTION_STATE records[PLAYER_MOTION_SLOTS];
    // Working copy of the constant state table, with the script rows filled in by Init. Before
    // Init it is all zeros.
    LOCO_STATE_ROW rows[PLAYER_MOTION_STATES];
    uint32_t status;  // 1 state or band changed, 2 aux word 0, 3 restart asked, 4 channel 0 idle
    int32_t turnSkip;
    int32_t ones[2];
    int32_t words[14];
};

PLAYER_MOTION_MODULE g_pm;

// Wraps into 0 to 65535, also for negative sums: -1 becomes 65535 and 65536 becomes 0.
int32_t Unsigned16(int32_t a) { return a & 0xFFFF; }
// Applied to a difference of two headings, this gives the shorter way round with its sign. From
// 350 degrees (63716) to 10 degrees (1820) the plain difference is -61896, which wraps to 3640, or
// 20 degrees.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

// An unknown comparison code answers false, and so does a NaN operand. The codes mean the same in
// the band, speed and rating tests further down, where the measured value stands on the left even
// though some are written the other way round.
int32_t Compare(int32_t comparison, float a, float b)
{
    switch (comparison) {
    case 0: return a > b;
    case 1: return a >= b;
    case 2: return a < b;
    case 3: return a <= b;
    case 4: return a == b;
    default: return 0;
    }
}

VECTOR4 Position(const COURT_ACTOR* a)
{
    VECTOR4 p;
    Actor_GetFloorPosition(a, &p);
    return p;
}

// Distance on the floor plane only, in centimetres; height is ignored, so a ball high above the
// player still counts as near.
float FloorDistanceTo(const COURT_ACTOR* a, const VECTOR4& q)
{
    const VECTOR4 p = Position(a);
    const float dx = q.x - p.x, dz = q.z - p.z;
    return std::sqrt(dx * dx + dz * dz);
}

ANGLE16 AngleTo(const COURT_ACTOR* a, const VECTOR4& q) { return Unsigned16(AI_GetAngleActorToPoint(a, &q)); }

// Returns 0 and leaves the output untouched when there is no game ball, so callers must check the
// result before using the point.
int32_t GameBallPosition(VECTOR4* out)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 0;
    Ball_GetRenderPosition(out, ball);
    return 1;
}

ANGLE16 AngleToAttackedBasket(const COURT_ACTOR* a)
{
    VECTOR4 basket;
    AI_GetBasketFloorPoint(&basket, a, 1);
    return AngleTo(a, basket);
}

// Without a ball this falls back to the actor's own facing, so a test relative to the facing sees
// a difference of zero rather than an arbitrary direction.
ANGLE16 AngleToGameBall(COURT_ACTOR* a)
{
    VECTOR4 p;
    return GameBallPosition(&p) ? AngleTo(a, p) : Unsigned16(Anm_GetActorFacing(a));
}

// A null target gives the actor's own facing, which lets callers pass a guard target or ball
// holder without checking it first.
ANGLE16 AngleToActor(COURT_ACTOR* a, const COURT_ACTOR* b)
{
    return b != nullptr ? AngleTo(a, Position(b)) : Unsigned16(Anm_GetActorFacing(a));
}

// Channel 0 runs a script.
bool ChannelActive(COURT_ACTOR* a)
{
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    return c != nullptr && c->script != nullptr;
}

// Channel 0's airborne velocity (ft/s; only its direction is read).
bool AirborneVelocity(COURT_ACTOR* a, VECTOR4* v)
{
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(a, 0);
    if (c == nullptr || c->rootRecord == nullptr) return false;
    *v = VECTOR4{c->rootRecord->velocityX, c->rootRecord->velocityY, c->rootRecord->velocityZ, 0.0f};
    return true;
}

// Tries the airborne velocity of channel 0 first and, only if asked, the actor's general velocity.
// A velocity with no floor component has no direction: the function then returns 0 and leaves the
// output as it was, so callers either preload it or substitute a heading themselves.
int32_t VelocityAngle(COURT_ACTOR* a, ANGLE16* out, bool fallBackToActor)
{
    VECTOR4 v = {};
    if (ChannelActive(a) && AirborneVelocity(a, &v) && (v.x != 0.0f || v.z != 0.0f)) {
        *out = Unsigned16(Math_Atan2ToAngle(v.x, v.z));
        return 1;
    }
    if (!fallBackToActor) return 0;
    Motion_GetVelocity(&v, a);
    if (v.x == 0.0f && v.z == 0.0f) return 0;
    *out = Unsigned16(Math_Atan2ToAngle(v.x, v.z));
    return 1;
}

// Actors without a control record get 0, which is also a real heading, so the result alone does
// not show whether there is a stick.
int32_t StickAngle(const COURT_ACTOR* a) { return a->control != nullptr ? Unsigned16(a->control->desiredHeading) : 0; }

// The heading of the opponent search's and the stick test's kinds.
ANGLE16 HeadingOfKind(COURT_ACTOR* actor, const PLAYER_MOTION_STATE* r, int32_t kind)
{
    // The facing is the answer for kind 0 and for unlisted kinds, and also the fallback for kinds
    // whose source is absent. Kind 4 relies on this preload: a player who is not moving gets his
    // facing.
    ANGLE16 h = Unsigned16(Anm_GetActorFacing(actor));
    switch (kind) {
    case 1: return StickAngle(actor);
    case 2: return Unsigned16(r->facingHeading);
    case 3: return Unsigned16(r->wantedHeading);
    case 4: VelocityAngle(actor, &h, true); return h;
    case 5:
    case 9: return AngleToAttackedBasket(actor);
    case 6: return AngleToGameBall(actor);
    case 7: return AngleToActor(actor, Bhv_GetGuardTarget(actor));
    case 8: return AngleToActor(actor, Ball_GetHolderPlayer());
    case 11: return Unsigned16(Actor_GetBodyHeading(actor));
    case 12: return actor->instance != nullptr ? Unsigned16(static_cast<int32_t>(actor->instance->heading)) : h;
    case 13:
        return actor->control != nullptr ? Unsigned16(static_cast<int32_t>(InputSync_GetCameraAngle(actor->control->controllerIndex, 0)))
                                         : h;
    default: return h;
    }
}

// Init copies this rate into the records once, so a drill that starts later does not change a
// record's own rate until a script resets it. The turn step outside live play asks again on each
// call.
float DefaultTurnRate() { return DrillChal_IsActive() ? kTuning.drillTurnRate : kTuning.turnRate; }

bool IsPlayerLocked(const COURT_ACTOR* a) { return Actor_IsMoveLocked(a) != 0; }

}  // namespace

// Common entry to the records. It returns null for an actor whose slot lies outside the table,
// which is why the callers test the result. The pointer leads into a static array and is not owned
// by the caller.
PLAYER_MOTION_STATE* PlayerMotion_GetSlot(COURT_ACTOR* actor)
{
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < PLAYER_MOTION_SLOTS ? &g_pm.records[slot] : nullptr;
}

const PLAYER_MOTION_TUNING* PlayerMotion_GetTuningValues() { return &kTuning; }

// Takes a position in the table, not a state number; PlayerMotion_FindStateRow converts one to the
// other. Its -1 for an unknown state comes back from here as null, so the two calls can be chained
// with one check.
const LOCO_STATE_ROW* PlayerMotion_GetStateRow(int32_t index)
{
    return index >= 0 && index < PLAYER_MOTION_STATES ? &g_pm.rows[index] : nullptr;
}

// Row numbers and state numbers differ: state 18 is found at row 19, just after the rows without
// scripts.
int32_t PlayerMotion_FindStateRow(int32_t state)
{
    for (int32_t i = 0; i < PLAYER_MOTION_STATES; ++i)
        if (kRows[i].state == state) return i;
    return -1;
}

// Searches the name table from the top and returns the first exact, case-sensitive match. A null
// name and a name that is not in the table give the same "no script" value, so a missing clip does
// not stop the loading.
int32_t PlayerMotion_ResolveScriptRow(const char* name)
{
    if (name == nullptr) return kNone;
    for (int32_t row = 0; row < ANIM_NAME_ROWS; ++row) {
        const char16_t* text = Anm_GetScriptNameText(row);
        if (text == nullptr) continue;
        int32_t i = 0;
        while (name[i] != 0 && text[i] == static_cast<char16_t>(static_cast<unsigned char>(name[i]))) ++i;
        // Both strings must end at the same place. Testing only the wanted name's end would accept
        // a longer script name that merely begins with it.
        if (name[i] == 0 && text[i] == 0) return row;
    }
    return kNone;
}

// Only stores the value. The actor himself turns when the next turn step writes the facing out,
// and a frozen heading overwrites it there.
void PlayerMotion_SetFacingHeading(COURT_ACTOR* actor, ANGLE16 heading)
{
    if (PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor)) r->facingHeading = Unsigned16(heading);
}

// Sets the goal that the turn step moves toward at its limited rate, so a large change takes
// several frames to show.
void PlayerMotion_SetWantedHeading(COURT_ACTOR* actor, ANGLE16 heading)
{
    if (PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor)) r->wantedHeading = Unsigned16(heading);
}

// Returns 0 for an actor without a record, which cannot be told apart from a real heading of 0.
ANGLE16 PlayerMotion_GetFacingHeading(COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    return r != nullptr ? r->facingHeading : 0;
}

ANGLE16 PlayerMotion_GetWantedHeading(COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    return r != nullptr ? r->wantedHeading : 0;
}

// With direct set, the state takes effect now. Otherwise the wanted state waits in stateOverride
// while the state itself reads as pending. From state 49, a request for 50 leaves 49 as both
// previous and remembered state; making 50 direct afterwards sets the previous state to pending
// but still remembers 49. The caller gets the record back, or null without a slot.
PLAYER_MOTION_STATE* PlayerMotion_SetState(COURT_ACTOR* actor, int32_t state, int32_t direct)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return nullptr;
    r->previousState = r->state;
    // Pending is a stopover and not a state that was played, so it must not replace the last real
    // state and its time. This has to happen before the new state and the zero time are written
    // below.
    if (r->state != LOCO_STATE_PENDING) {
        r->rememberedState = r->state;
        r->rememberedStateTime = r->stateTime;
    }
    if (direct) {
        r->state = state;
        r->stateOverride = 0;
    } else {
        r->stateOverride = state;
        r->state = LOCO_STATE_PENDING;
    }
    r->scriptFlag = 0;
    // Compared after the new state is in place, so entering the same state again reports no
    // previous state instead of a change from itself. Two pending requests in a row end up here
    // too.
    if (r->previousState == r->state) r->previousState = 0;
    // The time, the script flag, the hold flag and the dribble words belong to one stay in a
    // state, so each change starts them from zero.
    r->stateTime = 0.0f;
    r->holdFlag = 0;
    std::memset(r->dribbleWords25, 0, sizeof(r->dribbleWords25));
    return r;
}

// Reports 0 while channel 0 runs no script or the actor's move is locked, although the record
// keeps its state. Code that needs the stored state regardless of that has to read the record.
int32_t PlayerMotion_GetState(COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || !ChannelActive(actor) || IsPlayerLocked(actor)) return 0;
    return r->state;
}

// States 34 to 36 are the jab step, ball swing and protecting stand rows of the state table.
int32_t PlayerMotion_IsStatePivotMode(COURT_ACTOR* actor)
{
    const int32_t s = PlayerMotion_GetState(actor);
    return s >= 34 && s <= 36;
}

// States 37 to 39 are the triple threat spin, cross and drive rows.
int32_t PlayerMotion_IsStateTripleThreatMove(COURT_ACTOR* actor)
{
    const int32_t s = PlayerMotion_GetState(actor);
    return s >= 37 && s <= 39;
}

// Gives the flag's stored value, and 0 under the same channel and lock conditions as
// PlayerMotion_GetState.
int32_t PlayerMotion_GetHoldFlag(COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || !ChannelActive(actor) || IsPlayerLocked(actor)) return 0;
    return r->holdFlag;
}

// Unlike PlayerMotion_GetHoldFlag, this ignores the channel and the move lock and reduces the flag
// to 0 or 1. The const cast is only there because the slot lookup takes a mutable actor; nothing
// is written.
int32_t Motion_HoldsBall(const COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(const_cast<COURT_ACTOR*>(actor));
    return r != nullptr && r->holdFlag != 0 ? 1 : 0;
}

// Reads the stored state directly, so the answer does not drop to 0 when the move is locked or
// channel 0 is idle.
int32_t Mvs_IsProtected(COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    return r != nullptr && r->state == DRIBBLE_MODE_PROTECT ? 1 : 0;
}

// Copies the point, so the caller's vector need not outlive the call. A null point cancels the
// walk just as clear does. Cancelling leaves the old point in the record, so walkTo must be tested
// before walkPoint is used.
void PlayerMotion_SetWalkTarget(COURT_ACTOR* actor, const VECTOR4* point, int32_t clear)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return;
    if (clear == 1 || point == nullptr) {
        r->walkTo = 0;
        return;
    }
    r->walkPoint = *point;
    r->walkTo = 1;
}

void PlayerMotion_Init()
{
    // Must come first, since everything set below would be lost. It also drops any state, heading
    // or pending request left from before.
    std::memset(&g_pm, 0, sizeof(g_pm));
    g_pm.ones[0] = g_pm.ones[1] = 1;
    const float rate = DefaultTurnRate();
    for (PLAYER_MOTION_STATE& r : g_pm.records) {
        r.turnRate = rate;
        r.overrideTurnRate = rate;
        std::memset(r.pressure, 0, sizeof(r.pressure));
        std::memset(r.pressureStart, 0, sizeof(r.pressureStart));
    }
    for (int32_t i = 0; i < PLAYER_MOTION_STATES; ++i) {
        g_pm.rows[i] = kRows[i];
        for (int32_t b = 0; b < PLAYER_MOTION_BANDS; ++b) {
            // Has to follow the copy of the whole row above, which would otherwise put the
            // constant table's script values back. Names are looked up only here, so a name table
            // loaded later has no effect until Init runs again.
            g_pm.rows[i].scriptRow[b] = PlayerMotion_ResolveScriptRow(kScripts[i][b]);
        }
    }
    PlayerMotion_ResetLocomotionStates();
    PlayerMotion_ResetOffBallStates();
    PlayerMotion_ResetPairs();
    PlayerMotionDribble_ResetAll();
}

// Adds an upper body bend and twist to the current pose, with both amounts in degrees. The first
// joint takes the bend and a scaled share of the twist; the second takes the full twist. The
// rotations are multiplied onto what the pose already holds, so running this twice on the same
// pose doubles the effect.
void PlayerMotion_ApplyTwist(COURT_ACTOR* actor)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (kTuning.twistOff || r == nullptr || actor->instance == nullptr || actor->instance->pose == nullptr) return;
    if (r->twistA == 0.0f && r->twistB == 0.0f) return;
    ANM_POSE* pose = Anm_WritePose(actor->instance);
    // Mirroring flips only the first joint's share; the second joint keeps the sign of twistA.
    const float factor = kTuning.twistMirror ? -kTuning.twistFactor : kTuning.twistFactor;
    QUATERNION bend, twist, t;
    Math_QuatRotationX(&bend, static_cast<ANGLE16>(r->twistB * kDegreesToAngle));
    Math_QuatRotationY(&twist, static_cast<ANGLE16>(r->twistA * factor * kDegreesToAngle));
    ANM_POSE_ENTRY& first = pose->entry[kTuning.twistJoints[0]];
    // The product goes through a temporary so that no multiplication writes to one of its own
    // inputs. The order matters: the bend is applied to the joint's rotation before the twist, and
    // swapping them gives a different pose.
    Math_QuatMultiply(&t, &first.rotation, &bend);
    Math_QuatMultiply(&first.rotation, &t, &twist);
    Math_QuatRotationY(&twist, static_cast<ANGLE16>(r->twistA * kDegreesToAngle));
    ANM_POSE_ENTRY& third = pose->entry[kTuning.twistJoints[1]];
    t = third.rotation;
    Math_QuatMultiply(&third.rotation, &t, &twist);
}

// Returns the nearest opponent within the given feet whose direction falls in an accepted octant,
// or null. Bit n of the mask accepts octant n, counted from the chosen heading, so a mask of 0x5
// accepts octants 0 and 2.
COURT_ACTOR* PlayerMotion_FindOpponentInSector(COURT_ACTOR* actor, uint32_t sectorMask, float feet, int32_t headingType)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || actor->team == nullptr || actor->team->opponent == nullptr) return nullptr;
    const ANGLE16 reference = HeadingOfKind(actor, r, headingType);
    const float limit = feet * kFeet;
    COURT_ACTOR* best = nullptr;
    float bestDistance = limit;
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        const VECTOR4 p = Position(o);
        const float d = FloorDistanceTo(actor, p);
        // The limit itself is included, and of two opponents at the same distance the later one in
        // the list wins. Written as a negation, the test also rejects a distance that is not a
        // number.
        if (!(d <= bestDistance)) continue;
        const int32_t octant = Mvs_GetRelativeOctant(reference, AngleTo(actor, p));
        if ((sectorMask & (1u << octant)) == 0) continue;
        best = o;
        // Shrinks the limit only after the octant has passed; doing it earlier would let a close
        // opponent in the wrong sector hide a valid one farther away.
        bestDistance = d;
    }
    return best;
}

float PlayerMotion_GetDefaultTurnRate() { return DefaultTurnRate(); }

// The index is a numbering of its own and not the field order of the tuning structure. Unknown
// indices give 0, which is no different from a tuning value of zero.
float PlayerMotion_GetTuning(int32_t index)
{
    switch (index) {
    case 0: return kTuning.boundsMargin;
    case 1: return kTuning.boundsPush;
    case 2: return kTuning.fastTurnThreshold;
    case 3: return kTuning.fastTurnSlowdown;
    default: return 0.0f;
    }
}

// With controller index -1 or nonzero control flags, either bit 0 or bit 2 of the state bits is
// enough; otherwise only bit 2 counts. State bits of 0x1 therefore give 1 for index -1, but 0 for
// index 0 with flags of 0.
int32_t PlayerMotion_IsManualDrive(COURT_ACTOR* actor)
{
    const CONTROL_RECORD* c = actor != nullptr ? actor->control : nullptr;
    if (c == nullptr) return 0;
    if (c->controllerIndex == -1 || c->flags != 0) return (c->stateBits & 0x5u) != 0;
    return (c->stateBits & 0x4u) != 0;
}

float PlayerMotion_BandFraction(float x)
{
    if (x < kStickOn) return x / kStickOn;
    if (x < kBandMid) return (x - kStickOn) / (kBandMid - kStickOn);
    if (x < kBandHigh) return (x - kBandMid) / (kBandHigh - kBandMid);
    return (x - kBandHigh) / (1.0f - kBandHigh);
}

int32_t PlayerMotion_IsInQuad(COURT_ACTOR* actor, const VECTOR4* a, const VECTOR4* b, ANGLE16 heading, float halfWidthA,
                              float halfWidthB)
{
    if (actor == nullptr || a == nullptr || b == nullptr) return 0;
    const float angle = static_cast<float>(Signed16(heading)) * MATH_ANGLE_TO_RADIANS;
    // With this sign, heading 0 points along +z and its right is +x, matching the sine and cosine
    // used for the point ahead in PlayerMotion_IsHeadingOnSide.
    const float rx = std::cos(angle), rz = -std::sin(angle);  // to the right across the heading
    // The corners run around the outline: a left, a right, b right, b left. Any other order would
    // make the sides cross and the inside test fail.
    const float qx[4] = {a->x - rx * halfWidthA, a->x + rx * halfWidthA, b->x + rx * halfWidthB, b->x - rx * halfWidthB};
    const float qz[4] = {a->z - rz * halfWidthA, a->z + rz * halfWidthA, b->z + rz * halfWidthB, b->z - rz * halfWidthB};
    const VECTOR4 p = Position(actor);
    int32_t inside = 0;
    for (int32_t i = 0, j = 3; i < 4; j = i++) {
        // Even-odd test: each side that lies across the player's z and to his +x flips the answer.
        // The first condition also skips sides with equal z at both ends, so the division cannot
        // be by zero. With a at (0, 0), b at (0, 100), heading 0 and half widths of 50, a player
        // at (20, 50) has only the side at x = 50 to his +x, so one flip gives inside.
        if ((qz[i] > p.z) != (qz[j] > p.z) && p.x < (qx[j] - qx[i]) * (p.z - qz[i]) / (qz[j] - qz[i]) + qx[i]) inside ^= 1;
    }
    return inside;
}

// Call once per frame with the elapsed seconds. It advances the stored facing by a limited step
// and is the place where the actor's own facing gets written.
void PlayerMotion_TurnStep(COURT_ACTOR* actor, float dt)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return;
    if (r->headingFreeze) {
        // While frozen, both headings follow the actor's facing. Without this, an old goal would
        // make him swing round as soon as the freeze ends.
        r->facingHeading = r->wantedHeading = Unsigned16(Anm_GetActorFacing(actor));
        return;
    }
    // Signed shorter way to the goal. An exact half turn comes out as -32768, so it is made in the
    // negative direction.
    const int32_t d = Signed16(r->wantedHeading - r->facingHeading);
    // The sign is opposite to the difference: -1 while the heading grows, 1 while it falls. It has
    // to be set before the slowdown test below, which reads it, and it returns to 0 once the goal
    // is reached.
    r->turnDirection = d >= 0 ? -1 : 1;
    float rate;
    // A script's override wins in every phase. The record's own rate counts only in live play,
    // where zero means the default.
    if (r->turnRateOverride) rate = r->overrideTurnRate;
    else if (Game_GetPhase() == PHASE_LIVE) rate = r->turnRate != 0.0f ? r->turnRate : DefaultTurnRate();
    else rate = DefaultTurnRate();
    // A negative, infinite or NaN frame time becomes zero, so the facing stands still for that
    // call instead of being corrupted.
    const float frame = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // At 360 degrees a second the rate is 65536 units, or 1092 after rounding for a frame of 1/60
    // second. A quarter turn of 16384 units then takes 16 steps: 15 full ones cover 16380 and the
    // last closes the remaining 4.
    float step = static_cast<float>(static_cast<int32_t>(rate * kDegreesToAngle)) * frame;
    const uint64_t flags = actor->moveState != nullptr ? actor->moveState->moveFlags : 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    // The step is scaled only for the ball holder in the dribbling state with the stick pushed
    // past the threshold, and only if the move flag bit for the current turn direction is set: bit
    // 0x2 for direction 1, bit 0x1 for -1.
    if (r->stickMagnitude >= kTuning.fastTurnThreshold && ball != nullptr && ball->holder == actor &&
        (flags & MOVE_FLAG_DRIBBLE_USED) != 0 && r->state == LOCO_STATE_DRIBBLING &&
        ((r->turnDirection == 1 && (flags & 0x2u) != 0) || (r->turnDirection == -1 && (flags & 0x1u) != 0))) {
        step *= kTuning.fastTurnSlowdown;
    }
    const int32_t whole = static_cast<int32_t>(std::lround(step));
    const int32_t magnitude = d < 0 ? -d : d;
    if (whole < magnitude) {
        r->facingHeading = Unsigned16(r->facingHeading + (d < 0 ? -whole : whole));
    } else {
        // Takes the goal exactly once a step would reach or pass it. Adding the full step instead
        // would overshoot and leave the actor swinging around the wanted heading.
        r->facingHeading = Unsigned16(r->wantedHeading);
        r->turnDirection = 0;
    }
    Anm_SetActorFacing(actor, r->facingHeading);
}

// Counts the seconds since the player was last in the offensive zone and drops to zero as soon as
// he is inside. Unusable frame times are skipped, since a single NaN would stay in the sum.
void PlayerMotion_UpdateLaneTime(COURT_ACTOR* actor, float dt)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return;
    const VECTOR4 p = Position(actor);
    if (Court_IsInOffensiveZone(&p, 0.0f)) r->timeOutsideLane = 0.0f;
    else if (std::isfinite(dt) && dt > 0.0f) r->timeOutsideLane += dt;
}

// ---- Script functions ----

int32_t PlayerMotion_IsBallInSector(COURT_ACTOR* actor, int32_t feet, int32_t sectorMask, int32_t basketFlag)
{
    VECTOR4 ball;
    if (actor == nullptr || !GameBallPosition(&ball)) return 0;
    // Sectors are counted from the direction of the attacked basket when basketFlag is set,
    // otherwise from where the player faces.
    const ANGLE16 reference = basketFlag ? AngleToAttackedBasket(actor) : Unsigned16(Anm_GetActorFacing(actor));
    const int32_t octant = Mvs_GetRelativeOctant(reference, AngleTo(actor, ball));
    if ((static_cast<uint32_t>(sectorMask) & (1u << octant)) == 0) return 0;
    // The range is given in whole feet and includes its edge: 10 feet accepts up to 304.8 cm.
    return FloorDistanceTo(actor, ball) <= static_cast<float>(feet) * kFeet;
}

int32_t PlayerMotion_IsHeadingOnSide(COURT_ACTOR* actor, int32_t feet, int32_t flags, int32_t headingType)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    VECTOR4 ball;
    if (r == nullptr || !GameBallPosition(&ball)) return 0;
    ANGLE16 h;
    // These numbers differ from those of HeadingOfKind: here 1 is the stored facing and 3 the
    // stick, while there 1 is the stick, 2 the facing and 3 the wanted heading.
    switch (headingType) {
    case 1: h = Unsigned16(r->facingHeading); break;
    case 2:
        // Only the channel's airborne velocity counts here; a player without one is tested with
        // his wanted heading.
        if (!VelocityAngle(actor, &h, false)) h = Unsigned16(r->wantedHeading);
        break;
    case 3: h = StickAngle(actor); break;
    default: h = Unsigned16(r->wantedHeading); break;
    }
    // The direction toward a point a little ahead along the root heading is that heading.
    ANGLE16 reference;
    ANGLE16 root = 0;
    if (Anm_GetChannelRootHeading(actor, 0, &root)) {
        const VECTOR4 p = Position(actor);
        const float a = static_cast<float>(Signed16(root)) * MATH_ANGLE_TO_RADIANS;
        const VECTOR4 ahead = {p.x + kAheadDistance * std::sin(a), 0.0f, p.z + kAheadDistance * std::cos(a), 1.0f};
        reference = AngleTo(actor, ahead);
    } else {
        // Without a root heading on channel 0, the side is judged against the direction to the
        // ball.
        reference = AngleTo(actor, ball);
    }
    // Positive means the tested heading lies on the increasing side of the reference. Flag 0x40
    // demands that and 0x4 the opposite, so heading 1000 against reference 500 passes 0x40 and
    // fails 0x4. Equal headings fail either flag, both flags together cannot pass, and with
    // neither only the distance to the ball decides.
    const int32_t side = Signed16(h - reference);
    if ((flags & 0x40) != 0 && !(side > 0)) return 0;
    if ((flags & 0x4) != 0 && !(side < 0)) return 0;
    return FloorDistanceTo(actor, ball) <= static_cast<float>(feet) * kFeet;
}

// Flag 0 is the soft restart: it clears the sector and band choice, asks for a new clip and
// returns 1. Another flag value resets the whole move, starts the stand and returns 0. A
// prediction copy also returns 0, with nothing changed.
int32_t PlayerMotion_ScriptRestart(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || Anm_IsPredictionCopy(actor)) return 0;
    if (flag == 0) {
        r->sectors[1] &= SECTOR_KEPT_BITS;
        r->sectors[0] = 0;
        r->startBand = 0;
        r->restartRequest = kTuning.restartValue;
        // Runs after the request and the cleared fields are stored, so the locomotion update works
        // from them within the same call.
        Mvs_LocomotionUpdateFunction(actor);
        return 1;
    }
    MOVE_STATE* ms = actor->moveState;
    if (ms != nullptr) {
        const bool has100000 = (ms->moveFlags & kKeptFlag100000) != 0;
        // Read before the reset below, because the flags are merged back afterwards from this
        // copy. With 0x100010 set beforehand, both of those bits are kept and 0x80000 is then
        // cleared.
        const uint64_t kept = ms->moveFlags & (kKeptDribbleFlags | (has100000 ? kKeptFlag100000 : 0));
        MVS_ResetActor(actor);
        ms->moveFlags |= kept;
        if (has100000) ms->moveFlags &= ~kClearedWithIt;
    }
    if (CONTACT_RECORD* c = actor->contact) {
        // Marks the contact as being with the ball and no longer anchored, before the radius is
        // worked out again below.
        c->flags = (c->flags | CONTACT_FLAG_BALL) & ~CONTACT_FLAG_ANCHORED;
        c->words[0] = c->words[1] = 0;
    }
    Contact_UpdateRadius(actor);
    Actor_ResetScale(actor);
    // The stand is started only after flags, contact and scale are settled, and the update right
    // after it brings the new move into effect without waiting for the next frame.
    Mvs_StartMove(actor, &MoveDesc_Stand);
    Mvs_UpdateActor(actor);
    return 0;
}

int32_t PlayerMotion_SetScriptLock(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    // Only the low byte is kept, so a flag of 256 stores 0.
    if (r != nullptr && !Anm_IsPredictionCopy(actor)) r->scriptLock = flag & 0xFF;
    return 1;
}

// Tells whether the stick points into one of the masked sectors around a reference heading. An
// actor without a record or control answers 0, and so does a stick that is barely pushed.
int32_t PlayerMotion_IsStickInSector(COURT_ACTOR* actor, int32_t mask, int32_t headingType, int32_t stickSource)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    const CONTROL_RECORD* c = actor != nullptr ? actor->control : nullptr;
    if (r == nullptr || c == nullptr) return 0;
    float magnitude = c->desiredSpeed;
    int32_t angle = Unsigned16(c->desiredHeading);
    // Source 0, controller index -1 and nonzero control flags use the stored speed and heading. A
    // negative source does as well, through the test below; only the remaining cases read the pad.
    const bool fromRecord = stickSource == 0 || c->controllerIndex == -1 || c->flags != 0;
    if (!fromRecord && stickSource >= 0) {
        magnitude = Pad_GetStickMagnitude(c->controllerIndex, 1);
        // The pad angle is relative to the view, so the camera angle is added to make it
        // comparable with court headings.
        angle = Unsigned16(Pad_GetStickAngle(c->controllerIndex, 1) +
                           static_cast<int32_t>(InputSync_GetCameraAngle(c->controllerIndex, 0)));
    }
    if (!(magnitude >= kStickOn)) return 0;
    ANGLE16 reference;
    if (headingType == 4) {
        reference = Unsigned16(Anm_GetActorFacing(actor));
        VelocityAngle(actor, &reference, true);
    } else {
        // Kind 1 in HeadingOfKind is the stick itself, which would compare the control record's
        // heading with itself. It is replaced by 0, the facing.
        reference = HeadingOfKind(actor, r, headingType == 1 ? 0 : headingType);
    }
    // Source 5 and negative sources divide the circle into quadrants, the others into octants, so
    // the same mask bit covers a different arc depending on the source.
    const int32_t sector = stickSource == 5 || stickSource < 0 ? Mvs_GetRelativeQuadrant(reference, angle)
                                                               : Mvs_GetRelativeOctant(reference, angle);
    return (static_cast<uint32_t>(mask) & (1u << sector)) != 0;
}

// Stores the request and also works out a new wanted heading at once. The request is recorded even
// for types that leave the heading alone.
int32_t PlayerMotion_SetHeadingByType(COURT_ACTOR* actor, int32_t type, int32_t offset, int32_t value)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return 1;
    r->headingByType = 1;
    r->headingType = type;
    r->headingOffset = offset;
    r->headingSourceSet = 1;
    r->headingSource = value;
    // The offset is in degrees and may be negative: -90 becomes -16384 units.
    const int32_t add = static_cast<int32_t>(static_cast<float>(offset) * kDegreesToAngle);
    ANGLE16 h;
    switch (type) {
    // This type returns early, so the offset is stored but not added to the heading.
    case 0: r->wantedHeading = Unsigned16(Anm_GetActorFacing(actor)); return 1;
    case 1: h = StickAngle(actor); break;
    case 2: h = r->facingHeading; break;
    case 4:
        // Without an airborne velocity the wanted heading itself is the base, and the offset is
        // added to that.
        if (!VelocityAngle(actor, &h, false)) h = r->wantedHeading;
        break;
    case 5: h = AngleToAttackedBasket(actor); break;
    case 6: h = AngleToGameBall(actor); break;
    case 7: h = AngleToActor(actor, Bhv_GetGuardTarget(actor)); break;
    case 8: h = AngleToActor(actor, Ball_GetHolderPlayer()); break;
    case 10:
        // Preloaded because the call below may find no root heading; the wanted heading then
        // serves as the base.
        h = r->wantedHeading;
        Anm_GetChannelRootHeading(actor, 0, &h);
        break;
    default: return 1;  // 3, 9 and unknown types leave the wanted heading
    }
    r->wantedHeading = Unsigned16(h + add);
    return 1;
}

// Mode 0 makes the given degrees per second override the normal rate in every phase, and a rate of
// 0 then holds the facing where it is. Mode 1 ends the override and puts the default into both
// rates. Other modes change nothing.
int32_t PlayerMotion_SetTurnRate(COURT_ACTOR* actor, int32_t rate, int32_t mode, int32_t)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return 1;
    if (mode == 1) {
        r->turnRateOverride = 0;
        r->turnRate = r->overrideTurnRate = DefaultTurnRate();
    } else if (mode == 0) {
        r->turnRateOverride = 1;
        r->overrideTurnRate = static_cast<float>(rate);
    }
    return 1;
}

int32_t PlayerMotion_SetClipLimit(COURT_ACTOR* actor, int32_t frames, int32_t, int32_t)
{
    // Scripts count in frames of 1/60 second while the record holds seconds: 30 frames become 0.5.
    if (PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor)) r->clipLimit = static_cast<float>(frames) / kFramesPerSecond;
    return 1;
}

int32_t PlayerMotion_SetClipSpeed(COURT_ACTOR* actor, int32_t index, int32_t raw, int32_t)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return 1;
    const float v = Anm_GetChannelSpeedValue(actor, 0, index);
    // Unless raw is set, the value is converted from centimetres per frame to feet per second:
    // 5.08 * 60 / 30.48 gives 10.
    r->clipSpeed = raw ? v : v * kFramesPerSecond / kFeet;
    return 1;
}

// Two separate questions: with ended set, whether the dribble has been used; otherwise, whether
// move flag 0x20 is clear. An actor without a move state has no flags, so the first answers 0 and
// the second 1.
int32_t PlayerMotion_TestDribble(COURT_ACTOR* actor, int32_t ended, int32_t, int32_t)
{
    const uint64_t flags = actor != nullptr && actor->moveState != nullptr ? actor->moveState->moveFlags : 0;
    return ended ? (flags & MOVE_FLAG_DRIBBLE_USED) != 0 : (flags & 0x20u) == 0;
}

int32_t PlayerMotion_TestBallSide(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return 0;
    int32_t f = flag;
    const int32_t c = Signed16(AngleToGameBall(actor));
    const int32_t h = Unsigned16(r->facingHeading);
    int32_t d = Signed16(AngleToAttackedBasket(actor));
    // On defence the guarded player's direction replaces the basket's, and a ball straight ahead
    // of heading 0 is made to count. In the warm-up, or without a man to guard, the basket stays
    // the reference.
    if (Game_GetPhase() != PHASE_WARMUP && actor->team != nullptr && actor->team == Game_GetState()->defence) {
        if (COURT_ACTOR* man = Bhv_GetGuardTarget(actor)) {
            d = Signed16(AngleToActor(actor, man));
            f = 1;
        }
    }
    const int32_t absD = d < 0 ? -d : d;
    // Taken only if the ball's angle is positive and larger than the size of the reference angle;
    // the facing then decides. With the ball at 8000 and the reference at -3000, a facing of 10000
    // gives 1. Otherwise the sign of the ball's angle decides, and the flag settles only whether
    // zero counts.
    if (absD < c) return Signed16(h - c) > 0;
    return f ? c < 1 : c < 0;
}

int32_t PlayerMotion_SetStayInBounds(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, 0);
    // The callback belongs to the root record the channel has at this moment, so nothing happens
    // without one. A flag other than 1 removes the callback.
    if (c != nullptr && c->rootRecord != nullptr) c->rootRecord->stepCallback = flag == 1 ? Mvs_StayInBoundsCallback : nullptr;
    return 1;
}

// Source 0 tests the speed band against the value, source 1 the stick against the channel's speed
// threshold, and source 2 the channel's root speed against that threshold. Sources 1 and 2 ignore
// the value argument.
int32_t PlayerMotion_Compare(COURT_ACTOR* actor, int32_t comparison, int32_t value, int32_t source)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return 0;
    switch (source) {
    case 0: {
        // Written value-first: 0 value < band, 1 band >= value, 2 band < value, 3 value >= band.
        const float band = static_cast<float>(r->band), v = static_cast<float>(value);
        switch (comparison) {
        case 0: return v < band;
        case 1: return band >= v;
        case 2: return band < v;
        case 3: return v >= band;
        case 4: return band == v;
        default: return 0;
        }
    }
    case 1: return Compare(comparison, r->stickMagnitude, Anm_GetChannelSpeedThreshold(actor, 0));
    case 2: {
        const float threshold = Anm_GetChannelSpeedThreshold(actor, 0), speed = Anm_GetChannelRootSpeed(actor, 0);
        switch (comparison) {
        // Though the threshold is written first, code 0 still asks whether the speed is greater,
        // as in Compare.
        case 0: return threshold < speed;
        case 1: return threshold <= speed;
        case 2: return threshold > speed;
        case 3: return threshold >= speed;
        case 4: return threshold == speed;
        default: return 0;
        }
    }
    default: return 0;
    }
}

int32_t PlayerMotion_SetScriptFlag(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    // The flag lasts until the next state change, which clears it. Prediction copies leave it
    // alone, so looking ahead does not disturb the player's record.
    if (r != nullptr && !Anm_IsPredictionCopy(actor)) r->scriptFlag = flag;
    return 1;
}

int32_t PlayerMotion_SetHeadingFreeze(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    // Takes effect at the next turn step, which then follows the actor's facing instead of
    // steering it.
    if (PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor)) r->headingFreeze = flag;
    return 1;
}

int32_t PlayerMotion_IsSpecialMode(COURT_ACTOR*, int32_t, int32_t, int32_t)
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    // True for game types 7 and 8 unless the game mode is 2. The actor plays no part; the
    // parameter is there for the common script function signature.
    return (type == 7 || type == 8) && GameMode_GetType() != 2;
}

int32_t PlayerMotion_IsWantedNear(COURT_ACTOR* actor, int32_t limit, int32_t absolute, int32_t)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return 0;
    // Whole degrees, cut toward zero: a difference of 4096 units is 22.5 degrees and counts as 22.
    int32_t degrees = Signed16(r->wantedHeading - Actor_GetBodyHeading(actor)) * 360 / 65536;
    if (absolute && degrees < 0) degrees = -degrees;
    // Without absolute, the sign stays, so a wanted heading 90 degrees to the negative side gives
    // -90 and passes a limit of 10.
    return degrees < limit;
}

// Compares the player's rating with the value, rating on the left: a rating of 80 with code 0 and
// value 75 gives 1. An index outside the getter table or an actor without a game record gives 0,
// whatever the comparison.
int32_t PlayerMotion_CompareRating(COURT_ACTOR* actor, int32_t rating, int32_t comparison, int32_t value)
{
    if (rating < 0 || rating >= kRatingChoices) return 0;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    if (record == nullptr) return 0;
    const int32_t v = kRatingGetters[rating](record);
    switch (comparison) {
    case 0: return value < v;
    case 1: return v >= value;
    case 2: return v < value;
    case 3: return value >= v;
    case 4: return v == value;
    default: return 0;
    }
}

int32_t PlayerMotion_IsSkillBetween(COURT_ACTOR*, int32_t low, int32_t high, int32_t)
{
    const int32_t level = GameSettings_GetRecord()->difficulty;
    // Both ends are included, and a low bound above the high one is never met. The setting is the
    // game's difficulty, so the answer is the same for each actor.
    return level >= low && level <= high;
}
