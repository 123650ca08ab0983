/*
 * Moves an actor a short way to a point with a single clip and leaves him facing a given heading.
 * Mvs_StartStepToPoint picks a table by distance, ball and stance, lets Mvs_ChooseStepClip find
 * the clip for the turn, and fills a STEP_PARAMS block in the move state. The update function
 * reads that block to add the leftover turn and fade the stretch, and the end function resets the
 * stretch. Clip pointers live in the shared g_step, so they must be bound or set before a step can
 * start; until then the start returns 0.
 */
#include "basketball/code/ai/stepmove.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/movestate.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"

namespace {

constexpr uint32_t kStepKind = 0x3Bu << MOVE_KIND_SHIFT;
constexpr uint32_t kStanceFlags = 0x70u;
constexpr float kStretchLead = 0.4f;  // clip seconds before the end
constexpr float kStretchTail = 0.1f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Placeholder step clips by table, row and side (null: the row has no clip). Any clips with the
// rows' turn angles serve.
struct STEP_TABLE_SOURCE {
    int32_t rows;
    uint32_t angles[STEP_ROWS_MAX];
    const char* names[STEP_ROWS_MAX][2];
};

// Indexed by STEP_TABLE, so the order of the blocks must follow that enum. Angles are in ANGLE16
// units, where 16384 is 90 degrees. An angle may occur twice in a table, as 16384 does in the near
// stance; the chooser then draws between the rows.
const STEP_TABLE_SOURCE kTables[STEP_TABLES] = {
    {5,
     {0, 8192, 16384, 24576, 32768},
     {{nullptr, nullptr},
      {"step_turn_place_045_l", "step_turn_place_045_r"},
      {"step_turn_place_090_l", "step_turn_place_090_r"},
      {"step_turn_place_135_l", "step_turn_place_135_r"},
      {"step_turn_place_180_l", "step_turn_place_180_r"}}},
    {4,
     {0, 16384, 24576, 32768},
     {{nullptr, nullptr},
      {"step_ball_090_l", "step_ball_090_r"},
      {"step_ball_135_l", "step_ball_135_r"},
      {"step_ball_180_l", "step_ball_180_r"}}},
    {7,
     {0, 16384, 32768, 8192, 16384, 24576, 32768},
     {{nullptr, nullptr},
      {"step_stance_near_090_l", "step_stance_near_090_r"},
      {"step_stance_near_180_l", "step_stance_near_180_r"},
      {"step_stance_near_long_045_l", "step_stance_near_long_045_r"},
      {"step_stance_near_long_090_l", "step_stance_near_long_090_r"},
      {"step_stance_near_long_135_l", "step_stance_near_long_135_r"},
      {"step_stance_near_long_180_l", "step_stance_near_long_180_r"}}},
    {4,
     {0, 12743, 20025, 32768},
     {{nullptr, nullptr},
      {"step_stance_far_090_l", "step_stance_far_090_r"},
      {"step_stance_far_090_l", "step_stance_far_090_r"},
      {"step_stance_far_180_l", "step_stance_far_180_r"}}},
    {5,
     {0, 16384, 32768, 0, 8192},
     {{"step_upright_near_000", "step_upright_near_000"},
      {"step_upright_near_090_l", "step_upright_near_090_r"},
      {"step_upright_near_180_l", "step_upright_near_180_r"},
      {"step_upright_near_long_000", "step_upright_near_long_000"},
      {"step_upright_near_long_045_l", "step_upright_near_long_045_r"}}},
    {4,
     {0, 12743, 20025, 32768},
     {{"step_upright_far_000", "step_upright_far_000"},
      {"step_upright_far_070_l", "step_upright_far_070_r"},
      {"step_upright_far_110_l", "step_upright_far_110_r"},
      {"step_upright_far_180_l", "step_upright_far_180_r"}}},
};
static_assert(sizeof(kTables) / sizeof(kTables[0]) == STEP_TABLES);

struct STEP_MODULE {
    STEP_ROW rows[STEP_TABLES][STEP_ROWS_MAX];
    const ANM_CLIP* clips[STEP_TABLES][STEP_ROWS_MAX][2];
    int32_t named;  // rows hold their names' hashes
};

STEP_MODULE g_step;

// Hashes the names on first use only. Each function that reads g_step.rows calls it first, as the
// rows are zero until then.
void NameRows()
{
    if (g_step.named) return;
    for (int32_t t = 0; t < STEP_TABLES; ++t) {
        for (int32_t r = 0; r < kTables[t].rows; ++r) {
            g_step.rows[t][r].angle = kTables[t].angles[r];
            for (int32_t s = 0; s < 2; ++s) {
                const char* n = kTables[t].names[r][s];
                g_step.rows[t][r].clip[s] = n != nullptr ? Hash_Narrow(n) : 0u;
            }
        }
    }
    g_step.named = 1;
}

// Wraps an angle difference to the short way round: 49152 becomes -16384, a quarter turn the other
// way. An exact half turn, 32768, comes out as -32768 and so counts as a turn to the left.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

STEP_PARAMS* Params(MOVE_STATE* ms) { return reinterpret_cast<STEP_PARAMS*>(ms->params); }
static_assert(sizeof(STEP_PARAMS) <= sizeof(MOVE_STATE::params));

float ChannelTime(const COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    return in != nullptr && in->slotA != nullptr ? in->slotA->time : 0.0f;
}

}  // namespace

const MOVE_DESCRIPTOR MoveDesc_Step = {kStepKind, Mvs_StepStartFunction, Mvs_StepUpdateFunction,
                                       Mvs_StepAnimationOverFunction, Mvs_StepEndFunction};

int32_t Mvs_GetStepRowCount(int32_t table) { return table >= 0 && table < STEP_TABLES ? kTables[table].rows : 0; }

const STEP_ROW* Mvs_GetStepRow(int32_t table, int32_t row)
{
    if (row < 0 || row >= Mvs_GetStepRowCount(table)) return nullptr;
    NameRows();
    return &g_step.rows[table][row];
}

// Returns slots filled, not distinct clips: a clip named for both sides, as step_upright_near_000
// is, counts twice. Binding overwrites every named slot, also one set by Mvs_SetStepClip, and with
// null if the clip is not found.
int32_t Mvs_BindStepClips(NAME_HASH package)
{
    NameRows();
    int32_t found = 0;
    for (int32_t t = 0; t < STEP_TABLES; ++t) {
        for (int32_t r = 0; r < kTables[t].rows; ++r) {
            for (int32_t s = 0; s < 2; ++s) {
                const NAME_HASH n = g_step.rows[t][r].clip[s];
                g_step.clips[t][r][s] = n != 0 ? Anm_FindClip(package, n) : nullptr;
                found += g_step.clips[t][r][s] != nullptr;
            }
        }
    }
    return found;
}

void Mvs_SetStepClip(int32_t table, int32_t row, int32_t side, const ANM_CLIP* clip)
{
    if (row < 0 || row >= Mvs_GetStepRowCount(table) || side < 0 || side > 1) return;
    NameRows();
    if (g_step.rows[table][row].clip[side] == 0) return;  // a row without a clip stays one
    g_step.clips[table][row][side] = clip;
}

void Mvs_ClearStepClips() { std::memset(g_step.clips, 0, sizeof(g_step.clips)); }

// A diff of 50000 wraps to -15536. In the turn-in-place table the gaps to 15536 are 15536, 7344,
// 848, 9040 and 17232, so row 2 wins, and the negative sign takes its left clip. The result is
// null if that slot is unbound, even when another row has a clip.
const ANM_CLIP* Mvs_ChooseStepClip(int32_t table, int32_t diff)
{
    const int32_t rows = Mvs_GetStepRowCount(table);
    if (rows == 0) return nullptr;
    const int32_t d = Signed16(diff);
    const int32_t magnitude = d < 0 ? -d : d;
    int32_t best = 0;
    int32_t bestGap = std::abs(static_cast<int32_t>(kTables[table].angles[0]) - magnitude);
    for (int32_t r = 1; r < rows; ++r) {
        const int32_t gap = std::abs(static_cast<int32_t>(kTables[table].angles[r]) - magnitude);
        if (gap < bestGap || (gap == bestGap && (Rand_GlobalNext64() & 1u) != 0)) {
            best = r;
            bestGap = gap;
        }
    }
    return g_step.clips[table][best][d < 0 ? STEP_SIDE_LEFT : STEP_SIDE_RIGHT];
}

// The refusals all come before Mvs_StartMove, so a return of 0 leaves the current move and its
// lock as they were.
int32_t Mvs_StartStepToPoint(COURT_ACTOR* actor, const VECTOR4* point, int32_t finalHeading)
{
    if (actor == nullptr || point == nullptr || actor->moveState == nullptr || actor->motion == nullptr) return 0;
    MOVE_STATE* ms = actor->moveState;
    if ((ms->lock & MOVE_LOCK_LOCKED) != 0) return 0;
    const MOTION_RECORD* m = actor->motion;
    const float ox = point->x - m->current.position.x, oz = point->z - m->current.position.z;
    const float d = std::sqrt(ox * ox + oz * oz);
    // A NaN distance would fail the comparison below and pass as a stretched step, so it is turned
    // away here.
    if (!std::isfinite(d)) return 0;
    int32_t travel = Math_Atan2ToAngle(ox, oz);
    int32_t table;
    const bool stretch = !(d < STEP_TURN_IN_PLACE_BELOW);
    if (!stretch) {
        table = STEP_TABLE_TURN_IN_PLACE;
        // So near the point its direction is ignored: the actor's own facing serves as travel, and
        // the clip only has to turn him from there to the final heading.
        travel = m->current.facing;
    } else if (actor->kind == ACTOR_KIND_PLAYER && Actor_GetHeldBall(actor) != nullptr) {
        table = STEP_TABLE_WITH_BALL;
    } else if (actor->instance != nullptr && (actor->instance->flags & kStanceFlags) != 0) {
        table = d < STEP_STANCE_FAR_FROM ? STEP_TABLE_STANCE_NEAR : STEP_TABLE_STANCE_FAR;
    } else {
        table = d < STEP_UPRIGHT_FAR_FROM ? STEP_TABLE_UPRIGHT_NEAR : STEP_TABLE_UPRIGHT_FAR;
    }
    const ANM_CLIP* clip = Mvs_ChooseStepClip(table, finalHeading - travel);
    if (clip == nullptr) return 0;

    Mvs_StartMove(actor, &MoveDesc_Step);
    // Holding the lock makes a second call return 0 while this step runs.
    ms->lock |= MOVE_LOCK_LOCKED;
    Anm_PlayActorAnimTurned(actor, clip, 0.0f, 1.0f, Signed16(travel - Anm_GetActorFacing(actor)));

    ANM_ROOT_SAMPLE whole = {};
    const float c = clip->duration;
    Anm_GetClipRootDelta(clip, &whole, 0.0f, c);
    const float e = std::sqrt(whole.x * whole.x + whole.z * whole.z);
    // The clip turns by whole.angle itself, so only the rest is spread over its length. With 16384
    // needed, 15000 in the clip and 0.5 s, the rate is 1384 / 0.5 = 2768 units a second.
    STEP_PARAMS* p = Params(ms);
    // A clip without length turns nothing over time; one without travel is never stretched.
    p->turnRate = c > 0.0f ? static_cast<int32_t>(static_cast<float>(Signed16(finalHeading - travel - whole.angle)) / c) : 0;
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    if (stretch && e > 0.0f && c > 0.0f) {
        p->stretchStart = c - kStretchLead;
        p->stretchEnd = c - kStretchTail;
        // The clip alone covers e times the actor's scale. For 150 cm with e at 120 and a scale of
        // 1 the factor is 1.25.
        p->stretchFactor = d / (scale * e);
        actor->motion->stretchScale = p->stretchFactor;
        actor->motion->stretchStart = TimerRoot_Get()->time;
    } else {
        // No clip time reaches infinity, so the update never touches the stretch of such a step.
        p->stretchStart = kInfinity;
        p->stretchEnd = 0.0f;
        p->stretchFactor = 0.0f;
    }
    return 1;
}

void Mvs_StepStartFunction(COURT_ACTOR* actor)
{
    if (actor->kind == ACTOR_KIND_PLAYER && actor->contact != nullptr) actor->contact->flags |= CONTACT_FLAG_ANCHORED;
}

void Mvs_StepUpdateFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    const STEP_PARAMS* p = Params(ms);
    const float dt = TimerRoot_LastFrameTime();
    if (std::isfinite(dt) && dt > 0.0f && p->turnRate != 0) {
        // Rounded each frame: 2768 a second at 1/60 s adds 46 units. A rate too small to reach
        // half a unit in a frame adds nothing.
        const int32_t step = static_cast<int32_t>(std::lround(static_cast<float>(p->turnRate) * dt));
        Anm_SetActorFacing(actor, (Anm_GetActorFacing(actor) + step) & 0xFFFF);
    }
    const float t = ChannelTime(actor);
    if (actor->motion != nullptr && t >= p->stretchStart && p->stretchEnd > p->stretchStart) {
        // Past stretchEnd the clamp holds the scale at 0 instead of letting it go negative. For a
        // factor of 1.25 fading from 0.6 s to 0.9 s, the scale at 0.75 s is 0.625.
        const float k = std::fmin(std::fmax(t, p->stretchStart), p->stretchEnd);
        actor->motion->stretchScale =
            p->stretchFactor + (k - p->stretchStart) * (0.0f - p->stretchFactor) / (p->stretchEnd - p->stretchStart);
        actor->motion->stretchStart = TimerRoot_Get()->time;
    }
}

void Mvs_StepAnimationOverFunction(COURT_ACTOR* actor) { Mvs_DefaultAnimOver(actor); }

// Undoes what the step left on the actor before the default end runs. The fade can leave the scale
// at 0, and no other step function sets it back to 1, which means no stretch.
void Mvs_StepEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    if (actor->motion != nullptr) {
        actor->motion->stretchScale = 1.0f;
        actor->motion->feetOnly = 0;
    }
    Mvs_DefaultEndMove(actor, incoming);
}
