/*
 * Sends an actor off court along one chosen clip, and brings two actors together for a paired
 * reaction. For the walk-off, a plan picks a weighted entry, finds a target spot and works
 * backwards from the clip's root motion to the place and heading to start from. The clip and
 * heading then wait in one file-wide slot, shared by all actors, until the start plays them, so
 * each start should follow its own plan before another actor is planned. The meeting keeps nothing
 * here: its plan lives in the caller's solution.
 */
#include "basketball/code/ai/walkoff.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/zones.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/mathutil.h"
#include "basketball/code/fouls.h"
#include "core/random.h"

namespace {

constexpr uint32_t kWalkOffKind = 0x3Du << MOVE_KIND_SHIFT;
constexpr int32_t kZone = 8;
constexpr float kSpotX = 609.6f;
constexpr float kSpotZ = 152.4f;
constexpr float kEdgeGap = 60.96f;
constexpr int32_t kTurnLimit = 2731;  // 15 degrees
constexpr float kBlend = 0.25f;
constexpr float kMeetingX = 457.2f;
constexpr int32_t kMeetingReaction = 22;

struct WALK_OFF_DATA {
    WALK_OFF_ENTRY lists[WALK_OFF_LISTS][WALK_OFF_ENTRIES];
    SYNC_MOVE_CANDIDATE meetings[MEETING_ROWS];
    const ANM_CLIP* plannedClip;  // kept between the plan and the start
    int32_t plannedHeading;
    int32_t ready;
};
WALK_OFF_DATA g_walk;

// Wraps an angle into -32768..32767, where 65536 units make a full turn: 40000 becomes -25536.
inline int32_t S16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// The default clips are null, so planning fails until clips are written into the lists. The
// planned clip and heading are left as they were.
void Author()
{
    // {clips, duration, zone-edge flag, weight}: the first team's list, then the other's.
    const WALK_OFF_ENTRY lists[WALK_OFF_LISTS][WALK_OFF_ENTRIES] = {
        {{{nullptr, nullptr}, 2.0f, 1, 1.0f}, {{nullptr, nullptr}, 2.0f, 0, 1.0f}},
        {{{nullptr, nullptr}, 2.0f, 1, 1.0f}, {{nullptr, nullptr}, 3.0f, 0, 1.0f}},
    };
    std::memcpy(g_walk.lists, lists, sizeof(lists));
    std::memset(g_walk.meetings, 0, sizeof(g_walk.meetings));
    g_walk.ready = 1;
}

void Ensure()
{
    if (!g_walk.ready) Author();
}

// Turns a clip-space offset to a heading: at 0 z stays z, at 0x4000 an offset along z comes out
// along +x.
void Rotate(int32_t heading, float x, float z, float* ox, float* oz)
{
    const float a = static_cast<float>(S16(heading)) * (6.28318530718f / 65536.0f);
    const float c = std::cos(a), s = std::sin(a);
    *ox = x * c + z * s;
    *oz = -x * s + z * c;
}

}  // namespace

MOVE_DESCRIPTOR MoveDesc_WalkOff = {kWalkOffKind, nullptr, nullptr, Mvs_DefaultAnimOver, Mvs_WalkOffEnd};

// The result points into the live table, so writes through it change later picks. An index out of
// range gives an empty list.
WALK_OFF_LIST Mvs_GetWalkOffList(int32_t list)
{
    Ensure();
    if (list < 0 || list >= WALK_OFF_LISTS) return WALK_OFF_LIST{nullptr, 0};
    return WALK_OFF_LIST{g_walk.lists[list], WALK_OFF_ENTRIES};
}

SYNC_MOVE_CANDIDATE* Mvs_GetMeetingRows()
{
    Ensure();
    return g_walk.meetings;
}

void Mvs_ClearWalkOffData() { Author(); }

const WALK_OFF_ENTRY* Mvs_PickWeightedEntry(const WALK_OFF_LIST* list)
{
    if (list == nullptr || list->entries == nullptr) return nullptr;
    const WALK_OFF_ENTRY* picked = nullptr;
    float sum = 0.0f;
    for (int32_t i = 0; i < list->count; ++i) {
        const float w = list->entries[i].weight;
        // Skipping weights that are not positive keeps the sum above zero for the division below.
        if (!(w > 0.0f)) continue;
        sum += w;
        // One pass gives each entry its share of the total weight: with weights 1 and 1, the
        // second replaces the first on a draw below 1/2.
        if (Rand_GlobalNextFloat() < w / sum) picked = &list->entries[i];
    }
    return picked;
}

int32_t Mvs_WalkOffTarget(COURT_ACTOR* actor, int32_t* turn, const WALK_OFF_ENTRY* entry, VECTOR4* point)
{
    COURT_ZONE zone{};
    // The zone is required even for entries that use the fixed x.
    if (actor == nullptr || !Zones_Get(&zone, kZone)) return 0;
    float z = Actor_GetPosZ(actor);
    z = z < -kSpotZ ? -kSpotZ : (z > kSpotZ ? kSpotZ : z);
    VECTOR4 p{kSpotX, 0.0f, z, 1.0f};
    if (entry != nullptr && entry->zoneEdge)
        p.x = zone.centreX < 0.0f ? zone.centreX - zone.halfWidth - kEdgeGap : zone.centreX + zone.halfWidth + kEdgeGap;
    int32_t d = S16(0x4000 - Actor_GetAngleToPoint(actor, &p));
    // Holds the returned turn within 13653..19115, 15 degrees either side of 0x4000.
    d = d < -kTurnLimit ? -kTurnLimit : (d > kTurnLimit ? kTurnLimit : d);
    if (turn != nullptr) *turn = S16(0x4000 + d);
    if (point != nullptr) *point = p;
    return 1;
}

int32_t Mvs_PlanWalkOff(COURT_ACTOR* actor, VECTOR4* start, int32_t* turn)
{
    if (actor == nullptr) return 0;
    const WALK_OFF_LIST list = Mvs_GetWalkOffList(Game_GetReferenceTeam() == TeamAI_GetHomeRecord() ? 0 : 1);
    const WALK_OFF_ENTRY* entry = Mvs_PickWeightedEntry(&list);
    if (entry == nullptr) return 0;
    const ANM_CLIP* clip = entry->clips[Actor_GetPosZ(actor) > 0.0f ? 1 : 0];
    int32_t targetTurn = 0;
    VECTOR4 target{};
    if (clip == nullptr || !Mvs_WalkOffTarget(actor, &targetTurn, entry, &target)) return 0;
    ANM_ROOT_SAMPLE d{};
    Anm_GetClipRootDelta(clip, &d, 0.0f, entry->duration);
    const int32_t own = d.angle;
    float tx, tz;
    // The clip's own turn is taken off first, so that the actor ends on the target heading: target
    // 16384 with a clip turning 2000 starts at 14384.
    Rotate(targetTurn - own, d.x * actor->scale, d.z * actor->scale, &tx, &tz);
    // With no clip turn, heading 0x4000, scale 1 and 300 cm of travel along z, a target x of 609.6
    // gives a start x of 309.6. The actor is not moved here.
    if (start != nullptr) *start = VECTOR4{target.x - tx, 0.0f, target.z - tz, 1.0f};
    // Stored only once everything has succeeded; a failed plan leaves the previous one in the
    // slot.
    g_walk.plannedClip = clip;
    g_walk.plannedHeading = S16(targetTurn - own);
    if (turn != nullptr) *turn = g_walk.plannedHeading;
    return 1;
}

int32_t Mvs_StartWalkOff(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || g_walk.plannedClip == nullptr) return 0;
    Mvs_StartMove(actor, &MoveDesc_WalkOff);
    actor->moveState->lock |= MOVE_LOCK_LOCKED;
    // The planned heading is absolute, so the current facing is subtracted and the difference
    // wrapped to the shorter way round.
    Anm_PlayActorAnim(actor, g_walk.plannedClip, 0.0f, kBlend, 1.0f, S16(g_walk.plannedHeading - Anm_GetActorFacing(actor)),
                      1, 0);
    // These two contact flags stay swapped for the length of the move; the end handler swaps them
    // back.
    if (actor->contact != nullptr) {
        actor->contact->flags |= 0x20u;
        actor->contact->flags &= ~0x40u;
    }
    return 1;
}

int32_t Mvs_IsWalkingOff(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &MoveDesc_WalkOff ? 1 : 0;
}

void Mvs_WalkOffInit()
{
    // Without a clip the start returns 0 until a new plan succeeds.
    g_walk.plannedClip = nullptr;
    g_walk.plannedHeading = 0;
}

void Mvs_WalkOffEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->contact != nullptr) {
        actor->contact->flags |= 0x40u;
        actor->contact->flags &= ~0x20u;
    }
    Mvs_DefaultEndMove(actor, incoming);
}

int32_t Mvs_PlanMeeting(COURT_ACTOR* a, COURT_ACTOR* b, SYNC_MOVE_SOLUTION* plan)
{
    if (a == nullptr || b == nullptr || plan == nullptr) return 0;
    SYNC_MOVE_REQUEST request{};
    request.actors[0] = a;
    request.actors[1] = b;
    // A cost of FLT_MAX or more, or NaN, counts as no usable row.
    if (!(SyncMove_ChooseBest(Mvs_GetMeetingRows(), MEETING_ROWS, &request, plan) < 3.4028235e38f)) return 0;
    SYNC_MOVE_ALIGNMENT& al = plan->alignment;
    const float x = al.reference.x;
    const float held = x < -kMeetingX ? -kMeetingX : (x > kMeetingX ? kMeetingX : x);
    const float shift = held - x;
    al.reference.x += shift;
    // Every target moves by the same shift as the reference, so the spacing is kept: a reference x
    // of 500 moves all by -42.8.
    for (int32_t i = 0; i < plan->placement.count && i < SYNC_MAX_PARTICIPANTS; ++i) al.targets[i].x += shift;
    return 1;
}

int32_t Mvs_StartMeeting(const SYNC_MOVE_SOLUTION* plan)
{
    if (plan == nullptr || !SyncMove_Start(plan, nullptr)) return 0;
    // The reactions begin only after the paired move has started, and for the first two
    // participants at most.
    for (int32_t i = 0; i < 2 && i < plan->placement.count; ++i) React_Start(plan->placement.actors[i], kMeetingReaction, 0);
    return 1;
}
