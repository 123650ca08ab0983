/*
 * Carries crowd actors from a stored state machine to bone matrices. Loading validates a machine
 * block and resolves its references; Init then finds the clips, seeds the actors, gives those with
 * a skeleton a slice of one matrix buffer and registers the replay stream. Update records an
 * actor's present state, steps it and marks it stale, and its matrices are rebuilt when next read.
 * Playback poses from two recorded snapshots instead and leaves the actors' own state and time
 * alone. Everything shares g_anim, whose loaded flag is set last in Init and gates updating,
 * playback, matrix reads and shutdown.
 */
#include "common/code/arena/crowdanim.h"

#include <cstring>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "core/heap.h"
#include "common/code/content/selfref.h"
#include "core/lib.h"
#include "core/random.h"
#include "gfx/skeleton.h"
#include "common/code/shell/gamequeries.h"

namespace {

// Marks that no hold has been drawn. It is compared exactly, which works because a hold counting
// down is dropped on the first step that takes it below zero and so never gets near this value.
constexpr float kNoHold = -3.4028235e38f;

struct CROWDANIM_MODULE {
    int32_t loaded;
    CROWDANIM_FSM* machines[2];
    MATRIX4* matrixBuffer;
    // depth, queue and parent are scratch arrays for StepTowardKind, each searchSize entries long
    // and refilled on every search, so nothing in them outlasts a call.
    int16_t* depth;
    int32_t* queue;
    int32_t* parent;
    int32_t searchSize;
    int32_t active[CROWDANIM_GROUPS];
    int32_t homeFans, awayFans;
    // PickState admits states without the always-allowed flag only while this is above 0.6.
    float fill;
    REPLAY_STREAM stream;
    // Set only while PlayStream runs, so that queries made during the pose refresh answer from the
    // record being shown and not from the live actor.
    const uint8_t* replaySource;
    // The crowd's own draws: its set-up runs on the game's init thread, and the crowd must not
    // move the game's shared sequence.
    RANDOM_GENERATOR random;
    CROWD_MEMBER actors[CROWDANIM_GROUPS][CROWDANIM_GROUP_MAX];
};

CROWDANIM_MODULE g_anim;
constexpr uint32_t kCrowdSeed = 0x3543u;
CROWDANIM_FSM_RESOURCE_HANDLER g_handler;

// One actor's snapshot. The frame counts sixtieths of a second and is taken after reversal, so
// playback can sample the clip directly without looking at the reversed flag.
struct CROWDANIM_RECORD {
    int16_t frame;
    int16_t spare;
    uint32_t state;  // bits 0-8
};
static_assert(sizeof(CROWDANIM_RECORD) == 8);

int32_t GameType() { return GameSettings_GetRecord()->gameType; }

// The crowd skeleton's left and right joints exchange under mirroring.
const ANM_JOINT_MAP* CrowdJointMap()
{
    static const ANM_JOINT_MAP map = [] {
        ANM_JOINT_MAP m{};
        // Joints from 24 up are skipped. The rest start out mapped to themselves, which is how 0,
        // 9, 16 and 23, absent from the pairs below, stay in place under mirroring.
        for (uint32_t i = 0; i < ANM_POSE_MAX; ++i) m.entry[i] = {i < 24 ? ANM_MAP_TRANSFORM : ANM_MAP_SKIP, static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
        const uint8_t pairs[10][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {10, 17}, {11, 18}, {12, 19}, {13, 20}, {14, 21}, {15, 22}};
        for (const auto& p : pairs) {
            m.entry[p[0]].mirrored = p[1];
            m.entry[p[1]].mirrored = p[0];
        }
        return m;
    }();
    return &map;
}

// Tests two half-open byte ranges. An empty range overlaps nothing, so the negative result
// SelfRef_Target gives for an absent table is harmless here once its length is 0. Ranges 0 to 16
// and 16 to 48 only touch and do not overlap.
bool Overlap(int64_t a, uint64_t an, int64_t b, uint64_t bn)
{
    return an > 0 && bn > 0 && a < b + static_cast<int64_t>(bn) && b < a + static_cast<int64_t>(an);
}

// Returns null for a missing machine or an index outside it, so callers can pass state numbers
// read from a replay record.
const CROWDANIM_STATE* StateOf(const CROWD_MEMBER* a, int32_t state)
{
    const CROWDANIM_FSM* f = CrowdAnim_GetMachine(a->machine);
    return (f != nullptr && state >= 0 && state < f->stateCount) ? &f->states[state] : nullptr;
}

// A state outside the machine falls back to group 0. This lets Init and ResetAll start from state
// 1 even in a machine that has only one state.
const CROWDANIM_GROUP* ExitGroupOf(const CROWDANIM_FSM* f, int32_t state)
{
    if (f == nullptr || f->groupCount <= 0) return nullptr;
    const int32_t g = (state >= 0 && state < f->stateCount) ? f->states[state].exitGroup : 0;
    return (g >= 0 && g < f->groupCount) ? &f->groups[g] : nullptr;
}

const ANM_CLIP* ClipOf(const CROWD_MEMBER* a, const CROWDANIM_STATE* s)
{
    if (s == nullptr) return nullptr;
    return (a->flags & CROWD_MEMBER_MIRRORED) ? s->clipB : s->clipA;
}

// A state whose clip is missing lasts no time: the actor passes through it on its next step.
float LengthOf(const CROWD_MEMBER* a, int32_t state)
{
    const ANM_CLIP* c = ClipOf(a, StateOf(a, state));
    return c != nullptr ? c->duration : 0.0f;
}

// Converts time in the state to clip time. In a reversed state with a 2 second clip, 0.5 seconds
// in samples the clip at 1.5, and the end of the state samples the clip's first frame.
float SampleTime(const CROWD_MEMBER* a)
{
    const CROWDANIM_STATE* s = StateOf(a, a->state);
    if (s != nullptr && (s->flags & CROWDANIM_REVERSED)) return LengthOf(a, a->state) - a->time;
    return a->time;
}

uint32_t BoneCount(const SKELETON* s)
{
    const uint32_t n = s != nullptr ? Skeleton_GetBoneCount(s) : 0;
    return n < ANM_POSE_MAX ? n : ANM_POSE_MAX;
}

// Shifting a 64-bit value by 64 is undefined in C++, so a full set is handled apart. 24 bones give
// 0xFFFFFF.
uint64_t BoneMask(uint32_t bones) { return bones >= 64 ? ~0ull : (1ull << bones) - 1; }

// The root delta is measured from the clip's start to t, so it is the whole travel so far and not
// the movement since the last pose.
void SamplePose(const ANM_CLIP* clip, uint32_t bones, float t, ANM_POSE* pose, ANM_ROOT_SAMPLE* delta)
{
    Anm_SampleClipPose(clip, CrowdJointMap(), t, BoneMask(bones), pose);
    Anm_GetClipRootDelta(clip, delta, 0.0f, t);
}

// Slot 0 of the actor's matrices is the root that Init scaled; it is read as the parent here, and
// the bones are written from slot 1 on. Clearing the stale flag keeps a later read from replacing
// this pose with the live one.
void Compose(CROWD_MEMBER* a, uint32_t bones, const ANM_POSE* pose, const ANM_ROOT_SAMPLE* delta)
{
    MATRIX4 local[ANM_POSE_MAX];
    Anm_BuildPoseMatrices(local, pose, bones);
    // The seat holds the actor in place: the clip's travel moves only its first bone.
    local[0].m[3][0] += delta->x;
    local[0].m[3][2] += delta->z;
    Skeleton_ComputeMatrices(a->skeleton, a->matrices + 1, local, a->matrices);
    a->flags &= ~CROWD_MEMBER_STALE;
}

void Pose(CROWD_MEMBER* a)
{
    if (a->skeleton == nullptr || a->matrices == nullptr) return;
    const ANM_CLIP* clip = ClipOf(a, StateOf(a, a->state));
    // With no clip the old matrices stay as they were and the stale flag stays set, so the next
    // read tries again.
    if (clip == nullptr) return;
    const uint32_t bones = BoneCount(a->skeleton);
    ANM_POSE pose;
    ANM_ROOT_SAMPLE delta;
    SamplePose(clip, bones, SampleTime(a), &pose, &delta);
    Compose(a, bones, &pose, &delta);
}

// The weighted choice: a running sum of weights; candidate i replaces the choice when a draw
// falls below weight / sum. Candidates ahead of the first weight are taken while the sum is 0.
struct WEIGHTED {
    uint32_t sum = 0;
    int32_t choice = -1;
    // Offering weights 3 and then 1 takes the first at 3/3 and replaces it at 1/4, which leaves
    // odds of 3/4 and 1/4 without knowing the total beforehand. A zero weight that comes after a
    // positive one is never taken and uses up no random draw.
    void Offer(int32_t state, uint32_t weight)
    {
        sum += weight;
        if (sum == 0) {
            if (choice < 0) choice = state;
            return;
        }
        if (weight != 0 && Rand_NextFloat(&g_anim.random) < static_cast<float>(weight) / static_cast<float>(sum)) choice = state;
    }
};

void PlayStream(REPLAY_BUFFER*, const void* a, const void* b, float x);

// A stored block is accepted only at 8 bytes for each of 60 actors, 480 in all, because PlayStream
// indexes it without further bounds checks.
int32_t CheckStream(const void*, uint32_t size) { return size == sizeof(CROWDANIM_RECORD) * CROWDANIM_ACTORS ? 1 : 0; }

void InitStream()
{
    g_anim.stream = REPLAY_STREAM{CROWDANIM_REPLAY_STREAM, nullptr, nullptr, nullptr, nullptr, PlayStream, CheckStream};
}

ANM_CLIP* FindClip(NAME_HASH name)
{
    if (name == 0) return nullptr;
    return static_cast<ANM_CLIP*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, CROWDANIM_PACKAGE, name, ANM_TYPE_SINGLE_ACTOR, nullptr, 0}));
}

}  // namespace

// ---- The stored machines ----

int32_t CrowdAnimFsm_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    // Gives the failure paths somewhere to write when the caller wants no reason.
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(CROWDANIM_FSM)) {
        *error = "crowd state machine: the block is smaller than the header";
        return 0;
    }
    if (!SelfRef_IsWordAligned(block)) {
        *error = "crowd state machine: the block is misaligned";
        return 0;
    }
    int32_t states, groups;
    // Offsets 4 and 12 are the header's state and group counts. The cap of 0x7FFF keeps the table
    // sizes small (32 * 32767 is 1048544 bytes) and lets a search depth fit the 16-bit depth
    // array.
    std::memcpy(&states, block + 4, 4);
    std::memcpy(&groups, block + 12, 4);
    if (states < 0 || groups < 0 || states > 0x7FFF || groups > 0x7FFF) {
        *error = "crowd state machine: a state or group count out of range";
        return 0;
    }
    const int64_t stateAt = SelfRef_Target(block, size, 0, 32ull * static_cast<uint32_t>(states), 4);
    const int64_t groupAt = SelfRef_Target(block, size, 8, 16ull * static_cast<uint32_t>(groups), 4);
    // A result of -2 is accepted only for an empty table.
    if (stateAt == -1 || groupAt == -1 || (stateAt == -2 && states > 0) || (groupAt == -2 && groups > 0)) {
        *error = "crowd state machine: the state or group table lies outside the block";
        return 0;
    }
    // The header's and the groups' references are rewritten at load and the states' clip
    // pointers at game start: no table may lie over another's fields.
    const uint64_t stateBytes = 32ull * static_cast<uint32_t>(states), groupBytes = 16ull * static_cast<uint32_t>(groups);
    if (Overlap(stateAt, stateBytes, 0, 16) || Overlap(groupAt, groupBytes, 0, 16) ||
        Overlap(stateAt, stateBytes, groupAt, groupBytes)) {
        *error = "crowd state machine: the header, state table and group table overlap";
        return 0;
    }
    // ExitGroupOf and the clip lookup index with these values later, so a bad one has to be
    // refused before the machine is used.
    for (int32_t i = 0; i < states; ++i) {
        int32_t home, exit;
        std::memcpy(&home, block + stateAt + 32 * i + 16, 4);
        std::memcpy(&exit, block + stateAt + 32 * i + 20, 4);
        if (home < 0 || home >= groups || exit < 0 || exit >= groups) {
            *error = "crowd state machine: a state names a group that does not exist";
            return 0;
        }
    }
    for (int32_t g = 0; g < groups; ++g) {
        const uint32_t field = static_cast<uint32_t>(groupAt) + 16u * static_cast<uint32_t>(g);
        int32_t count;
        std::memcpy(&count, block + field + 12, 4);
        // Only the low 15 bits are the count; the loops that walk successors apply the same mask.
        const uint32_t n = static_cast<uint32_t>(count) & 0x7FFFu;
        const int64_t at = SelfRef_Target(block, size, field + 8, 4ull * n, 4);
        if (at == -1 || (at == -2 && n > 0)) {
            *error = "crowd state machine: a successor list lies outside the block";
            return 0;
        }
        if (Overlap(at, 4ull * n, 0, 16) || Overlap(at, 4ull * n, stateAt, stateBytes) || Overlap(at, 4ull * n, groupAt, groupBytes)) {
            *error = "crowd state machine: a successor list lies over the header or the tables";
            return 0;
        }
        // PickState and StepTowardKind use successors as indices into the states and the search
        // arrays with no range check of their own. They rely on this loop.
        for (uint32_t i = 0; i < n; ++i) {
            int32_t s;
            std::memcpy(&s, block + at + 4 * i, 4);
            if (s < 0 || s >= states) {
                *error = "crowd state machine: a successor names a state that does not exist";
                return 0;
            }
        }
    }
    return 1;
}

// Checks the block before changing it, since resolving writes real pointers over the stored
// offsets. Returning 0 refuses the resource. The first error text is reported only when there is
// no block; otherwise the check replaces it with its own reason.
int32_t CROWDANIM_FSM_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    const char* error = "crowd state machine refused: the resource has no main block";
    if (block == nullptr || !CrowdAnimFsm_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    CROWDANIM_FSM* f = reinterpret_cast<CROWDANIM_FSM*>(block);
    SelfRef_Resolve(&f->states);
    SelfRef_Resolve(&f->groups);
    // The groups reference must be resolved first, because this loop reaches the successor fields
    // through it.
    for (int32_t g = 0; g < f->groupCount; ++g) SelfRef_Resolve(&f->groups[g].successors);
    return 1;
}

void CrowdAnimFsm_RegisterHandler()
{
    // A handler whose next does not point to itself counts as linked already, so a repeated call
    // does not insert it twice.
    if (g_handler.next != &g_handler) return;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
}

void CrowdAnimFsm_UnregisterHandler() { ResourceHandler_Unlink(&g_handler); }

// ---- Actors ----

int32_t CrowdAnim_MachineOf(int32_t k)
{
    if ((k >= 12 && k <= 19) || (k >= 32 && k <= 39)) return 1;
    return (k == 48 || k == 51 || k == 56 || k == 59) ? 1 : 0;
}

int32_t CrowdAnim_SectionOf(int32_t k) { return k < 44 ? 0 : (k < 52 ? 1 : 2); }

// Section 0 rises evenly with k, so actor 22 gets 0.5. The two sections of eight use a square
// root, which climbs faster at the start: actor 46 is already at sqrt(2 * 0.125) = 0.5.
float CrowdAnim_RowValue(int32_t k)
{
    float v;
    switch (CrowdAnim_SectionOf(k)) {
    case 0:
        v = static_cast<float>(k) / 44.0f;
        break;
    case 1:
        v = Math_Sqrt(static_cast<float>(k - 44) * 0.125f);
        break;
    default:
        v = Math_Sqrt(static_cast<float>(k - 52) * 0.125f);
        break;
    }
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The bound is the group's configured size, not the array's width, so groups of size 0 yield null
// for any k.
CROWD_MEMBER* CrowdAnim_GetActor(int32_t group, int32_t k)
{
    if (group < 0 || group >= CROWDANIM_GROUPS || k < 0 || k >= CROWDANIM_GROUP_SIZES[group]) return nullptr;
    return &g_anim.actors[group][k];
}

const CROWDANIM_FSM* CrowdAnim_GetMachine(int32_t machine)
{
    return (machine == 0 || machine == 1) ? g_anim.machines[machine] : nullptr;
}

int32_t CrowdAnim_IsLoaded() { return g_anim.loaded; }
float CrowdAnim_GetFill() { return g_anim.fill; }
void CrowdAnim_SetFill(float fill) { g_anim.fill = fill; }
int32_t CrowdAnim_GetHomeFans() { return g_anim.homeFans; }
int32_t CrowdAnim_GetAwayFans() { return g_anim.awayFans; }

namespace {
// Kept apart from the module record: the crowd's init clears that, the query outlives it.
CROWDANIM_MENU_SCENE_QUERY g_menuSceneQuery = nullptr;
}  // namespace

void CrowdAnim_SetMenuSceneQuery(CROWDANIM_MENU_SCENE_QUERY query) { g_menuSceneQuery = query; }

// Works out the kind the actor should head for from the game flow flags, then adjusts it by the
// actor's row value and section. It changes nothing on the actor; UpdateActor decides how to get
// there.
int32_t CrowdAnim_ChooseKind(const CROWD_MEMBER* a)
{
    if (g_menuSceneQuery != nullptr && g_menuSceneQuery()) return 3;
    const uint32_t s = GameQuery_GetGameFlowFlags();
    const float v = CrowdAnim_RowValue(a->k);
    const int32_t section = CrowdAnim_SectionOf(a->k);
    if (s & 0x10u) {
        float e = GameQuery_GetGameFlowChannel(0);
        e = e < 0.7f ? 0.7f : (e > 1.0f ? 1.0f : e);
        // The threshold runs from 0.2 to about 0.5. At a channel value of 0.9 it is about 0.4,
        // which takes the first two actors of the qualifying section (row values 0 and 0.354) and
        // leaves the third at 0.5. Actors not taken go on to the flag tests below.
        const float t = 0.2f + (e - 0.7f);
        int32_t awayComputer = 1;
        for (int32_t slot = 0; slot < GAMESETTINGS_CONTROLLERS; ++slot)
            if (GameSettings_GetControllerSide(slot) == 2) awayComputer = 0;
        const int32_t qualifies = awayComputer ? section == 2 : (a->k >= 44 && a->k < 52);
        if (qualifies && v < t) return 8;
    }
    int32_t kind = 1;
    // The order is a priority: the first flag that matches wins. 0x20 gives the same kind as the
    // default, yet it needs its own branch because it keeps the later flags from being looked at.
    if (s & 0x02u)
        kind = 4;
    else if (s & 0x20u)
        kind = 1;
    else if (s & 0x0Cu)
        kind = 10;
    else if (s & 0x40u)
        kind = 2;
    else if (s & 0x80u)
        kind = 3;
    else if (s & 0x100u)
        kind = 6;
    switch (kind) {
    case 2:
        if (v > 0.8f) return 1;
        // Row values up to 0.03 in section 0 mean actors 0 and 1, as 1/44 is about 0.023 and 2/44
        // about 0.045. The 0.05 limit under kind 6 also lets in actor 2.
        return (section == 0 && v <= 0.03f) ? 9 : 2;
    case 3:
        return v > 0.7f ? 2 : 3;
    case 4:
        return v > 0.7f ? 1 : 4;
    case 6:
        if (v > 0.8f) return 3;
        return (section == 0 && v <= 0.05f) ? 7 : 6;
    case 10:
        return v > 0.7f ? 6 : 10;
    default:
        return kind;
    }
}

// Picks the next state of the actor's present kind from its exit group's successors, or -1 when
// none qualifies. A settled state is one whose home and exit groups are the same. If settled
// candidates exist and the present state is not among them, one of those is taken with even odds;
// otherwise the weights decide among all candidates.
int32_t CrowdAnim_PickState(const CROWD_MEMBER* a)
{
    const CROWDANIM_FSM* f = CrowdAnim_GetMachine(a->machine);
    const CROWDANIM_GROUP* g = ExitGroupOf(f, a->state);
    if (g == nullptr) return -1;
    const int32_t special = GameType() == 7 || GameType() == 8;
    const int32_t n = g->successorCount & 0x7FFF;
    WEIGHTED w;
    int32_t candidates = 0, settled = 0, settledChoice = -1, currentSettled = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t s = g->successors[i];
        const CROWDANIM_STATE& st = f->states[s];
        if (st.kind != a->kind) continue;
        if (!(st.flags & CROWDANIM_ALWAYS_ALLOWED) && !(g_anim.fill > 0.6f && !special)) continue;
        ++candidates;
        w.Offer(s, st.flags & CROWDANIM_WEIGHT_MASK);
        if (st.exitGroup == st.homeGroup) {
            if (s == a->state) currentSettled = 1;
            // Replaces the choice with odds 1, then 1/2, then 1/3 and so on, which leaves the
            // settled candidates equally likely.
            if (Rand_Next64(&g_anim.random) % static_cast<uint64_t>(settled + 1) == 0) settledChoice = s;
            ++settled;
        }
    }
    if (candidates == 0) return -1;
    if (!currentSettled && settled > 0) return settledChoice;
    return w.choice;
}

// Searches the successor graph breadth first for the nearest states of the wanted kind and returns
// the first step toward one of them. Only that step is taken; the search runs afresh at a later
// clip end. The present state comes back when no path exists or the scratch arrays cannot serve.
int32_t CrowdAnim_StepTowardKind(const CROWD_MEMBER* a, int32_t wanted)
{
    const CROWDANIM_FSM* f = CrowdAnim_GetMachine(a->machine);
    const CROWDANIM_GROUP* g0 = ExitGroupOf(f, a->state);
    if (g0 == nullptr || g_anim.depth == nullptr || f->stateCount > g_anim.searchSize) return a->state;
    const int32_t count = f->stateCount;
    for (int32_t i = 0; i < count; ++i) {
        g_anim.depth[i] = -1;
        g_anim.queue[i] = -1;
        g_anim.parent[i] = -1;
    }
    int32_t tail = 0;
    WEIGHTED w;
    for (int32_t i = 0; i < (g0->successorCount & 0x7FFF); ++i) {
        const int32_t s = g0->successors[i];
        // A depth of 0 or more means the state is queued already, so a successor listed twice is
        // offered once.
        if (g_anim.depth[s] >= 0) continue;
        g_anim.depth[s] = 0;
        g_anim.queue[tail++] = s;
        if (f->states[s].kind == wanted) w.Offer(s, f->states[s].flags & CROWDANIM_WEIGHT_MASK);
    }
    if (w.choice >= 0) return w.choice;
    int32_t head = 0;
    while (w.choice < 0) {
        // Whole levels are finished even after a match, so that all targets at the same distance
        // enter the weighted choice.
        const int32_t levelEnd = tail;
        if (head == levelEnd) return a->state;  // the last level reached nothing new
        for (; head < levelEnd; ++head) {
            const int32_t from = g_anim.queue[head];
            const int32_t d = g_anim.depth[from] + 1;
            const CROWDANIM_GROUP* g = ExitGroupOf(f, from);
            if (g == nullptr) continue;
            for (int32_t i = 0; i < (g->successorCount & 0x7FFF); ++i) {
                const int32_t s = g->successors[i];
                if (g_anim.depth[s] == d) {
                    // Another equally short way to the same state: a coin flip decides whether it
                    // replaces the recorded one, so actors need not all take the same route.
                    if ((Rand_Next64(&g_anim.random) & 1u) == 0) g_anim.parent[s] = from;
                    continue;
                }
                if (g_anim.depth[s] >= 0 && g_anim.depth[s] < d) continue;
                // Each state is queued at most once, so count entries are enough; the test keeps
                // the writes inside the arrays.
                if (tail >= count) return a->state;
                g_anim.depth[s] = static_cast<int16_t>(d);
                g_anim.parent[s] = from;
                g_anim.queue[tail++] = s;
                if (f->states[s].kind == wanted) w.Offer(s, f->states[s].flags & CROWDANIM_WEIGHT_MASK);
            }
        }
    }
    // States at depth 0 have no parent, so the walk back ends at a direct successor. If the target
    // was reached through B, its parent is B, B's parent is -1, and B is returned.
    int32_t s = w.choice;
    while (g_anim.parent[s] >= 0) s = g_anim.parent[s];
    return s;
}

// Takes at most one transition a call. When the clip ends, the actor either begins a hold on the
// last frame, if its exit group has a positive minimum, or moves on at once. The wanted kind is
// looked at only in the second case.
void CrowdAnim_UpdateActor(CROWD_MEMBER* a, float dt)
{
    const float length = LengthOf(a, a->state);
    a->time += dt;
    if (a->time < length) return;
    const CROWDANIM_GROUP* g = ExitGroupOf(CrowdAnim_GetMachine(a->machine), a->state);
    if (a->hold == kNoHold) {
        if (g != nullptr && g->holdMin > 0.0f) {
            a->hold = g->holdMin + Rand_NextFloat(&g_anim.random) * (g->holdMax - g->holdMin);
            a->time = length;
            return;
        }
        // The overshoot carries into the next state. A 2 second clip ending at 2.01 starts the
        // next one at 0.01, so timing does not slip by part of a frame at each change.
        a->time -= length;
        const int32_t wanted = CrowdAnim_ChooseKind(a);
        // With no way on, the actor stays in its state rather than taking a state that is none.
        const int32_t next = wanted == a->kind ? CrowdAnim_PickState(a) : CrowdAnim_StepTowardKind(a, wanted);
        if (next >= 0) {
            a->state = next;
            a->kind = StateOf(a, next)->kind;
        }
        return;
    }
    // Time is pinned to the clip's end because the step above added dt again, and the pose must
    // stay on the last frame.
    a->time = length;
    a->hold -= dt;
    if (a->hold < 0.0f) {
        // PickState returns only states of the present kind, so kind needs no update here.
        const int32_t next = CrowdAnim_PickState(a);
        if (next >= 0) a->state = next;
        a->hold = kNoHold;
        a->time = 0.0f;
    }
}

// ---- Seats ----

int32_t CrowdAnim_SupportByte(int32_t) { return 0; }

// Arenas match by record or by id, so two records of the same arena still count as home. A missing
// team or arena gives no support.
float CrowdAnim_HomeSupport()
{
    const TEAM_RECORD* home = GameQuery_GetHomeTeam();
    const ARENA_RECORD* arena = GameSettings_GetArena();
    if (home == nullptr || arena == nullptr || home->arena == nullptr) return 0.0f;
    return home->arena == arena || home->arena->arenaId == arena->arenaId ? CROWD_HOME_SUPPORT : 0.0f;
}

void CrowdAnim_SplitSeats(int32_t capacity, int32_t gameType, int32_t* home, int32_t* away)
{
    float f;
    int32_t c = capacity;
    switch (gameType) {
    case 4:
        f = 0.0f;
        break;
    case 2:
    case 3:
    case 5:
        f = 0.15f;
        break;
    case 7:
    case 8:
        f = 0.0f;
        // A single seat, given to the home side, keeps the total from being zero, which would make
        // Init stop before loading the actors.
        c = 1;
        break;
    default: {
        const float r = 0.95f + Rand_NextFloat(&g_anim.random) * 0.15f;
        const int32_t aw = CrowdAnim_SupportByte(1) / 100, ho = CrowdAnim_SupportByte(0) / 100;
        const float p = CrowdAnim_HomeSupport();
        const float fa = static_cast<float>(aw), fh = static_cast<float>(ho);
        // With both support bytes at 0 the bracket is 0.1 - 0.1 * p. For 20000 seats and r = 1
        // that is about 1000 away fans in the home team's own arena (p = 0.5) and about 2000
        // elsewhere.
        f = r * (0.1f + 0.5f * (fa - fh + 1.0f) * 0.4f * p * (fa - 0.5f));
        break;
    }
    }
    if (c <= 0) f = 0.0f;
    *away = Math_FloatToInt(f * static_cast<float>(c));
    *home = Math_FloatToInt((1.0f - f) * static_cast<float>(c));
}

// ---- Lifecycle ----

void CrowdAnim_Init()
{
    // A second Init without a Shutdown would otherwise lose the buffers and leave the stream
    // registered.
    if (g_anim.loaded) CrowdAnim_Shutdown();
    g_anim.loaded = 0;
    g_anim.homeFans = g_anim.awayFans = 0;
    g_anim.fill = 0.0f;
    g_anim.replaySource = nullptr;
    std::memset(static_cast<void*>(g_anim.actors), 0, sizeof g_anim.actors);
    g_anim.machines[0] = g_anim.machines[1] = nullptr;
    // Seeding comes before the seat split, the first step that may draw from this generator. Each
    // Init therefore starts the same sequence again.
    Rand_Seed(&g_anim.random, kCrowdSeed);
    if (GameQuery_IsDrillChallengeActive() || GameType() == 8) return;
    CrowdAnim_SplitSeats(CrowdScene_GetSeatCount(), GameType(), &g_anim.homeFans, &g_anim.awayFans);
    if (g_anim.homeFans + g_anim.awayFans == 0) return;
    // Must be set before the actors choose their first states, since PickState reads it.
    g_anim.fill = 1.0f;
    for (int32_t& n : g_anim.active) n = CROWDANIM_GROUP_MAX;
    for (int32_t m = 0; m < 2; ++m) {
        g_anim.machines[m] = static_cast<CROWDANIM_FSM*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, CROWDANIM_PACKAGE, CROWDANIM_MACHINE_NAMES[m], CROWDANIM_FSM_TYPE, nullptr, 0}));
    }
    // Both machines or neither: the code below dereferences both. The seat counts and fill stay
    // set on this path although the crowd is not loaded.
    if (g_anim.machines[0] == nullptr || g_anim.machines[1] == nullptr) {
        g_anim.machines[0] = g_anim.machines[1] = nullptr;
        return;
    }
    int32_t missing = 0;
    for (CROWDANIM_FSM* f : g_anim.machines) {
        for (int32_t i = 0; i < f->stateCount; ++i) {
            CROWDANIM_STATE& s = f->states[i];
            // The pointers are written into the loaded block itself, so they are looked up again
            // at each Init.
            s.clipA = FindClip(s.clipAHash);
            s.clipB = FindClip(s.clipBHash);
            missing += (s.clipA == nullptr) + (s.clipB == nullptr);
        }
    }
    if (missing > 0) ZQ_WARNING("crowd state machine: a state's clip is missing; the actors pass through it unposed");
    uint32_t total = 0;
    for (int32_t group = 0; group < CROWDANIM_GROUPS; ++group) {
        for (int32_t k = 0; k < CROWDANIM_GROUP_SIZES[group]; ++k) {
            CROWD_MEMBER* a = &g_anim.actors[group][k];
            a->k = k;
            a->group = group;
            a->machine = CrowdAnim_MachineOf(k);
            // State 1 and kind 1 are only a starting point for PickState, which replaces the state
            // with a successor; state 0 is used if it finds none.
            a->state = 1;
            a->kind = 1;
            const int32_t first = CrowdAnim_PickState(a);
            a->state = first >= 0 ? first : 0;
            if (a->machine >= 0 && a->state >= g_anim.machines[a->machine]->stateCount) a->state = 0;
            // Has to come before LengthOf below, because the mirrored flag decides which of the
            // state's two clips is measured.
            if (k % 2 == 0) a->flags |= CROWD_MEMBER_MIRRORED;
            const float t = Rand_NextFloat(&g_anim.random) * 0.3f, length = LengthOf(a, a->state);
            // A random start of up to 0.3 seconds keeps the actors from moving in step, and is cut
            // to the clip's length when that is shorter.
            a->time = t < length ? t : length;
            a->hold = kNoHold;
            a->skeleton = CrowdScene_GetActorSkeleton(k);
            // One extra matrix for the root. Sixty actors with 24 bones each need 60 * 25 = 1500
            // matrices.
            if (a->skeleton != nullptr) total += BoneCount(a->skeleton) + 1;
        }
    }
    if (total > 0) {
        g_anim.matrixBuffer = static_cast<MATRIX4*>(Mem_Alloc(total * sizeof(MATRIX4), 16, u"crowdanim.cpp", __LINE__));
        if (g_anim.matrixBuffer == nullptr) return;
        std::memset(static_cast<void*>(g_anim.matrixBuffer), 0, total * sizeof(MATRIX4));
    }
    MATRIX4* at = g_anim.matrixBuffer;
    for (int32_t group = 0; group < CROWDANIM_GROUPS; ++group) {
        for (int32_t k = 0; k < CROWDANIM_GROUP_SIZES[group]; ++k) {
            CROWD_MEMBER* a = &g_anim.actors[group][k];
            // An actor without a skeleton still steps through its states but has no matrices, and
            // was not counted in the total.
            if (a->skeleton == nullptr) continue;
            a->matrices = at;
            // The root's scale varies actors between 96 and 100 percent of full size.
            const float s = 0.96f + Rand_NextFloat(&g_anim.random) * 0.04f;
            std::memset(static_cast<void*>(at), 0, sizeof(MATRIX4));
            at->m[0][0] = at->m[1][1] = at->m[2][2] = s;
            at->m[3][3] = 1.0f;
            Pose(a);
            // Must advance by exactly what the first pass added to the total, or the slices would
            // run into each other or past the buffer.
            at += BoneCount(a->skeleton) + 1;
        }
    }
    InitStream();
    ReplayStream_Register(&g_anim.stream, 0);
    // The sum of both counts is enough for a search in either machine.
    g_anim.searchSize = g_anim.machines[0]->stateCount + g_anim.machines[1]->stateCount;
    const uint32_t n = static_cast<uint32_t>(g_anim.searchSize > 0 ? g_anim.searchSize : 1);
    g_anim.depth = static_cast<int16_t*>(Mem_Alloc(n * sizeof(int16_t), 4, u"crowdanim.cpp", __LINE__));
    g_anim.queue = static_cast<int32_t*>(Mem_Alloc(n * sizeof(int32_t), 4, u"crowdanim.cpp", __LINE__));
    g_anim.parent = static_cast<int32_t*>(Mem_Alloc(n * sizeof(int32_t), 4, u"crowdanim.cpp", __LINE__));
    g_anim.loaded = 1;
}

void CrowdAnim_Update(float dt)
{
    if (!g_anim.loaded) return;
    auto* record = static_cast<CROWDANIM_RECORD*>(
        Replay_ReserveRecord(&g_anim.stream, sizeof(CROWDANIM_RECORD) * CROWDANIM_ACTORS));
    int32_t index = 0;
    for (int32_t group = 0; group < CROWDANIM_GROUPS; ++group) {
        for (int32_t k = 0; k < CROWDANIM_GROUP_SIZES[group]; ++k, ++index) {
            CROWD_MEMBER* a = &g_anim.actors[group][k];
            // Without a record the actors still step; only the recording is skipped. The record is
            // written before the step, so it holds the state the actor had on entry.
            if (record != nullptr) {
                // Saved replays keep these bytes: nothing of them is left unwritten.
                record[index].frame = static_cast<int16_t>(Math_FloatToInt(SampleTime(a) * 60.0f));
                record[index].spare = 0;
                // Nine bits hold state indices up to 511, and the readers mask with the same
                // value.
                record[index].state = static_cast<uint32_t>(a->state) & 0x1FFu;
            }
            CrowdAnim_UpdateActor(a, dt);
            a->flags |= CROWD_MEMBER_STALE;
        }
    }
}

namespace {

// Poses each actor from two records blended by x, then has the scene refresh. Compose clears the
// stale flag, so matrix reads get the replay pose until the next Update or ResetAll marks the
// actors stale.
void PlayStream(REPLAY_BUFFER*, const void* a, const void* b, float x)
{
    if (!g_anim.loaded || a == nullptr) return;
    // With no second record the blend is between equal poses, so x has no effect.
    if (b == nullptr) b = a;
    const auto* ra = static_cast<const CROWDANIM_RECORD*>(a);
    const auto* rb = static_cast<const CROWDANIM_RECORD*>(b);
    g_anim.replaySource = static_cast<const uint8_t*>(b);
    int32_t index = 0;
    for (int32_t group = 0; group < CROWDANIM_GROUPS; ++group) {
        for (int32_t k = 0; k < CROWDANIM_GROUP_SIZES[group]; ++k, ++index) {
            CROWD_MEMBER* actor = &g_anim.actors[group][k];
            if (actor->skeleton == nullptr || actor->matrices == nullptr) continue;
            const ANM_CLIP* ca = ClipOf(actor, StateOf(actor, static_cast<int32_t>(ra[index].state & 0x1FFu)));
            const ANM_CLIP* cb = ClipOf(actor, StateOf(actor, static_cast<int32_t>(rb[index].state & 0x1FFu)));
            if (ca == nullptr || cb == nullptr) continue;
            const uint32_t bones = BoneCount(actor->skeleton);
            ANM_POSE pa, pb;
            ANM_ROOT_SAMPLE da, db;
            SamplePose(ca, bones, static_cast<float>(ra[index].frame) / 60.0f, &pa, &da);
            SamplePose(cb, bones, static_cast<float>(rb[index].frame) / 60.0f, &pb, &db);
            Anm_BlendPoses(&pa, &pb, BoneMask(bones), CrowdJointMap(), x, &pa);
            // Root travel is held outside the pose and needs its own blend: from 0 to 2 at x =
            // 0.25 gives 0.5.
            da.x += (db.x - da.x) * x;
            da.z += (db.z - da.z) * x;
            Compose(actor, bones, &pa, &da);
        }
    }
    CrowdScene_RefreshPoses();
    g_anim.replaySource = nullptr;
}

}  // namespace

// Repeats Init's first choice of state but starts every clip at time 0. Skeletons, matrices and
// the mirrored flag are kept, and the random sequence continues without a new seed.
void CrowdAnim_ResetAll()
{
    // Only a crowd that is up: the machines live in the game's package and go with it.
    if (!g_anim.loaded || g_anim.machines[0] == nullptr || g_anim.machines[1] == nullptr) return;
    for (int32_t group = 0; group < CROWDANIM_GROUPS; ++group)
        for (int32_t k = 0; k < CROWDANIM_GROUP_SIZES[group]; ++k) {
            CROWD_MEMBER* a = &g_anim.actors[group][k];
            a->state = 1;
            a->kind = 1;
            const int32_t first = CrowdAnim_PickState(a);
            a->state = first >= 0 ? first : 0;
            if (a->machine >= 0 && a->state >= g_anim.machines[a->machine]->stateCount) a->state = 0;
            a->time = 0.0f;
            a->hold = kNoHold;
            a->flags |= CROWD_MEMBER_STALE;
        }
}

void CrowdAnim_Shutdown()
{
    if (!g_anim.loaded) return;
    Mem_Free(g_anim.depth);
    Mem_Free(g_anim.queue);
    Mem_Free(g_anim.parent);
    g_anim.depth = nullptr;
    g_anim.queue = nullptr;
    g_anim.parent = nullptr;
    g_anim.searchSize = 0;
    ReplayStream_Unregister(&g_anim.stream);
    if (g_anim.matrixBuffer != nullptr) Mem_Free(g_anim.matrixBuffer);
    g_anim.matrixBuffer = nullptr;
    // These pointed into the buffer just freed.
    for (auto& group : g_anim.actors)
        for (CROWD_MEMBER& a : group) a.matrices = nullptr;
    g_anim.machines[0] = g_anim.machines[1] = nullptr;
    g_anim.loaded = 0;
}

// Serves group 0 only. The pointer leads into the shared buffer, so it must not be kept past
// Shutdown.
const MATRIX4* CrowdAnim_GetActorMatrices(int32_t k)
{
    CROWD_MEMBER* a = CrowdAnim_GetActor(0, k);
    if (!g_anim.loaded || a == nullptr || a->matrices == nullptr) return nullptr;
    if (a->flags & CROWD_MEMBER_STALE) Pose(a);
    return a->matrices + 1;
}

int32_t CrowdAnim_IsActorInKind(int32_t k, int32_t kind, int32_t side)
{
    const CROWD_MEMBER* a = CrowdAnim_GetActor(0, k);
    if (!g_anim.loaded || a == nullptr) return 0;
    const int32_t mirrored = (a->flags & CROWD_MEMBER_MIRRORED) ? 1 : 0;
    // Mirrored actors, the even ones, match side 0, and unmirrored actors match side 1.
    return a->kind == kind && mirrored != side;
}

int32_t CrowdAnim_IsActorInKind8(int32_t k)
{
    const CROWD_MEMBER* a = CrowdAnim_GetActor(0, k);
    if (!g_anim.loaded || a == nullptr) return 0;
    if (g_anim.replaySource != nullptr) {
        const auto* r = reinterpret_cast<const CROWDANIM_RECORD*>(g_anim.replaySource);
        // Indexing the record by k alone works because group 0 is written first.
        const CROWDANIM_STATE* s = StateOf(a, static_cast<int32_t>(r[k].state & 0x1FFu));
        return s != nullptr && s->kind == 8;
    }
    return a->kind == 8;
}
