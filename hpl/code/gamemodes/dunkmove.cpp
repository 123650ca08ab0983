/*
 * Runs one contestant's dunk as a chain of animated parts: a toss or gather, then a finish, with
 * failure, forced and collision clips as the ways out. The state is shared through g_move, which
 * holds one dunker and one attempt at a time. A caller sets the phase and starts the move; the
 * start function picks a table row and plays its clip, and clip tokens and script callbacks then
 * throw, catch, judge and land the dunk. Meanwhile the per-frame update drives the timing meter,
 * watches for collisions and queues the requested finish. Clip tables must be resolved before a
 * part can play, and the meter is drawn separately from the same state.
 */
#include "hpl/code/gamemodes/dunkmove.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/behaviour.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shotrelease.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/basket.h"
#include "common/code/menus/menuresources.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "common/code/menus/layoutdraw.h"
#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "zqresource/resource.h"
#include "core/random.h"
#include "basketball/code/ai/dunkattempt.h"
#include "hpl/code/gamemodes/dunkclips.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkmove_local.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/dunkscore.h"

namespace {

// One record serves the whole mode, so functions that take an actor compare it with the dunker
// field before they touch an attempt in progress.
DUNK_MOVE_STATE g_move;

// Centimetres per foot. Row distances are kept in feet and court distances in centimetres, so a
// row minimum of 10 feet is compared as 304.8.
constexpr float kFoot = 30.48f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kSpecialEventPhase = 9;
constexpr uint64_t kMoveFlagDunk = 0x20000;     // the actor runs the dunk move
constexpr uint32_t kStateFlagFinishing = 0x40;  // the move state's: no further part
constexpr float kLaneRadius = 45.72f;
constexpr float kCatchReach = 91.44f;   // 3 feet from a hand to the ball
constexpr float kBallInHand = 60.96f;   // 2 feet
// Floor speed, in the units of the steering velocity, from which a failed dunker with the ball
// gets a moving failure clip instead of a standing one.
constexpr float kMovingFailure = 75.0f;
constexpr float kTossFlight = 1.85f;    // s until the tossed ball comes down
constexpr float kTossShare = 0.6f;      // of the way to the basket
constexpr float kGravity = 975.36f;     // cm/s/s
constexpr float kHomingTime = 0.35f;    // s the ball in the air is guided to the catch point
constexpr float kGravityFeet = 15.944882f;  // half the fall in feet per second squared, per the flight's second
constexpr float kBasketHeight = 304.8f;
constexpr float kBasketZ = 1272.54f;
constexpr float kDunkPointLead = 48.26f;
// Start time in seconds within the backboard collision clip, so the part of the clip before it is
// skipped.
constexpr float kCollisionBoardStart = 0.78f;

// The resolved clips of every table, right and left.
struct DUNK_CLIPS {
    // Each array here is indexed by row and then by Side(), 0 or 1, in the order of the names in
    // the clip tables.
    const ANM_CLIP* toss[DUNK_TOSS_ROWS][2];
    const ANM_CLIP* gather[DUNK_GATHER_ROWS][2];
    const ANM_CLIP* finish[DUNK_FINISH_TABLES][DUNK_FINISH_ROWS][2];
    const ANM_CLIP* catchFinish[DUNK_GATHER_ROWS][2];
    const ANM_CLIP* failNoBall[3][2];
    const ANM_CLIP* failStanding[3][2];
    const ANM_CLIP* failMoving[2][2];
    const ANM_CLIP* collision[DUNK_COLLISION_ROWS][2];
    const ANM_CLIP* board[2];
};
// Filled by DunkCon_ResolveClipTables and empty before that. A null slot is allowed: PlayPart
// treats it as a part that ends at once.
DUNK_CLIPS g_clips;

// Kept apart from g_move, so clearing the move state leaves the nodes and the draw count alone.
// The nodes are looked up again whenever g_move.meterModel has been cleared.
struct DUNK_METER_DRAW {
    alignas(16) CAMERA_VIEW view;  // the screen's projection
    SCENE_NODE* nodes[DUNK_METER_NODES];
    int32_t drawn;
};
DUNK_METER_DRAW g_meterDraw;

// Model scale (three), model turn (degrees, two), screen offsets (three), window scale, animation time.
constexpr float kMeterTuning[10] = {0.45f, 0.45f, 0.45f, 180.0f, -90.0f, 75.0f, 50.0f, 100.0f, 1.0f, 0.4f};
// Before the factors are applied the window covers 22% of the meter and is centred at 78% of it,
// so it runs from 67% to 89%.
constexpr float kWindowShare = 0.22f;
constexpr float kWindowCentre = 0.78f;
// The window's scale by the dunker's dunk rating.
constexpr RESPONSE_CURVE kRatingScale = {50.0f, 85.0f, 100.0f, 0.8f, 1.0f, 1.2f};

}  // namespace

// Runs once until DunkContest_Shutdown clears the initialised mark. The active flag is carried
// over the wipe, so a mode switched on before this call stays on. The reset at the end is needed
// because some defaults are not zero, such as the running factor of 1 and the meter tuning.
void DunkContest_Init()
{
    if (!GameType_Is7Sub4Or5() || g_move.initialised) return;
    const int32_t active = g_move.active;
    g_move = DUNK_MOVE_STATE{};
    g_move.active = active;
    g_move.initialised = 1;
    DunkMove_ResetAttempt();
}

void DunkContest_Shutdown() { g_move = DUNK_MOVE_STATE{}; }

int32_t DunkContest_IsActive() { return g_move.active; }

void DunkContest_SetActive(int32_t active) { g_move.active = active ? 1 : 0; }

DUNK_MOVE_STATE* DunkMove_Get() { return &g_move; }

DUNK_REQUEST* DunkMove_GetRequest() { return &g_move.request; }

// Clears one attempt but keeps what outlives it: the request, the queued parts, the active flag,
// the cached meter model and the take-off velocity. It also clears the phase, so a caller that
// passes information in the phase must have it read first.
void DunkMove_ResetAttempt()
{
    DUNK_MOVE_STATE* m = &g_move;
    m->dunker = nullptr;
    m->phase = DUNK_PHASE_NONE;
    m->catchCheckKind = m->animationSet = m->dunkId = m->blendKind = 0;
    m->clip = nullptr;
    m->clipStart = m->contactTime = m->meterStart = m->meterEnd = 0.0f;
    m->startDistance = m->angleOffset = m->rowExtra = 0.0f;
    m->playerValue = m->finishCount = m->passCounter = m->reserved = 0;
    m->made = m->finishing = m->ballInAir = m->firstPass = m->meterActive = m->rimReached = 0;
    m->failure = DUNK_FAIL_NONE;
    m->meter = DUNK_METER{};
    // Finish factors are multiplied into this, so it has to start at 1; a zero would close the
    // window for the whole attempt.
    m->meter.runningFactor = 1.0f;
    m->startPosition = m->targetPosition = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // The origin with w of 1 means that no target is set; DunkMove_TossTargetIsSet tests for
    // exactly this value.
    m->tossTarget = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 10; ++i) m->meterTuning[i] = kMeterTuning[i];
}

// Places the marker and the window for this frame. After a release the marker stays frozen,
// whatever progress is passed. The width scales with the running factor and the rating: a factor
// of 0.5 at a rating scale of 1 leaves 11% of the meter, from 72.5% to 83.5%.
void DunkMove_UpdateMeter(int32_t dunkRating, float progress)
{
    DUNK_METER* m = &g_move.meter;
    if (!m->released) m->markerFraction = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    const float width = DUNK_METER_LENGTH * kWindowShare * m->runningFactor *
                        AI_EvalCurve(&kRatingScale, static_cast<float>(dunkRating));
    m->windowLow = DUNK_METER_LENGTH * kWindowCentre - width * 0.5f;
    m->windowHigh = m->windowLow + width;
    m->marker = DUNK_METER_LENGTH * m->markerFraction;
}

// Judges the stored marker against the stored window, so DunkMove_UpdateMeter must have run for
// this frame. Only the first release counts. Both window edges are a hit.
void DunkMove_ReleaseMeter()
{
    DUNK_METER* m = &g_move.meter;
    if (m->released) return;
    m->released = 1;
    const int32_t made = m->marker >= m->windowLow && m->marker <= m->windowHigh ? 1 : 0;
    // A signed share of the meter's length from the window's centre, negative when early. With the
    // centre at 78% and the marker at 60% it is -0.18; a hit reports 0 wherever it falls in the
    // window.
    m->timingOffset = made ? 0.0f : (m->marker - (m->windowLow + m->windowHigh) * 0.5f) / DUNK_METER_LENGTH;
    g_move.made = made;
    DunkScore_SetTiming(made, m->timingOffset);
}

// ---- The move ----

const MOVE_DESCRIPTOR DUNK_CONTEST_MOVE = {0x39000000u, DunkContest_StartFunction, DunkContest_UpdateFunction,
                                           Mvs_DefaultAnimOver, DunkContest_EndMoveFunction};

namespace {

// The second index into the clip pairs, taken from the lowest move flag. An actor without a move
// state uses the first clip.
int32_t Side(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->moveFlags & 1u) != 0 ? 1 : 0; }

// A table entry may have no name, which gives a null clip rather than a hash of nothing.
const ANM_CLIP* Find(uint32_t package, const char* name) { return name != nullptr ? Anm_FindClip(package, Hash_Narrow(name)) : nullptr; }

void FindPair(uint32_t package, const char* const names[2], const ANM_CLIP* out[2])
{
    for (int32_t k = 0; k < 2; ++k) out[k] = Find(package, names[k]);
}

// The slot of a row's resolved clips; null for a row of no table.
const ANM_CLIP* const* RowClips(const DUNK_PART_ROW* row)
{
    // A row is recognised by its address, so callers must pass a pointer into the tables
    // themselves; a copy of a row finds no clips.
    if (row >= kDunkTossRows && row < kDunkTossRows + DUNK_TOSS_ROWS) return g_clips.toss[row - kDunkTossRows];
    if (row >= kDunkGatherRows && row < kDunkGatherRows + DUNK_GATHER_ROWS) return g_clips.gather[row - kDunkGatherRows];
    if (row >= kDunkCatchFinishRows && row < kDunkCatchFinishRows + DUNK_GATHER_ROWS)
        return g_clips.catchFinish[row - kDunkCatchFinishRows];
    const DUNK_PART_ROW* first = &kDunkFinishRows[0][0];
    if (row >= first && row < first + DUNK_FINISH_TABLES * DUNK_FINISH_ROWS) {
        // The finish tables lie one after another, so the flat index splits into the table by
        // division and the row by remainder.
        const int32_t i = static_cast<int32_t>(row - first);
        return g_clips.finish[i / DUNK_FINISH_ROWS][i % DUNK_FINISH_ROWS];
    }
    return nullptr;
}

// A missing clip or token gives minus infinity. Callers test it with isfinite, or rely on a check
// such as time < token failing for it.
float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : -INFINITY;
}

// A frame before the take-off; a clip without one has its contact at its end, so its meter runs
// the whole clip instead of never.
float ContactTime(const ANM_CLIP* clip)
{
    if (clip == nullptr) return 0.0f;
    // A take-off at 0.5 s gives a contact time of about 0.483 s, one sixtieth of a second earlier.
    const float t = TokenTime(clip, DUNK_TOKEN_TAKE_OFF);
    return std::isfinite(t) ? t - kFrame : clip->duration;
}

void Event(COURT_ACTOR* actor, int32_t type) { DunkContest_OnDunkEvent(actor, type); }

ANIM_CHANNEL* Channel(COURT_ACTOR* actor) { return Anm_GetPlayerChannel(actor, 0); }

BALL_RECORD* ContestBall() { return Ball_GetGameBall(); }

bool Holds(const COURT_ACTOR* actor) { return Actor_GetHeldBall(actor) != nullptr; }

void Lock(COURT_ACTOR* actor, bool on)
{
    if (actor->moveState == nullptr) return;
    // Only the locked bit changes; other bits in the lock field are kept.
    actor->moveState->lock = on ? actor->moveState->lock | MOVE_LOCK_LOCKED : actor->moveState->lock & ~MOVE_LOCK_LOCKED;
}

void Stand(COURT_ACTOR* actor)
{
    Lock(actor, false);
    Mvs_StandActor(actor);
}

// A part's clip on the first channel through its script. A part without a clip has nothing to
// play: it ends at once (parts that end at once cannot chain for ever: each step moves the phase on).
int32_t g_partDepth = 0;
// Stores the clip and its start before trying to play, because the update and the token lookups
// read them from g_move. Both a null clip and a script that does not start fall through to the
// part's end.
void PlayPart(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float blend, int32_t script)
{
    DUNK_MOVE_STATE* m = &g_move;
    m->clip = clip;
    m->clipStart = start;
    if (clip != nullptr && Anm_StartScriptWithClip(actor, &clip, start, blend, 1.0f, script, 0)) return;
    // DunkMove_OnPartEnd may pick another part and come back here. The depth limit ends such a
    // nested chain by standing the actor up.
    if (g_partDepth >= 4) {
        Stand(actor);
        return;
    }
    ++g_partDepth;
    DunkMove_OnPartEnd(actor);
    --g_partDepth;
}

// Copies a table row into the move state, with the clip for the actor's current side. The toss
// target, the jump and the meter all work from these fields, so this must come before them. The
// meter's span runs from the clip's beginning to its contact time.
void ApplyRow(COURT_ACTOR* actor, const DUNK_PART_ROW* row)
{
    DUNK_MOVE_STATE* m = &g_move;
    const ANM_CLIP* clip = DunkMove_GetRowClip(row, Side(actor));
    m->clip = clip;
    m->dunkId = row->dunkId;
    m->clipStart = row->startTime;
    m->blendKind = 0;
    m->angleOffset = row->angleOffset;
    m->catchCheckKind = row->catchCheck;
    m->meter.rowFactor = row->factor;
    m->rowExtra = row->releaseFraction;
    m->contactTime = ContactTime(clip);
    m->meterStart = 0.0f;
    m->meterEnd = m->contactTime;
}

// Gather kinds count from 1 and share the finish tables in rotation: kind 1 uses table 0, and the
// kind after the last table starts again at table 0. A kind outside the gather range has no table.
const DUNK_PART_ROW* FinishTable(int32_t gatherKind)
{
    if (gatherKind < 1 || gatherKind > DUNK_GATHER_ROWS) return nullptr;
    return kDunkFinishRows[(gatherKind - 1) % DUNK_FINISH_TABLES];
}

// The finish row of a forced finish: the queued kind's, else the plainest of the table; a dunker
// without the ball takes his gather's catch finish.
const DUNK_PART_ROW* ForcedFinishRow(COURT_ACTOR* actor)
{
    const int32_t g = g_move.parts.gatherKind;
    if (g < 1 || g > DUNK_GATHER_ROWS) return nullptr;
    // Catch finishes have one row for each gather kind, so the kind less one is the index; the
    // range check above keeps it inside the table.
    if (!Holds(actor)) return &kDunkCatchFinishRows[g - 1];
    const int32_t want = g_move.parts.count > 0 ? g_move.parts.finishKind : 1;
    const DUNK_PART_ROW* table = FinishTable(g);
    for (int32_t i = 0; i < DUNK_FINISH_ROWS; ++i)
        if (table[i].kind == want) return &table[i];
    return &table[0];
}

// Speed over the floor only; vertical movement is left out, so a jump does not make a dunker count
// as moving.
float Speed(const COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr) return 0.0f;
    const VECTOR4& v = actor->moveState->steering.velocity;
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Picks at random within one of three groups: without the ball, with it and slow, or with it and
// moving. Each divisor or mask must match the number of rows in its array, three, three and two.
const ANM_CLIP* FailureClip(COURT_ACTOR* actor)
{
    const int32_t side = Side(actor);
    if (!Holds(actor)) return g_clips.failNoBall[Rand_GlobalNext64() % 3u][side];
    if (Speed(actor) < kMovingFailure) return g_clips.failStanding[Rand_GlobalNext64() % 3u][side];
    return g_clips.failMoving[Rand_GlobalNext64() & 1u][side];
}

// The same joint number is passed for both ends of the pair, so the point asked for is that one
// joint: 20 for the first hand and 14 for the second.
VECTOR4 Hand(const COURT_ACTOR* actor, int32_t second)
{
    VECTOR4 p{};
    Anm_JointPairWorldPoint(actor, second ? 14 : 20, second ? 14 : 20, &p);
    return p;
}

float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The hand a catch-check kind catches with: both hands' midpoint for kinds 1 and 8, the first hand
// for 2, 4 and 6, the second otherwise.
VECTOR4 CatchHand(const COURT_ACTOR* actor, int32_t kind)
{
    if (kind == 1 || kind == 8) {
        const VECTOR4 a = Hand(actor, 0), b = Hand(actor, 1);
        return VECTOR4{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f};
    }
    return Hand(actor, kind == 2 || kind == 4 || kind == 6 ? 0 : 1);
}

// The catch-check kind's hands within reach of the ball.
bool CatchReach(const COURT_ACTOR* actor, const BALL_RECORD* ball, int32_t kind)
{
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    const bool first = Distance(Hand(actor, 0), at) <= kCatchReach;
    const bool second = Distance(Hand(actor, 1), at) <= kCatchReach;
    // The hands follow CatchHand's split, except that kinds 1 and 8 accept either hand here while
    // CatchHand aims at the point between both. Kind 0 and unlisted kinds can never catch by
    // reach.
    switch (kind) {
    case 1:
    case 8: return first || second;
    case 2:
    case 4:
    case 6: return first;
    case 3:
    case 5:
    case 7: return second;
    default: return false;
    }
}

// Either hand within 2 feet of the ball.
bool BallInHand(const COURT_ACTOR* actor, const BALL_RECORD* ball)
{
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    return Distance(Hand(actor, 0), at) < kBallInHand || Distance(Hand(actor, 1), at) < kBallInHand;
}

// An actor without a control record, or with a negative controller index, is not played by a user.
bool IsUserDunker(const COURT_ACTOR* actor) { return actor->control != nullptr && actor->control->controllerIndex >= 0; }

// A dunker without a game record is rated 50, the low end of kRatingScale, and so gets a narrow
// window.
int32_t DunkRating(const COURT_ACTOR* actor)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(actor);
    return r != nullptr ? AI_GetRating05(r) : 50;
}

}  // namespace

// Looks up every table's clips in one package and overwrites the earlier results. Rows and slots
// must keep the same order, since RowClips finds a slot by the row's position in its table.
void DunkCon_ResolveClipTables(uint32_t package)
{
    for (int32_t i = 0; i < DUNK_TOSS_ROWS; ++i) FindPair(package, kDunkTossRows[i].clipNames, g_clips.toss[i]);
    for (int32_t i = 0; i < DUNK_GATHER_ROWS; ++i) {
        FindPair(package, kDunkGatherRows[i].clipNames, g_clips.gather[i]);
        FindPair(package, kDunkCatchFinishRows[i].clipNames, g_clips.catchFinish[i]);
    }
    for (int32_t t = 0; t < DUNK_FINISH_TABLES; ++t)
        for (int32_t i = 0; i < DUNK_FINISH_ROWS; ++i) FindPair(package, kDunkFinishRows[t][i].clipNames, g_clips.finish[t][i]);
    for (int32_t i = 0; i < 3; ++i) {
        FindPair(package, kDunkFailNoBall[i].names, g_clips.failNoBall[i]);
        FindPair(package, kDunkFailStanding[i].names, g_clips.failStanding[i]);
    }
    for (int32_t i = 0; i < 2; ++i) FindPair(package, kDunkFailMoving[i].names, g_clips.failMoving[i]);
    for (int32_t i = 0; i < DUNK_COLLISION_ROWS; ++i) FindPair(package, kDunkCollisionRows[i].clips.names, g_clips.collision[i]);
    FindPair(package, kDunkBackboardCollision.names, g_clips.board);
    DunkCon_ResolvePresentation(package);
}

// Passes on each name as it stands in the tables, so the visitor must cope with a null name and
// with the same name more than once. Catch finishes are reported as finishes; failures and
// collisions are reported as other clips.
void DunkCon_ForEachClipName(void (*visit)(void* user, const char* name, int32_t kind), void* user)
{
    auto rows = [&](const DUNK_PART_ROW* r, int32_t n, int32_t kind) {
        for (int32_t i = 0; i < n; ++i)
            for (const char* name : r[i].clipNames) visit(user, name, kind);
    };
    auto pairs = [&](const DUNK_CLIP_PAIR* p, int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            for (const char* name : p[i].names) visit(user, name, DUNK_CLIP_OTHER);
    };
    rows(kDunkTossRows, DUNK_TOSS_ROWS, DUNK_CLIP_TOSS);
    rows(kDunkGatherRows, DUNK_GATHER_ROWS, DUNK_CLIP_GATHER);
    for (int32_t t = 0; t < DUNK_FINISH_TABLES; ++t) rows(kDunkFinishRows[t], DUNK_FINISH_ROWS, DUNK_CLIP_FINISH);
    rows(kDunkCatchFinishRows, DUNK_GATHER_ROWS, DUNK_CLIP_FINISH);
    pairs(kDunkFailNoBall, 3);
    pairs(kDunkFailStanding, 3);
    pairs(kDunkFailMoving, 2);
    for (int32_t i = 0; i < DUNK_COLLISION_ROWS; ++i) pairs(&kDunkCollisionRows[i].clips, 1);
    pairs(&kDunkBackboardCollision, 1);
}

// Null for a null row, for a row outside the tables and for a clip that was not resolved.
const ANM_CLIP* DunkMove_GetRowClip(const DUNK_PART_ROW* row, int32_t left)
{
    const ANM_CLIP* const* clips = row != nullptr ? RowClips(row) : nullptr;
    return clips != nullptr ? clips[left ? 1 : 0] : nullptr;
}

// Takes a position in the table counted from 0, not a gather kind, which counts from 1.
const DUNK_PART_ROW* DunkMove_GetGatherRow(int32_t lane)
{
    return lane >= 0 && lane < DUNK_GATHER_ROWS ? &kDunkGatherRows[lane] : nullptr;
}

// The count pointer may be null. For an unknown gather kind the result is null and the count is 0,
// so a loop over the rows does nothing.
const DUNK_PART_ROW* DunkMove_GetFinishRows(int32_t gatherKind, int32_t* count)
{
    const DUNK_PART_ROW* t = FinishTable(gatherKind);
    if (count != nullptr) *count = t != nullptr ? DUNK_FINISH_ROWS : 0;
    return t;
}

const DUNK_PART_ROW* DunkMove_GetTossRow(int32_t row) { return row >= 0 && row < DUNK_TOSS_ROWS ? &kDunkTossRows[row] : nullptr; }

void DunkMove_Start(COURT_ACTOR* actor, int32_t phase)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // The phase doubles as the request to the start function: DUNK_PHASE_TOSS asks for a toss and
    // other values for a gather or lob. It must be set before the move starts.
    g_move.phase = phase;
    Lock(actor, false);
    Mvs_StartMove(actor, &DUNK_CONTEST_MOVE);
}

// Tells the move by the descriptor's address, so it turns false as soon as another move becomes
// current, even while g_move still names this dunker.
int32_t DunkMove_IsInMove(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &DUNK_CONTEST_MOVE ? 1 : 0;
}

// True only until contact; once the update moves the phase to DUNK_PHASE_PAST_CONTACT this gives
// 0.
int32_t DunkMove_IsFinishing(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor == g_move.dunker && g_move.phase == DUNK_PHASE_FINISH ? 1 : 0;
}

// Picks a random row of the wanted kind, for tosses, gathers and finishes alike, and applies it.
// With the ball in hand the row's distance range must fit the distance measured when the move
// started, also for a finish. Without the ball distance is ignored, but a gather row must have a
// catch check. Returns the row's index, or -1 with the failure reason set.
int32_t DunkMove_PickGather(COURT_ACTOR* actor, const DUNK_PART_ROW* rows, int32_t count, int32_t kind)
{
    DUNK_MOVE_STATE* m = &g_move;
    const bool inHand = Holds(actor);
    int32_t chosen = -1, matches = 0, close = 0, far = 0;
    for (int32_t i = 0; rows != nullptr && i < count; ++i) {
        const DUNK_PART_ROW& r = rows[i];
        if (r.kind != kind) continue;
        if (inHand) {
            if (m->startDistance < r.minFeet * kFoot) {
                ++close;
                continue;
            }
            if (m->startDistance > r.maxFeet * kFoot) {
                ++far;
                continue;
            }
        } else if (m->phase == DUNK_PHASE_GATHER && r.catchCheck == 0) {
            continue;
        }
        ++matches;
        // Gives every match the same chance in one pass. With three matches the first is taken,
        // the second replaces it one time in two and the third one time in three, so each ends up
        // chosen one time in three.
        if (Rand_GlobalNext64() % static_cast<uint64_t>(matches) == 0) chosen = i;
    }
    // The reason follows the larger group of rejected rows. A tie counts as too far, and so does a
    // kind that no row has.
    if (chosen < 0) {
        m->failure = close > far ? DUNK_FAIL_TOO_CLOSE : DUNK_FAIL_TOO_FAR;
        return -1;
    }
    ApplyRow(actor, &rows[chosen]);
    return chosen;
}

// Applies a finish row and moves the phase to the finish; DunkMove_ChooseFinish then plays it.
// Without the ball the gather's catch finish is taken whatever kind was asked for, and 0 is
// returned. On -1 the phase and the running factor are unchanged, so the caller decides how to go
// on.
int32_t DunkMove_PickFinish(COURT_ACTOR* actor, int32_t finishKind)
{
    DUNK_MOVE_STATE* m = &g_move;
    const int32_t g = m->parts.gatherKind;
    const DUNK_PART_ROW* table = FinishTable(g);
    int32_t row = -1;
    const DUNK_PART_ROW* chosen = nullptr;
    if (table == nullptr) {
        m->failure = DUNK_FAIL_TOO_FAR;
    } else if (!Holds(actor)) {
        chosen = &kDunkCatchFinishRows[g - 1];
        ApplyRow(actor, chosen);
        row = 0;
    } else {
        row = DunkMove_PickGather(actor, table, DUNK_FINISH_ROWS, finishKind);
        if (row >= 0) chosen = &table[row];
    }
    if (chosen == nullptr) return -1;
    // Each finish scales what is left of the window: a factor of 0.8 on a fresh attempt narrows
    // the 22% base to 17.6%. A negative product becomes 0.
    const float f = m->meter.runningFactor * chosen->factor;
    m->meter.runningFactor = f > 0.0f ? f : 0.0f;
    ++m->finishCount;
    m->phase = DUNK_PHASE_FINISH;
    return row;
}

// Reports and plays the row that DunkMove_PickFinish has just applied, so it must follow a
// successful pick. The contact test armed here is disarmed in DunkMove_OnLand.
void DunkMove_ChooseFinish(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    const ANM_CLIP* clip = m->clip;
    Event(actor, DUNK_EVENT_FINISH_AFTER_CATCH);
    DunkScore_SetFinish(m->parts.finishKind, m->dunkId, m->meter.rowFactor, Actor_GetDistToTargetBasket(actor));
    DunkOverlay_SetFinishKind(m->parts.finishKind);
    DunkProps_ArmContactTest();
    PlayPart(actor, clip, m->clipStart, 0.1f, DUNK_SCRIPT_FINISH);
}

// Leaves the normal chain for its last clip. If the phase was already DUNK_PHASE_NONE the dunk has
// failed, and the stored reason chooses the event before a failure clip; otherwise the dunker is
// forced into a finish.
void DunkMove_NextPhase(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    m->finishing = 1;
    m->meterActive = 0;
    const int32_t phase = m->phase;
    // The old phase is saved first because it picks the branch. With the phase cleared and
    // finishing set, a later rim token makes DunkMove_OnRimContact drop the ball instead of
    // dunking it.
    m->phase = DUNK_PHASE_NONE;
    if (phase == DUNK_PHASE_NONE) {
        const int32_t reason = m->failure;
        if (reason == DUNK_FAIL_TOO_CLOSE)
            Event(actor, DUNK_EVENT_TOO_CLOSE);
        else if (reason == DUNK_FAIL_TOO_FAR)
            Event(actor, DUNK_EVENT_TOO_FAR);
        else if (reason != DUNK_FAIL_NONE)
            Event(actor, DUNK_EVENT_NO_PATH);
        PlayPart(actor, FailureClip(actor), 0.0f, 0.2f, DUNK_SCRIPT_PART);
        return;
    }
    const DUNK_PART_ROW* row = ForcedFinishRow(actor);
    if (row == nullptr) {
        Stand(actor);
        return;
    }
    const ANM_CLIP* clip = DunkMove_GetRowClip(row, Side(actor));
    const float contact = ContactTime(clip);
    Event(actor, DUNK_EVENT_FORCED_FINISH);
    // From a gather or lob the finish clip is entered 0.1 s after its contact time; from other
    // phases it is entered at the contact time.
    if (phase == DUNK_PHASE_LOB || phase == DUNK_PHASE_GATHER)
        PlayPart(actor, clip, contact + 0.1f, 0.1f, DUNK_SCRIPT_FORCED_FROM_GATHER);
    else
        PlayPart(actor, clip, contact, 0.1f, DUNK_SCRIPT_FORCED_FROM_FINISH);
}

// Decides what follows when a clip ends, called by the animation script or by PlayPart when
// nothing could be played. A finished chain is closed, a gather with the ball goes on to its
// finish, an uncaught lob bails out, and anything else, such as a toss, just stands the actor up.
void DunkMove_OnPartEnd(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    if (actor == nullptr || actor != m->dunker || !DunkMove_IsInMove(actor)) return;
    if (m->finishing || m->phase == DUNK_PHASE_ENDED || m->phase == DUNK_PHASE_FINISH ||
        m->phase == DUNK_PHASE_PAST_CONTACT) {
        // A finish that ends without its rim or landing token has reached the rim and landed all
        // the same, so the dunk is judged.
        if (m->phase == DUNK_PHASE_FINISH || m->phase == DUNK_PHASE_PAST_CONTACT) {
            // Rim contact comes before landing, because landing ends the attempt. The check keeps
            // a dunk that already had its rim token from being judged twice.
            if (!m->rimReached) DunkMove_OnRimContact(actor);
            DunkMove_OnLand(actor);
        }
        Event(actor, DUNK_EVENT_SEQUENCE_OVER);
        Stand(actor);
        return;
    }
    const bool gathering = m->phase == DUNK_PHASE_GATHER || m->phase == DUNK_PHASE_LOB;
    if (gathering && Holds(actor)) {
        if (m->parts.count > 0 && DunkMove_PickFinish(actor, m->parts.finishKind) >= 0) {
            DunkMove_ChooseFinish(actor);
            return;
        }
        // Clearing the phase makes DunkMove_NextPhase play a failure. With nothing queued the
        // phase stays as it is and the dunker gets a forced finish instead.
        if (m->parts.count > 0) m->phase = DUNK_PHASE_NONE;  // the queued finish has no row here
        DunkMove_NextPhase(actor);
        return;
    }
    if (m->phase == DUNK_PHASE_LOB) {
        // Never caught: the bail-out of a lob.
        Event(actor, DUNK_EVENT_BAIL_OUT);
        m->finishing = 1;
    }
    Stand(actor);
}

// Sets up the attempt and chooses its first part. A toss needs only a matching row; a gather needs
// a ball that is held or in flight from a pass, and a clear lane to the basket. A missing ball
// stands the actor up, while a blocked lane or a missing row plays a failure.
void DunkContest_StartFunction(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    // Read before DunkMove_ResetAttempt, which clears the phase.
    const int32_t requested = m->phase;
    if (Game_GetPhase() != kSpecialEventPhase) {
        Stand(actor);
        return;
    }
    DunkMove_ResetAttempt();
    m->dunker = actor;
    m->parts = DUNK_PART_LIST{};
    Actor_GetFloorPosition(actor, &m->startPosition);
    Actor_GetTargetBasketPosition(&m->targetPosition, actor);
    m->startDistance = Actor_GetDistToTargetBasket(actor);
    Lock(actor, true);
    DUNK_REQUEST* rq = &m->request;
    const int32_t requestedKind = rq->kind;
    const int32_t pending = rq->pending;
    // The request is used up here whether or not its kind is used, so it cannot be taken again as
    // this attempt's finish.
    rq->pending = 0;
    int32_t row = -1;
    if (requested == DUNK_PHASE_TOSS) {
        int32_t kind = 1;
        // A pending request sets the toss kind only for a dunker without a user. Otherwise a
        // desired speed of at least 0.75 picks the kind from the desired heading relative to the
        // basket, quadrants 0 to 3 giving kinds 3, 2, 1 and 4; below that it is kind 1.
        if (pending && !IsUserDunker(actor)) {
            kind = requestedKind;
        } else if (actor->control != nullptr && actor->control->desiredSpeed >= 0.75f) {
            const ANGLE16 toBasket = Actor_GetAngleToPoint(actor, &m->targetPosition);
            static constexpr int32_t kByQuadrant[4] = {3, 2, 1, 4};
            kind = kByQuadrant[Mvs_GetRelativeQuadrant(toBasket, actor->control->desiredHeading) & 3];
        }
        m->phase = DUNK_PHASE_TOSS;
        row = DunkMove_PickGather(actor, kDunkTossRows, DUNK_TOSS_ROWS, kind);
        if (row >= 0) {
            PlayPart(actor, m->clip, m->clipStart, 0.1f, DUNK_SCRIPT_PART);
            Event(actor, DUNK_EVENT_TOSS);
            return;
        }
    } else {
        BALL_RECORD* ball = ContestBall();
        const bool held = ball != nullptr && Ball_GetHolder(ball) != nullptr;
        // DunkMove_ThrowToss releases the ball in this same state, so a gather started while the
        // toss is still in flight is handled as a lob.
        const bool lob = ball != nullptr && !held && Ball_GetState(ball) == BALL_STATE_PASSED;
        if (!held && !lob) {
            Stand(actor);
            return;
        }
        if (lob) Event(actor, DUNK_EVENT_LOB);
        // Set before the pick, because DunkMove_PickGather requires a catch check from a dunker
        // without the ball only in this phase. A lob changes to its own phase after the pick.
        m->phase = DUNK_PHASE_GATHER;
        if (Dunk_LaneIsBlocked(actor, kLaneRadius, m->startDistance, 0.0f, m->startDistance)) {
            m->failure = DUNK_FAIL_NO_PATH;
        } else {
            // A lob's kind is wrapped into 1 to 4, also for zero or negative requests: 6 becomes 2
            // and 0 becomes 4.
            const int32_t kind = lob ? ((requestedKind - 1) % 4 + 4) % 4 + 1 : requestedKind;
            row = DunkMove_PickGather(actor, kDunkGatherRows, DUNK_GATHER_ROWS, kind);
            if (row >= 0) {
                m->parts.gatherKind = kind;
                if (lob) {
                    m->phase = DUNK_PHASE_LOB;
                    m->ballInAir = 1;
                    // Must follow the pick, since the target is worked out from the clip, start
                    // time and catch kind of the applied row.
                    DunkMove_ComputeTossTarget(actor);
                } else {
                    DunkScore_SetGather(kind, m->dunkId, m->meter.rowFactor);
                    Event(actor, DUNK_EVENT_GATHER);
                    DunkOverlay_SetGatherKind(kind);
                }
                PlayPart(actor, m->clip, m->clipStart, 0.1f, DUNK_SCRIPT_PART);
                return;
            }
        }
    }
    // Reached when no part was found. The cleared phase selects the failure branch, and m->failure
    // already holds the reason.
    m->phase = DUNK_PHASE_NONE;
    DunkMove_NextPhase(actor);
}

// Order matters within a frame: the phase is moved past contact first, then the meter is updated
// and released, then the ball is guided, and collisions and catches come last. A branch that
// starts another part returns at once, because time and progress still belong to the old clip.
void DunkContest_UpdateFunction(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    if (actor != m->dunker) return;
    const ANIM_CHANNEL* ch = Channel(actor);
    const float time = ch != nullptr ? ch->time : 0.0f;
    const float duration = m->clip != nullptr ? m->clip->duration : 0.0f;
    const float progress = duration > 0.0f ? time / duration : 0.0f;
    float contactToken = INFINITY, rimToken = INFINITY;
    if (!m->finishing) {
        contactToken = TokenTime(m->clip, DUNK_TOKEN_CONTACT);
        rimToken = TokenTime(m->clip, DUNK_TOKEN_RIM);
    }
    CONTROL_RECORD* c = actor->control;
    // A user's dunk button going up reaches the move as the shot's button-up request.
    if (c != nullptr && c->requestedMove == SHOT_REQUEST_BUTTON_UP) {
        // The request is taken out and kept as a flag, so the meter code below can read the
        // release later in the same update.
        c->requestedMove = 0;
        c->flags |= DUNK_CONTROL_RELEASED;
    }
    if (m->phase == DUNK_PHASE_GATHER && m->finishing) {
        DunkMove_NextPhase(actor);
        return;
    }
    if (m->phase == DUNK_PHASE_FINISH) {
        // After contact the meter can no longer start or be released. A dunk whose meter was not
        // released by then keeps made at 0.
        if (time >= m->contactTime)
            m->phase = DUNK_PHASE_PAST_CONTACT;
        else if (!m->meterActive && !m->finishing && Holds(actor)) {
            m->meterActive = 1;
            m->meter.released = 0;
            // Drops a release from before the meter opened, even one noted earlier in this same
            // update; it would otherwise stop the marker at once.
            if (c != nullptr) c->flags &= ~DUNK_CONTROL_RELEASED;
            DunkOverlay_ShowMeter(m->contactTime);
        }
    }
    if (m->meterActive && !m->finishing) {
        const bool running = m->phase == DUNK_PHASE_FINISH && !m->meter.released;
        // The marker follows the share of the whole clip, not of the time to contact: in a 2 s
        // clip with contact at 1.5 s it stays below 75%. When it is not running, its own fraction
        // is passed back to hold it still.
        DunkMove_UpdateMeter(DunkRating(actor), running ? progress : m->meter.markerFraction);
        if (!m->meter.released && m->phase == DUNK_PHASE_FINISH && c != nullptr && (c->flags & DUNK_CONTROL_RELEASED) != 0)
            DunkMove_ReleaseMeter();
    }
    // The ball in the air is guided to the catch point over the last moments before the catch.
    if (m->ballInAir && !m->firstPass && TokenTime(m->clip, DUNK_TOKEN_CATCH) - time <= kHomingTime) DunkMove_OnBallAttached(actor);
    if (m->phase == DUNK_PHASE_FINISH && !m->finishing) {
        // A finish with no queued part is cut short to a forced finish once 30% of its clip has
        // played.
        if (time > m->clipStart && progress >= 0.3f && m->parts.count == 0) {
            DunkMove_NextPhase(actor);
            return;
        }
        const int32_t hit = DunkProps_GetContactResult();
        if (hit == 1) {
            DunkMove_PickCollision(actor);
            return;
        }
        if (hit == 2) {
            const ANM_CLIP* clip = g_clips.board[Side(actor)];
            m->finishing = 1;
            m->meterActive = 0;
            Event(actor, DUNK_EVENT_FORCED_FINISH);
            PlayPart(actor, clip, kCollisionBoardStart, 0.1f, DUNK_SCRIPT_BACKBOARD);
            return;
        }
        BALL_RECORD* ball = ContestBall();
        // A catch by reach, ahead of the catch token. It is open only before the meter is released
        // and before both the contact and rim tokens; if the clip lacks either one, its time is
        // minus infinity and this catch never happens.
        if (m->ballInAir && !m->meter.released && time < contactToken && time < rimToken && ball != nullptr &&
            Ball_GetState(ball) != BALL_STATE_MADE && Ball_GetHolder(ball) != actor && CatchReach(actor, ball, m->catchCheckKind)) {
            Ball_AttachToPlayer(ball, actor);
            Mvs_ResetDribbleFlags(actor, "DunkContest_UpdateFunction", 0);
            Event(actor, DUNK_EVENT_TOSS_CAUGHT);
        }
    }
    // Queues the finish to play when the gather ends. The first request wins, and later ones are
    // cleared without effect while one is queued.
    if (!m->finishing && m->request.pending) {
        if (m->parts.count == 0) {
            m->parts.finishKind = m->request.kind;
            m->parts.count = 1;
        }
        m->request.pending = 0;
    }
}

// Also runs when another move cuts in, so it undoes the lock and the release flag whatever part
// was playing. The phase and the meter are cleared only for the current dunker, and the other
// results stay until the next reset.
void DunkContest_EndMoveFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    DUNK_MOVE_STATE* m = &g_move;
    // Only in this game type does a contest state other than the window leave ball pickup
    // disarmed; otherwise it is armed again.
    const bool outsideWindow = GameType_Is7Sub4() && DunkContest_GetState() != DUNK_STATE_WINDOW;
    Bhv_SetPickupArmed(actor->behaviours, outsideWindow ? 0 : 1);
    Contact_ClearChain(actor);
    Lock(actor, false);
    if (actor->control != nullptr) actor->control->flags &= ~DUNK_CONTROL_RELEASED;
    Mvs_DefaultEndMove(actor, incoming);
    if (actor == m->dunker) {
        m->phase = DUNK_PHASE_NONE;
        m->meterActive = 0;
    }
}

// Picks the collision clip whose approach angle is nearest to the dunker's facing relative to the
// basket. On a tie the earlier row wins.
void DunkMove_PickCollision(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    const int32_t side = Side(actor);
    const int32_t heading = static_cast<int16_t>(static_cast<uint16_t>(Anm_GetActorFacing(actor)));
    const int32_t toBasket = static_cast<int16_t>(static_cast<uint16_t>(Actor_GetAngleToPoint(actor, &m->targetPosition)));
    // Angles are 16-bit with 65536 to a full turn, and the cast wraps the difference into half a
    // turn either way. Facing 350 degrees with the basket at 10 gives about -20 degrees, not 340.
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(heading - toBasket));
    int32_t best = 0, bestGap = 0x7FFFFFFF;
    for (int32_t i = 0; i < DUNK_COLLISION_ROWS; ++i) {
        // The tables hold angles for side 0, so the sign is mirrored for the other side.
        const float degrees = side ? -kDunkCollisionRows[i].approachAngle : kDunkCollisionRows[i].approachAngle;
        // Whole degrees to angle units: 90 becomes 16384. A fraction of a degree is cut off by the
        // cast.
        const int32_t units = static_cast<int32_t>(degrees) * 65536 / 360;
        const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(units - off)));
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    m->finishing = 1;
    m->meterActive = 0;
    Event(actor, DUNK_EVENT_FORCED_FINISH);
    // The row's blendTime is passed as the clip's start time; the blend itself is fixed at 0.1 s.
    PlayPart(actor, g_clips.collision[best][side], kDunkCollisionRows[best].blendTime, 0.1f, DUNK_SCRIPT_COLLISION);
}

// ---- Tokens ----

int32_t DunkContest_TakesToken(COURT_ACTOR* actor, const ANM_TOKEN* token)
{
    return actor != nullptr && token != nullptr && actor == g_move.dunker && DunkMove_IsInMove(actor) &&
                   token->type == DUNK_TOKEN_CATCH && g_move.ballInAir
               ? 1
               : 0;
}

void DunkContest_HandleToken(COURT_ACTOR* actor, const ANM_TOKEN* token, const ANM_CLIP*)
{
    if (actor == nullptr || token == nullptr || actor != g_move.dunker || !DunkMove_IsInMove(actor)) return;
    switch (token->type) {
    case DUNK_TOKEN_TOSS_RELEASE: DunkMove_ThrowToss(actor); break;
    case DUNK_TOKEN_CATCH: DunkMove_OnTossCaught(actor); break;
    case DUNK_TOKEN_RIM: DunkMove_OnRimContact(actor); break;
    case DUNK_TOKEN_HANG: DunkMove_OnHangRim(actor); break;
    case DUNK_TOKEN_LET_GO: DunkMove_OnReleaseRim(actor); break;
    case DUNK_TOKEN_TAKE_OFF: {
        // A clip that cannot be solved leaves zero here. An attempt's reset does not clear this
        // field, so the velocity of an earlier jump would otherwise remain.
        if (!DunkMove_SolveJump(actor, &g_move.takeOffVelocity)) g_move.takeOffVelocity = VECTOR4{};
        break;
    }
    case DUNK_TOKEN_LAND: DunkMove_OnLand(actor); break;
    default: break;
    }
}

// Throws the held ball so that it comes down 60% of the way from the move's start to the basket.
// Without a held ball nothing happens. A ball without a physics body is still released and marked
// as in the air, but gets no velocity.
void DunkMove_ThrowToss(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr) return;
    VECTOR4 from{}, basket{};
    Ball_GetPosition(ball, &from);
    Actor_GetTargetBasketPosition(&basket, actor);
    Ball_Release(ball, BALL_STATE_PASSED);
    g_move.ballInAir = 1;
    DunkMove_ComputeTossTarget(actor);
    if (ball->physics == nullptr) return;
    const VECTOR4 at = g_move.startPosition;
    // The target lies on the floor. From 1000 cm out, the toss lands 600 cm closer to the basket.
    const VECTOR4 to = {at.x + (basket.x - at.x) * kTossShare, 0.0f, at.z + (basket.z - at.z) * kTossShare, 1.0f};
    const float t = kTossFlight;
    // Solves constant fall over the fixed flight time. From a height of 200 cm the upward speed is
    // -200 / 1.85 + 0.5 * 975.36 * 1.85, about 794 cm/s.
    const VECTOR4 v = {(to.x - from.x) / t, (to.y - from.y) / t + 0.5f * kGravity * t, (to.z - from.z) / t, 0.0f};
    Ball_SetVelocity(ball->physics, &v);
    BallBody_SyncFromCm(ball->physics);
}

// Attaches the ball at the catch token without checking its distance. A ball held by someone else
// is released first. One that this actor already caught by reach is left alone, so the caught
// event is not sent twice.
void DunkMove_OnTossCaught(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = ContestBall();
    if (ball == nullptr || Ball_GetHolder(ball) == actor || Ball_GetState(ball) == BALL_STATE_MADE) return;
    if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_AttachToPlayer(ball, actor);
    Mvs_ResetDribbleFlags(actor, "DunkMove_OnTossCaught", 0);
    Event(actor, DUNK_EVENT_TOSS_CAUGHT);
}

int32_t DunkMove_TossTargetIsSet()
{
    const VECTOR4& t = g_move.tossTarget;
    return t.x != 0.0f || t.y != 0.0f || t.z != 0.0f || t.w != 1.0f ? 1 : 0;
}

// Predicts where the catching hand will be at the clip's catch token. Returns 0 and leaves the
// target alone when there is no clip or no catch token. The hand's present height is kept, as only
// the root's travel over the floor is added.
int32_t DunkMove_ComputeTossTarget(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    if (actor == nullptr || m->clip == nullptr) return 0;
    const float at = TokenTime(m->clip, DUNK_TOKEN_CATCH);
    if (!std::isfinite(at)) return 0;
    ANM_ROOT_SAMPLE root{};
    // Travel is measured from the clip's start time, or from 0 if the clip starts at or after the
    // catch.
    Anm_GetClipRootDelta(m->clip, &root, m->clipStart < at ? m->clipStart : 0.0f, at);
    // The hand's reach from the floor point now, carried along the clip's root travel to the catch.
    const VECTOR4 hand = CatchHand(actor, m->catchCheckKind);
    const float turn = static_cast<float>(Anm_GetActorFacing(actor)) * (6.2831853f / 65536.0f);
    const float c = std::cos(turn), s = std::sin(turn);
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    // Turns the clip's travel by the actor's facing. At a quarter turn, 200 cm forward along z
    // becomes 200 cm along x.
    const float x = (root.x * c + root.z * s) * scale, z = (-root.x * s + root.z * c) * scale;
    m->tossTarget = VECTOR4{hand.x + x, hand.y, hand.z + z, 1.0f};
    if (!DunkMove_TossTargetIsSet()) m->tossTarget.w = 0.0f;  // a catch at the origin is still a target
    return 1;
}

// Gives a ball that nobody holds a new velocity that brings it to the toss target in 0.35 s. The
// firstPass mark makes this happen once per attempt, although the update asks again every frame.
int32_t DunkMove_OnBallAttached(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    if (actor == nullptr || actor != m->dunker || !m->ballInAir || m->firstPass || !DunkMove_TossTargetIsSet()) return 0;
    BALL_RECORD* ball = ContestBall();
    if (ball == nullptr || ball->physics == nullptr || Ball_GetHolder(ball) != nullptr) return 0;
    m->firstPass = 1;
    VECTOR4 from{};
    Ball_GetPosition(ball, &from);
    const VECTOR4& to = m->tossTarget;
    const float t = kHomingTime;
    // The same solution as for the toss. A ball 35 cm away at the same height gets 100 cm/s across
    // and about 171 cm/s up.
    const VECTOR4 v = {(to.x - from.x) / t, (to.y - from.y) / t + 0.5f * kGravity * t, (to.z - from.z) / t, 0.0f};
    Ball_SetVelocity(ball->physics, &v);
    BallBody_SyncFromCm(ball->physics);
    return 1;
}

// Settles the dunk while the ball is in hand: dropped after a break-off, shot from close by if the
// hands are too far from it, otherwise dunked or rimmed out by the meter's result. Without the
// ball there is no made or missed event, only a bail-out if it was thrown.
void DunkMove_OnRimContact(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    // Set before anything can return, so that DunkMove_OnPartEnd does not run the rim contact
    // again.
    m->rimReached = 1;
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr) {
        if (m->ballInAir) Event(actor, DUNK_EVENT_BAIL_OUT);
        return;
    }
    const int32_t side = Actor_GetAttackDirection(actor);
    // The state DunkMove_NextPhase leaves behind for failure clips and forced finishes.
    const bool collided = m->finishing && m->phase == DUNK_PHASE_NONE;
    if (collided) {
        Ball_Release(ball, BALL_STATE_DROPPED);
    } else if (!BallInHand(actor, ball)) {
        // The hand never reached the rim: the ball goes up at it, and the dunk counts for less.
        Ball_Release(ball, BALL_STATE_SHOT);
        Shot_ReleaseCloseShot(ball, side, m->made ? 1.0f : 0.0f, 0);
        DunkScore_CapMultiplier();
    } else {
        Ball_Release(ball, BALL_STATE_SHOT);
        if (m->made)
            Ball_DunkThrough(ball, side);
        else
            Ball_DunkRimOut(ball);
    }
    Event(actor, m->made ? DUNK_EVENT_MADE : DUNK_EVENT_MISSED);
}

// An attack direction of 0 counts as the positive end of the court.
void DunkMove_OnHangRim(COURT_ACTOR* actor) { Basket_StartRimShake(4, Actor_GetAttackDirection(actor) >= 0 ? 1 : -1, actor, 0.0f); }

void DunkMove_OnReleaseRim(COURT_ACTOR* actor) { Basket_StartRimShake(5, Actor_GetAttackDirection(actor) >= 0 ? 1 : -1, actor, 0.0f); }

void DunkMove_OnLand(COURT_ACTOR* actor)
{
    DUNK_MOVE_STATE* m = &g_move;
    // A second call does nothing, so the landed event is sent once per attempt.
    if (m->phase == DUNK_PHASE_ENDED) return;
    DunkProps_DisarmContactTest();
    m->meterActive = 0;
    m->phase = DUNK_PHASE_ENDED;
    Event(actor, DUNK_EVENT_LANDED);
    // A made dunk ends with a celebration with someone close by, unless a move took over.
    if (m->made && DunkMove_IsInMove(actor)) DunkCon_TryCelebrationContact(actor);
}

// Works out the take-off velocity, in feet per second, that carries the catching hand to the dunk
// point between the take-off and rim tokens. On 0 the output is left untouched, so the caller must
// deal with its old value.
int32_t DunkMove_SolveJump(COURT_ACTOR* actor, VECTOR4* velocity)
{
    DUNK_MOVE_STATE* m = &g_move;
    const float flight = TokenTime(m->clip, DUNK_TOKEN_RIM) - TokenTime(m->clip, DUNK_TOKEN_TAKE_OFF);
    // A clip without both flight marks, or with them out of order, has no flight to solve over.
    if (!std::isfinite(flight) || !(flight > 0.0f)) return 0;
    const ANGLE16 facing = Anm_GetActorFacing(actor);
    // The added half turn points from the basket back towards the dunker. Facing straight down the
    // court at the positive basket, the point lies 48.26 cm in front of its centre, at z 1224.28.
    const float turn = (static_cast<float>(facing) + m->angleOffset * 65536.0f / 360.0f + 32768.0f) * (6.2831853f / 65536.0f);
    const float z = static_cast<float>(Actor_GetAttackDirection(actor)) * kBasketZ;
    const VECTOR4 point = {std::sin(turn) * kDunkPointLead, kBasketHeight, z + std::cos(turn) * kDunkPointLead, 1.0f};
    const VECTOR4 hand = CatchHand(actor, m->catchCheckKind);
    VECTOR4 at{};
    Actor_GetFloorPosition(actor, &at);
    // The hand's offset from the floor point under the actor is applied to the position where the
    // move started. For the rise, 5 feet in 0.5 s needs 10 + 15.944882 * 0.5, about 18 feet per
    // second.
    const VECTOR4 offset = {hand.x - at.x, hand.y - at.y, hand.z - at.z, 0.0f};
    const VECTOR4 from = {m->startPosition.x + offset.x, m->startPosition.y + offset.y, m->startPosition.z + offset.z, 1.0f};
    *velocity = {(point.x - from.x) / kFoot / flight, (point.y - from.y) / kFoot / flight + kGravityFeet * flight,
                 (point.z - from.z) / kFoot / flight, 0.0f};
    return 1;
}

int32_t DunkContest_ScriptCallback60(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    DunkMove_OnPartEnd(actor);
    return 0;
}

// Tells the script whether a take-off velocity was found: 1 when solved, 0 for another actor or a
// clip without a usable flight.
int32_t DunkContest_ScriptCallback61(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (actor == nullptr || actor != g_move.dunker) return 0;
    return DunkMove_SolveJump(actor, &g_move.takeOffVelocity);
}

// ---- The meter's drawing ----

namespace {

// Finds the meter's model and nodes once and keeps them. The pointer is stored only after every
// node is found and the projection is set up, so a failed lookup is tried again at the next draw
// and a cached model is complete.
MODEL_INSTANCE* MeterModel()
{
    DUNK_MOVE_STATE* m = &g_move;
    if (m->meterModel != nullptr) return static_cast<MODEL_INSTANCE*>(m->meterModel);
    ZQRESOURCE_GLOBAL* resources = Resource_GetGlobal();
    if (resources == nullptr) return nullptr;
    auto* model = static_cast<MODEL_INSTANCE*>(Resource_Query(
        resources, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(DUNK_METER_MODEL_NAME), RESOURCE_TYPE_SCNE, nullptr, 0}));
    if (model == nullptr) return nullptr;
    for (int32_t i = 0; i < DUNK_METER_NODES; ++i) {
        g_meterDraw.nodes[i] = Scene_FindNodeByHash(model, Hash_Wide(DUNK_METER_NODE_NAMES[i]));
        if (g_meterDraw.nodes[i] == nullptr) return nullptr;  // a model without its nodes is no meter
    }
    constexpr VECTOR4 kNoOffset = {0.0f, 0.0f, 0.0f, 0.0f};
    Layout_SetupScreenProjection(&g_meterDraw.view, Layout_GetScreenView(), &kNoOffset);
    m->meterModel = model;
    return model;
}

void PlaceNode(SCENE_NODE* node, float x, float y, float scaleX, float scale)
{
    MATRIX4& l = node->local;
    // Replaces the node's whole local matrix, including any placement the model came with. The
    // position goes in the fourth row, and scaleX stretches only the width.
    l = MATRIX4{};
    l.m[0][0] = scaleX * scale;
    l.m[1][1] = l.m[2][2] = scale;
    l.m[3][0] = x;
    l.m[3][1] = y;
    l.m[3][3] = 1.0f;
    SceneNode_UpdateMatrices(node);
}

}  // namespace

void DunkMove_DrawMeter()
{
    DUNK_MOVE_STATE* m = &g_move;
    if (!m->meterActive || m->phase != DUNK_PHASE_FINISH || m->dunker == nullptr) return;
    MODEL_INSTANCE* model = MeterModel();
    if (model == nullptr) return;
    alignas(16) CAMERA_VIEW saved;
    // The current view is needed to project the dunker, and it is put back after the meter has
    // been drawn through its own projection.
    View_GetCurrent(&saved);
    VECTOR4 p{};
    Actor_GetPosition(m->dunker, &p);
    // The height is fixed at 200 cm, so the meter follows the dunker over the floor but does not
    // rise with the jump.
    const VECTOR4 above = {p.x, 200.0f, p.z, 1.0f};
    VECTOR4 pixel{};
    View_ProjectPoint(&saved, &above, &pixel);
    // From the view's pixels to the screen projection's 480 units high, y up, centred.
    int32_t rect[6] = {};
    View_GetViewportRect(&saved, rect);
    const float high = rect[3] > 0 ? static_cast<float>(rect[3]) : 480.0f;
    // Pixels are measured from the viewport's centre and scaled to 480 units of height. In a 1280
    // by 720 view at the origin, pixel x 960 gives 320 * 480 / 720, about 213, plus the tuning
    // offset of 75.
    const float sx = (pixel.x - static_cast<float>(rect[0]) - static_cast<float>(rect[2]) * 0.5f) * 480.0f / high + m->meterTuning[5];
    const float sy = (static_cast<float>(rect[1]) + high * 0.5f - pixel.y) * 480.0f / high + m->meterTuning[6];
    const float scale = m->meterTuning[0];
    const float left = -DUNK_METER_LENGTH * 0.5f;
    const DUNK_METER& meter = m->meter;
    const float width = (meter.windowHigh - meter.windowLow) * m->meterTuning[8];
    Model_ResetNodeMatrices(model);
    PlaceNode(g_meterDraw.nodes[DUNK_METER_BAR], sx, sy, 1.0f, scale);
    // Meter positions run from 0 to the meter's length, so adding left, minus half that length,
    // centres them on the bar. The window's node is stretched to the window's width, while the
    // marker keeps its shape.
    PlaceNode(g_meterDraw.nodes[DUNK_METER_WINDOW], sx + (left + (meter.windowLow + meter.windowHigh) * 0.5f) * scale, sy, width, scale);
    PlaceNode(g_meterDraw.nodes[DUNK_METER_MARKER], sx + (left + meter.marker) * scale, sy, 1.0f, scale);
    Model_UpdateSkins(model);
    View_Apply(&g_meterDraw.view);
    Model_Draw(model);
    View_Apply(&saved);
    ++g_meterDraw.drawn;
}

void DunkContest_DrawHook() { DunkMove_DrawMeter(); }

void DunkContest_Draw2D()
{
    if (g_move.active) DunkContest_DrawHook();
}

// Counts completed draws only. DunkContest_Shutdown does not reset it, since it lives outside
// g_move.
int32_t DunkMove_GetMeterDrawCount() { return g_meterDraw.drawn; }

// The court's moves, tokens and animation scripts reach the dunk move through its game-mode query
// slots.
void DunkMove_InstallQueries()
{
    // This first runs while the program's globals are being set up, so GameMode_GetQueries must
    // work before main. Filling the slots again is harmless, as the same functions are written
    // each time.
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->dunkMoveIsActive = DunkContest_IsActive;
    q->dunkMoveStart = DunkMove_Start;
    q->dunkMovePassRelease = DunkMove_ThrowToss;
    q->dunkMoveTakesToken = DunkContest_TakesToken;
    q->dunkMoveHandleToken = DunkContest_HandleToken;
    q->dunkMoveScriptCallback60 = DunkContest_ScriptCallback60;
    q->dunkMoveScriptCallback61 = DunkContest_ScriptCallback61;
    q->dunkMoveResolveClipTables = DunkCon_ResolveClipTables;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kCourtQueries = (DunkMove_InstallQueries(), true);

}  // namespace
