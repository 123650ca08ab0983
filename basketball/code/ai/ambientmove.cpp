/*
 * Supplies motion tables for the mascot and mop-boy actors, clip lists for several idle moves, and
 * the short turn steps that other movement code can try. Bound or directly set clips go into one
 * module record, from which the motion tables are rebuilt; the idle moves read the lists when they
 * start. The selection functions put a table on an actor, and one of its entries leads into the
 * Kind7 idle, which then watches that entry to know when to leave. Mode 132 and mode 138 idles
 * lock the actor and play a clip drawn from a list. A turn step picks the clip with the closest
 * angle, plays it and then starts a move that has no start function of its own.
 */
#include "basketball/code/ai/ambientmove.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/courtbounds.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"

namespace {

constexpr uint32_t kStandFamily = 0x01u << MOVE_KIND_SHIFT;
constexpr float kBlend = 1.0f / 3.0f;
constexpr float kKind7Blend = 1.0f / 6.0f;
constexpr float kMode132Speed = 1.1f;
constexpr float kEndLineMargin = -152.4f;
constexpr float kSideline = 775.4f;
constexpr int32_t kSnapNear = 5461;   // 30 degrees
// 130 degrees in 65536ths of a turn.
constexpr int32_t kSnapFar = 23666;
constexpr float kStickStill = 0.1f;
constexpr float kStickTurn = 0.5f;
// 240 degrees in 65536ths of a turn; the mode 132 rate below is 200 degrees.
constexpr float kKind7TurnRate = 43691.0f;
constexpr float kMode132TurnRate = 36409.0f;
constexpr int32_t kAligned = 8192;  // 45 degrees
constexpr int32_t kEntryTurning = 4;
constexpr int32_t kEntryIdleTurns = 7;
constexpr uint32_t kTurningBit = 0x10u;
constexpr uint32_t kVariantA = 0x70u;
constexpr uint32_t kVariantB = 0x380u;
constexpr int32_t kMode132 = 132;

// Lengths and prefixes are indexed by the AMBIENT_LIST_ values, the same ones ListOf switches on.
// The assertions check the number of rows but not their order, so a new list has to be put in the
// same place in both arrays.
constexpr int32_t kListLengths[AMBIENT_LISTS] = {AMBIENT_ON_COURT_CLIPS, AMBIENT_SIDELINE_CLIPS, AMBIENT_END_LINE_CLIPS,
                                                 AMBIENT_GENERAL_CLIPS, AMBIENT_MODE138_CLIPS};
static_assert(sizeof(kListLengths) / sizeof(kListLengths[0]) == AMBIENT_LISTS);
constexpr const char* kListPrefixes[AMBIENT_LISTS] = {"ambient_court_", "ambient_sideline_", "ambient_endline_",
                                                      "ambient_general_", "ambient_wait_"};
static_assert(sizeof(kListPrefixes) / sizeof(kListPrefixes[0]) == AMBIENT_LISTS);
constexpr const char* kTableClipNames[AMBIENT_TABLE_CLIPS] = {"mascot_stand", "mascot_walk", "mopboy_stand"};
static_assert(sizeof(kTableClipNames) / sizeof(kTableClipNames[0]) == AMBIENT_TABLE_CLIPS);

struct KIND7_PARAMS {
    const MOTION_LEVEL2* entry;  // the entry current before the start selected again
};
struct MODE132_PARAMS {
    // 1 for the general idle, which is turned to a snapped facing and ends on stick movement; 0
    // for the mode 132 idle, which lets the stick turn the actor.
    int32_t turning;
    int32_t endFacing;
};
static_assert(sizeof(KIND7_PARAMS) <= sizeof(MOVE_STATE::params));
static_assert(sizeof(MODE132_PARAMS) <= sizeof(MOVE_STATE::params));

// The tables point to level 1 rows and those to level 2 entries inside this same record, so a copy
// would still point into the original. Its storage is fixed, so an entry pointer held by an actor
// stays valid across a rebuild.
struct AMBIENT_MODULE {
    const ANM_CLIP* tableClips[AMBIENT_TABLE_CLIPS];
    IDLE_CLIP_ENTRY onCourt[AMBIENT_ON_COURT_CLIPS];
    IDLE_CLIP_ENTRY sideline[AMBIENT_SIDELINE_CLIPS];
    IDLE_CLIP_ENTRY endLine[AMBIENT_END_LINE_CLIPS];
    IDLE_CLIP_ENTRY general[AMBIENT_GENERAL_CLIPS];
    IDLE_CLIP_ENTRY mode138[AMBIENT_MODE138_CLIPS];
    MOTION_LEVEL2 kind7Stand, kind7Walk, kind7Run, kind7Idle, kind9Stand;
    MOTION_LEVEL1 kind7Walk1[3], kind7Idle1, kind9_1;
    MOTION_TABLE tables[AMBIENT_TABLES];
    int32_t built;
};

AMBIENT_MODULE g_ambient;

IDLE_CLIP_ENTRY* ListOf(int32_t list)
{
    switch (list) {
    case AMBIENT_LIST_ON_COURT: return g_ambient.onCourt;
    case AMBIENT_LIST_SIDELINE: return g_ambient.sideline;
    case AMBIENT_LIST_END_LINE: return g_ambient.endLine;
    case AMBIENT_LIST_GENERAL: return g_ambient.general;
    case AMBIENT_LIST_MODE138: return g_ambient.mode138;
    default: return nullptr;
    }
}

float RateOne(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }
float RateNine(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.9f; }
float RateRun(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*)
{
    // The run entry plays the walk clip, so its pace comes from this rate: slowed in a timeout,
    // quickened otherwise.
    return Game_GetPhase() == PHASE_TIMEOUT ? 0.8f : 1.2f;
}
float RateZero(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.0f; }
float RateTurn(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 65536.0f; }

MOTION_LEVEL2 Entry(int32_t kind, const ANM_CLIP* clip, float rates, const MOVE_DESCRIPTOR* move, MOTION_RATE_FN rate,
                    MOTION_RATE_FN turnRate)
{
    MOTION_LEVEL2 e = {};
    e.kind = kind;
    e.clip = clip;
    // The limits span the full circle, so no turn angle rules the entry out.
    e.turnLow = -32768;
    e.turnHigh = 32768;
    e.params[0] = e.params[1] = rates;
    e.move = move;
    e.rate = rate;
    e.turnRate = turnRate;
    return e;
}

// Entries copy the clip pointers, so this must run again after each change to tableClips. Clips
// may still be null here; the entries are built all the same, and InitKind checks before it plays
// one.
void BuildTables()
{
    AMBIENT_MODULE& a = g_ambient;
    const ANM_CLIP* stand = a.tableClips[AMBIENT_CLIP_KIND7_STAND];
    const ANM_CLIP* walk = a.tableClips[AMBIENT_CLIP_KIND7_WALK];
    a.kind7Stand = Entry(MOTION_ENTRY_FIXED, stand, 1.0f, nullptr, RateOne, RateZero);
    a.kind7Walk = Entry(MOTION_ENTRY_LOCOMOTION, walk, 1.2f, nullptr, RateNine, RateTurn);
    a.kind7Run = Entry(MOTION_ENTRY_LOCOMOTION, walk, 1.2f, nullptr, RateRun, RateTurn);
    a.kind7Idle = Entry(MOTION_ENTRY_MOVE_SWITCH, stand, 1.0f, &MoveDesc_Kind7Idle, RateOne, RateTurn);
    a.kind9Stand = Entry(MOTION_ENTRY_FIXED, a.tableClips[AMBIENT_CLIP_KIND9_STAND], 1.0f, nullptr, RateOne, RateZero);
    const int32_t L = MOTION_LEVEL1_LOCOMOTION;
    // The three bands join without a gap: 0 to 0.1 stands, 0.1 to 0.7 walks and 0.7 to 1 runs.
    // Changing one limit means changing its neighbour's too.
    a.kind7Walk1[0] = MOTION_LEVEL1{0, 0.0f, 0.1f, &a.kind7Stand, 1};
    a.kind7Walk1[1] = MOTION_LEVEL1{L, 0.1f, 0.7f, &a.kind7Walk, 1};
    a.kind7Walk1[2] = MOTION_LEVEL1{L, 0.7f, 1.0f, &a.kind7Run, 1};
    a.kind7Idle1 = MOTION_LEVEL1{0, 0.0f, 1.0f, &a.kind7Idle, 1};
    a.kind9_1 = MOTION_LEVEL1{0, 0.0f, 1.0f, &a.kind9Stand, 1};
    a.tables[AMBIENT_TABLE_KIND7_WALK] = MOTION_TABLE{a.kind7Walk1, 0, 3, 0};
    a.tables[AMBIENT_TABLE_KIND7_IDLE] = MOTION_TABLE{&a.kind7Idle1, 0, 1, 0};
    a.tables[AMBIENT_TABLE_KIND9] = MOTION_TABLE{&a.kind9_1, 0, 1, 0};
    a.built = 1;
}

void EnsureBuilt()
{
    // Lets the tables be asked for before any clip has been bound; the entries then hold null
    // clips.
    if (!g_ambient.built) BuildTables();
}

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

float Stick(const COURT_ACTOR* actor) { return actor->control != nullptr ? actor->control->desiredSpeed : 0.0f; }
ANGLE16 StickAngle(const COURT_ACTOR* actor) { return actor->control != nullptr ? actor->control->desiredHeading : 0; }
int32_t Mode(const COURT_ACTOR* actor) { return actor->control != nullptr ? actor->control->requestedMove : 0; }
void Lock(COURT_ACTOR* actor) { actor->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* actor) { actor->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// The shared way out of the Kind7 and mode 132 idles. The lock is cleared and the action code
// reset before the stand move starts, so that it does not inherit either from the idle.
void ToStand(COURT_ACTOR* actor)
{
    Unlock(actor);
    actor->moveState->actionCode = 0;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

const ANM_CLIP* PlayingClip(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->clip : nullptr;
}

ANGLE16 RootVelocityHeading(COURT_ACTOR* actor)
{
    float v[4];
    Anm_GetActorRootVelocity(actor, v);
    return Math_Atan2ToAngle(v[0], v[2]);
}

bool AlignedWithBody(COURT_ACTOR* actor)
{
    // Compares the way the root is travelling with the body heading; up to and including 45
    // degrees to either side counts as aligned.
    return Abs(Signed16(RootVelocityHeading(actor) - Actor_GetBodyHeading(actor))) <= kAligned;
}

int32_t EntryKind(const COURT_ACTOR* actor)
{
    const MOTION_LEVEL2* e = actor->moveState->locomotion.level2;
    return e != nullptr ? e->kind : -1;
}

bool TurnStepBarred(const COURT_ACTOR* actor)
{
    // Both turn step functions call this first and rely on it to turn away an actor without an
    // instance; Mvs_TryTurnStepMoving reads the instance's flags later with no check of its own.
    return (actor->moveState->moveFlags & MOVE_FLAG_SKIP_SHADOW) != 0 || actor->instance == nullptr ||
           (actor->instance->flags & kTurningBit) == 0;
}

// prefix + two digits ("ambient_court_01").
void NumberedName(char* out, int32_t size, const char* prefix, int32_t n)
{
    int32_t k = 0;
    // Stopping at size - 3 keeps room for the two digits and the terminator, so a long prefix is
    // cut short and the number survives. Numbers wrap at 100.
    while (prefix[k] != 0 && k < size - 3) {
        out[k] = prefix[k];
        ++k;
    }
    out[k++] = static_cast<char>('0' + (n / 10) % 10);
    out[k++] = static_cast<char>('0' + n % 10);
    out[k] = 0;
}

void InitKind(COURT_ACTOR* head, int32_t table)
{
    for (COURT_ACTOR* a = head; a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->moveState == nullptr) continue;
        a->moveState->locomotion.table = nullptr;
        Anm_SelectMotionTableEntry(a, &g_ambient.tables[table]);
        // Unbound clips leave the actor on whatever it plays.
        const MOTION_LEVEL2* e = a->moveState->locomotion.level2;
        if (e != nullptr && e->clip != nullptr) Anm_PlayMotionTableEntry(a);
    }
}

}  // namespace

MOVE_DESCRIPTOR MoveDesc_Kind7Idle = {kStandFamily, Mvs_Kind7IdleStart, Mvs_Kind7IdleUpdate, Mvs_DefaultAnimOver,
                                      Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_Mode132Idle = {kStandFamily, Mvs_Mode132IdleStart, Mvs_Mode132IdleUpdate, Mvs_DefaultAnimOver,
                                        Mvs_Mode132IdleEnd};
// With no update function this idle does not watch the stick or the request itself; leaving it is
// up to the default handlers and to whoever starts another move.
MOVE_DESCRIPTOR MoveDesc_Mode138Idle = {kStandFamily, Mvs_Mode138IdleStart, nullptr, Mvs_DefaultAnimOver,
                                        Mvs_DefaultEndMove};
// Start and update are null because the two turn step functions play the clip themselves before
// they start this move.
const MOVE_DESCRIPTOR MoveDesc_TurnStep = {kStandFamily, nullptr, nullptr, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};

int32_t Ambient_BindClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t r = 0; r < AMBIENT_TABLE_CLIPS; ++r) {
        g_ambient.tableClips[r] = Anm_FindClip(package, Hash_Narrow(kTableClipNames[r]));
        found += g_ambient.tableClips[r] != nullptr;
    }
    for (int32_t l = 0; l < AMBIENT_LISTS; ++l) {
        IDLE_CLIP_ENTRY* list = ListOf(l);
        for (int32_t i = 0; i < kListLengths[l]; ++i) {
            char name[48];
            // Names count from 01 while the list counts from 0, so ambient_court_01 lands in entry
            // 0.
            NumberedName(name, sizeof(name), kListPrefixes[l], i + 1);
            list[i].clip = Anm_FindClip(package, Hash_Narrow(name));
            // Every clip of the lists suits players too until the clip data says otherwise.
            list[i].forPlayers = 1;
            found += list[i].clip != nullptr;
        }
    }
    // Needed even when nothing was found, since the entries would otherwise keep the clips of an
    // earlier binding.
    BuildTables();
    return found;
}

void Ambient_SetTableClip(int32_t role, const ANM_CLIP* clip)
{
    if (role < 0 || role >= AMBIENT_TABLE_CLIPS) return;
    g_ambient.tableClips[role] = clip;
    BuildTables();
}

void Ambient_SetListClip(int32_t list, int32_t i, const ANM_CLIP* clip, int32_t forPlayers)
{
    IDLE_CLIP_ENTRY* l = ListOf(list);
    // ListOf returns null for an unknown list, and testing that first keeps the index into
    // kListLengths in range. No rebuild follows, as the motion tables do not use the lists.
    if (l == nullptr || i < 0 || i >= kListLengths[list]) return;
    l[i] = IDLE_CLIP_ENTRY{clip, forPlayers};
}

const IDLE_CLIP_ENTRY* Ambient_GetList(int32_t list, int32_t* count)
{
    IDLE_CLIP_ENTRY* l = ListOf(list);
    if (count != nullptr) *count = l != nullptr ? kListLengths[list] : 0;
    return l;
}

void Ambient_ClearClips()
{
    g_ambient = AMBIENT_MODULE{};
    // Clearing the record also wipes the table pointers, so they are set up again at once. Actors
    // that hold a pointer to a table or an entry then find valid rows with null clips.
    BuildTables();
}

const MOTION_TABLE* Ambient_GetMotionTable(int32_t which)
{
    EnsureBuilt();
    return which >= 0 && which < AMBIENT_TABLES ? &g_ambient.tables[which] : nullptr;
}

void Mvs_InitKind7Motion()
{
    EnsureBuilt();
    InitKind(Actor_GetMascotList(), AMBIENT_TABLE_KIND7_WALK);
}

void Mvs_InitKind9Motion()
{
    EnsureBuilt();
    InitKind(Actor_GetMopBoyList(), AMBIENT_TABLE_KIND9);
}

void Mascot_InitMoves() { Mvs_InitKind7Motion(); }
void MopBoys_InitMoves() { Mvs_InitKind9Motion(); }

void Mvs_SelectKind7Motion(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    EnsureBuilt();
    const bool still = actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0;
    // The idle table's single entry names MoveDesc_Kind7Idle as its move, so the keep-still bit is
    // what leads an actor into that idle, and clearing it lets the idle's update see a different
    // entry.
    Anm_SelectMotionTableEntry(actor, &g_ambient.tables[still ? AMBIENT_TABLE_KIND7_IDLE : AMBIENT_TABLE_KIND7_WALK]);
}

void Mvs_SelectKind9Motion(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    EnsureBuilt();
    Anm_SelectMotionTableEntry(actor, &g_ambient.tables[AMBIENT_TABLE_KIND9]);
}

// Draws evenly in one pass by replacing the choice with chance 1/n at the nth entry that
// qualifies. Roster players skip entries not marked for them; if that leaves none, the first entry
// is used regardless. Entries with a null clip take part in the draw, so callers must be ready for
// a null result.
const ANM_CLIP* Mvs_PickIdleClip(COURT_ACTOR* actor, const IDLE_CLIP_ENTRY* list, int32_t count)
{
    if (list == nullptr || count <= 0) return nullptr;
    const bool player = actor != nullptr && Actor_GetRosterPlayer(actor) != nullptr;
    const ANM_CLIP* chosen = nullptr;
    uint32_t seen = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (player && list[i].forPlayers == 0) continue;
        ++seen;
        if (Rand_GlobalNext64() % seen == 0) chosen = list[i].clip;
    }
    return seen != 0 ? chosen : list[0].clip;
}

void Mvs_SetRecordScale(float* record, float value)
{
    if (record != nullptr) *record = value;
}

int32_t Mvs_Mode132List(float x, float z)
{
    const VECTOR4 at = {x, 0.0f, z, 1.0f};
    // Sideways position is settled first: x = 800 gives the sideline list wherever z lies. With x
    // = 0 the court list is used if the court test passes, and the end line list if it fails.
    // Exactly 775.4 on court counts as sideline.
    if (Play_IsOnCourt(&at, kEndLineMargin) || std::fabs(x) > kSideline)
        return std::fabs(x) < kSideline ? AMBIENT_LIST_ON_COURT : AMBIENT_LIST_SIDELINE;
    return AMBIENT_LIST_END_LINE;
}

ANGLE16 Mvs_SnapIdleFacing(int32_t facing)
{
    // The positive rule mirrored for negative facings; 23666 itself belongs to the far band.
    const int32_t f = Signed16(facing);
    const int32_t m = Abs(f);
    if (m < kSnapNear) return 0;
    // A facing of 6000 snaps to 0x4000 and -6000 to 0xC000. Below 5461 either sign gives 0, and
    // from 23666 up either sign gives 0x8000.
    if (m < kSnapFar) return f > 0 ? 0x4000 : 0xC000;
    return 0x8000;
}

int32_t Mvs_CanTurnStep(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    if (actor->instance != nullptr && (actor->instance->flags & kTurningBit) != 0) return 0;
    // An actor with no current entry reads as kind -1 and takes this way out, so the alignment
    // test applies to kind 4 alone.
    if (EntryKind(actor) != kEntryTurning) return 1;
    return AlignedWithBody(actor) ? 1 : 0;
}

int32_t Mvs_IsInTurnStep(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_TurnStep;
}

int32_t Mvs_IsSkippingShadow(const MOVE_STATE* moveState)
{
    return moveState != nullptr && (moveState->moveFlags & MOVE_FLAG_SKIP_SHADOW) != 0;
}

int32_t Mvs_TryTurnStepIdle(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || TurnStepBarred(actor)) return 0;
    MOVE_STATE* ms = actor->moveState;
    const MOTION_LEVEL2* e = ms->locomotion.level2;
    if (e == nullptr || e->kind != kEntryIdleTurns || e->transitions == nullptr) return 0;
    const ANGLE16 facing = Anm_GetActorFacing(actor);
    const MOTION_TURN_CLIP* best = nullptr;
    int32_t bestMiss = 0;
    for (int32_t i = 0; i < 64 && e->transitions[i] != nullptr; ++i) {
        const MOTION_TURN_CLIP* t = static_cast<const MOTION_TURN_CLIP*>(e->transitions[i]);
        // The clip's angle added to the facing is where it would leave him, and the miss is how
        // far that is from the steering heading. Facing 0 and heading 0x4000, clips of 0x2000 and
        // 0x4000 miss by 0x2000 and 0, so the second wins. On a tie the earlier clip stays.
        const int32_t miss = Abs(Signed16(t->angle + facing - ms->steering.heading));
        if (best == nullptr || miss < bestMiss) {
            best = t;
            bestMiss = miss;
        }
    }
    // If the best clip is already playing the step is refused, which keeps repeated calls from
    // restarting it at time 0.
    if (best == nullptr || best->clip == nullptr || best->clip == PlayingClip(actor)) return 0;
    Anm_PlayActorAnim(actor, best->clip, 0.0f, kBlend, 1.0f, Signed16(ms->steering.heading - facing), 1, 0);
    Mvs_StartMove(actor, &MoveDesc_TurnStep);
    Lock(actor);
    return 1;
}

int32_t Mvs_TryTurnStepMoving(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || TurnStepBarred(actor)) return 0;
    MOVE_STATE* ms = actor->moveState;
    const MOTION_LEVEL2* e = ms->locomotion.level2;
    if (e == nullptr || (e->kind != MOTION_ENTRY_LOCOMOTION_CHECKED && e->kind != MOTION_ENTRY_MOVE_SWITCH_CHECKED) ||
        e->transitions == nullptr)
        return 0;
    // While the root travels well off the body's heading, the travel direction used below would be
    // a poor base for a turn, so the step is refused.
    if (!AlignedWithBody(actor)) return 0;
    const ANGLE16 travel = RootVelocityHeading(actor);
    // The turn is measured from the direction of travel, not from the facing. Travelling at 0x2000
    // with a steering heading of 0x6000 asks for a clip of 0x4000.
    const int32_t wanted = Signed16(ms->steering.heading - travel);
    const MOTION_TURN_CLIP* best = nullptr;
    int32_t bestMiss = 0;
    for (int32_t i = 0; i < 64 && e->transitions[i] != nullptr; ++i) {
        const MOTION_TURN_CLIP* t = static_cast<const MOTION_TURN_CLIP*>(e->transitions[i]);
        const int32_t miss = Abs(Signed16(t->angle - wanted));
        if (best == nullptr || miss < bestMiss) {
            best = t;
            bestMiss = miss;
        }
    }
    if (best == nullptr) return 0;
    const uint32_t bits = actor->instance->flags;
    const ANM_CLIP* clip = (bits & kVariantA) != 0 ? best->clip : (bits & kVariantB) != 0 ? best->second : nullptr;
    if (clip == nullptr) return 0;
    // The turn passed here lines the clip up with the direction of travel; the clip's own angle
    // then supplies the change of course.
    Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, Signed16(travel - Anm_GetActorFacing(actor)), 1, 0);
    Mvs_StartMove(actor, &MoveDesc_TurnStep);
    Lock(actor);
    return 1;
}

void Mvs_Kind7IdleStart(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    // Must be stored before the selection below runs. If that selection moves on to another entry,
    // the first update sees the difference and goes to the stand move.
    reinterpret_cast<KIND7_PARAMS*>(ms->params)->entry = ms->locomotion.level2;
    Anm_UpdateMotionTableEntry(actor);
    const MOTION_LEVEL2* e = ms->locomotion.level2;
    const ANM_CLIP* clip = e != nullptr ? e->clip : nullptr;
    if (clip != nullptr) {
        const ANM_INSTANCE* in = actor->instance;
        float start, rate;
        // When the wanted clip is already playing, its time and rate are carried over, so entering
        // the idle causes no jump.
        if (in != nullptr && in->slotA != nullptr && in->slotA->clip == clip) {
            start = in->slotA->time;
            rate = in->slotA->rate;
        } else {
            // A random start time and rate keep several actors on the same clip out of step. A 2
            // second clip starts somewhere from 0 to 1.99, and one of 0.01 seconds or less starts
            // at 0.
            const float span = clip->duration - 0.01f;
            start = span > 0.0f ? Rand_FloatRange(0.0f, span) : 0.0f;
            rate = Rand_FloatRange(0.85f, 1.15f);
        }
        Anm_PlayActorAnim(actor, clip, start, kKind7Blend, rate, 0, 1, 0);
    }
    ms->actionCode = 0;
}

void Mvs_Kind7IdleUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    Anm_UpdateMotionTableEntry(actor);
    // Compares entry pointers, not clips, so a rebuild of the tables with other clips does not end
    // the idle.
    if (ms->locomotion.level2 != reinterpret_cast<KIND7_PARAMS*>(ms->params)->entry) {
        ToStand(actor);
        return;
    }
    if (Stick(actor) > kStickTurn) Mvs_TurnTowardAtRate(actor, StickAngle(actor), kKind7TurnRate);
}

void Mvs_Mode132IdleStart(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    MODE132_PARAMS* p = reinterpret_cast<MODE132_PARAMS*>(ms->params);
    const ANGLE16 facing = Anm_GetActorFacing(actor);
    int32_t list = AMBIENT_LIST_GENERAL;
    float speed = 1.0f;
    int32_t turn = 0;
    p->turning = 1;
    if (Mode(actor) == kMode132) {
        const VECTOR4 at = actor->motion != nullptr ? actor->motion->current.position : VECTOR4{0, 0, 0, 1};
        list = Mvs_Mode132List(at.x, at.z);
        speed = kMode132Speed;
        p->turning = 0;
    } else {
        // A facing of 6000 snaps to 0x4000 (16384), so the turn is 10384; -6000 gives -10384.
        turn = Signed16(Mvs_SnapIdleFacing(facing) - facing);
    }
    int32_t n = 0;
    const IDLE_CLIP_ENTRY* entries = Ambient_GetList(list, &n);
    const ANM_CLIP* clip = Mvs_PickIdleClip(actor, entries, n);
    // The lock is set even if no clip was found, in which case the actor stays in this move on
    // what he was already playing.
    Lock(actor);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, speed, turn, 1, 0);
    EVT_HighlightActor(actor, Mode(actor));
    p->endFacing = facing;
    if (p->turning == 0 && clip != nullptr) {
        ANM_ROOT_SAMPLE whole = {}, first = {};
        Anm_GetClipRootDelta(clip, &whole, 0.0f, clip->duration);
        Anm_SampleClipRoot(clip, 0.0f, &first);
        // Works out the facing at the clip's end from the direction of its whole root
        // displacement, less the root angle it begins with. Facing 0x1000, displacement towards
        // 0x2000 and a first angle of 0x800 give 0x2800.
        p->endFacing = Signed16(facing + Math_Atan2ToAngle(whole.x, whole.z) - first.angle);
    }
}

void Mvs_Mode132IdleUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    const MODE132_PARAMS* p = reinterpret_cast<const MODE132_PARAMS*>(ms->params);
    if (p->turning != 0) {
        if (Stick(actor) > kStickStill) ToStand(actor);
        return;
    }
    // While the recent mark is set, neither the keep-still bit nor the stick has any effect on the
    // mode 132 idle.
    if (Mvs_GetRecentMark(ms) != 0) return;
    if (actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0) {
        ToStand(actor);
        return;
    }
    if (Stick(actor) > kStickStill) Mvs_TurnTowardAtRate(actor, StickAngle(actor), kMode132TurnRate);
}

// Undoes what the start and the mark left on the actor, the highlight included, before the default
// ending runs. A move that replaces this one must come through here, or the highlight would stay
// on.
void Mvs_Mode132IdleEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (Mvs_GetRecentMark(actor->moveState) != 0) Mvs_ClearRecentMark(actor);
    EVT_UnhighlightActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

void Mvs_Mode138IdleStart(COURT_ACTOR* actor)
{
    Lock(actor);
    int32_t n = 0;
    const IDLE_CLIP_ENTRY* entries = Ambient_GetList(AMBIENT_LIST_MODE138, &n);
    // The low random bit picks entry 0 or 1, so this list must have at least two entries, and
    // later ones are not drawn here.
    const ANM_CLIP* clip = entries[Rand_GlobalNext64() & 1u].clip;
    const float rate = 0.9f + 0.25f * Rand_GlobalNextFloat();
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, rate, 0, 1, 0);
}
