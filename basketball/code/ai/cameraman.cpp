/*
 * Runs the cameramen's moves: sitting idle, reacting, standing up and sitting down. Clips bound
 * from a package or set one by one land in a single module record, and one seated and two standing
 * motion tables are built from them inside that record. A move's start callback picks a clip by
 * variant, phase and control mode and plays it; the update callback then watches the control mode
 * or the clip time to leave the move. Reactions and timed moves lock the move state when they
 * start, and their updates unlock it before the next move is started.
 */
#include "basketball/code/ai/cameraman.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/idlestance.h"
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
// Ends both the seated idle and a reaction: their updates hand this mode on to
// Mvs_StartDefaultMove.
constexpr int32_t kModeStandUp = 128;
// Variant 0 has a clip list of its own for this mode. In either variant it makes the fallback
// reaction clip start at time 0.
constexpr int32_t kMode127 = 127;
// Must be at least the largest value in kLengths, since it sizes the clip array.
constexpr int32_t kListMax = 7;

// Indexed by CAMERAMAN_LIST, like kPrefixes below: a list added to the enum needs an entry at the
// same place in both arrays.
constexpr int32_t kLengths[CAMERAMAN_LISTS] = {2, 1, 7, 1, 7, 5, 7, 1, 7, 4, 2};
static_assert(sizeof(kLengths) / sizeof(kLengths[0]) == CAMERAMAN_LISTS);
// A two-digit number from 01 up is added to each prefix, so list 0 binds camera_seated_a_01 and
// camera_seated_a_02.
constexpr const char* kPrefixes[CAMERAMAN_LISTS] = {
    "camera_seated_a_", "camera_seated_b_", "camera_b_timeout_", "camera_b_first_", "camera_b_react_",
    "camera_a_mode127_", "camera_a_timeout_", "camera_a_first_", "camera_a_react_", "camera_stand_",
    "camera_b_standup_"};
static_assert(sizeof(kPrefixes) / sizeof(kPrefixes[0]) == CAMERAMAN_LISTS);

// Variant 1's stand-up rows: phase, which clip of its list, start, end.
struct STAND_UP_ROW {
    int32_t phase, clip;
    float start, end;
};
constexpr STAND_UP_ROW kStandUpV1[2] = {{3, 0, 2.0f, 4.0f}, {4, 1, 9.5f, 11.5f}};

// Laid over the raw param words of the move state by StartTimed and read back by
// Mvs_CameramanTimedUpdate; the size check below keeps it inside them.
struct TIMED_PARAMS {
    float endTime;
    int32_t sitDown;
};
static_assert(sizeof(TIMED_PARAMS) <= sizeof(MOVE_STATE::params));

// The clip lists are the source; the entries and tables are derived from them and point at one
// another inside this record. A copy would have tables that still point into the original.
struct CAMERAMAN_MODULE {
    const ANM_CLIP* clips[CAMERAMAN_LISTS][kListMax];
    MOTION_LEVEL2 seated, stand[2], walk[2];
    MOTION_LEVEL1 seated1, standing1[2][2];
    MOTION_TABLE tables[CAMERAMAN_TABLES];
    int32_t built;
};

CAMERAMAN_MODULE g_cam;

// Constant callbacks for the entries. Weight1 is the rate of every entry; the other two are turn
// rates, none for the seated entry and 65536, a full circle in 16-bit angle units, for standing
// and walking.
float Weight1(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }
float Weight0(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 0.0f; }
float WeightTurn(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 65536.0f; }

MOTION_LEVEL2 Entry(int32_t kind, const ANM_CLIP* clip, const MOVE_DESCRIPTOR* move, MOTION_RATE_FN turnRate)
{
    MOTION_LEVEL2 e = {};
    e.kind = kind;
    e.clip = clip;
    e.turnLow = -32768;
    e.turnHigh = 32768;
    e.params[0] = e.params[1] = 1.0f;
    e.move = move;
    e.rate = Weight1;
    e.turnRate = turnRate;
    return e;
}

// Entries copy the clip pointers, so this has to run again after a change to the lists, as the
// binder, the setter and the clear do.
void BuildTables()
{
    CAMERAMAN_MODULE& c = g_cam;
    // The seated table is shared by both variants and holds variant 0's first seated clip; variant
    // 1's own clip is chosen in Mvs_CameramanSitStart.
    c.seated = Entry(MOTION_ENTRY_MOVE_SWITCH, c.clips[CAM_LIST_SEATED_V0][0], &MoveDesc_CameramanSit, Weight0);
    c.seated1 = MOTION_LEVEL1{0, 0.0f, 1.0f, &c.seated, 1};
    c.tables[CAM_TABLE_SEATED] = MOTION_TABLE{&c.seated1, 0, 1, 0};
    for (int32_t v = 0; v < 2; ++v) {
        // Two clips per variant: variant 0 stands with clip 0 and walks with 1, variant 1 uses 2
        // and 3.
        c.stand[v] = Entry(MOTION_ENTRY_FIXED, c.clips[CAM_LIST_STANDING][2 * v], nullptr, WeightTurn);
        c.walk[v] = Entry(MOTION_ENTRY_LOCOMOTION, c.clips[CAM_LIST_STANDING][2 * v + 1], nullptr, WeightTurn);
        // Speeds up to 0.5 fall in the standing band, those above it in the walking band.
        c.standing1[v][0] = MOTION_LEVEL1{0, 0.0f, 0.5f, &c.stand[v], 1};
        c.standing1[v][1] = MOTION_LEVEL1{MOTION_LEVEL1_LOCOMOTION, 0.5f, 1.0f, &c.walk[v], 1};
        c.tables[CAM_TABLE_STANDING_V0 + v] = MOTION_TABLE{c.standing1[v], 0, 2, 0};
    }
    c.built = 1;
}

// Lets a table be asked for before clips are bound; its entries then hold null clips.
void EnsureBuilt()
{
    if (!g_cam.built) BuildTables();
}

int32_t Mode(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
// Between 0.9 and 1.1, drawn for each start, so two men who begin the same clip together drift
// apart.
float IdleRate() { return 0.9f + 0.2f * Rand_GlobalNextFloat(); }

const ANM_CLIP* Playing(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr;
}

// Null for a list out of range and also when the drawn slot has no clip bound, so the result has
// to be tested.
const ANM_CLIP* RandomOf(int32_t list)
{
    const int32_t n = Cameraman_ListLength(list);
    return n > 0 ? g_cam.clips[list][static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(n)] : nullptr;
}

// Height is left out. An actor without motion gives 0 and therefore counts as near in
// PlayedNearby.
float FloorDistance(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    if (a->motion == nullptr || b->motion == nullptr) return 0.0f;
    const VECTOR4& p = a->motion->current.position;
    const VECTOR4& q = b->motion->current.position;
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z));
}

// A cameraman within reach (the actor itself included) already plays the clip.
bool PlayedNearby(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    // At most 256 entries are visited, so the walk ends even on a looped list.
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetCameramanList(); a != nullptr && guard < 256; a = Actor_NextInKindList(a), ++guard)
        if (Playing(a) == clip && (a == actor || FloorDistance(actor, a) < CAMERAMAN_NEAR)) return true;
    // Still covers the actor himself when the walk did not come to him.
    return Playing(actor) == clip;
}

// The order of the tests is their priority: mode 127 for variant 0, then the timeout, then the
// choice by number. Variant 1 in mode 127 falls through to the later tests.
int32_t ReactionList(COURT_ACTOR* actor)
{
    const int32_t variant = Mvs_GetCameramanVariant(actor);
    const int32_t phase = Game_GetPhase();
    if (variant == 0 && Mode(actor) == kMode127) return CAM_LIST_V0_MODE127;
    if (phase == PHASE_TIMEOUT) return variant == 1 ? CAM_LIST_V1_TIMEOUT : CAM_LIST_V0_TIMEOUT;
    // The link word is read here as a number, not followed: 0 takes the one-clip list, 1 takes it
    // half the time, other values take the general list.
    const intptr_t number = actor->listLinkA;
    if (number == 0 || (number == 1 && Rand_GlobalNextFloat() < 0.5f))
        return variant == 1 ? CAM_LIST_V1_FIRST : CAM_LIST_V0_FIRST;
    return variant == 1 ? CAM_LIST_V1_GENERAL : CAM_LIST_V0_GENERAL;
}

// With a row, only the clip is started and Mvs_CameramanTimedUpdate changes the phase later.
// Without one, the phase, the table and the standing move all change at once.
void StartTimed(COURT_ACTOR* actor, int32_t sitDown)
{
    MOVE_STATE* ms = actor->moveState;
    const CAMERAMAN_TIMED_ROW row = Cameraman_GetTimedRow(sitDown, Mvs_GetCameramanVariant(actor), ms->idlePhase);
    Lock(actor);
    TIMED_PARAMS* p = reinterpret_cast<TIMED_PARAMS*>(ms->params);
    p->sitDown = sitDown;
    if (row.clip != nullptr) {
        Anm_PlayActorAnim(actor, row.clip, row.start, kBlend, IdleRate(), 0, 1, 0);
        p->endTime = row.end;
        return;
    }
    ms->idlePhase = sitDown ? IDLE_PHASE_SEATED : IDLE_PHASE_UP;
    Mvs_SelectCameramanMotionTable(actor);
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

}  // namespace

// The callbacks stand in the order start, update, animation over, end. The seated move has its own
// animation-over step, which repeats the clip; the others take the default.
MOVE_DESCRIPTOR MoveDesc_CameramanSit = {kStandFamily, Mvs_CameramanSitStart, Mvs_CameramanSitUpdate,
                                         Mvs_CameramanSitAnimOver, Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_CameramanReact = {kStandFamily, Mvs_CameramanReactStart, Mvs_CameramanReactUpdate,
                                           Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_CameramanStandUp = {kStandFamily, Mvs_CameramanStandUpStart, Mvs_CameramanTimedUpdate,
                                             Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_CameramanSitDown = {kStandFamily, Mvs_CameramanSitDownStart, Mvs_CameramanTimedUpdate,
                                             Mvs_DefaultAnimOver, Mvs_DefaultEndMove};

// Returns how many of the 44 named clips were found; a missing one leaves a null slot that the
// start functions step over.
int32_t Cameraman_BindClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t l = 0; l < CAMERAMAN_LISTS; ++l)
        for (int32_t i = 0; i < kLengths[l]; ++i) {
            char name[48];
            int32_t k = 0;
            for (const char* p = kPrefixes[l]; *p != 0 && k < 44; ++p) name[k++] = *p;
            // Index 0 becomes 01 and index 6 becomes 07. The prefix stops at 44 characters, which
            // leaves room for both digits and the terminator.
            name[k++] = static_cast<char>('0' + (i + 1) / 10);
            name[k++] = static_cast<char>('0' + (i + 1) % 10);
            name[k] = 0;
            g_cam.clips[l][i] = Anm_FindClip(package, Hash_Narrow(name));
            found += g_cam.clips[l][i] != nullptr;
        }
    BuildTables();
    return found;
}

void Cameraman_SetClip(int32_t list, int32_t i, const ANM_CLIP* clip)
{
    if (list < 0 || list >= CAMERAMAN_LISTS || i < 0 || i >= kLengths[list]) return;
    g_cam.clips[list][i] = clip;
    BuildTables();
}

const ANM_CLIP* Cameraman_GetClip(int32_t list, int32_t i)
{
    if (list < 0 || list >= CAMERAMAN_LISTS || i < 0 || i >= kLengths[list]) return nullptr;
    return g_cam.clips[list][i];
}

int32_t Cameraman_ListLength(int32_t list) { return list >= 0 && list < CAMERAMAN_LISTS ? kLengths[list] : 0; }

// The wipe clears the tables too, so they are rebuilt at once with null clips; table addresses
// handed out earlier stay good.
void Cameraman_ClearClips()
{
    g_cam = CAMERAMAN_MODULE{};
    BuildTables();
}

const MOTION_TABLE* Cameraman_GetMotionTable(int32_t which)
{
    EnsureBuilt();
    return which >= 0 && which < CAMERAMAN_TABLES ? &g_cam.tables[which] : nullptr;
}

// Only variant 1 standing up at phase 3 or 4 has a row. Sitting down, variant 0 and the remaining
// phases return an empty one.
CAMERAMAN_TIMED_ROW Cameraman_GetTimedRow(int32_t sitDown, int32_t variant, int32_t phase)
{
    // A phase word past the table reads as a row without a clip.
    if (sitDown != 0 || variant != 1 || phase < 0 || phase >= CAMERAMAN_PHASE_ROWS) return CAMERAMAN_TIMED_ROW{};
    for (const STAND_UP_ROW& r : kStandUpV1)
        if (r.phase == phase) return CAMERAMAN_TIMED_ROW{g_cam.clips[CAM_LIST_STAND_UP_V1][r.clip], r.start, r.end};
    return CAMERAMAN_TIMED_ROW{};
}

int32_t Mvs_GetCameramanVariant(const COURT_ACTOR* actor) { return actor != nullptr && actor->owner == 1 ? 1 : 0; }

void Mvs_SelectCameramanMotionTable(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return;
    EnsureBuilt();
    // The two standing tables follow each other in the enum, so adding the variant picks the right
    // one.
    const int32_t which = Mvs_IsPhase0Or6(actor) ? CAM_TABLE_STANDING_V0 + Mvs_GetCameramanVariant(actor) : CAM_TABLE_SEATED;
    Anm_SelectMotionTableEntry(actor, &g_cam.tables[which]);
}

void Mvs_PlaceCameramenAtStart()
{
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetCameramanList(); a != nullptr && guard < 256; a = Actor_NextInKindList(a), ++guard) {
        if (a->moveState == nullptr) continue;
        const ANM_CLIP* clip = Mvs_GetCameramanVariant(a) == 1 ? g_cam.clips[CAM_LIST_SEATED_V1][0] : RandomOf(CAM_LIST_SEATED_V0);
        if (clip == nullptr) continue;
        // The random start stays 0.01 s short of the clip's end; a clip no longer than that starts
        // at 0.
        const float span = clip->duration - 0.01f;
        Anm_PlayActorAnim(a, clip, span > 0.0f ? Rand_FloatRange(0.0f, span) : 0.0f, 1.0f, 1.0f, 0, 1, 0);
    }
}

void Cameramen_InitMoves() { Mvs_PlaceCameramenAtStart(); }

int32_t Mvs_IsInCameramanReact(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_CameramanReact;
}

void Mvs_PlayClipWithThirdBlend(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, 0, 1, 0);
}

intptr_t Mvs_ReturnSelf(intptr_t value) { return value; }

void Mvs_CameramanSitStart(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = RandomOf(Mvs_GetCameramanVariant(actor) == 1 ? CAM_LIST_SEATED_V1 : CAM_LIST_SEATED_V0);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, IdleRate(), 0, 1, 0);
}

void Mvs_CameramanSitUpdate(COURT_ACTOR* actor)
{
    Mvs_NudgeToStationSpot(actor);
    if (Mode(actor) == kModeStandUp) {
        Unlock(actor);
        Mvs_StartDefaultMove(actor, kModeStandUp);
    }
}

// Repeats the clip that has just ended, now at rate 1 instead of a newly drawn one.
void Mvs_CameramanSitAnimOver(COURT_ACTOR* actor) { Mvs_PlayClipWithThirdBlend(actor, Playing(actor)); }

// Looks for a clip that no near cameraman plays and that has a reaction token for the actor's idle
// phase, and starts it at that token. If none fits, a random clip of the list is taken, from 0 in
// mode 127 or else from a point in its first second.
void Mvs_CameramanReactStart(COURT_ACTOR* actor)
{
    Lock(actor);
    const int32_t list = ReactionList(actor);
    const int32_t n = Cameraman_ListLength(list);
    const ANM_CLIP* taken = nullptr;
    float start = 0.0f;
    const int32_t phase = actor->moveState->idlePhase;
    const int32_t s = n > 0 ? static_cast<int32_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(n)) : 0;
    // n - 1 entries from s: the one just before s is not looked at.
    for (int32_t k = 0; k < n - 1; ++k) {
        // With seven clips and s at 5 this looks at 5, 6, 0, 1, 2 and 3, leaving out 4. A list of
        // one clip gets no pass and goes to the fallback.
        const ANM_CLIP* clip = g_cam.clips[list][(s + k) % n];
        if (clip == nullptr || PlayedNearby(actor, clip)) continue;
        for (const ANM_TOKEN* t = Anm_FindClipToken(clip, CAMERAMAN_REACTION_TOKEN); t != nullptr;
             t = Anm_FindNextClipToken(CAMERAMAN_REACTION_TOKEN, t))
            if (Anm_GetTokenParameter(t, 0) == phase) {
                // The break leaves only the token loop, so a later clip that also fits replaces
                // this one.
                taken = clip;
                start = t->time;
                break;
            }
    }
    if (taken == nullptr) {
        taken = RandomOf(list);
        start = Mode(actor) == kMode127 ? 0.0f : Rand_GlobalNextFloat();
    }
    if (taken != nullptr) Anm_PlayActorAnim(actor, taken, start, kBlend, IdleRate(), 0, 1, 0);
}

void Mvs_CameramanReactUpdate(COURT_ACTOR* actor)
{
    if (Mode(actor) == kModeStandUp) {
        Unlock(actor);
        Mvs_StartDefaultMove(actor, kModeStandUp);
    }
}

void Mvs_CameramanStandUpStart(COURT_ACTOR* actor) { StartTimed(actor, 0); }
void Mvs_CameramanSitDownStart(COURT_ACTOR* actor) { StartTimed(actor, 1); }

void Mvs_CameramanTimedUpdate(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    const TIMED_PARAMS* p = reinterpret_cast<const TIMED_PARAMS*>(ms->params);
    const ANM_INSTANCE* in = actor->instance;
    // The move holds while the clip time is at or below the row's end, and also while there is no
    // playing slot to read.
    if (in == nullptr || in->slotA == nullptr || !(in->slotA->time > p->endTime)) return;
    // The clip has brought him up (or down): the phase follows, as without a clip.
    ms->idlePhase = p->sitDown ? IDLE_PHASE_SEATED : IDLE_PHASE_UP;
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Stand);
}
