/*
 * Runs a player's dive for a loose ball and what follows it on the floor. Mvs_TryStartDive picks a
 * clip and fills the move's parameter block, and functions acting on the running dive decide
 * whether he grabs, misses or tips the ball. He then lies with the ball until he passes, gets up
 * or is tied up by a rival, or goes straight to a get-up without it. The moves hand state on
 * through the same moveState->params bytes, read under a different struct by each move, so a block
 * is copied before the next move starts. Clips, angles and pending retries live in one module
 * object, which Mvs_DiveInit must measure again after its clips change.
 */
#include "basketball/code/ai/shotevents.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/anmcatalogue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/arena/stadium.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/teamrequests.h"
#include "basketball/code/ai/chase.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/drill.h"

// The moves share one kind, so code here tells them apart by the descriptor's address (see Runs),
// not by the kind bits.
const MOVE_DESCRIPTOR MoveDesc_DiveGetUp = {static_cast<uint32_t>(DIVE_MOVE_KIND) << MOVE_KIND_SHIFT, Mvs_DiveGetUpStart,
                                            Mvs_DiveSlideUpdate, Mvs_DefaultAnimOver, Mvs_DiveContactEnd};
const MOVE_DESCRIPTOR MoveDesc_FloorWithBall = {static_cast<uint32_t>(DIVE_MOVE_KIND) << MOVE_KIND_SHIFT,
                                                Mvs_FloorWithBallStart, Mvs_FloorWithBallUpdate,
                                                Mvs_FloorWithBallAnimOver, Mvs_FloorWithBallEnd};
// There is no start function because Mvs_TryStartDive writes the parameters and plays the clip
// itself once the move has been accepted.
const MOVE_DESCRIPTOR MoveDesc_Dive = {static_cast<uint32_t>(DIVE_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr, Mvs_DiveUpdate,
                                       Mvs_DiveAnimOver, Mvs_DiveEnd};
// Mvs_FloorPass puts this in place over a pass that has already begun. Update and end are
// therefore the passing move's own, and only the end of the clip differs: he gets up from the
// floor.
const MOVE_DESCRIPTOR MoveDesc_FloorPass = {static_cast<uint32_t>(DIVE_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                            Mvs_PassUpdateFunction, Mvs_FloorPassAnimOver, Mvs_PassEndFunction};
// Mvs_FloorGetUpWithBall writes this straight into the move state after starting the clip, so
// there is nothing left for a start or update function to do.
const MOVE_DESCRIPTOR MoveDesc_FloorGetUpWithBall = {static_cast<uint32_t>(DIVE_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                     nullptr, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_FloorTieUp = {static_cast<uint32_t>(DIVE_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                             Mvs_FloorTieUpUpdate, Mvs_DefaultAnimOver, Mvs_FloorTieUpEnd};

// Parameters are copied into a block of MOVE_PARAM_WORDS words, so a struct that outgrew it would
// overrun the move state.
static_assert(sizeof(DIVE_GETUP_PARAMS) <= MOVE_PARAM_WORDS * 4);
static_assert(sizeof(FLOOR_TIE_UP_PARAMS) <= MOVE_PARAM_WORDS * 4);
// Mvs_FloorWithBallUpdate writes rowFlags through the save layout and passes the block to the
// get-up, which reads the same bytes as flags. Moving either field would give the get-up the wrong
// side and clip.
static_assert(offsetof(DIVE_GETUP_PARAMS, flags) == offsetof(SAVE_BALL_PARAMS, rowFlags));

namespace {

constexpr float kReachLow = 182.88f;   // the dive needs the ball this far at least
constexpr float kReachHigh = 609.6f;   // and below this
// Seconds that must have passed both since the last ball event and since the ball's release before
// a dive may start.
constexpr float kEventWait = 0.5f;
constexpr float kLookAhead = 0.5f;
// Where the court's lines count, the ball's expected position must be at least this far from both
// the side and the end line.
constexpr float kLineReach = 457.2f;
constexpr float kPathSlack = 121.92f;
// Angles here run 65536 to the turn, so this is 35 degrees.
constexpr int32_t kPathAngle = 6372;
constexpr float kSlackPerSecond = 121.92f;
// The two rival distances work as a pair: one opponent nearer to the ball than this stops the
// dive, yet at least one must be within kRivalNeeded to make it worthwhile.
constexpr float kRivalTooClose = 91.44f;
constexpr float kRivalNeeded = 182.88f;
constexpr float kFloorWait = 0.2f;
constexpr float kNearBasket = 60.96f;
// This is 50 degrees, the largest error accepted between the direction a get-up ends in and the
// direction of the basket.
constexpr int32_t kGetUpLimit = 9102;
constexpr float kTipNearBasket = 914.4f;
constexpr float kTipSpeed = 1219.2f;
constexpr float kTipPlannerParameter = 0.1f;
constexpr float kTieUpLead = 0.3f;
constexpr float kTieUpAlign = 0.2f;
constexpr uint32_t kContactRestarted = 0x8;
constexpr uint32_t kContactPaired = 0x20;
constexpr uint32_t kContactMissMask = 0x104000;
// The side-dependent bits of a row are split between this mask and kMirrorHigh. Mvs_TryStartDive
// gives both to Mvs_ShiftMaskBits when the mirrored clip is chosen, so a new side-dependent flag
// needs a bit in each.
constexpr uint32_t kMirrorLow = SAVE_ROW_THROW_ADD | SAVE_ROW_HAND_ONE | 0x80u;
constexpr uint32_t kMirrorHigh = SAVE_ROW_THROW_SUB | SAVE_ROW_HAND_TWO | 0x100u;
constexpr uint64_t kMoveFlagPassing = 0x4000;
constexpr float kNever = 3.4028235e38f;

// Dive curve keys over rating 37.
constexpr float kDiveKeys[4][2] = {{35.0f, 0.0f}, {50.0f, 0.25f}, {75.0f, 0.5f}, {99.0f, 1.0f}};

// Authored rows (tuning data made with the clips): sides alternate, every third row slides on
// after a miss, odd rows reach with one hand. Angles in degrees of the dive off the facing.
constexpr uint32_t RowFlags(int32_t i)
{
    // Row 2, for example, gets 0x80, the sliding bit and both hands, while row 5 gets 0x100, the
    // sliding bit and hand one only.
    uint32_t f = (i % 2) == 0 ? 0x80u : 0x100u;
    if (i % 3 == 2) f |= DIVE_GETUP_SLIDING;
    f |= (i % 2) == 0 ? (SAVE_ROW_HAND_ONE | SAVE_ROW_HAND_TWO) : SAVE_ROW_HAND_ONE;
    return f;
}
// Sides are given by sign here, while a mirrored clip negates the value again in Mvs_GetRowAngle.
constexpr int32_t kDiveAngles[DIVE_TABLE_ROWS] = {0, 20, -20, 45, -45, 70, -70, 90, -90, 0, 0};

constexpr int32_t kGetUpAngles[DIVE_BALL_GETUP_ROWS] = {0, 45, 90, 135, 180, 0};
constexpr int32_t kTieUpAngles[DIVE_TIE_UP_ROWS] = {0, 45, 90, 135, 180};

// All changeable data of the dive sits in this one object so that Mvs_ClearDiveClips can reset it
// by assignment. Clip and set pointers are null until bound, and the code that picks a clip has to
// allow for that.
struct DIVE_MODULE {
    GRAB_CLIP_ENTRY rows[DIVE_TABLE_ROWS];
    const ANM_CLIP* floorBall;
    const ANM_CLIP* getUp[2][2];  // [with the ball][side]
    const ANM_CLIP* slide[DIVE_SLIDE_PAIRS][2];
    PASS_ANIM_ENTRY floorPass[DIVE_FLOOR_PASS_ROWS];
    FLOOR_GETUP_ROW ballGetUp[DIVE_BALL_GETUP_ROWS];
    FLOOR_TIE_UP_ROW tieUp[DIVE_TIE_UP_ROWS];
    DIVE_RETRY_SLOT retry[DIVE_RETRY_SLOTS];
};

// Fills in what does not depend on clips. It is needed after every reset, because a fresh
// DIVE_MODULE has zero flags and angles.
void FillTables(DIVE_MODULE* m)
{
    for (int32_t i = 0; i < DIVE_TABLE_ROWS; ++i) m->rows[i].flags = RowFlags(i);
    for (int32_t i = 0; i < DIVE_FLOOR_PASS_ROWS; ++i) {
        // Six sectors of 60 degrees round the passer, out to 25 feet.
        PASS_ANIM_ENTRY& e = m->floorPass[i];
        e.facingOffset = 0;
        // Row 0 covers -180 to -120 degrees and row 3 covers 0 to 60, so neighbouring sectors meet
        // without a gap.
        e.angleMin = -180 + 60 * i;
        e.angleMax = -120 + 60 * i;
        e.distanceMin = 0.0f;
        e.distanceMax = 25.0f;
        e.ratingMin = 0;
        e.weight = 1.0f;
        e.id = i;
        e.flags = PASS_ROW_STANDING | PASS_ROW_MOVING;  // lying down, either will do
    }
    for (int32_t i = 0; i < DIVE_BALL_GETUP_ROWS; ++i) {
        m->ballGetUp[i].angle = kGetUpAngles[i];
        // The last row alone is for a player right by the basket; Mvs_FloorGetUpWithBall never
        // mixes it with the others.
        m->ballGetUp[i].near = i == DIVE_BALL_GETUP_ROWS - 1 ? 1 : 0;
    }
    for (int32_t i = 0; i < DIVE_TIE_UP_ROWS; ++i) m->tieUp[i].angle = kTieUpAngles[i];
}

// Flags and angles are ready from program start, but nothing is measured until Mvs_DiveInit runs.
DIVE_MODULE g_dive = [] {
    DIVE_MODULE m{};
    FillTables(&m);
    return m;
}();

// Wraps an angle into -32768 to 32767. Sums and differences of angles need this: 30000 + 10000 =
// 40000 comes back as -25536, the same direction the short way round.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// The result lies between 0 and 32768. Half a turn, -32768, can be negated without overflow
// because the work is done in 32 bits.
int32_t AbsAngle(int32_t a)
{
    const int32_t s = Signed16(a);
    return s < 0 ? -s : s;
}
// 45 degrees gives 8192 and -90 gives -16384; other values are rounded to the nearest unit.
int32_t DegreesToAngle(int32_t degrees) { return static_cast<int32_t>(std::lround(static_cast<double>(degrees) * 65536.0 / 360.0)); }

// An actor that is null or has no motion is placed at the origin, so a distance to him is still a
// number but not a meaningful one.
VECTOR4 Position(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->motion != nullptr ? actor->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

float FlatDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Passing x before z makes angle 0 point along +z and a quarter turn along +x, which matches the
// sine and cosine in Mvs_DiveTipAway.
int32_t FlatAngle(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }


bool Runs(const COURT_ACTOR* actor, const MOVE_DESCRIPTOR* d)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == d;
}

// Gives null unless the dive is the current move, since the same bytes mean something else in
// other moves. The pointer must not be used after another move starts; copy the contents first.
SAVE_BALL_PARAMS* DiveParams(COURT_ACTOR* actor)
{
    return Runs(actor, &MoveDesc_Dive) ? reinterpret_cast<SAVE_BALL_PARAMS*>(actor->moveState->params) : nullptr;
}

DIVE_GETUP_PARAMS* GetUpParams(COURT_ACTOR* actor)
{
    return Runs(actor, &MoveDesc_DiveGetUp) ? reinterpret_cast<DIVE_GETUP_PARAMS*>(actor->moveState->params) : nullptr;
}

FLOOR_TIE_UP_PARAMS* TieUpParams(COURT_ACTOR* actor)
{
    return Runs(actor, &MoveDesc_FloorTieUp) ? reinterpret_cast<FLOOR_TIE_UP_PARAMS*>(actor->moveState->params) : nullptr;
}

float ClipTime(const COURT_ACTOR* actor)
{
    return actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->time : 0.0f;
}

const ANM_CLIP* PlayingClip(const COURT_ACTOR* actor)
{
    return actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->clip : nullptr;
}

float Scale(const COURT_ACTOR* actor) { return actor->scale > 0.0f ? actor->scale : 1.0f; }
// A controller index of -1 marks a player nobody is steering.
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
int32_t ModeOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }

// Each handover to another floor move takes the lock off first. While it is set, Mvs_TryStartDive
// turns the player away.
void Unlock(COURT_ACTOR* actor)
{
    if (actor->moveState != nullptr) actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

void Lock(COURT_ACTOR* actor)
{
    if (actor->moveState != nullptr) actor->moveState->lock |= MOVE_LOCK_LOCKED;
}

bool Holds(const COURT_ACTOR* actor, const BALL_RECORD* ball) { return ball != nullptr && ball->holder == actor; }


// When this is false, neither the distance to the lines in DiveReach nor the shortened slide in
// Mvs_DiveGrab applies.
bool CourtRuleOn() { return GameSettings_IsOutOfBounds() != 0 && Stadium_IsLoaded() != 0 && !GameType_Is4OtherOr7Sub5(); }

// The contact record as the dive and the floor moves leave it.
void ReleaseContact(COURT_ACTOR* actor)
{
    // Reverses what Mvs_TryStartDive did to the record: the paired flag goes, the restarted flag
    // returns and the reach drops to zero. The doubled radius is not halved here but left to
    // Contact_UpdateRadius, so calling this twice does not shrink it twice.
    if (CONTACT_RECORD* c = actor->contact) {
        c->words[0] = c->words[1] = 0;
        c->reach = 0.0f;
        c->flags &= ~kContactPaired;
        c->flags |= kContactRestarted;
    }
    Contact_UpdateRadius(actor);
}

void StartGetUp(COURT_ACTOR* actor, uint32_t flags)
{
    // A full block is built and zeroed, not just the bytes of DIVE_GETUP_PARAMS, because the
    // params argument stands for the whole MOVE_PARAM_WORDS area.
    uint32_t block[MOVE_PARAM_WORDS];
    std::memset(block, 0, sizeof(block));
    DIVE_GETUP_PARAMS p{};
    p.flags = flags;
    std::memcpy(block, &p, sizeof(p));
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, &MoveDesc_DiveGetUp, block);
}

// The get-up after a dive without the ball: the row's side and slide flags go on.
void GetUpAfterMiss(COURT_ACTOR* actor, const SAVE_BALL_PARAMS* p)
{
    // The mask drops the hand and throw bits, which have no meaning for a get-up.
    StartGetUp(actor, p->rowFlags & (DIVE_GETUP_SIDE | DIVE_GETUP_SLIDING));
}

}  // namespace

// ---- Small operations ----

void Mvs_SetMoveFlag4000(COURT_ACTOR* actor)
{
    if (actor != nullptr && actor->moveState != nullptr) actor->moveState->moveFlags |= kMoveFlagPassing;
}

const ANM_CLIP* Mvs_GetRowClip(const GRAB_CLIP_ENTRY* row)
{
    if (row == nullptr) return nullptr;
    if ((row->flags & GRAB_ROW_INDIRECT) != 0 && row->clip != nullptr) {
        // The row's clip record names a set; its first clip is the row's.
        return Anm_ClipSetClip(reinterpret_cast<const SYNC_ANIM_SET*>(row->clip), 0);
    }
    return row->clip;
}

int32_t Mvs_GetRowAngle(int32_t row, int32_t mirrored)
{
    // An unknown row counts as straight ahead.
    if (row < 0 || row >= DIVE_TABLE_ROWS) return 0;
    const int32_t a = DegreesToAngle(kDiveAngles[row]);
    return mirrored ? -a : a;
}

const ANM_CLIP* Mvs_GetFloorBallClip() { return g_dive.floorBall; }

int32_t Mvs_KeepInCourtOvershoot(const VECTOR4* point, VECTOR4* out)
{
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // The result is signed and points outward: 30 beyond the +x line gives x = 30, and 30 beyond
    // the -x line gives x = -30. A point exactly on a line counts as inside.
    if (point->x > DIVE_KEEP_X) out->x = point->x - DIVE_KEEP_X;
    if (point->x < -DIVE_KEEP_X) out->x = point->x + DIVE_KEEP_X;
    if (point->z > DIVE_KEEP_Z) out->z = point->z - DIVE_KEEP_Z;
    if (point->z < -DIVE_KEEP_Z) out->z = point->z + DIVE_KEEP_Z;
    return out->x != 0.0f || out->z != 0.0f;
}

float Mvs_GetOvershootScale(float overshoot, float travel)
{
    // An overshoot of 50 on a travel of 200 gives 0.75, while 150 on 200 would give 0.25 and is
    // raised to 0.5. No overshoot, or almost no travel, leaves the motion at full size and avoids
    // dividing by zero.
    const float o = std::fabs(overshoot), t = std::fabs(travel);
    if (!(o > 0.0f) || !(t > 1e-3f)) return 1.0f;
    return std::clamp(1.0f - o / t, 0.5f, 1.0f);
}

float Mvs_GetDiveChance(float rating)
{
    // Ratings of 35 or less have no chance, and the negated test sends a NaN the same way.
    if (!(rating > kDiveKeys[0][0])) return kDiveKeys[0][1];
    for (int32_t i = 1; i < 4; ++i) {
        if (rating <= kDiveKeys[i][0]) {
            // Interpolates between neighbouring keys: a rating of 60 lies 0.4 of the way from 50
            // to 75, so the chance is 0.25 + 0.4 * 0.25 = 0.35.
            const float k = (rating - kDiveKeys[i - 1][0]) / (kDiveKeys[i][0] - kDiveKeys[i - 1][0]);
            return kDiveKeys[i - 1][1] + k * (kDiveKeys[i][1] - kDiveKeys[i - 1][1]);
        }
    }
    return kDiveKeys[3][1];
}

void Mvs_SetBallPassTarget(BALL_RECORD* ball, COURT_ACTOR* receiver, const VECTOR4* catchPoint, float catchTime,
                           int32_t passKind)
{
    if (ball == nullptr) return;
    ball->passReceiver = receiver;
    // Without a catch point the ball keeps its earlier target, while the receiver, time and style
    // are still replaced.
    if (catchPoint != nullptr) ball->passTarget = *catchPoint;
    ball->passArrivalTime = catchTime;
    ball->passStyle = passKind;
}

int32_t Mvs_IsOnFloorWithBall(const COURT_ACTOR* actor) { return Runs(actor, &MoveDesc_FloorWithBall) ? 1 : 0; }

// ---- Tables ----

const GRAB_CLIP_ENTRY* Mvs_GetDiveTable() { return g_dive.rows; }
// The table getters point into the module object itself. The pointers outlive Mvs_ClearDiveClips,
// but the rows behind them are then reset.
PASS_ANIM_ENTRY* Mvs_GetFloorPassTable() { return g_dive.floorPass; }
FLOOR_GETUP_ROW* Mvs_GetFloorGetUpTable() { return g_dive.ballGetUp; }
FLOOR_TIE_UP_ROW* Mvs_GetFloorTieUpTable() { return g_dive.tieUp; }
const DIVE_RETRY_SLOT* Mvs_GetDiveRetrySlots() { return g_dive.retry; }

// Only stores the pointers. What Mvs_MeasureGrabRows derives from the clips is brought up to date
// in Mvs_DiveInit, so that has to run after the last clip is set.
void Mvs_SetDiveClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror)
{
    if (row < 0 || row >= DIVE_TABLE_ROWS) return;
    g_dive.rows[row].clip = clip;
    g_dive.rows[row].mirror = mirror;
}

void Mvs_SetFloorBallClip(const ANM_CLIP* clip) { g_dive.floorBall = clip; }

void Mvs_SetDiveGetUpClips(int32_t withBall, const ANM_CLIP* first, const ANM_CLIP* second)
{
    const int32_t k = withBall ? 1 : 0;
    g_dive.getUp[k][0] = first;
    g_dive.getUp[k][1] = second;
}

void Mvs_SetDiveSlideClips(int32_t pair, const ANM_CLIP* first, const ANM_CLIP* second)
{
    if (pair < 0 || pair >= DIVE_SLIDE_PAIRS) return;
    g_dive.slide[pair][0] = first;
    g_dive.slide[pair][1] = second;
}

void Mvs_ClearDiveClips()
{
    g_dive = DIVE_MODULE{};
    // The assignment above also wiped the row flags, sectors and angles, so they are filled in
    // again before measuring.
    FillTables(&g_dive);
    Mvs_DiveInit();
}

void Mvs_DiveInit()
{
    Mvs_MeasureGrabRows(g_dive.rows, DIVE_TABLE_ROWS);
    Mvs_InitPassAnimTable(g_dive.floorPass, DIVE_FLOOR_PASS_ROWS);
    for (FLOOR_TIE_UP_ROW& r : g_dive.tieUp) {
        r.rootDistance = 0.0f;
        // Entry 1's offset gives how far apart the two players stand in the set: offsets of 30 and
        // 40 make 50. The distance stays zero for a row without a usable set, and
        // Mvs_TryFloorTieUp refuses such a row.
        if (r.set != nullptr && r.set->count >= 2) r.rootDistance = std::hypot(r.set->entries[1].offsetX, r.set->entries[1].offsetZ);
    }
    // Retries are dropped as well, so no player is carried over from before the tables changed.
    for (DIVE_RETRY_SLOT& s : g_dive.retry) s = DIVE_RETRY_SLOT{};
}

static NAME_HASH NamedClip(const char* stem, int32_t index, int32_t mirrored)
{
    return Anm_HashRowName(stem, index, 1, mirrored);
}

void Mvs_BindDiveClips(NAME_HASH package)
{
    for (int32_t i = 0; i < DIVE_TABLE_ROWS; ++i) {
        // The stem supplies the leading zero for rows below ten: row 3 uses "dive_0" and row 10
        // uses "dive_".
        Mvs_SetDiveClip(i, Anm_FindClip(package, NamedClip(i < 10 ? "dive_0" : "dive_", i, 0)),
                        Anm_FindClip(package, NamedClip(i < 10 ? "dive_0" : "dive_", i, 1)));
    }
    g_dive.floorBall = Anm_FindClip(package, Hash_Narrow("dive_floor_ball"));
    for (int32_t s = 0; s < 2; ++s) {
        // Index 0 is the clip taken when DIVE_GETUP_SIDE is set, and index 1 the one for the other
        // side; the slide pairs below follow the same order.
        g_dive.getUp[0][s] = Anm_FindClip(package, NamedClip("dive_getup_", s, 0));
        g_dive.getUp[1][s] = Anm_FindClip(package, NamedClip("dive_getup_ball_", s, 0));
    }
    for (int32_t p = 0; p < DIVE_SLIDE_PAIRS; ++p) {
        g_dive.slide[p][0] = Anm_FindClip(package, NamedClip(p == 0 ? "dive_slide_0_" : p == 1 ? "dive_slide_1_" : "dive_slide_2_", 0, 0));
        g_dive.slide[p][1] = Anm_FindClip(package, NamedClip(p == 0 ? "dive_slide_0_" : p == 1 ? "dive_slide_1_" : "dive_slide_2_", 1, 0));
    }
    for (int32_t i = 0; i < DIVE_FLOOR_PASS_ROWS; ++i) {
        g_dive.floorPass[i].clip = Anm_FindClip(package, NamedClip("dive_floor_pass_", i, 0));
        g_dive.floorPass[i].mirrorClip = Anm_FindClip(package, NamedClip("dive_floor_pass_", i, 1));
    }
    for (int32_t i = 0; i < DIVE_BALL_GETUP_ROWS; ++i) {
        g_dive.ballGetUp[i].clip = Anm_FindClip(package, NamedClip("dive_ball_up_", i, 0));
        g_dive.ballGetUp[i].mirror = Anm_FindClip(package, NamedClip("dive_ball_up_", i, 1));
    }
    for (int32_t i = 0; i < DIVE_TIE_UP_ROWS; ++i) {
        g_dive.tieUp[i].set = Anm_FindClipSet(package, NamedClip("dive_tie_up_", i, 0));
        g_dive.tieUp[i].mirror = Anm_FindClipSet(package, NamedClip("dive_tie_up_", i, 1));
    }
    // Must come last, because it measures the clips and sets found above.
    Mvs_DiveInit();
}

// ---- Decisions ----

int32_t Mvs_IsDiveableLooseBall(BALL_RECORD* ball)
{
    if (ball == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    if (Game_GetPlayersPerSide() == 1 || GameSettings_GetSpecialPlayFlag() != 0 || GameType_Is7Sub3()) return 0;
    if (Drill_IsActiveNoFlag100()) return 0;
    const int32_t s = Ball_GetState(ball);
    // A ball in any other state, such as one being held, is not dived for.
    return s == BALL_STATE_NEW || s == BALL_STATE_CONTACT || s == BALL_STATE_LOOSE || s == BALL_STATE_DROPPED ? 1 : 0;
}

// Decides whether a player should go for the ball of his own accord. The refusals run first and a
// random roll against his rating comes last, so each call that gets that far rolls afresh and
// repeated calls raise the overall chance.
int32_t Mvs_ShouldDiveForBall(COURT_ACTOR* player, BALL_RECORD* ball)
{
    if (player == nullptr || player->kind != ACTOR_KIND_PLAYER || ball == nullptr || ball != Ball_GetGameBall()) return 0;
    if (!Mvs_IsDiveableLooseBall(ball)) return 0;
    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    if (Mvs_IsPathTaken(player, &ballAt, kPathSlack, kPathAngle)) return 0;
    bool rivalNear = false;
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == player || o->kind != ACTOR_KIND_PLAYER) continue;
        const int32_t k = Move_ActorKindSigned(o);
        // Tested before the team check, so a teammate already saving, diving or grabbing also
        // stops a second player from going.
        if (k == SAVE_MOVE_KIND || k == DIVE_MOVE_KIND || k == GRAB_MOVE_KIND) return 0;
        if (o->team == player->team) continue;
        const float d = FlatDistance(Position(o), ballAt);
        // With the nearest opponent 150 from the ball the dive stays possible; at 80 he is too
        // close, and with nobody inside 182.88 there is no contest to dive for.
        if (d < kRivalTooClose) return 0;
        if (d < kRivalNeeded) rivalNear = true;
    }
    if (!rivalNear) return 0;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(player);
    // A player without a game record is rated 0, which gives a chance of 0.
    const float rating = record != nullptr ? static_cast<float>(AI_GetRating37(record)) : 0.0f;
    return Rand_GlobalNextFloat() < Mvs_GetDiveChance(rating) ? 1 : 0;
}

// Finds a slot in three steps: the player's own, so that he never holds two, then the first free
// one, and if all are taken the one that expires soonest.
void Mvs_AddDiveRetry(COURT_ACTOR* player, float expiry)
{
    DIVE_RETRY_SLOT* slot = nullptr;
    for (DIVE_RETRY_SLOT& s : g_dive.retry) {
        if (s.player == player) slot = &s;
    }
    for (DIVE_RETRY_SLOT& s : g_dive.retry) {
        if (slot == nullptr && s.player == nullptr) slot = &s;
    }
    if (slot == nullptr) {
        slot = &g_dive.retry[0];
        for (DIVE_RETRY_SLOT& s : g_dive.retry) {
            if (s.expiry < slot->expiry) slot = &s;
        }
    }
    slot->player = player;
    slot->expiry = expiry;
}

// The conditions on the ball and court that hold for every dive. A forced try does not skip them.
static bool DiveReach(COURT_ACTOR* player, BALL_RECORD* ball)
{
    if (!Mvs_IsDiveableLooseBall(ball)) return false;
    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    const float d = FlatDistance(Position(player), ballAt);
    // Nearer than the lower limit or at the upper limit and beyond, there is no dive; writing the
    // range as a negated test also refuses a NaN distance.
    if (!(d >= kReachLow && d < kReachHigh)) return false;
    const float now = Gameplay_GetTime();
    if (now - Mvs_GetBallEventTime() < kEventWait || now - ball->releaseTime < kEventWait) return false;
    // Lines and path are judged by where the ball will be in half a second, as it is still moving
    // while he leaves the ground.
    const VECTOR4 soon = Ball_GetPointAhead(ball, kLookAhead);
    if (Game_GetPhase() == PHASE_LIVE && CourtRuleOn()) {
        float side, end;
        Mvs_GetLineDistances(player, &soon, &side, &end);
        if (side < kLineReach || end < kLineReach) return false;
    }
    return !Mvs_IsPathTaken(player, &soon, kPathSlack, kPathAngle);
}

// Starts a save if one is possible, otherwise a dive, and returns 1 when either begins. The force
// argument reaches only the save and the slack test; the lock, the reach test and the clip choice
// still apply.
int32_t Mvs_TryStartDive(COURT_ACTOR* player, BALL_RECORD* ball, int32_t force)
{
    if (player == nullptr || ball == nullptr || player->moveState == nullptr || player->motion == nullptr) return 0;
    MOVE_STATE* ms = player->moveState;
    if ((ms->lock & MOVE_LOCK_LOCKED) != 0) return 0;
    if (Mvs_TryStartSave(player, ball, force)) return 1;
    if (!DiveReach(player, ball)) return 0;

    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    GRAB_CHOICE_PARAMS params{g_dive.rows, DIVE_TABLE_ROWS, 2, Mvs_GetThrowSideMask(player, &ballAt), 0, 1.0f};
    GRAB_CHOICE choice{};
    if (!Mvs_ChooseGrabClip(player, ball, &params, &choice)) {
        // A user who pressed early gets another go for a moment.
        if (IsUser(player)) Mvs_AddDiveRetry(player, Gameplay_GetTime() + DIVE_RETRY_TIME);
        return 0;
    }
    const GRAB_CLIP_ENTRY& row = g_dive.rows[choice.row];
    const ANM_CLIP* clip = choice.mirrored ? row.mirror : row.clip;
    if (clip == nullptr) return 0;
    // Keeps the contact inside the clip, as later steps use it as a clip time.
    const float contact = std::min(row.catchTime, clip->duration);
    float dx = 0.0f, dz = 0.0f;
    // dx and dz receive the gap that the clip's own motion leaves between player and ball.
    if (!Mvs_FitSlack(player, clip, &choice, contact, 1.0f, kSlackPerSecond, force, &dx, &dz)) return 0;
    // Nothing on the player has been changed up to here, so a refusal needs no cleaning up. The
    // lock and the parameters follow only once the move is his.
    if (!Mvs_StartMoveWithParams(player, &MoveDesc_Dive, nullptr)) return 0;
    ms->lock |= MOVE_LOCK_LOCKED;
    SAVE_BALL_PARAMS p{};
    p.clip = clip;
    p.rowFlags = choice.mirrored ? Mvs_ShiftMaskBits(row.flags, kMirrorLow, kMirrorHigh) : row.flags;
    // The clip is played with a turn of its own, so the facing kept is the one after that turn,
    // wrapped back into range.
    p.facing = Signed16(Anm_GetActorFacing(player) + choice.headingTurn);
    p.startTime = choice.startTime;
    p.contactTime = contact;
    p.hand = choice.ballPoint;
    // The root's height at contact, corrected by how far the ball is above the clip's own catch
    // height. A scaled root at 90 with the ball at 40 and a catch height of 30 gives 100.
    p.contactHeight = Anm_GetClipRootHeight(clip, contact) * Scale(player) + (choice.ballPoint.y - choice.catchHeight);
    p.rate = choice.rate;
    // The gap is closed gradually between the start and contact times by Mvs_DiveUpdate, which
    // avoids a visible jump.
    p.offset = MOVE_ROOT_WINDOW{dx, dz, 0.0f, choice.startTime, contact};
    p.rowHeading = Signed16(Mvs_GetRowAngle(choice.row, choice.mirrored) + p.facing);
    p.ball = ball;
    std::memcpy(ms->params, &p, sizeof(p));
    Anm_StopPlayerChannels(player);
    Anm_PlayActorAnim(player, clip, choice.startTime, 0.2f, choice.rate, choice.headingTurn, 1, 0);
    if (CONTACT_RECORD* c = player->contact) {
        // The wider radius lasts for the dive only; Mvs_DiveEnd hands the record back through
        // ReleaseContact.
        c->radius *= 2.0f;
        Actor_NotePlaceWritten();
        c->flags &= ~kContactRestarted;
        c->flags |= kContactPaired;
        c->reach = static_cast<float>(DIVE_CONTACT_PRIORITY);
    }
    EVT_DiveStarted(player);
    return 1;
}

void Mvs_UpdatePendingBallGrabs()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return;
    if (ball->holder != nullptr) {
        // Once someone has the ball, no stored try has a purpose any more.
        for (DIVE_RETRY_SLOT& s : g_dive.retry) s = DIVE_RETRY_SLOT{};
        return;
    }
    const float now = Gameplay_GetTime();
    for (DIVE_RETRY_SLOT& s : g_dive.retry) {
        if (s.player == nullptr) continue;
        // Copied out because the try below may rewrite the slot.
        COURT_ACTOR* p = s.player;
        // The last try (forced) or a successful one ends his retries, even one the try renewed.
        const bool expired = now >= s.expiry;
        // The try stands first in the condition so that it still runs when the time is up.
        if (Mvs_TryStartDive(p, ball, expired ? 1 : 0) || expired) {
            for (DIVE_RETRY_SLOT& t : g_dive.retry) {
                if (t.player == p) t = DIVE_RETRY_SLOT{};
            }
        }
    }
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // Players whose current request is the dive get a try on each call, apart from any stored
        // retry.
        if (a->kind != ACTOR_KIND_PLAYER || ModeOf(a) != DIVE_CONTROL_MODE) continue;
        Mvs_TryStartDive(a, ball, 0);
    }
}

// ---- The dive ----

void Mvs_DiveUpdate(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = DiveParams(actor);
    if (p == nullptr || p->ball == nullptr) return;
    // While the ball is loose he closes the remaining gap and reaches for it. After the catch a
    // pass request can send it off before he has finished the dive, and if someone else has the
    // ball nothing more is done here.
    if (p->ball->holder == nullptr) {
        Mvs_StepRootOffsetByClip(actor, &p->offset);
        Mvs_ReachForLooseBall(actor, p);
        return;
    }
    if (Holds(actor, p->ball) && Ctrl_IsGroupPCommand(ModeOf(actor))) Mvs_FloorPass(actor);
}

void Mvs_DiveAnimOver(COURT_ACTOR* actor)
{
    uint32_t block[MOVE_PARAM_WORDS];
    // Copied first, since starting the next move writes over the same parameters.
    std::memcpy(block, actor->moveState->params, sizeof(block));
    Unlock(actor);
    // He goes on to this move even without the ball; its first update then notices that and turns
    // to a get-up.
    Mvs_StartMoveWithParams(actor, &MoveDesc_FloorWithBall, block);
}

void Mvs_DiveEnd(COURT_ACTOR* actor, intptr_t)
{
    if (actor->moveState != nullptr) actor->moveState->moveFlags &= ~MOVE_FLAG_GRABBING;
    ReleaseContact(actor);
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
}

void Mvs_DiveLift(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = DiveParams(actor);
    if (p == nullptr) return;
    // Mvs_DiveLand takes this mark off again.
    Mvs_MarkActorRecent(actor);
    Mvs_ApplyLiftScale(actor, p);
}

void Mvs_DiveGrab(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = DiveParams(actor);
    if (p == nullptr || p->ball == nullptr) return;
    BALL_RECORD* ball = p->ball;
    if (Ball_GetState(ball) == BALL_STATE_HELD) return;
    const ANM_CLIP* clip = PlayingClip(actor) != nullptr ? PlayingClip(actor) : p->clip;
    const float now = ClipTime(actor);
    VECTOR4 hand = Mvs_GetHandsMidpoint(actor);
    if (clip != nullptr && actor->jointMatrices != nullptr) {
        // The clip can say which hand has the ball at this moment. The distance is then measured
        // from that hand's joint instead of from midway between the hands.
        const int32_t code = Anm_GetBallHandAt(clip, BALL_HAND_BOTH, now);
        if (code == BALL_HAND_ONE || code == BALL_HAND_TWO) {
            const MATRIX4& j = actor->jointMatrices[code == BALL_HAND_ONE ? BALL_HAND_ONE_JOINT : BALL_HAND_TWO_JOINT];
            hand = {j.m[3][0], j.m[3][1], j.m[3][2], 1.0f};
        }
    }
    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    const float dx = hand.x - ballAt.x, dy = hand.y - ballAt.y, dz = hand.z - ballAt.z;
    if (ball->holder == nullptr && std::sqrt(dx * dx + dy * dy + dz * dz) <= DIVE_GRAB_REACH) {
        p->grabbed = 1;
        EVT_BallPickedUp(ball, actor);
        // The pick-up event may already have given him the ball, so it is attached only if there
        // is still no holder.
        if (ball->holder == nullptr) Ball_AttachToPlayer(ball, actor);
        EVT_Steal(actor, nullptr, ball);
        Rumble_PlayPreset(actor, 10);
    } else if (actor->contact != nullptr) {
        actor->contact->flags |= kContactRestarted;
        Contact_SetCatchCallback(actor->contact, kContactMissMask);
    }
    // From here on the code limits how far he travels, and this applies after a miss as well as
    // after a grab.
    if (clip == nullptr || actor->motion == nullptr || Game_GetPhase() != PHASE_LIVE || !CourtRuleOn()) return;
    // Where the root and the hands end up with the rest of the clip: beyond the keep-in lines the
    // remaining root motion is shortened, never below half.
    VECTOR4 rest{};
    // The part of the clip still to come, which AI_TurnXZ then turns from the clip's axes to the
    // court's by his facing.
    Anm_GetRootDeltaScaled(clip, &rest, Scale(actor), now, clip->duration);
    float wx, wz;
    AI_TurnXZ(rest.x, rest.z, Anm_GetActorFacing(actor), &wx, &wz);
    const VECTOR4 at = Position(actor);
    // The root's end point and both hands are tested, each moved by the same remaining travel,
    // because an outstretched hand can cross a line when the body does not.
    VECTOR4 points[3] = {{at.x + wx, 0.0f, at.z + wz, 1.0f}, {}, {}};
    int32_t n = 1;
    if (actor->jointMatrices != nullptr) {
        for (const int32_t j : {BALL_HAND_ONE_JOINT, BALL_HAND_TWO_JOINT}) {
            const MATRIX4& m = actor->jointMatrices[j];
            points[n++] = {m.m[3][0] + wx, 0.0f, m.m[3][2] + wz, 1.0f};
        }
    }
    float ox = 0.0f, oz = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        VECTOR4 over{};
        if (!Mvs_KeepInCourtOvershoot(&points[i], &over)) continue;
        // Each axis keeps its worst overshoot, which may come from different points.
        if (std::fabs(over.x) > std::fabs(ox)) ox = over.x;
        if (std::fabs(over.z) > std::fabs(oz)) oz = over.z;
    }
    if (ox == 0.0f && oz == 0.0f) return;
    // With 100 still to go in x and 60 of it too far, 0.4 would be needed but 0.5 is used, so a
    // strong overshoot is reduced rather than removed.
    actor->motion->rootMotion.scaleX = Mvs_GetOvershootScale(ox, wx);
    actor->motion->rootMotion.scaleZ = Mvs_GetOvershootScale(oz, wz);
}

// Serves both the dive and the sliding get-up: each lookup gives null unless its own move is
// running, so at most one of the two is marked. The clip's rate returns to normal because the
// get-up may have changed it to suit the slide.
void Mvs_DiveSlideDone(COURT_ACTOR* actor)
{
    if (SAVE_BALL_PARAMS* p = DiveParams(actor)) p->grabbed = 1;
    if (DIVE_GETUP_PARAMS* g = GetUpParams(actor)) g->slideDone = 1;
    if (actor->instance != nullptr && actor->instance->slotA != nullptr) actor->instance->slotA->rate = 1.0f;
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
}

void Mvs_DiveToken7(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = DiveParams(actor);
    if (p == nullptr) return;
    p->grabbed = 1;
    if (Holds(actor, p->ball)) {
        Mvs_DiveCallForHelp(actor);
        return;
    }
    // The get-up overwrites the block p points into, so it works from a copy.
    const SAVE_BALL_PARAMS kept = *p;
    GetUpAfterMiss(actor, &kept);
}

void Mvs_DiveLand(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = DiveParams(actor);
    if (p == nullptr) return;
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    Mvs_ClearRecentMark(actor);
    // Only rows with the sliding flag go straight to the get-up after a miss. On other rows the
    // call below does nothing without the ball, and he stays in the dive until its clip ends.
    if (!Holds(actor, p->ball) && (p->rowFlags & DIVE_GETUP_SLIDING) != 0) {
        const SAVE_BALL_PARAMS kept = *p;
        GetUpAfterMiss(actor, &kept);
        return;
    }
    Mvs_DiveCallForHelp(actor);
}

void Mvs_DiveTipAway(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = DiveParams(actor);
    BALL_RECORD* ball = p != nullptr ? p->ball : nullptr;
    if (ball == nullptr) return;
    // Knocked loose toward open floor: a loose ball, not a shot at the basket.
    float spread = 0.0f;
    int32_t side = 0;
    // Only near the basket is the ball turned aside; farther out the spread stays 0 and it goes
    // straight along his facing.
    if (Actor_GetDistanceToOffenseBasket(actor) < kTipNearBasket) {
        VECTOR4 open{};
        spread = AI_PlanLooseBall(&open, actor, kTipPlannerParameter);
        if (!std::isfinite(spread)) spread = 0.0f;
        spread = std::clamp(spread, 0.0f, 1.0f);
        side = (Rand_GlobalNext64() & 1u) != 0 ? 1 : -1;
    }
    Game_OnBallTouched(actor);
    Ball_Release(ball, BALL_STATE_LOOSE);
    if (ball->physics != nullptr) {
        // A spread of 1 is a quarter turn (16384) and 0.5 is 45 degrees, to the randomly chosen
        // side.
        const int32_t heading = Signed16(Anm_GetActorFacing(actor) + static_cast<int32_t>(side * spread * 16384.0f));
        VECTOR4 v = ball->physics->velocity;
        float speed = std::sqrt(v.x * v.x + v.z * v.z);
        // Caps the floor speed, so 1500 becomes 1219.2 while a slower ball keeps its own speed.
        // The negated test replaces a NaN speed too.
        if (!(speed <= kTipSpeed)) speed = kTipSpeed;
        const float r = static_cast<float>(heading) * MATH_ANGLE_TO_RADIANS;
        v.x = std::sin(r) * speed;
        v.z = std::cos(r) * speed;
        if (!std::isfinite(v.y)) v.y = 0.0f;
        Ball_SetVelocity(ball->physics, &v);
    }
    EVT_BallReleased(ball, actor, spread, 0.0f, nullptr, 1);
    if (actor->contact != nullptr) Contact_PauseBallTouch(actor->contact);
}

void Mvs_DiveCallForHelp(COURT_ACTOR* actor)
{
    // Callers need not check for the ball themselves, as a player without it leaves here.
    if (Actor_GetHeldBall(actor) == nullptr && !Holds(actor, Ball_GetGameBall())) return;
    COURT_ACTOR* mate = Actor_FindNearestTeammate(actor);
    // A teammate who already has a request keeps it.
    if (mate != nullptr && !Team_HasHelpRequest(mate)) Team_SetHelpRequest(mate, actor);
    if (Game_GetPhase() == PHASE_LIVE) Bhv_SetTeamInboundState(actor);
}

// ---- Floor with the ball ----

void Mvs_FloorWithBallStart(COURT_ACTOR* actor)
{
    // Locked before the clip is looked up, so a missing clip still leaves him in this move until
    // the update releases him.
    Lock(actor);
    const ANM_CLIP* clip = g_dive.floorBall;
    if (clip == nullptr) return;
    const int32_t turn = Mvs_GetClipAlignTurn(actor, clip, 0.0f);
    Anm_PlayActorAnim(actor, clip, 0.0f, 0.0f, 1.0f, turn, 1, 0);
}

void Mvs_FloorWithBallUpdate(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = reinterpret_cast<SAVE_BALL_PARAMS*>(actor->moveState->params);
    const bool holding = Actor_GetHeldBall(actor) != nullptr;
    // He stays down only as long as he has the ball in live play. On each update a pass request is
    // tried first, then a get-up, and only when neither succeeds can he be tied up.
    if (holding && Game_GetPhase() == PHASE_LIVE) {
        if (!Team_HasFloorRequest(actor)) Team_SetFloorRequest(actor);
        const int32_t mode = ModeOf(actor);
        if (Ctrl_IsGroupPCommand(mode) && Mvs_FloorPass(actor)) return;
        if (Ctrl_IsGroupSCommand(mode) && Mvs_FloorGetUpWithBall(actor)) return;
        // The short wait gives the holder a moment to act before the nearest opponent may tie him
        // up.
        if (actor->moveState->timeInMove >= kFloorWait) {
            COURT_ACTOR* rival = Actor_FindNearestOpponent(actor);
            if (rival != nullptr) Mvs_TryFloorTieUp(rival);
        }
        return;
    }
    if (holding) {
        // The whole word is replaced, so the dive's side is forgotten too. Without the ball only
        // the sliding bit goes, as he is already lying still, and the side is kept.
        p->rowFlags = DIVE_GETUP_WITH_BALL;
    } else {
        p->rowFlags &= ~DIVE_GETUP_SLIDING;
    }
    uint32_t block[MOVE_PARAM_WORDS];
    std::memcpy(block, actor->moveState->params, sizeof(block));
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, &MoveDesc_DiveGetUp, block);
}

void Mvs_FloorWithBallAnimOver(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = PlayingClip(actor);
    // Starts the same clip again so that he goes on lying there; the update decides when this
    // ends.
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, 0.2f, 1.0f, 0, 0, 0);
}

void Mvs_FloorWithBallEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    ReleaseContact(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- Getting up ----

void Mvs_DiveGetUpStart(COURT_ACTOR* actor)
{
    DIVE_GETUP_PARAMS* p = reinterpret_cast<DIVE_GETUP_PARAMS*>(actor->moveState->params);
    // Only the flags are kept. The rest of the block can hold leftovers of a SAVE_BALL_PARAMS and
    // would be misread as speeds and clips.
    const uint32_t flags = p->flags;
    *p = DIVE_GETUP_PARAMS{};
    p->flags = flags;
    const int32_t member = (flags & DIVE_GETUP_SIDE) != 0 ? 0 : 1;
    const ANM_CLIP* clip;
    // The ball is tested first, so a player who has it never takes a slide clip.
    if ((flags & DIVE_GETUP_WITH_BALL) != 0) {
        clip = g_dive.getUp[1][member];
    } else if ((flags & DIVE_GETUP_SLIDING) == 0) {
        clip = g_dive.getUp[0][member];
    } else {
        clip = g_dive.slide[static_cast<int32_t>(Rand_GlobalNext64() % DIVE_SLIDE_PAIRS)][member];
    }
    p->clip = clip;
    p->rate = 1.0f;
    // Assumes there is no slide; only a sliding start with real speed clears this and lets
    // Mvs_DiveSlideUpdate work.
    p->slideDone = 1;
    if ((flags & DIVE_GETUP_SLIDING) != 0 && actor->motion != nullptr) {
        const MOTION_RING& v = actor->motion->velocityRing;
        const float speed = std::sqrt(v.averageX * v.averageX + v.averageZ * v.averageZ);
        // Slowing evenly to a stop: the distance covered, and the time token 6 should fall at.
        p->slideDistance = speed * speed / (2.0f * DIVE_SLIDE_DECELERATION);
        if (speed > 1e-3f) {
            p->velocityX = v.averageX;
            p->velocityZ = v.averageZ;
            p->slideDone = 0;
            const ANM_TOKEN* t6 = clip != nullptr ? Anm_FindClipToken(clip, 6) : nullptr;
            const float stop = p->slideDistance / DIVE_SLIDE_DECELERATION * 0.5f;
            if (t6 != nullptr && stop > 1e-3f) p->rate = std::clamp(t6->time / stop, 0.25f, 4.0f);
        }
    }
    Lock(actor);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, 1.0f / 6.0f, p->rate, 0, 0, 0);
}

void Mvs_DiveSlideUpdate(COURT_ACTOR* actor)
{
    DIVE_GETUP_PARAMS* p = GetUpParams(actor);
    if (p == nullptr || p->slideDone) return;
    const float dt = TimerRoot_LastFrameTime();
    const float speed = std::sqrt(p->velocityX * p->velocityX + p->velocityZ * p->velocityZ);
    if (!(speed > 0.0f) || !(dt > 0.0f)) return;
    const float cut = DIVE_SLIDE_DECELERATION * dt;
    // The cut is split in proportion to the velocity so that the direction holds: at (300, 400)
    // the speed is 500, and a cut of 50 takes away 30 and 40, leaving (270, 360).
    const float sx = p->velocityX / speed * cut, sz = p->velocityZ / speed * cut;
    // Each axis stops at zero rather than turning round.
    p->velocityX = std::fabs(sx) >= std::fabs(p->velocityX) ? 0.0f : p->velocityX - sx;
    p->velocityZ = std::fabs(sz) >= std::fabs(p->velocityZ) ? 0.0f : p->velocityZ - sz;
    if (actor->motion != nullptr) {
        // The slide is driven by writing the velocity on each update, including the final zero.
        actor->motion->current.velocity.x = p->velocityX;
        actor->motion->current.velocity.z = p->velocityZ;
        Actor_NotePlaceWritten();
    }
}

void Mvs_DiveContactEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->moveState != nullptr) actor->moveState->moveFlags &= ~MOVE_FLAG_GRABBING;
    ReleaseContact(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// Chooses the clip that leaves him facing nearest to the basket. With no clip within the limit it
// returns 0 and he stays on the floor. Near the basket only the straight row is open, so there he
// must already face it within 50 degrees.
int32_t Mvs_FloorGetUpWithBall(COURT_ACTOR* actor)
{
    const float d = Actor_GetDistanceToOffenseBasket(actor);
    const int32_t a = Actor_GetAngleToOffenseBasket(actor);
    const int32_t facing = Anm_GetActorFacing(actor);
    const int32_t near = d < kNearBasket ? 1 : 0;
    int32_t best = kGetUpLimit;
    const ANM_CLIP* clip = nullptr;
    for (const FLOOR_GETUP_ROW& r : g_dive.ballGetUp) {
        if (r.near != near) continue;
        for (int32_t sign = 1; sign >= -1; sign -= 2) {
            const ANM_CLIP* c = sign > 0 ? r.clip : r.mirror;
            if (c == nullptr) continue;
            // Facing 0 with the basket at 100 degrees, the 90 degree row is off by 10 and beats
            // the 135 row, which is off by 35. The negative sign tries the same row's mirrored
            // clip.
            const int32_t off = AbsAngle(facing + sign * DegreesToAngle(r.angle) - a);
            if (off < best) {
                best = off;
                clip = c;
            }
        }
    }
    if (clip == nullptr) return 0;
    Anm_PlayActorAnim(actor, clip, 0.0f, 0.2f, 1.0f, 0, 0, 0);
    MOVE_STATE* ms = actor->moveState;
    // The state is switched by hand, without running a start or end function here, and the lock
    // taken when he settled on the floor stays on.
    ms->previous = ms->current;
    ms->previousTime = ms->timeInMove;
    ms->current = &MoveDesc_FloorGetUpWithBall;
    ms->actionCode = -1;
    ms->timeInMove = 0.0f;
    return 1;
}

// ---- The floor pass ----

int32_t Mvs_FloorPass(COURT_ACTOR* actor)
{
    if (Actor_GetHeldBall(actor) == nullptr || actor->control == nullptr) return 0;
    COURT_ACTOR* receiver = Pass_ChooseReceiver(actor, ModeOf(actor), actor->control->iconSlot, 1);
    // When the request names nobody who can be used, the nearest teammate gets the ball.
    if (receiver == nullptr) receiver = Actor_FindNearestTeammate(actor);
    if (receiver == nullptr) return 0;
    const int32_t heading = Anm_GetActorFacing(actor);
    if (!Mvs_StartPassWithTable(actor, receiver, heading, 0, g_dive.floorPass, DIVE_FLOOR_PASS_ROWS)) return 0;
    // The passing move runs the throw on from the floor; the floor descriptor keeps its record.
    MOVE_STATE* ms = actor->moveState;
    // Must come after the pass has started, since that sets up the record which the pass functions
    // go on using.
    ms->current = &MoveDesc_FloorPass;
    Mvs_SetMoveFlag4000(actor);
    ms->lock |= MOVE_LOCK_LOCKED;
    const PASS_RECORD* rec = Mvs_GetPassRecord(actor);
    // The ball gets its own copy of the receiver, target and time from the pass record.
    Mvs_SetBallPassTarget(Actor_GetHeldBall(actor), rec->receiver, &rec->ballTarget, rec->arrivalTime, rec->style);
    return 1;
}

void Mvs_FloorPassAnimOver(COURT_ACTOR* actor)
{
    const PASS_RECORD* rec = Mvs_GetPassRecord(actor);
    uint32_t flags = DIVE_GETUP_OTHER_SIDE;
    if (rec != nullptr && rec->receiver != nullptr) {
        // A receiver at 30 degrees with the passer facing 10 gives a positive difference and the
        // first side. Zero, a negative difference or no receiver gives the other side.
        const int32_t off = Signed16(FlatAngle(Position(actor), Position(rec->receiver)) - Anm_GetActorFacing(actor));
        if (off > 0) flags = DIVE_GETUP_SIDE;
    }
    StartGetUp(actor, flags);
}

// ---- The tie-up ----

int32_t Mvs_TryFloorTieUp(COURT_ACTOR* player)
{
    // The player is the rival who joins in; the one on the floor is found from the ball and must
    // be in the floor move.
    if (player == nullptr || player->kind != ACTOR_KIND_PLAYER || player->moveState == nullptr) return 0;
    const int32_t type = GameSettings_GetRecord()->gameType;
    if (type == 4 || type == 7 || type == 8 || Game_GetPhase() != PHASE_LIVE) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    if (holder == nullptr || holder == player || holder->kind != ACTOR_KIND_PLAYER || !Runs(holder, &MoveDesc_FloorWithBall)) return 0;
    // The rival's direction as seen from the holder, which the row angles are compared with.
    const int32_t a = Signed16(Anm_GetActorFacing(holder) - Actor_GetAngleToActor(holder, player));
    const FLOOR_TIE_UP_ROW* row = nullptr;
    int32_t sign = 1;
    // Larger than any value AbsAngle returns, so the first row with a set is always accepted and
    // the nearest one wins, however far off it is.
    int32_t best = 0x10000;
    for (const FLOOR_TIE_UP_ROW& r : g_dive.tieUp) {
        for (int32_t s = 1; s >= -1; s -= 2) {
            const SYNC_ANIM_SET* set = s > 0 ? r.set : r.mirror;
            if (set == nullptr) continue;
            const int32_t off = AbsAngle(s * DegreesToAngle(r.angle) - a);
            if (off < best) {
                best = off;
                row = &r;
                sign = s;
            }
        }
    }
    if (row == nullptr) return 0;
    const SYNC_ANIM_SET* set = sign > 0 ? row->set : row->mirror;
    // Both players share one scale, their mean: 1.0 and 1.1 play at 1.05, so their bodies still
    // meet.
    const float s = 0.5f * (Scale(holder) + Scale(player));
    const float reach = row->rootDistance * s;
    if (!(reach > 0.0f)) return 0;
    // The distance as a share of the one the set was made for; 1 means he stands exactly where it
    // wants him.
    const float e = Actor_GetDistToActor(holder, player) / reach;
    if (!(e <= DIVE_TIE_UP_STRETCH)) return 0;
    // The rival goes first: if his move is refused, the holder has not been touched.
    if (!Mvs_StartMoveWithParams(player, &MoveDesc_FloorTieUp, nullptr)) return 0;
    // The holder was locked when he settled on the floor, and the lock must come off before his
    // move can change.
    Unlock(holder);
    Mvs_StartMoveWithParams(holder, &MoveDesc_FloorTieUp, nullptr);
    Lock(holder);
    Lock(player);
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = holder;
    play.actors[1] = player;
    play.count = 2;
    // The closer he is, the later the set starts, which skips his approach: at half the distance
    // it begins at 0.15 s, and at full distance or more at 0.
    play.startTime = std::max(0.0f, kTieUpLead - kTieUpLead * e);
    play.blendTime = 0.2f;
    play.speed = 1.0f;
    play.scale = s;
    // Turns the set so that its first entry matches the way the holder already faces, so he need
    // not turn.
    play.heading = Signed16(Anm_GetActorFacing(holder) - set->entries[0].heading);
    SyncAnim_StartSet(&play);
    // Written after the set has started, because that is where partnerOffsets is filled in. The
    // holder stays put with a zero offset, and the rival alone covers the difference over
    // kTieUpAlign.
    if (FLOOR_TIE_UP_PARAMS* hp = TieUpParams(holder)) *hp = FLOOR_TIE_UP_PARAMS{{0.0f, 0.0f, 0.0f, 0.0f, kTieUpAlign}, player};
    if (FLOOR_TIE_UP_PARAMS* pp = TieUpParams(player)) {
        *pp = FLOOR_TIE_UP_PARAMS{{play.partnerOffsets[1][0], play.partnerOffsets[1][1], 0.0f, 0.0f, kTieUpAlign}, holder};
    }
    return 1;
}

void Mvs_FloorTieUpUpdate(COURT_ACTOR* actor)
{
    if (FLOOR_TIE_UP_PARAMS* p = TieUpParams(actor)) Mvs_StepRootOffsetByTime(actor, &p->offset);
}

void Mvs_FloorTieUpEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    // Each player leaves the paired set for himself before the ordinary end of his move.
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

void Mvs_FloorTieUpCall(COURT_ACTOR* actor)
{
    FLOOR_TIE_UP_PARAMS* p = TieUpParams(actor);
    // Both players run this move, but only the one with the ball gets past this test, so the other
    // does not report the held ball a second time.
    if (p == nullptr || actor->kind != ACTOR_KIND_PLAYER || !Holds(actor, Ball_GetGameBall())) return;
    if (p->partner != nullptr) Game_OnHeldBall(actor, p->partner);
}
