/*
 * Runs the standing moves and the idles and scenes of waiting actors. The stand is a junction: it
 * hands players on to locomotion and others to the motion idle, and finished or broken-off idles
 * come back to it. An out-of-play idle picks a clip by type, posture, random row and side, locks
 * the move and keeps its parameters in the move state, where its update reads them back. One
 * module-wide record holds clip names, clips, scene rows and the last scene; clips must be bound
 * or set before an idle can start.
 */
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/locomove.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/scenestage.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"

namespace {

constexpr uint32_t kStandKind = (0x01u << MOVE_KIND_SHIFT) | 0x1u;
constexpr uint32_t kOutOfPlayKind = 0x01u << MOVE_KIND_SHIFT;
constexpr float kScaleTolerance = 0.01f;
constexpr float kStickMoves = 0.1f;
constexpr int32_t kQuarterTurn = 16384;
constexpr float kIdleBlend = 1.0f / 3.0f;
constexpr float kIdleRateBase = 0.9f;
constexpr float kIdleRateSpread = 0.25f;
constexpr float kTurnRate = 65536.0f;  // ANGLE16 per second
// A full circle is 65536, so these are 360 degrees a second, then about 200 and 80 in live play.
constexpr float kTurnRateLive = 36409.0f;
constexpr float kTurnRateLiveFlagged = 14564.0f;
constexpr uint32_t kRequestBits = 0x3u;

// Which clip of a row's pair an idle type takes.
enum IDLE_SIDE_RULE : int32_t {
    SIDE_BY_BALL,
    SIDE_BY_STICK,     // stick backward, or the actor in the offence basket's half
    SIDE_Z_NEGATIVE,   // only in the offence basket's half with a referee near
    SIDE_Z_POSITIVE,
};

// A row count of 0 means the type has no idle in that posture: type 1 cannot start for a seated or
// crouched actor.
struct IDLE_TYPE_SOURCE {
    int32_t rows[2];  // seated or crouched, upright
    IDLE_SIDE_RULE side;
};

constexpr IDLE_TYPE_SOURCE kTypes[OUT_OF_PLAY_IDLE_TYPES] = {
    {{4, 5}, SIDE_BY_BALL},  {{0, 5}, SIDE_BY_STICK},   {{7, 11}, SIDE_BY_BALL}, {{1, 2}, SIDE_BY_BALL},
    {{2, 6}, SIDE_BY_BALL},  {{2, 2}, SIDE_Z_NEGATIVE}, {{1, 3}, SIDE_BY_BALL},  {{2, 6}, SIDE_BY_BALL},
    {{1, 2}, SIDE_BY_BALL},  {{1, 1}, SIDE_Z_POSITIVE},
};
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == OUT_OF_PLAY_IDLE_TYPES);

// The group scenes by idle type: only types 5 (one row, with the nearest referee) and 9 (two rows)
// have scenes. Their rows are the group scenes' data; none is authored yet.
constexpr int32_t kRefereeSceneRows = 1;
constexpr int32_t kTypeNineSceneRows = 2;

// Names and clips are indexed by type, posture, row and side. Entries past a type's row count stay
// unused, and the clips are borrowed pointers that nothing here frees.
struct STAND_MOVE_STATE {
    NAME_HASH names[OUT_OF_PLAY_IDLE_TYPES][2][OUT_OF_PLAY_IDLE_ROWS_MAX][2];
    const ANM_CLIP* clips[OUT_OF_PLAY_IDLE_TYPES][2][OUT_OF_PLAY_IDLE_ROWS_MAX][2];
    int32_t named;
    SCENE_ROW refereeRows[kRefereeSceneRows];
    SCENE_ROW typeNineRows[kTypeNineSceneRows];
    SCENE scene;  // the last chosen scene
};

STAND_MOVE_STATE g_stand;

// Wraps an angle to -32768..32767, so that a difference becomes the shorter way round: 40000
// becomes -25536.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// Placeholder clip names "idle_oop_<type>_<seated|upright>_<row>_<side>"; any clips of a waiting
// player serve.
void NameRows()
{
    // The names do not depend on the package, so one pass serves every later binding.
    if (g_stand.named) return;
    char name[48];
    for (int32_t t = 0; t < OUT_OF_PLAY_IDLE_TYPES; ++t) {
        for (int32_t p = 0; p < 2; ++p) {
            for (int32_t r = 0; r < kTypes[t].rows[p]; ++r) {
                for (int32_t s = 0; s < 2; ++s) {
                    const char* posture = p == OUT_OF_PLAY_IDLE_SEATED ? "seated" : "upright";
                    const char digits[] = "0123456789";
                    int32_t n = 0;
                    for (const char* c = "idle_oop_"; *c != 0; ++c) name[n++] = *c;
                    // One digit is enough for types 0 to 9; a further type would need the
                    // two-digit handling the rows have.
                    name[n++] = digits[t];
                    name[n++] = '_';
                    for (const char* c = posture; *c != 0; ++c) name[n++] = *c;
                    name[n++] = '_';
                    // Type 2 has 11 upright rows, so its last is written with two digits:
                    // "idle_oop_2_upright_10_b".
                    if (r >= 10) name[n++] = digits[r / 10];
                    name[n++] = digits[r % 10];
                    name[n++] = '_';
                    // Side 0 is the "b" clip and side 1 the "a" clip, the reverse of what the
                    // letters suggest.
                    name[n++] = s == 0 ? 'b' : 'a';
                    name[n] = 0;
                    g_stand.names[t][p][r][s] = Hash_Narrow(name);
                }
            }
        }
    }
    g_stand.named = 1;
}

MOVE_STATE* State(const COURT_ACTOR* actor) { return actor != nullptr ? actor->moveState : nullptr; }

float StickMagnitude(const COURT_ACTOR* actor) { return actor->control != nullptr ? actor->control->desiredSpeed : 0.0f; }

bool InOffenceHalf(const COURT_ACTOR* actor)
{
    VECTOR4 p;
    Actor_GetPosition(actor, &p);
    return p.z * static_cast<float>(Game_GetOffenseDirection()) > 0.0f;
}

bool RefereeNear(const COURT_ACTOR* actor)
{
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
        if (Actor_GetDistToActor(actor, r) < OUT_OF_PLAY_REFEREE_NEAR) return true;
    return false;
}

// 1 or 0: which clip of the row's pair; -1 when the type has no idle here.
int32_t SideOf(int32_t type, COURT_ACTOR* actor)
{
    VECTOR4 p;
    Actor_GetPosition(actor, &p);
    switch (kTypes[type].side) {
    case SIDE_BY_BALL:
        // 1 when the ball lies more than a quarter turn off in either direction: 20000 gives 3616,
        // and -20000 gives -36384, which wraps to 29152. An angle of 0 gives -16384, so side 0.
        return Signed16(Actor_GetAngleToBall(actor) - kQuarterTurn) > 0 ? 1 : 0;
    case SIDE_BY_STICK:
        // Passing this test also proves that the control record exists, since the magnitude is 0
        // without one.
        if (StickMagnitude(actor) > kStickMoves) {
            const int32_t a = Signed16(actor->control->desiredHeading);
            return (a < 0 ? -a : a) > kQuarterTurn ? 1 : 0;
        }
        return InOffenceHalf(actor) ? 1 : 0;
    case SIDE_Z_NEGATIVE:
        if (!InOffenceHalf(actor) || !RefereeNear(actor)) return -1;
        return p.z < 0.0f ? 1 : 0;
    case SIDE_Z_POSITIVE:
        return p.z > 0.0f ? 1 : 0;
    }
    return -1;
}

// The lock has to go before the stand starts: for a non-player, a locked move can keep Stand_Start
// from going on to the motion idle.
void EndIdle(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    ms->actionCode = 0;
    ms->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

}  // namespace

const MOVE_DESCRIPTOR MoveDesc_Stand = {kStandKind, Stand_Start, nullptr, Stand_AnimOver, Stand_End};
MOVE_DESCRIPTOR MoveDesc_MotionIdle = {kStandKind, MotionIdle_Start, nullptr, MotionIdle_AnimOver, MotionIdle_End};
// It has no start function: OutOfPlayIdle_TryStart sets the lock, the parameters and the clip
// itself, so starting this descriptor directly would leave the update reading stale parameters.
const MOVE_DESCRIPTOR MoveDesc_OutOfPlayIdle = {kOutOfPlayKind, nullptr, OutOfPlayIdle_Update, Mvs_DefaultAnimOver,
                                                Mvs_DefaultEndMove};

void Stand_Start(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = State(actor);
    if (ms == nullptr) return;
    // A player whose scale has drifted from his own by more than 0.01 gets it back here.
    if (actor->kind == ACTOR_KIND_PLAYER && std::fabs(actor->scale - actor->baseScale) > kScaleTolerance)
        Actor_ResetScale(actor);
    ms->moveWords[0] = ms->moveWords[1] = 0;
    ms->actionCode = 0;
    // Players do not stay in the stand: they go straight on to one of the two locomotion moves,
    // and the table work below is for the other classes.
    if (ms->movementClass == ACTOR_KIND_PLAYER) {
        Mvs_StartMove(actor, PlayerMotion_UsesLocomotion(actor) ? &MoveDesc_OffBallLocomotion : &MoveDesc_Locomotion);
        return;
    }
    if (ms->kindCallback != nullptr) ms->kindCallback(actor);
    MotionTable_Drive(actor);
    // Read after the table has been driven, so that the test below sees the current entry.
    const MOTION_LEVEL2* entry = ms->locomotion.level2;
    // A locked actor is left in his move unless that move is the one the table entry itself names.
    if ((ms->lock & MOVE_LOCK_LOCKED) == 0 || (entry != nullptr && ms->current == entry->move))
        Mvs_StartMove(actor, &MoveDesc_MotionIdle);
}

// Unlocks and restarts the stand as EndIdle does, but then also plays the motion table's entry,
// because here the old animation has run out and something must follow it.
void Stand_AnimOver(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    ms->actionCode = 0;
    ms->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_Stand);
    Anm_PlayMotionTableEntry(actor);
}

void MotionIdle_AnimOver(COURT_ACTOR* actor) { Stand_AnimOver(actor); }

void Stand_End(COURT_ACTOR* actor, intptr_t incoming) { Mvs_DefaultEndMove(actor, incoming); }

void MotionIdle_Start(COURT_ACTOR* actor)
{
    const MOTION_TABLE* table = actor->moveState->locomotion.table;
    if (table != nullptr && table->inPlace != 0) Mvs_SetMoveRequestBits(actor, 1);
}

void MotionIdle_End(COURT_ACTOR* actor, intptr_t)
{
    // Done whether or not the start set a request bit, so the next move begins at full weight with
    // no request left over.
    Motion_SetBlendWeight(actor->motion, 1.0f);
    Mvs_ClearMoveRequestBits(actor);
}

// Gives null for a bad type, a posture without rows, a side rule that fails or a slot with no
// clip. The row is drawn at random, so two calls for the same actor can differ.
const ANM_CLIP* OutOfPlayIdle_PickClip(int32_t type, COURT_ACTOR* actor)
{
    if (type < 0 || type >= OUT_OF_PLAY_IDLE_TYPES || actor == nullptr) return nullptr;
    const int32_t posture = Mvs_IsSeatedOrCrouched(actor) ? OUT_OF_PLAY_IDLE_SEATED : OUT_OF_PLAY_IDLE_UPRIGHT;
    const int32_t rows = kTypes[type].rows[posture];
    if (rows == 0) return nullptr;
    const int32_t side = SideOf(type, actor);
    if (side < 0) return nullptr;
    const int32_t row = Rand_IntRange(0, rows - 1);
    return g_stand.clips[type][posture][row][side];
}

int32_t OutOfPlayIdle_TryStart(COURT_ACTOR* actor, int32_t type)
{
    // Picked before anything is touched: a failure returns 0 with the actor still in his old move.
    const ANM_CLIP* clip = OutOfPlayIdle_PickClip(type, actor);
    if (clip == nullptr || actor->moveState == nullptr) return 0;
    Mvs_StartMove(actor, &MoveDesc_OutOfPlayIdle);
    MOVE_STATE* ms = actor->moveState;
    ms->lock |= MOVE_LOCK_LOCKED;
    OUT_OF_PLAY_IDLE_PARAMS p{};
    p.type = type;
    p.until = std::numeric_limits<float>::infinity();
    // The side on offence at the start is kept so that the update can end a type 0 idle when
    // possession changes.
    p.offence = Game_GetState()->offence;
    std::memcpy(ms->params, &p, sizeof(p));
    VECTOR4 pos;
    // The turn leaves out what the actor's facing and the clip's own first root angle already
    // supply: for a target of 16384, a facing of 10000 and a root angle of 2000 it is 4384.
    Actor_GetPosition(actor, &pos);
    // Ends facing along the court's width toward its middle.
    const int32_t turn =
        Signed16(Math_Atan2Angle(-pos.x, 0.0f) - Anm_GetActorFacing(actor) - Anm_GetClipRootAngle(clip, 0.0f));
    // A rate from 0.9 up to 1.15, so actors on the same clip drift out of step.
    const float rate = kIdleRateBase + kIdleRateSpread * Rand_GlobalNextFloat();
    Anm_PlayActorAnim(actor, clip, 0.0f, kIdleBlend, rate, turn, 1, 0);
    return 1;
}
// The parameters are copied raw into the move state's words; a larger struct would overwrite the
// fields behind them.
static_assert(sizeof(OUT_OF_PLAY_IDLE_PARAMS) <= sizeof(uint32_t) * MOVE_PARAM_WORDS);

int32_t OutOfPlayIdle_IsRunning(const COURT_ACTOR* actor)
{
    const MOVE_STATE* ms = State(actor);
    return ms != nullptr && ms->current == &MoveDesc_OutOfPlayIdle ? 1 : 0;
}

int32_t OutOfPlayIdle_IsRunningType(const COURT_ACTOR* actor, int32_t type)
{
    // The parameter words belong to whichever move is current, so they are read as idle parameters
    // only once this idle is known to run.
    if (!OutOfPlayIdle_IsRunning(actor)) return 0;
    OUT_OF_PLAY_IDLE_PARAMS p;
    std::memcpy(&p, actor->moveState->params, sizeof(p));
    return p.type == type ? 1 : 0;
}

// Ends the idle on a requested move, on a change of possession for type 0, or when the stick is
// pushed without the keep-still bit. With that bit the stick turns the actor on the spot instead,
// unless his animation locks turning.
void OutOfPlayIdle_Update(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    OUT_OF_PLAY_IDLE_PARAMS p;
    std::memcpy(&p, ms->params, sizeof(p));
    const CONTROL_RECORD* c = actor->control;
    const bool stick = c != nullptr && c->desiredSpeed > kStickMoves;
    const bool turnInPlace = c != nullptr && (c->stateBits & CONTROL_KEEP_STILL) != 0;
    if ((c != nullptr && c->requestedMove != 0) || (p.type == 0 && p.offence != Game_GetState()->offence) ||
        (stick && !turnInPlace)) {
        EndIdle(actor);
        return;
    }
    if (stick && turnInPlace && !Anm_IsTurnLocked(actor->instance)) Idle_TurnToward(actor, c->desiredHeading);
}

// Turns by at most the rate times the frame time. In a 1/60 s frame outside live play the limit is
// 1092: from facing 30000 toward -30000 the wrapped difference is 5536, so he goes the short way
// and reaches 31092.
void Idle_TurnToward(COURT_ACTOR* actor, ANGLE16 heading)
{
    float rate = kTurnRate;
    if (Game_GetPhase() == PHASE_LIVE) rate = Actor_IsModelFlag10Clear(actor) ? kTurnRateLive : kTurnRateLiveFlagged;
    const int32_t limit = static_cast<int32_t>(rate * TimerRoot_LastFrameTime());
    const ANGLE16 facing = Anm_GetActorFacing(actor);
    int32_t turn = Signed16(heading - facing);
    if (turn > limit) turn = limit;
    if (turn < -limit) turn = -limit;
    Anm_SetActorFacing(actor, static_cast<ANGLE16>(Signed16(facing + turn)));
}

float OutOfPlayScene_Start(COURT_ACTOR* actor, int32_t type, int32_t flag)
{
    if (type < 0 || type >= OUT_OF_PLAY_IDLE_TYPES) return OUT_OF_PLAY_SCENE_NONE;
    (void)flag;  // the chooser's output: the module's scene
    int32_t count = 0;
    const SCENE_ROW* rows = OutOfPlayScene_GetRows(type, &count);
    // Other types go through the table as it is; all but type 9 pass no rows.
    if (type != 5) return GroupScene_TryStartFromTable(actor, nullptr, rows, count, &g_stand.scene, 0);
    VECTOR4 p;
    Actor_GetPosition(actor, &p);
    COURT_ACTOR* best = nullptr;
    float bestDistance = 0.0f;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        VECTOR4 q;
        Actor_GetPosition(r, &q);
        // The referee must be on the actor's side of x = 0 (0 counts as positive), in bounds and
        // not signalling.
        if ((p.x >= 0.0f) != (q.x >= 0.0f) || !Actor_IsInBounds(r) || Bhv_IsRefereeSignalling(r)) continue;
        const float d = Actor_GetDistToActor(actor, r);
        // The first one that qualifies is taken whatever his distance, so the starting 0 does not
        // matter; on a tie the earlier in the list stays.
        if (best == nullptr || d < bestDistance) {
            best = r;
            bestDistance = d;
        }
    }
    if (best == nullptr) return OUT_OF_PLAY_SCENE_NONE;
    return GroupScene_TryStartWithPartner(actor, best, nullptr, nullptr, nullptr, rows, count, &g_stand.scene, 0);
}

float OutOfPlayScene_StartWithPartner(COURT_ACTOR* actor, COURT_ACTOR* partner, const VECTOR4* point,
                                      const SCENE_ROW* table, int32_t count, int32_t result, int32_t flag)
{
    (void)flag;
    return GroupScene_TryStartWithPartner(actor, partner, nullptr, nullptr, point, table, count, &g_stand.scene, result);
}

// Points at the one shared record, so a later scene start can change what an earlier caller is
// still reading.
const SCENE* OutOfPlayScene_GetScene() { return &g_stand.scene; }

// The rows are handed out writable, which is how scene data can be filled in. Types other than 5
// and 9 give null and a count of 0.
SCENE_ROW* OutOfPlayScene_GetRows(int32_t type, int32_t* count)
{
    int32_t n = 0;
    SCENE_ROW* rows = nullptr;
    if (type == 5) {
        rows = g_stand.refereeRows;
        n = kRefereeSceneRows;
    } else if (type == 9) {
        rows = g_stand.typeNineRows;
        n = kTypeNineSceneRows;
    }
    if (count != nullptr) *count = n;
    return rows;
}

// Looks up every named slot, 128 in all (21 seated and 43 upright rows, two sides each), and
// returns how many were found. A miss stores null, which also wipes a clip set by hand earlier.
int32_t OutOfPlayIdle_BindClips(NAME_HASH package)
{
    NameRows();
    int32_t found = 0;
    for (int32_t t = 0; t < OUT_OF_PLAY_IDLE_TYPES; ++t)
        for (int32_t p = 0; p < 2; ++p)
            for (int32_t r = 0; r < kTypes[t].rows[p]; ++r)
                for (int32_t s = 0; s < 2; ++s) {
                    g_stand.clips[t][p][r][s] = Anm_FindClip(package, g_stand.names[t][p][r][s]);
                    found += g_stand.clips[t][p][r][s] != nullptr;
                }
    return found;
}

int32_t OutOfPlayIdle_GetRowCount(int32_t type, int32_t posture)
{
    if (type < 0 || type >= OUT_OF_PLAY_IDLE_TYPES || posture < 0 || posture > 1) return 0;
    return kTypes[type].rows[posture];
}

void OutOfPlayIdle_SetClip(int32_t type, int32_t posture, int32_t row, int32_t side, const ANM_CLIP* clip)
{
    // A bad type or posture counts as 0 rows, so this row test refuses it before the array is
    // indexed.
    if (row < 0 || row >= OutOfPlayIdle_GetRowCount(type, posture) || side < 0 || side > 1) return;
    g_stand.clips[type][posture][row][side] = clip;
}

// The names stay, so binding again refills the table without hashing them anew.
void OutOfPlayIdle_ClearClips() { std::memset(g_stand.clips, 0, sizeof(g_stand.clips)); }
