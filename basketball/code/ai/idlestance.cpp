/*
 * Runs the resting moves of players off the play: standing idle, sitting down, sitting, turning
 * into a kneel or crouch, and rising. One module record holds the clips by role and the motion
 * tables built from them; the tables keep copies of the clip pointers, so they are rebuilt after
 * each change of clip. The move descriptors tie the start, update and animation-over functions
 * together, and idlePhase in the move state carries the posture between them. A start function
 * marks the actor as going down or rising, the animation-over function settles the final phase,
 * and the table selection reads that phase to choose seated or standing motion.
 */
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/teamplayqueries.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/expressions.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stations.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/behaviour.h"
#include "common/code/menus/menuresources.h"
#include "core/random.h"

namespace {

constexpr uint32_t kStandFamily = 0x01u << MOVE_KIND_SHIFT;
constexpr float kSameHeight = 30.48f;  // cm between root heights that count as one pose
// A clip with any of these five attribute bits set counts as a hold.
constexpr uint32_t kHoldBits = 0x3e0u;
constexpr uint32_t kEndBit = 0x10u;
constexpr int32_t kSitStraightWithin = 11832;  // 65 degrees
constexpr int32_t kSitQuarterBelow = 30038;    // 165 degrees
constexpr float kSitNudgeSeconds = 0.75f;
// Part of the remaining distance to the station spot covered at each call.
constexpr float kStationShare = 0.1f;
constexpr int32_t kStationTurnStep = 728;  // 4 degrees a call

// Placeholder clip names by role; any clips with these roles' poses serve.
constexpr const char* kClipNames[IDLE_CLIPS] = {
    "idle_stand",          "idle_seated_a",         "idle_seated_b",          "idle_kneel_hold_a",
    "idle_kneel_hold_b",   "idle_crouch_hold",      "idle_sit_straight_a",    "idle_sit_straight_b",
    "idle_sit_quarter_l",  "idle_sit_quarter_r",    "idle_sit_about",         "idle_rise_kneel_a",
    "idle_rise_kneel_b",   "idle_rise_crouch",      "idle_stand_from_seat",   "idle_kneel_turn_about",
    "idle_kneel_turn_quarter", "idle_crouch_turn_about", "idle_crouch_turn_quarter",
    "idle_turn_m179",      "idle_turn_m135",        "idle_turn_m090",         "idle_turn_m045",
    "idle_turn_000",       "idle_turn_p045",        "idle_turn_p090",         "idle_turn_p135",
    "idle_turn_p179",      "idle_walk_m179",        "idle_walk_m135",         "idle_walk_m090",
    "idle_walk_m045",      "idle_walk_000",         "idle_walk_p045",         "idle_walk_p090",
    "idle_walk_p135",      "idle_walk_p179",        "idle_jog_m179",          "idle_jog_m135",
    "idle_jog_m090",       "idle_jog_m045",         "idle_jog_000",           "idle_jog_p045",
    "idle_jog_p090",       "idle_jog_p135",         "idle_jog_p179",          "idle_run",
    "idle_run_phase3",     "idle_ball_stand",       "idle_ball_walk",         "idle_ball_jog",
    "idle_reaction_stand", "idle_still",            "idle_still_ball",
};
// Clips are bound by index, so the names must also stand in the order of the role numbers; the
// assert checks only how many there are.
static_assert(sizeof(kClipNames) / sizeof(kClipNames[0]) == IDLE_CLIPS);

// Turn-indexed entries of the stand bands: the angles each entry is centred on (degrees).
constexpr int32_t kTurnAngles[IDLE_TURN_ENTRIES] = {-179, -135, -90, -45, 0, 45, 90, 135, 179};
static_assert(sizeof(kTurnAngles) / sizeof(kTurnAngles[0]) == IDLE_TURN_ENTRIES);
// Index of the 0 degree entry in kTurnAngles; it has to follow if that list changes.
constexpr int32_t kStraightEntry = 4;
// These weights go into params[0] of the table entries and come back out through
// Mvs_BlendWeightOfEntry.
constexpr float kWalkWeight = 0.7f;
constexpr float kRunWeight = 1.3f;
constexpr float kPhase3RunWeight = 0.8f;
constexpr int32_t kStandTablePhase = 3;
constexpr int32_t kReactionPhase = 9;       // live play: the short-reaction window is shorter
constexpr float kShortWindowLive = 2.0f;    // seconds after team play's stamp
constexpr float kShortWindowOther = 4.0f;
constexpr float kSlowTurnUnits = 27307.0f;  // 150 degrees a second
constexpr float kFullTurnUnits = 65536.0f;

// The parts point at each other: tables to bands, bands to entries. A copy of the whole struct
// would still point into the original, so it is filled in place and handed out by address.
struct STAND_TABLES {
    MOTION_LEVEL2 pivot[IDLE_TURN_ENTRIES];
    MOTION_LEVEL2 walk[IDLE_TURN_ENTRIES];
    MOTION_LEVEL2 jog[IDLE_TURN_ENTRIES];
    MOTION_LEVEL2 run, runPhase3, ballStand, ballWalk, ballJog, reactionStand, still, stillBall;
    MOTION_LEVEL1 normal[4], phase3Ball[3], phase3[4], reaction[3], still1, stillBall1;
    MOTION_TABLE tables[IDLE_STAND_TABLES];
};


// Seat -> seated table: 0 table A, 1 table B.
constexpr int32_t kSeatTables[IDLE_SEATS] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1};
static_assert(sizeof(kSeatTables) / sizeof(kSeatTables[0]) == IDLE_SEATS);

struct SEATED_TABLE {
    MOTION_LEVEL2 entry;
    MOTION_LEVEL1 band;
    MOTION_TABLE table;
};

struct IDLE_MODULE {
    const ANM_CLIP* clips[IDLE_CLIPS];
    SEATED_TABLE seated[2];
    STAND_TABLES stand;
    // Set by the first build. The table getters build on demand, so a table asked for before any
    // clip is bound exists, but with null clips.
    int32_t built;
};

IDLE_MODULE g_idle;

// Wraps an angle into -32768..32767, so that a difference of 40000 becomes -25536, the shorter way
// round.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

float Scale(const COURT_ACTOR* actor) { return actor->scale > 0.0f ? actor->scale : 1.0f; }

// An actor without a move state counts as up, so the tests built on this need no null check.
int32_t PhaseOf(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr ? actor->moveState->idlePhase : IDLE_PHASE_UP;
}

// Without a move state nothing is stored, and PhaseOf goes on answering up.
void SetPhase(COURT_ACTOR* actor, int32_t phase)
{
    if (actor->moveState != nullptr) actor->moveState->idlePhase = phase;
}

void Lock(COURT_ACTOR* actor)
{
    if (actor->moveState != nullptr) actor->moveState->lock |= MOVE_LOCK_LOCKED;
}

void Unlock(COURT_ACTOR* actor)
{
    if (actor->moveState != nullptr) actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

const ANM_CLIP* CurrentClip(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
}

float CurrentTime(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->time : 0.0f;
}

int32_t CurrentLoops(const COURT_ACTOR* actor)
{
    const ANM_CLIP* c = CurrentClip(actor);
    return c != nullptr && (c->flags & ANM_CLIP_LOOPING) != 0;
}

float Random01() { return Rand_GlobalNextFloat(); }

int32_t InSpecialEvent()
{
    return GameType_Is7Sub4();
}

// A clip-space ground vector in the world: heading 0 along +z, 16384 along +x.
void TurnGround(float x, float z, int32_t heading, float* outX, float* outZ)
{
    const float a = static_cast<float>(heading) * (6.28318530718f / 65536.0f);
    const float c = std::cos(a), s = std::sin(a);
    *outX = x * c + z * s;
    *outZ = z * c - x * s;
}

// The channels are stopped and the move locked before the clip starts. A null clip still leaves
// the move locked.
void PlayTurned(COURT_ACTOR* actor, const ANM_CLIP* clip, float blend, float rate, int32_t turn)
{
    Anm_StopPlayerChannels(actor);
    Lock(actor);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, blend, rate, Signed16(turn), 1, 0);
}

// The sit-down values lie over the move state's general params bytes, written by Mvs_SitDownStart
// and read by Mvs_SitDownUpdate. The assert below stops the struct from outgrowing them.
SIT_DOWN_PARAMS* SitParams(MOVE_STATE* ms) { return reinterpret_cast<SIT_DOWN_PARAMS*>(ms->params); }
static_assert(sizeof(SIT_DOWN_PARAMS) <= sizeof(MOVE_STATE::params));

void BuildSeatedTables()
{
    // The flag covers both sets of tables although it is set here, so this must not be called
    // without BuildStandTables, or the getters would hand out stand tables that were never filled.
    g_idle.built = 1;
    for (int32_t t = 0; t < 2; ++t) {
        SEATED_TABLE& s = g_idle.seated[t];
        s.entry = MOTION_LEVEL2{};
        s.entry.kind = MOTION_ENTRY_MOVE_SWITCH;
        s.entry.clip = g_idle.clips[t == 0 ? IDLE_CLIP_SEATED_A : IDLE_CLIP_SEATED_B];
        // The full signed range, so the single seated entry fits whatever the turn is.
        s.entry.turnLow = -32768;
        s.entry.turnHigh = 32767;
        s.entry.move = &MoveDesc_SeatedIdle;
        s.band = MOTION_LEVEL1{0, 0.0f, 1.0f, &s.entry, 1};
        s.table = MOTION_TABLE{&s.band, 0, 1, 0};
    }
}

ANGLE16 TurnAngle(int32_t i) { return Math_DegreesToAngle(static_cast<float>(kTurnAngles[i])); }

// Nine entries by turn, each covering the turns nearest its angle.
void FillByTurn(MOTION_LEVEL2* out, int32_t kind, int32_t firstRole, float weight)
{
    for (int32_t i = 0; i < IDLE_TURN_ENTRIES; ++i) {
        MOTION_LEVEL2& e = out[i];
        e = MOTION_LEVEL2{};
        e.kind = kind;
        e.clip = g_idle.clips[firstRole + i];
        // The limits lie halfway between neighbouring angles. The 45 degree entry runs from (0 +
        // 8192) / 2 = 4096 to (8192 + 16384) / 2 - 1 = 12287, and the 90 degree one starts at
        // 12288; the -1 keeps them from overlapping. The first and last entries reach to the ends
        // of the range so that no turn is left out.
        e.turnLow = i == 0 ? -32768 : (TurnAngle(i - 1) + TurnAngle(i)) / 2;
        e.turnHigh = i == IDLE_TURN_ENTRIES - 1 ? 32767 : (TurnAngle(i) + TurnAngle(i + 1)) / 2 - 1;
        e.referenceTurn = TurnAngle(i);
        e.params[0] = weight;
        // Only locomotion entries take their rate from the stored weight; the other kinds get a
        // constant 1.
        e.rate = kind == MOTION_ENTRY_LOCOMOTION ? Mvs_BlendWeightOfEntry : Mvs_BlendWeightOne;
        e.turnRate = Mvs_IdleTurnRate;
    }
}

// A single entry for all turns, with its reference turn left at 0. Callers that need a narrower
// range set it afterwards.
void FillOne(MOTION_LEVEL2* e, int32_t kind, int32_t role, float weight, const MOVE_DESCRIPTOR* move)
{
    *e = MOTION_LEVEL2{};
    e->kind = kind;
    e->clip = g_idle.clips[role];
    e->turnLow = -32768;
    e->turnHigh = 32767;
    e->params[0] = weight;
    e->move = move;
    e->rate = kind == MOTION_ENTRY_LOCOMOTION ? Mvs_BlendWeightOfEntry : Mvs_BlendWeightOne;
    e->turnRate = Mvs_IdleTurnRate;
}

MOTION_LEVEL1 Band(int32_t kind, float lo, float hi, const MOTION_LEVEL2* entries, int32_t count)
{
    return MOTION_LEVEL1{kind, lo, hi, entries, count};
}

void BuildStandTables()
{
    STAND_TABLES& s = g_idle.stand;
    FillByTurn(s.pivot, MOTION_ENTRY_TURNING, IDLE_CLIP_TURN_FIRST, 1.0f);
    // The straight-ahead entry of the pivot band is the standing idle itself.
    FillOne(&s.pivot[kStraightEntry], MOTION_ENTRY_MOVE_SWITCH, IDLE_CLIP_STANDING, 1.0f, &MoveDesc_StandIdle);
    // FillOne has just opened this entry to all turns. Its limits are narrowed again, to about
    // 22.5 degrees either side, so that the pivots to the left and right can still be chosen.
    s.pivot[kStraightEntry].turnLow = (TurnAngle(kStraightEntry - 1) + TurnAngle(kStraightEntry)) / 2;
    s.pivot[kStraightEntry].turnHigh = (TurnAngle(kStraightEntry) + TurnAngle(kStraightEntry + 1)) / 2 - 1;
    FillByTurn(s.walk, MOTION_ENTRY_LOCOMOTION, IDLE_CLIP_WALK_FIRST, kWalkWeight);
    FillByTurn(s.jog, MOTION_ENTRY_LOCOMOTION, IDLE_CLIP_JOG_FIRST, 1.0f);
    FillOne(&s.run, MOTION_ENTRY_LOCOMOTION, IDLE_CLIP_RUN, kRunWeight, nullptr);
    FillOne(&s.runPhase3, MOTION_ENTRY_LOCOMOTION, IDLE_CLIP_RUN_PHASE3, kPhase3RunWeight, nullptr);
    FillOne(&s.ballStand, MOTION_ENTRY_FIXED, IDLE_CLIP_BALL_STAND, 1.0f, nullptr);
    FillOne(&s.ballWalk, MOTION_ENTRY_LOCOMOTION, IDLE_CLIP_BALL_WALK, kWalkWeight, nullptr);
    FillOne(&s.ballJog, MOTION_ENTRY_LOCOMOTION, IDLE_CLIP_BALL_JOG, 1.0f, nullptr);
    FillOne(&s.reactionStand, MOTION_ENTRY_FIXED, IDLE_CLIP_REACTION_STAND, 1.0f, nullptr);
    FillOne(&s.still, MOTION_ENTRY_MOVE_SWITCH, IDLE_CLIP_STILL, 1.0f, &MoveDesc_StandIdle);
    FillOne(&s.stillBall, MOTION_ENTRY_MOVE_SWITCH, IDLE_CLIP_STILL_BALL, 1.0f, &MoveDesc_StandIdle);
    const int32_t L = MOTION_LEVEL1_LOCOMOTION;
    // The bands of a table meet at the same speeds without gaps: standing to 0.1, walk to 0.55,
    // jog to 0.8 and run to 1.
    s.normal[0] = Band(0, 0.0f, 0.1f, s.pivot, IDLE_TURN_ENTRIES);
    s.normal[1] = Band(L, 0.1f, 0.55f, s.walk, IDLE_TURN_ENTRIES);
    s.normal[2] = Band(L, 0.55f, 0.8f, s.jog, IDLE_TURN_ENTRIES);
    s.normal[3] = Band(L, 0.8f, 1.0f, &s.run, 1);
    s.phase3Ball[0] = Band(0, 0.0f, 0.1f, &s.ballStand, 1);
    s.phase3Ball[1] = Band(L, 0.1f, 0.55f, &s.ballWalk, 1);
    // With the ball there is no run entry, so the jog band reaches up to full speed.
    s.phase3Ball[2] = Band(L, 0.55f, 1.0f, &s.ballJog, 1);
    // Copies the bands, not the entries: both tables share the same pivot, walk and jog entries
    // and differ only in the run.
    for (int32_t i = 0; i < 3; ++i) s.phase3[i] = s.normal[i];
    s.phase3[3] = Band(L, 0.8f, 1.0f, &s.runPhase3, 1);
    s.reaction[0] = Band(0, 0.0f, 0.1f, &s.reactionStand, 1);
    s.reaction[1] = Band(L, 0.1f, 0.55f, s.walk, IDLE_TURN_ENTRIES);
    s.reaction[2] = Band(L, 0.55f, 1.0f, s.jog, IDLE_TURN_ENTRIES);
    s.still1 = Band(0, 0.0f, 1.0f, &s.still, 1);
    s.stillBall1 = Band(0, 0.0f, 1.0f, &s.stillBall, 1);
    // The band count must match the array behind it: the reaction and ball tables have three
    // bands, the normal and phase 3 tables four.
    s.tables[IDLE_TABLE_NORMAL] = MOTION_TABLE{s.normal, 0, 4, 0};
    s.tables[IDLE_TABLE_PHASE3_BALL] = MOTION_TABLE{s.phase3Ball, 0, 3, 0};
    s.tables[IDLE_TABLE_PHASE3] = MOTION_TABLE{s.phase3, 0, 4, 0};
    s.tables[IDLE_TABLE_REACTION] = MOTION_TABLE{s.reaction, 0, 3, 0};
    s.tables[IDLE_TABLE_STILL] = MOTION_TABLE{&s.still1, 0, 1, 0};
    s.tables[IDLE_TABLE_STILL_BALL] = MOTION_TABLE{&s.stillBall1, 0, 1, 0};
}

void BuildTables()
{
    BuildSeatedTables();
    BuildStandTables();
}

int32_t HoldsBall(const COURT_ACTOR* actor) { return Actor_GetHeldBall(actor) != nullptr; }

}  // namespace

MOVE_DESCRIPTOR MoveDesc_StandIdle = {kStandFamily, Mvs_StandIdleStart, Mvs_StandIdleUpdate, Mvs_DefaultAnimOver,
                                      Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_SeatedIdle = {kStandFamily, Mvs_SeatedIdleStart, Mvs_SeatedIdleUpdate, Mvs_DefaultAnimOver,
                                       Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_SitDown = {kStandFamily, Mvs_SitDownStart, Mvs_SitDownUpdate, Mvs_SitDownAnimOver,
                                    Mvs_DefaultEndMove};
// The only one here without an update: a rise just plays until Mvs_StandUpAnimOver ends it.
MOVE_DESCRIPTOR MoveDesc_StandUp = {kStandFamily | 0x1u, Mvs_StandUpStart, nullptr, Mvs_StandUpAnimOver, Mvs_DefaultEndMove};
// Has no start function because Mvs_StartTurnAndCrouch plays the clip itself, since it needs an
// angle and a variant that a start function is not given.
MOVE_DESCRIPTOR MoveDesc_TurnAndCrouch = {kStandFamily, nullptr, Mvs_TurnAndCrouchUpdate, Mvs_TurnAndCrouchAnimOver,
                                          Mvs_DefaultEndMove};

int32_t Mvs_BindIdleClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t r = 0; r < IDLE_CLIPS; ++r) {
        // A clip that is not found leaves null in its role. The moves below check for that, and
        // the return value tells how many roles were filled.
        g_idle.clips[r] = Anm_FindClip(package, Hash_Narrow(kClipNames[r]));
        found += g_idle.clips[r] != nullptr;
    }
    BuildTables();
    return found;
}

void Mvs_SetIdleClip(int32_t role, const ANM_CLIP* clip)
{
    if (role < 0 || role >= IDLE_CLIPS) return;
    g_idle.clips[role] = clip;
    // The entries hold clip pointers, so they are filled again, but in place: a table address
    // handed out earlier stays valid.
    BuildTables();
}

const ANM_CLIP* Mvs_GetIdleClip(int32_t role) { return role >= 0 && role < IDLE_CLIPS ? g_idle.clips[role] : nullptr; }

void Mvs_ClearIdleClips()
{
    std::memset(g_idle.clips, 0, sizeof(g_idle.clips));
    BuildTables();
}

int32_t Mvs_IsPhase0Or6(const COURT_ACTOR* actor)
{
    const int32_t p = PhaseOf(actor);
    return p == IDLE_PHASE_UP || p == IDLE_PHASE_RISING;
}

// The kneel hold is not in this set, so Mvs_SelectStandMotionTable gives a kneeling actor one of
// the stand tables.
int32_t Mvs_IsSeatedOrCrouched(const COURT_ACTOR* actor)
{
    const int32_t p = PhaseOf(actor);
    return p == IDLE_PHASE_SEATED || p == IDLE_PHASE_CROUCH_HOLD || p == IDLE_PHASE_GOING_DOWN;
}

int32_t Mvs_IsIdleTransition(const COURT_ACTOR* actor)
{
    const int32_t p = PhaseOf(actor);
    return p == IDLE_PHASE_RISING || p == IDLE_PHASE_GOING_DOWN;
}

const MOTION_TABLE* Mvs_GetSeatedMotionTable(const COURT_ACTOR* actor)
{
    if (!g_idle.built) BuildTables();
    int32_t seat = actor != nullptr && actor->moveState != nullptr ? actor->moveState->seatIndex : 0;
    if (seat < 0 || seat >= IDLE_SEATS) seat = 0;  // a seat past the bench reads as the first
    return &g_idle.seated[kSeatTables[seat]].table;
}

const MOTION_TABLE* Mvs_GetSeatedTable(int32_t which)
{
    if (!g_idle.built) BuildTables();
    // Any number but 1 gives table A.
    return &g_idle.seated[which == 1 ? 1 : 0].table;
}

int32_t Mvs_IsClipHoldFlagged(const ANM_CLIP* clip) { return clip != nullptr && (clip->attribute & kHoldBits) != 0; }

// Expects an angle already wrapped to the signed range: 60000 fails although it means -5536.
// Exactly a quarter turn, 16384, still passes.
int32_t Mvs_IsWithinQuarterTurn(int32_t angle) { return angle > -16385 && angle < 16385; }

void Mvs_SetContactFlag40(CONTACT_RECORD* contact)
{
    if (contact != nullptr) contact->flags |= 0x40u;
}

// Works the phase out from the pose: first by which hold clip is playing, then by a stored hold,
// and last by the height of the root, scaled to the actor's size.
int32_t Mvs_ComputeIdlePhase(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = CurrentClip(actor);
    if (clip != nullptr) {
        if (clip == g_idle.clips[IDLE_CLIP_KNEEL_HOLD_A] || clip == g_idle.clips[IDLE_CLIP_KNEEL_HOLD_B])
            return IDLE_PHASE_KNEEL_HOLD;
        if (clip == g_idle.clips[IDLE_CLIP_CROUCH_HOLD]) return IDLE_PHASE_CROUCH_HOLD;
    }
    const int32_t stored = PhaseOf(actor);
    // A stored hold is kept as it is, because the height test below can tell only seated, up,
    // rising and going down.
    if (stored == IDLE_PHASE_CROUCH_HOLD || stored == IDLE_PHASE_KNEEL_HOLD) return stored;
    if (clip == nullptr) return stored;
    const float scale = Scale(actor);
    const float h = Anm_GetClipRootHeight(clip, CurrentTime(actor)) * scale;
    const ANM_CLIP* seated = g_idle.clips[IDLE_CLIP_SEATED_A];
    const ANM_CLIP* standing = g_idle.clips[IDLE_CLIP_STANDING];
    if (seated != nullptr && std::fabs(h - Anm_GetClipRootHeight(seated, 0.0f) * scale) < kSameHeight)
        return IDLE_PHASE_SEATED;
    // Without a standing clip hs equals h, and the next test then answers up.
    const float hs = standing != nullptr ? Anm_GetClipRootHeight(standing, 0.0f) * scale : h;
    if (h - hs < 0.0f || std::fabs(h - hs) < kSameHeight) return IDLE_PHASE_UP;
    return h < Anm_GetClipRootHeight(clip, clip->duration) * scale ? IDLE_PHASE_RISING : IDLE_PHASE_GOING_DOWN;
}

// Here d is the actor's facing minus the seat's. Up to 65 degrees takes a straight clip, chosen by
// the lowest bit of draw; up to 165 a quarter clip by the sign; beyond that the about clip. For
// example 50000 wraps to -15536 and gives the left quarter.
const ANM_CLIP* Mvs_ChooseSitDownClip(int32_t d, uint32_t draw)
{
    d = Signed16(d);
    const int32_t m = d < 0 ? -d : d;
    if (m > kSitStraightWithin) {
        if (m < kSitQuarterBelow) return g_idle.clips[d < 0 ? IDLE_CLIP_SIT_QUARTER_LEFT : IDLE_CLIP_SIT_QUARTER_RIGHT];
        return g_idle.clips[IDLE_CLIP_SIT_ABOUT];
    }
    return g_idle.clips[(draw & 1u) == 0 ? IDLE_CLIP_SIT_STRAIGHT_A : IDLE_CLIP_SIT_STRAIGHT_B];
}

void Mvs_SitDownStart(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr || actor->motion == nullptr) return;
    VECTOR4 seat = {};
    ANGLE16 f = 0;
    Actor_GetStationSpot(actor, &seat, &f, 0);
    const int32_t facing = Anm_GetActorFacing(actor);
    const uint32_t draw = static_cast<uint32_t>(Rand_GlobalNext64());
    const ANM_CLIP* clip = Mvs_ChooseSitDownClip(facing - f, draw);

    SIT_DOWN_PARAMS* p = SitParams(ms);
    *p = SIT_DOWN_PARAMS{0.0f, 0.0f, kSitNudgeSeconds, 0.0f, 0.0f};
    int32_t turn = Signed16(f - facing);
    if (clip != nullptr) {
        ANM_ROOT_SAMPLE whole = {};
        Anm_GetClipRootDelta(clip, &whole, 0.0f, clip->duration);
        // The clip turns the actor too, so its own turn is taken off the start. With f 16384,
        // facing 0 and a clip turning 8192, he starts turned by 8192 and ends at 16384, the seat's
        // facing.
        turn = Signed16(f - facing - whole.angle);
        const float scale = Scale(actor);
        float ex = 0.0f, ez = 0.0f;
        // The clip's whole travel, turned to the heading he starts on, shows where the clip alone
        // would put him.
        TurnGround(whole.x * scale, whole.z * scale, facing + turn, &ex, &ez);
        const VECTOR4& at = actor->motion->current.position;
        // What is left between that end point and the seat: with the seat at 100, the actor at 20
        // and a travel of 70, it is 10. Mvs_SitDownUpdate spreads it over kSitNudgeSeconds.
        p->offsetX = seat.x - (at.x + ex);
        p->offsetZ = seat.z - (at.z + ez);
    }
    SetPhase(actor, IDLE_PHASE_GOING_DOWN);
    PlayTurned(actor, clip, 1.0f / 6.0f, 0.85f + 0.4f * Random01(), turn);
    Expr_OnReactionB(actor);
}

void Mvs_SitDownUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    ms->idlePhase = Mvs_ComputeIdlePhase(actor);
    const ANM_CLIP* clip = CurrentClip(actor);
    if (clip != nullptr && (clip->attribute & (kHoldBits | kEndBit)) != 0) {
        Mvs_DefaultAnimOver(actor);
        ms->idlePhase = IDLE_PHASE_UP;
    }
    // Players are nudged only in the special event; other kinds of actor are nudged unless flag
    // bit 0 is set.
    const bool nudge = actor->kind == ACTOR_KIND_PLAYER ? InSpecialEvent() != 0 : (actor->flags & 1u) == 0;
    if (!nudge) return;
    SIT_DOWN_PARAMS* p = SitParams(ms);
    const float dt = TimerRoot_LastFrameTime();
    // Written as negated comparisons so that a NaN is turned away along with zero, before the
    // division below.
    if (!(dt > 0.0f) || !(p->duration > 0.0f)) return;
    p->elapsed += dt;
    float u = p->elapsed / p->duration;
    if (u > 1.0f) u = 1.0f;
    // Eases in and out: u = 0.25 gives 0.156 and u = 0.5 gives 0.5.
    const float s = u * u * (3.0f - 2.0f * u);
    // Only the growth since the last call is applied, so the steps add up to exactly one whole
    // offset. For an offset of 40, going from u = 0.25 to 0.5 moves him by 13.75. Once u is held
    // at 1 the step is 0.
    Motion_NudgeActor(actor, (s - p->previous) * p->offsetX, (s - p->previous) * p->offsetZ);
    p->previous = s;
}

void Mvs_SitDownAnimOver(COURT_ACTOR* actor)
{
    // Set before the default handling, so that a table selection from there on finds him seated
    // and takes the seat's table.
    SetPhase(actor, IDLE_PHASE_SEATED);
    Expr_ToIdle(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_StandUpStart(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    Lock(actor);
    if (!Mvs_IsPhase0Or6(actor)) {
        // Read from the pose rather than from the stored phase, because the rise has to begin in
        // the posture he is really in.
        const int32_t phase = Mvs_ComputeIdlePhase(actor);
        const ANM_CLIP* clip;
        float rate;
        if (phase == IDLE_PHASE_KNEEL_HOLD) {
            // Hold A and hold B each have their own rise, so the clip playing now decides. A kneel
            // recognised only by its stored phase takes rise A.
            clip = g_idle.clips[CurrentClip(actor) == g_idle.clips[IDLE_CLIP_KNEEL_HOLD_B] ? IDLE_CLIP_RISE_KNEEL_B
                                                                                            : IDLE_CLIP_RISE_KNEEL_A];
            rate = 1.1f + 0.05f * Random01();
        } else if (phase == IDLE_PHASE_CROUCH_HOLD) {
            clip = g_idle.clips[IDLE_CLIP_RISE_CROUCH];
            rate = 1.1f + 0.05f * Random01();
        } else {
            clip = g_idle.clips[IDLE_CLIP_STAND_FROM_SEAT];
            // The rise from the seat runs at 0.5 to 0.9 of its normal speed, the rises from kneel
            // and crouch at 1.1 to 1.15.
            rate = 0.5f + 0.4f * Random01();
        }
        PlayTurned(actor, clip, 0.25f, rate, 0);
        ms->idlePhase = IDLE_PHASE_RISING;
        Expr_OnReactionB(actor);
        return;
    }
    // Already up or rising: a rise still playing goes on; otherwise the stand move takes over.
    if (ms->idlePhase == IDLE_PHASE_RISING && !CurrentLoops(actor)) return;
    // The lock taken at the top has to go before the stand move starts.
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

void Mvs_StandUpAnimOver(COURT_ACTOR* actor)
{
    SetPhase(actor, IDLE_PHASE_UP);
    Expr_ToIdle(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_StartTurnAndCrouch(COURT_ACTOR* actor, int32_t angle, int32_t variant)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // The move is started before the lock is set and the clip played, since its descriptor plays
    // nothing by itself.
    Mvs_StartMove(actor, &MoveDesc_TurnAndCrouch);
    Lock(actor);
    // More than a quarter turn either way takes the about clip; exactly 0x4000 still counts as a
    // quarter.
    const bool about = Signed16(angle) > 0x4000 || Signed16(angle) < -0x4000;
    const bool kneel = variant == IDLE_TURN_KNEEL;
    const int32_t role = kneel ? (about ? IDLE_CLIP_KNEEL_TURN_ABOUT : IDLE_CLIP_KNEEL_TURN_QUARTER)
                               : (about ? IDLE_CLIP_CROUCH_TURN_ABOUT : IDLE_CLIP_CROUCH_TURN_QUARTER);
    // Subtracting the present facing makes angle a world heading: the clip begins on it whichever
    // way he stood before.
    PlayTurned(actor, g_idle.clips[role], 1.0f / 6.0f, 1.2f + 0.15f * Random01(), angle - Anm_GetActorFacing(actor));
    SetPhase(actor, IDLE_PHASE_GOING_DOWN);
    Mvs_SetContactFlag40(actor->contact);
    Expr_OnReactionB(actor);
}

// Tells how far the turn will carry the actor without playing it. The clip choice repeats that of
// Mvs_StartTurnAndCrouch, so the two must be changed together or the offset will no longer match
// the move. Without a clip the offset is zero.
void Mvs_GetTurnAndCrouchOffset(COURT_ACTOR* actor, int32_t angle, int32_t variant, VECTOR4* out)
{
    if (out == nullptr) return;
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    const bool about = Signed16(angle) > 0x4000 || Signed16(angle) < -0x4000;
    const bool kneel = variant == IDLE_TURN_KNEEL;
    const ANM_CLIP* clip = g_idle.clips[kneel ? (about ? IDLE_CLIP_KNEEL_TURN_ABOUT : IDLE_CLIP_KNEEL_TURN_QUARTER)
                                              : (about ? IDLE_CLIP_CROUCH_TURN_ABOUT : IDLE_CLIP_CROUCH_TURN_QUARTER)];
    if (clip == nullptr) return;
    ANM_ROOT_SAMPLE whole = {};
    Anm_GetClipRootDelta(clip, &whole, 0.0f, clip->duration);
    const float scale = actor != nullptr ? Scale(actor) : 1.0f;
    TurnGround(whole.x * scale, whole.z * scale, angle, &out->x, &out->z);
}

void Mvs_TurnAndCrouchUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    // Requests wait until he is down; Mvs_TurnAndCrouchAnimOver changes the phase and so opens
    // this move to them.
    if (ms == nullptr || ms->idlePhase == IDLE_PHASE_GOING_DOWN) return;
    const int32_t mode = actor->control != nullptr ? actor->control->requestedMove : 0;
    if (mode == 122 || mode == 123) {
        // The lock has been held since Mvs_StartTurnAndCrouch and is released before the requested
        // move starts.
        Unlock(actor);
        Mvs_StartDefaultMove(actor, mode);
    }
}

void Mvs_TurnAndCrouchAnimOver(COURT_ACTOR* actor)
{
    const ANM_CLIP* finished = CurrentClip(actor);
    // The crouch hold is the default, also when no clip is playing. The two kneel turns each lead
    // to their own hold, which later decides the matching rise in Mvs_StandUpStart.
    int32_t role = IDLE_CLIP_CROUCH_HOLD;
    int32_t phase = IDLE_PHASE_CROUCH_HOLD;
    if (finished != nullptr && finished == g_idle.clips[IDLE_CLIP_KNEEL_TURN_ABOUT]) {
        role = IDLE_CLIP_KNEEL_HOLD_A;
        phase = IDLE_PHASE_KNEEL_HOLD;
    } else if (finished != nullptr && finished == g_idle.clips[IDLE_CLIP_KNEEL_TURN_QUARTER]) {
        role = IDLE_CLIP_KNEEL_HOLD_B;
        phase = IDLE_PHASE_KNEEL_HOLD;
    }
    // Only the clip changes here, not the move, so Mvs_TurnAndCrouchUpdate keeps running during
    // the hold. The phase is set even if the hold clip is missing.
    if (g_idle.clips[role] != nullptr) Anm_PlayActorAnim(actor, g_idle.clips[role], 0.0f, 1.0f / 3.0f, 1.0f, 0, 0, 0);
    SetPhase(actor, phase);
    Expr_ToIdle(actor);
}

void Mvs_NudgeToStationSpot(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->motion == nullptr || PhaseOf(actor) != IDLE_PHASE_SEATED) return;
    VECTOR4 spot = {};
    ANGLE16 f = 0;
    Actor_GetStationSpot(actor, &spot, &f, 0);
    const VECTOR4& at = actor->motion->current.position;
    // A tenth of what is left at each call: 50 away moves him 5, then 4.5, so he closes in without
    // overshooting. The speed depends on how often this is called.
    Motion_NudgeActor(actor, (spot.x - at.x) * kStationShare, (spot.z - at.z) * kStationShare);
    const int32_t facing = Anm_GetActorFacing(actor);
    int32_t d = Signed16(f - facing);
    // Limits the turn to 4 degrees a call either way, so a seat a quarter turn off takes 23 calls
    // to face.
    if (d > kStationTurnStep) d = kStationTurnStep;
    if (d < -kStationTurnStep) d = -kStationTurnStep;
    if (d != 0) Anm_SetActorFacing(actor, (facing + d) & 0xFFFF);
}

void Mvs_SeatedIdleStart(COURT_ACTOR* actor)
{
    if (!Mvs_IsSeatedOrCrouched(actor)) {
        // Not down: the stand tables apply and the stand move takes over.
        Mvs_SelectStandMotionTable(actor);
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    const MOVE_STATE* ms = actor->moveState;
    // The clip comes from the entry last selected from the motion table, so a selection must have
    // been made before this move starts; without one nothing is played.
    const MOTION_LEVEL2* entry = ms != nullptr ? ms->locomotion.level2 : nullptr;
    const ANM_CLIP* clip = entry != nullptr ? entry->clip : nullptr;
    if (clip == nullptr) return;
    VECTOR4 spot = {};
    ANGLE16 f = 0;
    int32_t target;
    if (Actor_GetStationSpot(actor, &spot, &f, 0) != 0) {
        target = f;
    } else {
        // No spot of its own: face the court's centre line x = 0.
        const float x = actor->motion != nullptr ? actor->motion->current.position.x : 0.0f;
        // 0x4000 faces along +x and 0xC000 along -x, so on either side he looks inwards.
        target = x > 0.0f ? 0xC000 : 0x4000;
    }
    ANM_ROOT_SAMPLE whole = {};
    Anm_GetClipRootDelta(clip, &whole, 0.0f, clip->duration);
    // As in Mvs_SitDownStart, the clip's own turn is taken off so that he ends on the target
    // heading.
    Anm_PlayActorAnim(actor, clip, 0.0f, 1.0f / 3.0f, 1.0f, Signed16(target - Anm_GetActorFacing(actor) - whole.angle), 1,
                      0);
}

void Mvs_SeatedIdleUpdate(COURT_ACTOR* actor) { Mvs_NudgeToStationSpot(actor); }

// ---- The stand tables of the bench players and the standing idle ----

const MOTION_TABLE* Mvs_GetStandMotionTable(int32_t which)
{
    if (which < 0 || which >= IDLE_STAND_TABLES) return nullptr;
    if (!g_idle.built) BuildTables();
    // Points into the module record, so the caller must not free it, and a later rebuild shows
    // through it.
    return &g_idle.stand.tables[which];
}

void Mvs_SelectStandMotionTable(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    const MOTION_TABLE* table;
    // The order is the priority: being down comes first, then the keep-still bit, then a reaction
    // pose, and only after these the game phase. Whether he holds the ball matters only for the
    // still tables and for phase 3.
    if (Mvs_IsSeatedOrCrouched(actor)) {
        table = Mvs_GetSeatedMotionTable(actor);
    } else if (actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0) {
        table = Mvs_GetStandMotionTable(HoldsBall(actor) ? IDLE_TABLE_STILL_BALL : IDLE_TABLE_STILL);
    } else if (Bhv_RecordHoldsState(actor, BHV_RECORD_REACTION_POSE)) {
        table = Mvs_GetStandMotionTable(IDLE_TABLE_REACTION);
    } else if (Game_GetPhase() != kStandTablePhase) {
        table = Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL);
    } else {
        table = Mvs_GetStandMotionTable(HoldsBall(actor) ? IDLE_TABLE_PHASE3_BALL : IDLE_TABLE_PHASE3);
    }
    Anm_SelectMotionTableEntry(actor, table);
}

void Mvs_StandIdleStart(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    const ANM_CLIP* clip = g_idle.clips[IDLE_CLIP_STANDING];
    ms->modeWords[0] = 0;
    if (clip == nullptr) return;
    float start, rate;
    if (CurrentClip(actor) == clip) {
        // If the standing clip is playing already, its time and rate are kept, so starting the
        // idle again causes no jump.
        start = CurrentTime(actor);
        rate = actor->instance->slotA->rate;
    } else {
        // Stops 0.01 short of the end: a clip of 4 seconds starts somewhere from 0 to 3.99. With
        // the varied rate below, actors who start together do not move in step.
        const float span = clip->duration > 0.01f ? clip->duration - 0.01f : 0.0f;
        start = span * Random01();
        rate = 0.85f + 0.3f * Random01();
    }
    Anm_PlayActorAnim(actor, clip, start, 1.0f / 3.0f, rate, 0, 0, 0);
}

void Mvs_StandIdleUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    // Remembered to see whether the selection below moves to another entry, as it may when his
    // speed or turn leaves the present one.
    const MOTION_LEVEL2* before = ms->locomotion.level2;
    const int32_t fresh = ms->locomotion.freshTable;
    const MOTION_TABLE* table = ms->locomotion.table;
    ms->locomotion.table = nullptr;  // the selection runs again on the same table
    Anm_SelectMotionTableEntry(actor, table);
    // Put back so that this repeated selection does not pass for a change of table.
    ms->locomotion.freshTable = fresh;
    const int32_t mode = actor->control != nullptr ? actor->control->requestedMove : 0;
    // Same entry and no request: the idle goes on and he only turns toward the desired heading.
    // Anything else unlocks him and hands over to the stand move.
    if (ms->locomotion.level2 == before && mode == 0) {
        if (actor->control != nullptr && !Anm_IsTurnLocked(actor->instance))
            Mvs_TurnTowardAtRate(actor, actor->control->desiredHeading, 65536.0f);
        return;
    }
    Unlock(actor);
    ms->modeWords[0] = 0;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

float Mvs_BlendWeightOne(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }

float Mvs_BlendWeightZero(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.0f; }

float Mvs_BlendWeightOfEntry(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2* entry, const ANM_CLIP*)
{
    // The weight FillByTurn or FillOne stored, such as 0.7 for a walk and 1.3 for the run.
    return entry != nullptr ? entry->params[0] : 1.0f;
}

float Mvs_IdleTurnRate(COURT_ACTOR* actor, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*)
{
    constexpr float kUnitsToRadians = 6.28318530718f / 65536.0f;
    const float window = Game_GetPhase() == kReactionPhase ? kShortWindowLive : kShortWindowOther;
    const bool open = Gameplay_GetTime() - TeamPlay_GetReactionStamp() < window;
    // The slow rate needs both a recent reaction and a move less than a second old.
    const bool fresh = actor != nullptr && actor->moveState != nullptr && actor->moveState->timeInMove < 1.0f;
    // Converted to radians: the slow rate comes to about 2.62 and the full one to about 6.28.
    return (open && fresh ? kSlowTurnUnits : kFullTurnUnits) * kUnitsToRadians;
}

void Mvs_PlaceBenchPlayersAtStart()
{
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr; a = a->nextActor) {
        if (a->kind != ACTOR_KIND_BENCH || a->moveState == nullptr) continue;
        // Selected directly rather than through Mvs_SelectStandMotionTable, which would read the
        // phase that is reset only on the next line and could pick a seated table.
        Anm_SelectMotionTableEntry(a, Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL));
        a->moveState->idlePhase = IDLE_PHASE_UP;
        // Without the clips bound the bench keeps what it plays.
        const MOTION_LEVEL2* entry = a->moveState->locomotion.level2;
        if (entry != nullptr && entry->clip != nullptr) Anm_PlayMotionTableEntry(a);
        // Replaces the entry's clip with the standing idle from a random point between 10 and 90
        // percent of its length, so 0.5 to 4.5 seconds into a clip of 5.
        if (const ANM_CLIP* clip = g_idle.clips[IDLE_CLIP_STANDING])
            Anm_StartActorAnim(a, clip, clip->duration * (0.1f + 0.8f * Random01()), 0.9f + 0.2f * Random01());
        VECTOR4 spot = {};
        Actor_GetStationSpot(a, &spot, nullptr, 0);
        Motion_PlaceActor(a, 1, spot.x, spot.z);
        // Each of them faces along -x at first, whatever the facing of his station.
        Anm_SetActorFacing(a, 0xC000);
    }
}

void Bench_InitMoves() { Mvs_PlaceBenchPlayersAtStart(); }
