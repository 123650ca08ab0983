/*
 * Animates actors beside the court with three kinds of move: an idle that draws random clips from
 * a list, a gesture for seated or crouched actors, and a move that holds one given clip. The frame
 * callbacks run first, choosing a motion table from posture, control state and game phase; table
 * entries name the idle moves, whose handlers are bound by the descriptors further down. Clips,
 * tables and gesture rows share one module record, and the tables copy clip pointers, so a clip
 * change rebuilds them. The idle, gesture and single-clip moves hold a lock on the move state,
 * which the code here releases before it starts another move.
 */
#include "basketball/code/ai/sideactor.h"

#include <cstring>

#include "basketball/code/ai/expressions.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/baselinemove.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

// The descriptors below all carry this kind word. SideActor_FrameCallback changes motion tables
// only while the current move's kind reads as 1, so a move of another kind keeps its own table.
constexpr uint32_t kStandFamily = 0x01u << MOVE_KIND_SHIFT;
constexpr float kBlend = 1.0f / 3.0f;
// Upper limit of the standing band in the tables and also the stick threshold in the idle's update
// and the frame callback. The uses belong together: the idle looks for a new table entry just when
// the stick leaves the standing band.
constexpr float kStickStill = 0.1f;
constexpr float kFastBand = 0.625f;
constexpr float kFastRate = 1.2f;
constexpr float kListChangeAfter = 1.0f;  // seconds between list changes
constexpr float kLeaveAfter = 0.5f;       // seconds before the stick may end the idle
// Headings use 65536 units for a full turn, so 16384 is 90 degrees.
constexpr int32_t kQuarterTurn = 16384;
constexpr float kGestureStick = 0.2f;
constexpr float kActorClipStick = 0.25f;
constexpr int32_t kStandUpModeA = 122;
constexpr int32_t kStandUpModeB = 123;
// Turn rates in the same angle units: 65536 is a full turn, 36409 about 200 degrees and 14564
// about 80 degrees.
constexpr float kTurnRateIdle = 65536.0f;
constexpr float kTurnRateLive = 36409.0f;
constexpr float kTurnRateLiveFlagged = 14564.0f;

// Placeholder clip names by role; any clips of these roles' poses serve.
constexpr const char* kClipNames[SIDE_CLIPS] = {
    "side_stand",        "side_pace",         "side_idle_a3",      "side_live_neg_1",   "side_live_neg_2",
    "side_live_neg_3",   "side_live_neg_4",   "side_live_pos_1",   "side_live_pos_2",   "side_live_pos_3",
    "side_live_pos_4",   "side_live_shared",  "side_turn_m180",    "side_turn_m135",    "side_turn_m090",
    "side_turn_m045",    "side_turn_p045",    "side_turn_p090",    "side_turn_p135",    "side_turn_p180",
    "side_pace_m180",    "side_pace_m135",    "side_pace_m090",    "side_pace_m045",    "side_pace_000",
    "side_pace_p045",    "side_pace_p090",    "side_pace_p135",    "side_pace_p180",    "side_walk_back",
    "side_walk_back_l",  "side_walk_left",    "side_walk_right",   "side_walk_back_r",  "corner_home_1",
    "corner_home_2",     "corner_home_3",     "corner_home_4",     "corner_away_1",     "corner_away_2",
    "corner_away_3",     "corner_away_4",
};
static_assert(sizeof(kClipNames) / sizeof(kClipNames[0]) == SIDE_CLIPS);

// The nine turn angles of the standing and pacing entries; the standing entry has no clip at 0.
constexpr int32_t kTurnAngles[9] = {-32586, -24576, -16384, -8192, 0, 8192, 16384, 24576, 32586};
// The outer angles are about 179 degrees, not 180: in 16 bits -32768 and 32768 are the same
// heading, while -32586 and 32586 remain two different ones.
static_assert(sizeof(kTurnAngles) / sizeof(kTurnAngles[0]) == 9);

// A band of turn angles from low to high that shares one clip; centre becomes the entry's
// reference turn.
struct DIRECTION_ROW {
    int32_t low, high, centre;
    int32_t clip;  // role
};
// Neighbouring bands overlap by 1638 units, about 9 degrees: a turn of 12000 lies both in the
// forward band, which ends at 13107, and in the right-hand one, which starts at 11469. Straight
// back needs two rows because the angle wraps there.
constexpr DIRECTION_ROW kDirections[7] = {
    {-32768, -27853, -32768, SIDE_CLIP_WALK_BACK},      {-29491, -19661, -24576, SIDE_CLIP_WALK_BACK_LEFT},
    {-21299, -11469, -16384, SIDE_CLIP_WALK_LEFT},      {-13107, 13107, 0, SIDE_CLIP_PACING},
    {11469, 21299, 16384, SIDE_CLIP_WALK_RIGHT},        {19661, 29491, 24576, SIDE_CLIP_WALK_BACK_RIGHT},
    {27853, 32768, 32768, SIDE_CLIP_WALK_BACK},
};
static_assert(sizeof(kDirections) / sizeof(kDirections[0]) == 7);

// Indexed by SIDE_LIST from A to C. Five in B and C means four clips of their own plus the one
// they share.
constexpr int32_t kListLengths[3] = {3, 5, 5};
static_assert(sizeof(kListLengths) / sizeof(kListLengths[0]) == 3);

// The idle's own data, laid over the move state's parameter words. It is meaningful only while the
// idle is the current move; listTime is restarted at each change of clip list and each clip end.
struct SIDE_IDLE_PARAMS {
    const MOTION_LEVEL2* entryAtStart;
    float listTime;  // gameplay seconds
    int32_t list;
};
// IdleParams casts the parameter words to this struct, so a larger struct would write past them.
static_assert(sizeof(SIDE_IDLE_PARAMS) <= sizeof(MOVE_STATE::params));

// The levels point at one another inside this same object: tables to bands, bands to entries,
// entries to turn lists. A copy would still point into the original. The turn lists have a tenth
// slot for the closing null.
struct SIDE_TABLE_SET {
    MOTION_TURN_CLIP standTurns[9];
    MOTION_TURN_CLIP paceTurns[9];
    const void* standTurnList[10];
    const void* paceTurnList[10];
    MOTION_LEVEL2 standing, pacing, fastPacing, seatedPositive, seatedOther;
    MOTION_LEVEL2 directions[7], fastDirections[7];
    MOTION_LEVEL1 upright[3], turnInPlace, seatedPositive1, seatedOther1, live[3];
    MOTION_TABLE tables[SIDE_TABLES];
};

struct SIDE_MODULE {
    const ANM_CLIP* clips[SIDE_CLIPS];
    SIDE_TABLE_SET t;
    CORNER_CLIP_ROW corner[2][CORNER_ROWS];
    // Zero at program start because the record is static; set at the end of BuildTables.
    int32_t built;
};

SIDE_MODULE g_side;

// Rate callbacks for table entries. They ignore their arguments, so the entry alone decides the
// rate.
float RateOne(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }
float RateFast(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return kFastRate; }
float RateZero(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.0f; }
// Goes through a callback so that the turn rate follows the phase at the time of the call, not the
// phase when the tables were built.
float TurnRateOf(COURT_ACTOR* actor, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*)
{
    return SideActor_TurnRate(actor);
}

// Fills one table entry. A negative role leaves the clip null for the caller to set, as the seated
// entries do; fields not named here stay zero.
MOTION_LEVEL2 Entry(int32_t kind, int32_t role, int32_t low, int32_t high, int32_t centre, float speed,
                    const MOVE_DESCRIPTOR* move, MOTION_RATE_FN rate, MOTION_RATE_FN turnRate, const void* const* turns)
{
    MOTION_LEVEL2 e = {};
    e.kind = kind;
    e.clip = role >= 0 ? g_side.clips[role] : nullptr;
    e.turnLow = low;
    e.turnHigh = high;
    e.referenceTurn = centre;
    e.params[0] = e.params[1] = speed;
    e.move = move;
    e.rate = rate;
    e.turnRate = turnRate;
    e.transitions = turns;
    return e;
}

// Rebuilds all tables in place from the bound clips. The addresses do not change, so a table
// pointer held in a move state still points at the same table after a rebuild, now with the new
// clips.
void BuildTables()
{
    SIDE_TABLE_SET& t = g_side.t;
    // Advances only at angles that have a standing clip. Indices 0 to 3 take the first four roles,
    // index 4 (angle 0) gets null, and index 5 goes on with the fifth role. The pacing turns have
    // all nine and can use i directly.
    int32_t standRole = SIDE_CLIP_STAND_TURN_FIRST;
    for (int32_t i = 0; i < 9; ++i) {
        t.standTurns[i] = MOTION_TURN_CLIP{kTurnAngles[i] == 0 ? nullptr : g_side.clips[standRole++], nullptr,
                                           kTurnAngles[i]};
        t.paceTurns[i] = MOTION_TURN_CLIP{g_side.clips[SIDE_CLIP_PACE_TURN_FIRST + i], nullptr, kTurnAngles[i]};
        t.standTurnList[i] = &t.standTurns[i];
        t.paceTurnList[i] = &t.paceTurns[i];
    }
    // The null in the tenth slot ends each list, as the entries carry no length for it.
    t.standTurnList[9] = t.paceTurnList[9] = nullptr;
    t.standing = Entry(8, SIDE_CLIP_STANDING, -32768, 32768, 0, 1.0f, &MoveDesc_SideActorIdle, RateOne, RateZero,
                       t.standTurnList);
    t.pacing = Entry(7, SIDE_CLIP_PACING, -32768, 32768, 0, 1.0f, nullptr, RateOne, TurnRateOf, t.paceTurnList);
    t.fastPacing = Entry(7, SIDE_CLIP_PACING, -32768, 32768, 0, kFastRate, nullptr, RateFast, TurnRateOf, t.paceTurnList);
    // Role -1, because the seated clips belong to the stand tables and come from Mvs_GetIdleClip.
    t.seatedPositive = Entry(3, -1, -32768, 32768, 0, 1.0f, &MoveDesc_SideActorSeatedIdle, RateOne, RateZero, nullptr);
    t.seatedPositive.clip = Mvs_GetIdleClip(IDLE_CLIP_SEATED_B);
    t.seatedOther = t.seatedPositive;
    t.seatedOther.clip = Mvs_GetIdleClip(IDLE_CLIP_SEATED_A);
    for (int32_t i = 0; i < 7; ++i) {
        const DIRECTION_ROW& d = kDirections[i];
        t.directions[i] = Entry(4, d.clip, d.low, d.high, d.centre, 1.0f, nullptr, RateOne, RateZero, nullptr);
        t.fastDirections[i] = Entry(4, d.clip, d.low, d.high, d.centre, kFastRate, nullptr, RateFast, RateZero, nullptr);
    }
    const int32_t L = MOTION_LEVEL1_LOCOMOTION;
    // Stick bands: below 0.1 stands, 0.1 to 0.625 paces, and 0.625 to 1 paces at rate 1.2. The
    // live bands further down split the same way but choose among seven directions.
    t.upright[0] = MOTION_LEVEL1{0, 0.0f, kStickStill, &t.standing, 1};
    t.upright[1] = MOTION_LEVEL1{L, kStickStill, kFastBand, &t.pacing, 1};
    t.upright[2] = MOTION_LEVEL1{L, kFastBand, 1.0f, &t.fastPacing, 1};
    // Covers the whole stick range with the standing entry, so a full stick still does not make
    // the actor walk. It is the same entry object as in the upright and live tables, which
    // SideActorIdle_Update relies on when it compares entry pointers.
    t.turnInPlace = MOTION_LEVEL1{0, 0.0f, 1.0f, &t.standing, 1};
    t.seatedPositive1 = MOTION_LEVEL1{0, 0.0f, 1.0f, &t.seatedPositive, 1};
    t.seatedOther1 = MOTION_LEVEL1{0, 0.0f, 1.0f, &t.seatedOther, 1};
    t.live[0] = MOTION_LEVEL1{0, 0.0f, kStickStill, &t.standing, 1};
    t.live[1] = MOTION_LEVEL1{L, kStickStill, kFastBand, t.directions, 7};
    t.live[2] = MOTION_LEVEL1{L, kFastBand, 1.0f, t.fastDirections, 7};
    t.tables[SIDE_TABLE_UPRIGHT] = MOTION_TABLE{t.upright, 0, 3, 1};
    t.tables[SIDE_TABLE_TURN_IN_PLACE] = MOTION_TABLE{&t.turnInPlace, 0, 1, 0};
    t.tables[SIDE_TABLE_SEATED_POSITIVE_Z] = MOTION_TABLE{&t.seatedPositive1, 0, 1, 0};
    t.tables[SIDE_TABLE_SEATED_OTHER] = MOTION_TABLE{&t.seatedOther1, 0, 1, 0};
    t.tables[SIDE_TABLE_LIVE] = MOTION_TABLE{t.live, 0, 3, 0};

    // Both corner tables: the same numbers, their own clips.
    constexpr float kWaits[CORNER_ROWS][2] = {{5.0f, 12.0f}, {5.0f, 12.0f}, {20.0f, 20.0f}, {20.0f, 20.0f}};
    // Rows 0 and 1 wait a random 5 to 12 seconds, rows 2 and 3 a fixed 20, and a row that comes
    // due plays about one time in three.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t r = 0; r < CORNER_ROWS; ++r)
            g_side.corner[side][r] = CORNER_CLIP_ROW{
                g_side.clips[(side == 0 ? SIDE_CLIP_CORNER_HOME_FIRST : SIDE_CLIP_CORNER_AWAY_FIRST) + r], kWaits[r][0],
                kWaits[r][1], 0, 0.3333f};
    g_side.built = 1;
}

// Builds on first use, then fetches the seated clips again on each call, since those can be bound
// after the tables were built.
void EnsureBuilt()
{
    if (!g_side.built) BuildTables();
    // The seated entries and list A share the stand tables' clips, which bind on their own.
    g_side.t.seatedPositive.clip = Mvs_GetIdleClip(IDLE_CLIP_SEATED_B);
    g_side.t.seatedOther.clip = Mvs_GetIdleClip(IDLE_CLIP_SEATED_A);
}

// Wraps an angle difference to the short way round: 40000 becomes -25536, a turn to the other
// side.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

SIDE_IDLE_PARAMS* IdleParams(MOVE_STATE* ms) { return reinterpret_cast<SIDE_IDLE_PARAMS*>(ms->params); }
ACTOR_CLIP_PARAMS* ClipParams(MOVE_STATE* ms) { return reinterpret_cast<ACTOR_CLIP_PARAMS*>(ms->params); }
static_assert(sizeof(ACTOR_CLIP_PARAMS) == 16);

const ANM_CLIP* CurrentClip(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
}

// An actor without a control record counts as having the stick at rest.
float Stick(const COURT_ACTOR* actor) { return actor->control != nullptr ? actor->control->desiredSpeed : 0.0f; }
ANGLE16 StickAngle(const COURT_ACTOR* actor) { return actor->control != nullptr ? actor->control->desiredHeading : 0; }
bool KeepStill(const COURT_ACTOR* actor)
{
    return actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0;
}
bool RequestsState(const COURT_ACTOR* actor) { return actor->control != nullptr && actor->control->requestedMove != 0; }

// A locked move state refuses a new move, so the code here unlocks before starting one.
void Lock(COURT_ACTOR* actor) { actor->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* actor) { actor->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// The random number is made unsigned before the remainder, which keeps the index within 0 to n -
// 1. An unknown list has length 0 and gives null instead of a division by zero.
const ANM_CLIP* DrawFrom(int32_t list)
{
    const uint32_t r = static_cast<uint32_t>(Rand_GlobalNext64());
    const int32_t n = SideActorIdle_ListLength(list);
    return n > 0 ? SideActorIdle_ListClip(list, static_cast<int32_t>(r % static_cast<uint32_t>(n))) : nullptr;
}

// If the drawn role has no clip bound, the animation that is already playing simply goes on.
void PlayDrawn(COURT_ACTOR* actor, int32_t list, int32_t turn)
{
    const ANM_CLIP* clip = DrawFrom(list);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, turn, 1, 0);
}

bool KindIsStandFamily(const MOVE_STATE* ms)
{
    return ms->current != nullptr && Move_KindOf(ms->current->kind) == 1;
}

}  // namespace

const MOVE_DESCRIPTOR MoveDesc_SideActorIdle = {kStandFamily, SideActorIdle_Start, SideActorIdle_Update,
                                                SideActorIdle_AnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_SideActorSeatedIdle = {kStandFamily, SideActorSeatedIdle_Start, Mvs_NudgeToStationSpot,
                                                      Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_ActorClip = {kStandFamily, ActorClip_Start, ActorClip_Update, Mvs_DefaultAnimOver,
                                            ActorClip_End};
// Has no start handler because CornerActor_FrameCallback plays the gesture clip itself before it
// starts this move.
const MOVE_DESCRIPTOR MoveDesc_CornerActorGesture = {kStandFamily, nullptr, CornerActorGesture_Update,
                                                     CornerActorGesture_AnimOver, Mvs_DefaultEndMove};

int32_t SideActor_BindClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t r = 0; r < SIDE_CLIPS; ++r) {
        // The role is also the index into the name table, so names must stay in SIDE_CLIP order. A
        // name that is not found leaves its role null and is not counted in the result.
        g_side.clips[r] = Anm_FindClip(package, Hash_Narrow(kClipNames[r]));
        found += g_side.clips[r] != nullptr;
    }
    BuildTables();
    return found;
}

// Ignores a role out of range. The rebuild is needed because table entries and corner rows hold
// copies of the clip pointer.
void SideActor_SetClip(int32_t role, const ANM_CLIP* clip)
{
    if (role < 0 || role >= SIDE_CLIPS) return;
    g_side.clips[role] = clip;
    BuildTables();
}

const ANM_CLIP* SideActor_GetClip(int32_t role) { return role >= 0 && role < SIDE_CLIPS ? g_side.clips[role] : nullptr; }

void SideActor_ClearClips()
{
    std::memset(g_side.clips, 0, sizeof(g_side.clips));
    BuildTables();
}

// The pointer leads into the module record, so later clip changes show through it.
const MOTION_TABLE* SideActor_GetMotionTable(int32_t which)
{
    EnsureBuilt();
    return which >= 0 && which < SIDE_TABLES ? &g_side.t.tables[which] : nullptr;
}

int32_t SideActorIdle_ListLength(int32_t list) { return list >= 0 && list < 3 ? kListLengths[list] : 0; }

// Maps a list position to a clip. In list B, i = 2 gives the third of B's own roles and i = 4 the
// clip shared with C; list A takes its first clip from the stand tables.
const ANM_CLIP* SideActorIdle_ListClip(int32_t list, int32_t i)
{
    if (i < 0 || i >= SideActorIdle_ListLength(list)) return nullptr;
    switch (list) {
    case SIDE_LIST_A:
        if (i == 0) return Mvs_GetIdleClip(IDLE_CLIP_STANDING);
        return g_side.clips[i == 1 ? SIDE_CLIP_STANDING : SIDE_CLIP_LIST_A_THIRD];
    case SIDE_LIST_B:
        return g_side.clips[i == 4 ? SIDE_CLIP_LIST_BC_LAST : SIDE_CLIP_LIST_B_FIRST + i];
    default:
        return g_side.clips[i == 4 ? SIDE_CLIP_LIST_BC_LAST : SIDE_CLIP_LIST_C_FIRST + i];
    }
}

int32_t SideActorIdle_ListForPhase()
{
    if (Game_GetPhase() != PHASE_LIVE) return SIDE_LIST_A;
    return Game_GetOffenseDirection() < 0 ? SIDE_LIST_B : SIDE_LIST_C;
}

// The clip shared by B and C is reported as B, since B is searched first. An idle that starts on
// it while C is due therefore records B, and SideActorIdle_Update draws from C a second later.
int32_t SideActorIdle_FindClipList(const ANM_CLIP* clip)
{
    if (clip == nullptr) return SIDE_LIST_NONE;
    for (int32_t list = SIDE_LIST_A; list <= SIDE_LIST_C; ++list)
        for (int32_t i = 0; i < kListLengths[list]; ++i)
            if (SideActorIdle_ListClip(list, i) == clip) return list;
    return SIDE_LIST_NONE;
}

float SideActor_TurnRate(COURT_ACTOR* actor)
{
    if (Game_GetPhase() != PHASE_LIVE) return kTurnRateIdle;
    return Actor_IsModelFlag10Clear(actor) ? kTurnRateLive : kTurnRateLiveFlagged;
}

void SideActor_FrameCallback(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    EnsureBuilt();
    // SideActorIdle_Start reads this heading to work out how far to turn toward the ball.
    ms->steering.heading = Actor_GetAngleToBall(actor);
    CONTROL_RECORD* c = actor->control;
    const float stick = Stick(actor);
    if (Mvs_CanTurnStep(actor) && stick < kStickStill) Motion_SetSpeed(ms, stick);
    // No instant reversal: a stick more than a quarter turn off the root motion waits a frame.
    const bool turning = actor->instance != nullptr && (actor->instance->flags & 0x10u) != 0;
    // Example: root motion heading 0 and stick heading 20000 differ by more than 16384, so the
    // speed is zeroed for this frame; a stick at 10000 passes. Actors flagged as turning or told
    // to keep still skip the test.
    if (c != nullptr && !turning && stick >= kStickStill && !KeepStill(actor)) {
        float v[4];
        Anm_GetActorRootVelocity(actor, v);
        const int32_t d = Signed16(c->desiredHeading - Math_Atan2ToAngle(v[0], v[2]));
        if (d > kQuarterTurn || d < -kQuarterTurn) c->desiredSpeed = 0.0f;
    }
    if (!KindIsStandFamily(ms)) return;
    // The tests run in order of priority: a seated posture wins over keeping still, and keeping
    // still wins over live play. Upright is what remains.
    int32_t which = SIDE_TABLE_UPRIGHT;
    if (Mvs_IsSeatedOrCrouched(actor))
        which = actor->motion != nullptr && actor->motion->current.position.z > 0.0f ? SIDE_TABLE_SEATED_POSITIVE_Z
                                                                                     : SIDE_TABLE_SEATED_OTHER;
    else if (KeepStill(actor))
        which = SIDE_TABLE_TURN_IN_PLACE;
    else if (Game_GetPhase() == PHASE_LIVE)
        which = SIDE_TABLE_LIVE;
    const MOTION_TABLE* table = &g_side.t.tables[which];
    // Selects an entry only when the table differs from the one in use, not on each frame.
    if (table != ms->locomotion.table) Anm_SelectMotionTableEntry(actor, table);
}

// Takes over a running clip if it already belongs to one of the lists and the instance is
// turn-locked; otherwise draws a new one. The turn toward the ball is worked out in three phases
// only and is 0 in the rest.
void SideActorIdle_Start(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    int32_t turn = 0;
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_DEAD_BALL || phase == PHASE_LIVE || phase == PHASE_FREE_THROWS)
        turn = Signed16(ms->steering.heading - Anm_GetActorFacing(actor));
    int32_t list = SideActorIdle_FindClipList(CurrentClip(actor));
    if (list == SIDE_LIST_NONE || !Anm_IsTurnLocked(actor->instance)) {
        list = SideActorIdle_ListForPhase();
        PlayDrawn(actor, list, turn);
    }
    Lock(actor);
    SIDE_IDLE_PARAMS* p = IdleParams(ms);
    // Remembered so that the update can tell when the stick has moved the actor to a different
    // table entry.
    p->entryAtStart = ms->locomotion.level2;
    p->listTime = Gameplay_GetTime();
    p->list = list;
    ms->idlePhase = IDLE_PHASE_UP;
}

// Picks the list afresh, so a phase change takes effect at the end of a clip even within the
// one-second wait of the update.
void SideActorIdle_AnimOver(COURT_ACTOR* actor)
{
    SIDE_IDLE_PARAMS* p = IdleParams(actor->moveState);
    const int32_t list = SideActorIdle_ListForPhase();
    PlayDrawn(actor, list, 0);
    p->listTime = Gameplay_GetTime();
    p->list = list;
}

// Tests the ways out in order: a stick that selects another table entry, then a requested move,
// then a change of clip list. The first two return at once, because the parameter words may by
// then belong to another move.
void SideActorIdle_Update(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    SIDE_IDLE_PARAMS* p = IdleParams(ms);
    const float now = Gameplay_GetTime();
    if (Stick(actor) > kStickStill) {
        if (KeepStill(actor)) Idle_TurnToward(actor, StickAngle(actor));
        // Counts from the last draw, so each new clip holds the actor for at least half a second
        // against the stick.
        if (now - p->listTime >= kLeaveAfter) {
            // The entry must be refreshed before the comparison. While the actor keeps still, the
            // turn-in-place table gives the same standing entry for any stick, so the idle goes
            // on; in the other upright tables a stick above 0.1 selects a walking entry and ends
            // it.
            Anm_UpdateMotionTableEntry(actor);
            if (ms->locomotion.level2 != p->entryAtStart) {
                Unlock(actor);
                ms->actionCode = 0;
                // Read before the new move starts and applied after it, so that the stand begins
                // with the stick's heading and speed.
                const ANGLE16 angle = StickAngle(actor);
                const float speed = Stick(actor);
                Mvs_StartMove(actor, &MoveDesc_Stand);
                Motion_Set(ms, angle, speed);
                return;
            }
        }
    }
    if (!Anm_IsTurnLocked(actor->instance) && RequestsState(actor)) {
        Unlock(actor);
        ms->actionCode = 0;
        Mvs_UpdateActor(actor);
        return;
    }
    const int32_t list = SideActorIdle_ListForPhase();
    // Example: with list A drawn at 10.0 s and live play starting at 10.4, the change waits until
    // 11.0.
    if (now - p->listTime >= kListChangeAfter && list != p->list) {
        PlayDrawn(actor, list, 0);
        p->listTime = now;
        p->list = list;
    }
}

int32_t SideActorIdle_IsRunning(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_SideActorIdle;
}

// Plays the first clip of the current table's first band, whichever seated table the frame
// callback chose. An empty table or null clip changes nothing.
void SideActorSeatedIdle_Start(COURT_ACTOR* actor)
{
    const MOTION_TABLE* t = actor->moveState->locomotion.table;
    if (t == nullptr || t->entries == nullptr || t->count < 1 || t->entries[0].count < 1) return;
    const ANM_CLIP* clip = t->entries[0].entries[0].clip;
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, 0, 1, 0);
}

const CORNER_CLIP_ROW* CornerActor_GetTable(int32_t side)
{
    EnsureBuilt();
    return side == 0 || side == 1 ? g_side.corner[side] : nullptr;
}

// Keeps the posture's motion table selected, then plays a gesture when the timer in the move state
// has run out. Only an actor who is seated or crouched and not in an idle transition gets one.
void CornerActor_FrameCallback(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    EnsureBuilt();
    const MOTION_TABLE* table = Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL);
    if (Mvs_IsSeatedOrCrouched(actor))
        table = Mvs_GetSeatedTable(0);
    else if (KeepStill(actor))
        table = Mvs_GetStandMotionTable(IDLE_TABLE_STILL);
    Anm_SelectMotionTableEntry(actor, table);

    const float now = Gameplay_GetTime();
    const int32_t type = Game_GetGameType();
    if (now < ms->kindTimer || Game_GetPhase() == PHASE_TIMEOUT) return;
    if (!Mvs_IsSeatedOrCrouched(actor) || Mvs_IsIdleTransition(actor)) return;
    if (type == 7 || type == 8) return;
    const int32_t side = actor->team == TeamAI_GetHomeRecord() ? 0 : 1;
    // A row number out of range counts as row 0, so a fresh or foreign value cannot index past the
    // table.
    const int32_t row = ms->kindRow >= 0 && ms->kindRow < CORNER_ROWS ? ms->kindRow : 0;
    const CORNER_CLIP_ROW& r = g_side.corner[side][row];
    bool played = false;
    if (Rand_Chance(r.chance) && r.clip != nullptr) {
        Anm_PlayActorAnim(actor, r.clip, -1.0f, 0.0f, 1.0f, 0, 1, 0);
        played = true;
    }
    // Timer and row advance even when the roll fails or the clip is missing, so a lost chance
    // costs a full wait. At 100 s, row 1 sets the next try between 105 and 112 s and moves on to
    // row 2; row 3 wraps to 0.
    ms->kindTimer = now + Rand_FloatRange(r.shortestWait, r.longestWait);
    ms->kindRow = (row + 1) % CORNER_ROWS;
    if (!played) return;
    // The order matters: a locked state would refuse the gesture move, and the lock taken
    // afterwards holds it in place.
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, &MoveDesc_CornerActorGesture, nullptr);
    Lock(actor);
}

// A stick above 0.2 or either of the two get-up requests ends the gesture early and hands over to
// the stand move.
void CornerActorGesture_Update(COURT_ACTOR* actor)
{
    Mvs_NudgeToStationSpot(actor);
    const int32_t mode = actor->control != nullptr ? actor->control->requestedMove : 0;
    if (Stick(actor) > kGestureStick || mode == kStandUpModeA || mode == kStandUpModeB) {
        Unlock(actor);
        actor->moveState->actionCode = 0;
        Mvs_StartMove(actor, &MoveDesc_Stand);
    }
}

// Whichever row was played, the actor goes on with row 0's clip of his side.
void CornerActorGesture_AnimOver(COURT_ACTOR* actor)
{
    EnsureBuilt();
    const int32_t side = actor->team == TeamAI_GetHomeRecord() ? 0 : 1;
    const ANM_CLIP* clip = g_side.corner[side][0].clip;
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, -1.0f, 0.0f, 1.0f, 0, 1, 0);
    Expr_ToIdle(actor);
}

// Builds the parameter block, with unused words holding the fill value, and releases any lock
// first, so this move can replace one that was holding the actor.
int32_t ActorClip_Play(COURT_ACTOR* actor, const ANM_CLIP* clip, float rate, int32_t mayEndByStick)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    uint32_t block[MOVE_PARAM_WORDS];
    std::memset(block, MOVE_PARAM_FILL, sizeof(block));
    ACTOR_CLIP_PARAMS* p = reinterpret_cast<ACTOR_CLIP_PARAMS*>(block);
    p->rate = rate;
    p->clip = clip;
    p->mayEndByStick = mayEndByStick;
    Unlock(actor);
    return Mvs_StartMoveWithParams(actor, &MoveDesc_ActorClip, block);
}

int32_t ActorClip_IsRunning(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_ActorClip;
}

// The running test must come first: the parameter words have this layout only while the
// single-clip move is current.
int32_t Mvs_IsUnlockableWalk(COURT_ACTOR* actor)
{
    return ActorClip_IsRunning(actor) && ClipParams(actor->moveState)->mayEndByStick != 0 ? 1 : 0;
}

// A null clip still starts the move: the lock and the flag are set and the previous animation goes
// on.
void ActorClip_Start(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    const ACTOR_CLIP_PARAMS* p = ClipParams(ms);
    if (p->clip != nullptr) Anm_PlayActorAnim(actor, p->clip, 0.0f, kBlend, p->rate, 0, 1, 0);
    Lock(actor);
    ms->moveFlags |= MOVE_FLAG_ACTOR_CLIP;
    Expr_OnReactionA(actor);
    ms->idlePhase = IDLE_PHASE_UP;
}

// Ends the move once it is freed, or once the stick passes 0.25 in a move played with
// mayEndByStick. Even then the actor must be free by Mvs_IsBaselineActorFree, and a player waits
// out the tip-off.
void ActorClip_Update(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    const ACTOR_CLIP_PARAMS* p = ClipParams(ms);
    // Clearing the flag from elsewhere is a way to release the clip. Bench actors and assistant
    // coaches are also released as soon as play is live.
    const bool freed = (ms->moveFlags & MOVE_FLAG_ACTOR_CLIP) == 0 ||
                       ((actor->kind == ACTOR_KIND_BENCH || actor->kind == ACTOR_KIND_ASSISTANT_COACH) &&
                        Game_GetPhase() == PHASE_LIVE);
    if (!freed && (p->mayEndByStick == 0 || KeepStill(actor) || !(Stick(actor) > kActorClipStick))) return;
    if (!Mvs_IsBaselineActorFree(actor)) return;
    if (actor->kind == ACTOR_KIND_PLAYER && Game_GetPhase() == PHASE_TIPOFF) return;
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

void ActorClip_End(COURT_ACTOR* actor, intptr_t incoming)
{
    // Clears the flag so that it does not outlast the move; the other flag bits are kept.
    actor->moveState->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_ACTOR_CLIP);
    Mvs_DefaultEndMove(actor, incoming);
}
