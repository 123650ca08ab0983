/*
 * Samples the people and balls on the court into replay streams and, in playback, blends two
 * samples and poses the live actors from the result. Recording counts first, reserves a record of
 * exactly that size and then fills it; a cut waits in the shared state until a pose snapshot has
 * taken it. Playback arrives through the stream callbacks, which decode, blend and pose group by
 * group and then hand the models over. The queries read the same sample pairs without posing
 * anyone. Sizing, filling, reading and checking all assume one layout, a count and then the
 * entries for each group, so they must change together.
 */
#include "basketball/code/courtrecorder.h"

#include <array>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/limbplant.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/content/faceanim.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/playermodel.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ballmodels.h"
#include "common/code/camera/cameramen.h"
#include "common/code/arena/floorsco.h"
#include "common/code/replay/replayrecorder.h"
#include "basketball/code/highlightclips.h"

namespace {

// The actor kind each group records, in group order.
constexpr int32_t kGroupKinds[REPLAY_POSE_GROUPS] = {
    ACTOR_KIND_PLAYER,      ACTOR_KIND_BENCH,     ACTOR_KIND_HEAD_COACH, ACTOR_KIND_ASSISTANT_COACH,
    ACTOR_KIND_REFEREE,     ACTOR_KIND_CHEERLEADER, ACTOR_KIND_MASCOT, ACTOR_KIND_ANNOUNCER,
    ACTOR_KIND_CAMERAMAN,   ACTOR_KIND_MOP_BOY,   ACTOR_KIND_SPECTATOR,
};

// Multiplied by the ball's scale wherever it is used, both for the held-high test and for the
// floor shadow.
constexpr float kBallRadiusCm = 11.811f;
constexpr float kHeldHighCm = 15.24f;
constexpr uint32_t kMaxGroupCount = 512;  // more actors of one kind than any arena holds
// Limits the floor shadows of one playback call; balls beyond the eighth are still drawn.
constexpr int32_t kMaxShadowCasters = 8;

// The pointers are borrowed from the playback call and nothing is copied, so a pair is good only
// while the replay data behind it stays in place.
struct PENDING_PAIR {
    const uint8_t* a;
    const uint8_t* b;
    float fraction;
};

// One state for both directions: the timer and the cut fields belong to recording, while the
// refresh fields, the slots, the play times and the last pair belong to playback.
struct COURT_RECORDER {
    float snapshotTimer;  // seconds until the next pose snapshot
    // Bit n stands for a cut n recorder frames ahead; the mask moves down one bit a frame.
    uint32_t cutMask;
    // Stays set from the frame of a cut until a pose snapshot has stored it, since snapshots are
    // not taken every frame.
    int32_t pendingCut;
    // The time step handed over with a player whose slot is restarted without a cut.
    float refreshTime;
    int32_t refreshFlags;  // ten player slots
    const PLAYER_RECORD* slotPlayer[REPLAY_PLAYER_SLOTS];
    float lastPlayTime;
    // Signed: negative while the replay runs backwards.
    float playStep;
    PENDING_PAIR lastPair;  // for the coaches' second application
};

COURT_RECORDER g_court;

void PlayCutEvent(REPLAY_BUFFER* b, const void* p, const void* q, float backwards) { Replay_PlayCut(b, p, q, backwards); }

// The poses need the pack and unpack steps because their player entries hold addresses. Ball
// entries hold none and cuts have no payload, so those streams go without.
REPLAY_STREAM g_poses = {REPLAY_STREAM_POSES, nullptr, nullptr, Replay_PackPoses, Replay_UnpackPoses, Replay_PlayPoses,
                         Replay_CheckPoses};
REPLAY_STREAM g_balls = {REPLAY_STREAM_BALLS, nullptr, nullptr, nullptr, nullptr, Replay_PlayBalls, Replay_CheckBalls};
REPLAY_STREAM g_cuts = {REPLAY_STREAM_CUTS, nullptr, nullptr, nullptr, nullptr, PlayCutEvent, nullptr};

// Entries of group 0 are longer: the player block with the cut bit follows the common part.
// Anything that steps through entries has to take its stride from here.
uint32_t EntrySize(uint32_t group) { return group == 0 ? REPLAY_PLAYER_ENTRY_SIZE : REPLAY_ACTOR_ENTRY_SIZE; }
// Used both when packing and when decoding; if the two disagreed, the raw joints at the end of the
// table would be read as compressed ones.
uint32_t JointCount(int32_t kind) { return kind == ACTOR_KIND_MOP_BOY ? 25u : 23u; }
// The last two joints of a table are stored raw (their first 12 bytes), the others compressed.
uint8_t JointEncoding(uint32_t joint, uint32_t count) { return joint + 2 >= count ? 1 : 0; }

// The group an actor kind records in, or -1.
constexpr int32_t kKindGroups = 16;
// Inverts kGroupKinds at compile time. A kind of 16 or more in that table would index outside the
// array and stop the build, so kKindGroups has to grow with the kinds.
constexpr auto kGroupOfKind = [] {
    std::array<int32_t, kKindGroups> groups{};
    for (int32_t& g : groups) g = -1;
    for (int32_t g = 0; g < static_cast<int32_t>(REPLAY_POSE_GROUPS); ++g) groups[kGroupKinds[g]] = g;
    return groups;
}();

int32_t GroupOf(const COURT_ACTOR* a) { return a->kind >= 0 && a->kind < kKindGroups ? kGroupOfKind[a->kind] : -1; }

// Every group's count in one walk of the actors (a walk a group was most of the recorder's frame).
void CountGroups(uint32_t counts[REPLAY_POSE_GROUPS])
{
    for (uint32_t g = 0; g < REPLAY_POSE_GROUPS; ++g) counts[g] = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        const int32_t g = GroupOf(a);
        if (g >= 0) ++counts[g];
    }
}

// Has to give exactly the number of bytes FillPoses writes for the same counts, as the record is
// reserved with this size.
uint32_t PoseRecordSize(const uint32_t counts[REPLAY_POSE_GROUPS])
{
    uint32_t size = 4u * REPLAY_POSE_GROUPS;
    for (uint32_t g = 0; g < REPLAY_POSE_GROUPS; ++g) size += counts[g] * EntrySize(g);
    return size;
}

// Keeps the low 32 bits, so FromWord gives the same pointer back only for an address below 4 GB.
uint32_t Pointer32(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
template <typename T> T* FromWord(uint32_t w) { return reinterpret_cast<T*>(static_cast<uintptr_t>(w)); }

// Players and bench are identified by their roster record, which lets playback find them wherever
// they stand in the actor list. The other groups store the owner value, which Blend uses to notice
// that two entries differ.
uint32_t UserWord(const COURT_ACTOR* a, uint32_t group)
{
    if (group <= 1) return Pointer32(Actor_GetRosterPlayer(a));
    return static_cast<uint32_t>(a->owner);
}

// Joint 0 turned by the actor's facing, so that a placement of the position alone stands the pose
// where the actor faced: both its rotation and its offset from the position are turned.
void TurnRoot(ANM_POSE_ENTRY* entry, ANGLE16 facing)
{
    QUATERNION turn, turned;
    Math_QuatRotationY(&turn, facing);
    Math_QuatMultiply(&turned, &entry->rotation, &turn);
    entry->rotation = turned;
    MATRIX4 r;
    Math_MatRotationY(&r, facing);
    alignas(16) VECTOR4 t = entry->translation;
    alignas(16) VECTOR4 out;
    Math_Vec4MulMatrix(&r, &t, &out);
    entry->translation = out;
}

void FillEntry(REPLAY_ACTOR_ENTRY* e, const COURT_ACTOR* a, uint32_t group)
{
    // Cleared first, so an actor without motion, instance or face block leaves zeros in those
    // fields.
    std::memset(static_cast<void*>(e), 0, sizeof *e);
    e->user = UserWord(a, group);
    ANGLE16 facing = 0;
    if (a->motion != nullptr) {
        e->position[0] = a->motion->current.position.x;
        e->position[1] = a->motion->current.position.y;
        e->position[2] = a->motion->current.position.z;
        facing = a->motion->current.facing;
    }
    const ANM_INSTANCE* inst = a->instance;
    if (inst != nullptr) {
        e->ground[0] = inst->headingSin;
        e->ground[2] = inst->headingCos;
    }
    const uint32_t n = JointCount(a->kind);
    for (uint32_t j = 0; j < n; ++j) {
        // An actor without a pose is stored with identity joints: w = 1 keeps the rotation a valid
        // unit quaternion.
        ANM_POSE_ENTRY entry = {};
        entry.rotation.w = 1.0f;
        entry.translation.w = 1.0f;
        if (inst != nullptr && inst->pose != nullptr) entry = inst->pose->entry[j];
        // Only the root needs the facing. The entry stores the position without a heading, and
        // playback places the pose by translation alone.
        if (j == 0) TurnRoot(&entry, facing);
        if (j == ACTOR_JOINT_HEAD) Actor_GetJoint15Rotation(a, &entry.rotation);
        Anm_PackPoseEntry(&entry, &e->joints[j], JointEncoding(j, n));
    }
    if (const FACE_BLOCK* face = Expr_GetFaceBlock(a)) {
        FACE_BLOCK copy;
        FaceState_Copy(&copy, face);
        std::memcpy(e->block, &copy, sizeof copy);
    }
    // Bit 0 marks an actor who is not shown; ApplyGroups leaves such an entry unposed.
    e->flag = a->flags & 1u;
    e->kind = a->kind;
}

// Each group's count, then its actors' entries in list order; one walk writes every group's
// entries at their places.
void FillPoses(uint8_t* out, const uint32_t counts[REPLAY_POSE_GROUPS])
{
    // One write cursor a group, set behind that group's count. With 10 players and entry size P,
    // the cursor of group 0 starts at byte 4 and the count of group 1 lies at 4 + 10 * P. The
    // counts must come from the unchanged actor list, or a cursor would run into the next group.
    uint8_t* next[REPLAY_POSE_GROUPS];
    for (uint32_t g = 0; g < REPLAY_POSE_GROUPS; ++g) {
        std::memcpy(out, &counts[g], 4);
        next[g] = out + 4;
        out += 4 + counts[g] * EntrySize(g);
    }
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        const int32_t g = GroupOf(a);
        if (g < 0) continue;
        FillEntry(reinterpret_cast<REPLAY_ACTOR_ENTRY*>(next[g]), a, static_cast<uint32_t>(g));
        if (g == 0) {
            // Only the cut bit is the recorder's; the rest of the block is cleared, so no
            // stored byte is whatever the memory held.
            uint8_t* block = next[g] + REPLAY_ACTOR_ENTRY_SIZE;
            std::memset(block, 0, REPLAY_PLAYER_BLOCK_SIZE);
            const uint32_t word = g_court.pendingCut ? REPLAY_PLAYER_CUT : 0u;
            std::memcpy(block, &word, 4);
        }
        next[g] += EntrySize(static_cast<uint32_t>(g));
    }
}

// Stops at REPLAY_MAX_BALLS, the same limit Replay_CheckBalls applies to a loaded record.
uint32_t BallCount()
{
    uint32_t n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && n < REPLAY_MAX_BALLS; b = Ball_GetNext(b)) ++n;
    return n;
}

void FillBalls(uint8_t* out, uint32_t count)
{
    std::memcpy(out, &count, 4);
    auto* e = reinterpret_cast<REPLAY_BALL_ENTRY*>(out + 4);
    const BALL_RECORD* game = Ball_GetGameBall();
    uint32_t i = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && i < count; b = Ball_GetNext(b), ++i, ++e) {
        std::memset(static_cast<void*>(e), 0, sizeof *e);
        // A ball without physics is stored at the origin with the identity rotation.
        ANM_POSE_ENTRY rotation = {};
        rotation.rotation.w = 1.0f;
        if (b->physics != nullptr) {
            e->position[0] = b->physics->position.x;
            e->position[1] = b->physics->position.y;
            e->position[2] = b->physics->position.z;
            e->velocity[0] = b->physics->velocity.x;
            e->velocity[1] = b->physics->velocity.y;
            e->velocity[2] = b->physics->velocity.z;
            rotation.rotation = b->physics->orientation;
        }
        Anm_PackPoseEntry(&rotation, &e->orientation, 0);
        e->scale = Ball_GetScale();
        e->model = b->model;
        // Bit 12 moves to bit 0, which hides the ball in playback, bit 17 moves to bit 1, and 4
        // marks the game ball. A game ball with flags 0x21000 is stored as 1 + 2 + 4 = 7.
        e->flags = ((b->flags >> 12) & 1u) | (((b->flags >> 17) & 1u) << 1) | (b == game ? 4u : 0u);
    }
}

// ---- Reading snapshots ----

// The group's entries of a snapshot and their count. Live snapshots are the recorder's own and
// loaded ones were checked whole (Replay_CheckPoses) before they could be played.
const uint8_t* Group(const uint8_t* snapshot, uint32_t group, uint32_t* count)
{
    const uint8_t* p = snapshot;
    // Groups have no fixed offset, so the walk steps over each earlier one by its count. There is
    // no end test: the group must be below REPLAY_POSE_GROUPS and the snapshot well formed.
    for (uint32_t g = 0;; ++g) {
        uint32_t n;
        std::memcpy(&n, p, 4);
        if (g == group) {
            *count = n;
            return p + 4;
        }
        p += 4 + n * EntrySize(g);
    }
}

// Steps in bytes, because an entry of group 0 is longer than the type returned. The index is not
// checked here.
const REPLAY_ACTOR_ENTRY* EntryAt(const uint8_t* entries, uint32_t group, uint32_t index)
{
    return reinterpret_cast<const REPLAY_ACTOR_ENTRY*>(entries + index * EntrySize(group));
}

struct DECODED_ENTRY {
    uint32_t user;
    uint32_t flag;
    VECTOR4 position;
    VECTOR4 ground;
    uint32_t count;
    ANM_POSE pose;  // the joints, entries 0 to count - 1
    FACE_BLOCK face;
};

// Joints from count on keep what the target held before, so readers have to stop at count.
void Decode(const REPLAY_ACTOR_ENTRY* e, DECODED_ENTRY* out)
{
    out->user = e->user;
    out->flag = e->flag;
    // The position gets w = 1 as a point and the ground heading w = 0 as a direction.
    out->position = VECTOR4{e->position[0], e->position[1], e->position[2], 1.0f};
    out->ground = VECTOR4{e->ground[0], 0.0f, e->ground[2], 0.0f};
    out->count = JointCount(e->kind);
    std::memcpy(&out->face, e->block, sizeof out->face);
    for (uint32_t j = 0; j < out->count; ++j)
        Anm_UnpackPoseEntry(&out->pose.entry[j], &e->joints[j], JointEncoding(j, out->count));
}

float Lerp(float a, float b, float f) { return a + (b - a) * f; }

// Two entries of different actors (or joint tables) are not blended: the later is taken whole.
void Blend(const DECODED_ENTRY& a, const DECODED_ENTRY& b, float f, DECODED_ENTRY* out)
{
    // With f at 1 the position, joints and face below all come from the later entry. Without this,
    // a substitution between two samples would slide one player into another.
    if (a.user != b.user || a.count != b.count) f = 1.0f;
    out->user = b.user;
    // Identity and flag are not blended but follow the later sample, so an actor hidden there
    // counts as hidden for the whole span between the two.
    out->flag = b.flag;
    out->count = b.count;
    out->position = VECTOR4{Lerp(a.position.x, b.position.x, f), Lerp(a.position.y, b.position.y, f),
                            Lerp(a.position.z, b.position.z, f), 1.0f};
    out->ground = VECTOR4{Lerp(a.ground.x, b.ground.x, f), 0.0f, Lerp(a.ground.z, b.ground.z, f), 0.0f};
    for (uint32_t j = 0; j < b.count; ++j) Anm_BlendPoseEntry(&a.pose.entry[j], &b.pose.entry[j], f, &out->pose.entry[j]);
    FaceState_Lerp(&a.face, &b.face, &out->face, f);
}

// The pair of entries at `index` of a group in A and B, blended; B short of the index repeats A.
bool BlendAt(const uint8_t* a, const uint8_t* b, uint32_t group, uint32_t index, float f, DECODED_ENTRY* out)
{
    uint32_t na, nb;
    const uint8_t* ga = Group(a, group, &na);
    const uint8_t* gb = Group(b, group, &nb);
    // The earlier sample decides who exists: an entry found only in the later one is not shown
    // until that sample becomes the earlier one.
    if (index >= na) return false;
    static DECODED_ENTRY da, db;  // large; playback runs on the game's thread only
    Decode(EntryAt(ga, group, index), &da);
    if (index < nb) {
        Decode(EntryAt(gb, group, index), &db);
    } else {
        // With both sides equal, the blend leaves the actor standing as in his last sample.
        db = da;
    }
    Blend(da, db, f, out);
    return true;
}

// The translation sits in the fourth row, the convention of the joint matrices read further down.
MATRIX4 Placement(const VECTOR4& position)
{
    MATRIX4 m = {};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    m.m[3][0] = position.x;
    m.m[3][1] = position.y;
    m.m[3][2] = position.z;
    return m;
}

// A recorded player's joints at his own height, as the live posing builds them.
MATRIX4 PlayerPlacement(const VECTOR4& position, const PLAYER_RECORD* player)
{
    MATRIX4 m = Placement(position);
    PlayerModel_MakeHeightScaleMatrix(player, &m);
    return m;
}

// The live actor an entry was recorded from: a player by his record, the others by their place in
// their kind's list.
COURT_ACTOR* ActorOf(uint32_t group, uint32_t index, uint32_t user)
{
    // Counts the actors of this kind passed so far. For groups other than players and bench this
    // matches the recorded index as long as the list keeps its order; an actor added or removed in
    // between shifts the assignment.
    uint32_t seen = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind != kGroupKinds[group]) continue;
        if (group <= 1 ? Pointer32(Actor_GetRosterPlayer(a)) == user : seen == index) return a;
        ++seen;
    }
    return nullptr;
}

// The player slot's model is restarted when the slot shows another player, after a cut, or when
// the slot was flagged for a refresh; true then.
bool NotePlayerSlot(uint32_t slot, uint32_t user, bool cut)
{
    if (slot >= REPLAY_PLAYER_SLOTS) return false;
    const auto* player = FromWord<const PLAYER_RECORD>(user);
    const uint32_t bit = 1u << slot;
    // Any of the three reasons is enough. Clearing the bit makes a refresh request restart its
    // slot once, while a cut restarts the slot for as long as the caller reports it.
    if (g_court.slotPlayer[slot] != player || cut || (static_cast<uint32_t>(g_court.refreshFlags) & bit) != 0) {
        g_court.slotPlayer[slot] = player;
        g_court.refreshFlags = static_cast<int32_t>(static_cast<uint32_t>(g_court.refreshFlags) & ~bit);
        return true;
    }
    return false;
}

// The figure models' hand-over of each group after its people are posed; the players' go one by
// one. The announcers and the spectators are the special modes' figures.
using SUBMIT = void (*)();
constexpr SUBMIT kSubmit[REPLAY_POSE_GROUPS] = {
    nullptr,          nullptr,                 HeadCoaches_SubmitModels,    AssistantCoaches_SubmitModels,
    Referees_SubmitModels, Cheerleaders_SubmitModels, Mascot_SubmitModels, GameMode_AnnouncersFeedModels,
    Cameramen_SubmitModels, MopBoys_SubmitModels,  GameMode_SpectatorsFeedModels,
};

// Poses the groups from `from` up to but not including `to`, which lets the coaches be applied
// again on their own.
void ApplyGroups(const uint8_t* a, const uint8_t* b, float fraction, uint32_t from, uint32_t to)
{
    static DECODED_ENTRY blended;
    for (uint32_t g = from; g < to; ++g) {
        uint32_t na, nb;
        Group(a, g, &na);
        const uint8_t* gb = Group(b, g, &nb);
        // Only these are handed over one at a time; the bench takes part only while the game shows
        // it.
        const bool players = g == 0 || (g == 1 && Game_ShowsBench());
        for (uint32_t i = 0; i < na; ++i) {
            if (!BlendAt(a, b, g, i, fraction, &blended)) break;
            // These choose the time step of the hand-over: 0 after a cut, the refresh time for any
            // other restart, and otherwise the size of the play step, so a step of -0.033 is
            // passed as 0.033.
            bool restart = false, cut = false;
            if (g == 0) {
                uint32_t word = 0;
                // The block is read from the later sample, and only if that sample has the entry;
                // otherwise the word stays 0 and no cut is seen.
                if (i < nb) std::memcpy(&word, gb + i * REPLAY_PLAYER_ENTRY_SIZE + REPLAY_ACTOR_ENTRY_SIZE, 4);
                cut = (word & REPLAY_PLAYER_CUT) != 0;
                restart = NotePlayerSlot(i, blended.user, cut);
            }
            if ((blended.flag & 1u) != 0) continue;  // the later sample says it was not shown
            COURT_ACTOR* actor = ActorOf(g, i, blended.user);
            if (actor == nullptr) continue;
            const MATRIX4 placement = Placement(blended.position);
            Motion_PoseActorFrom(actor, &placement, &blended.pose);
            // His face as recorded: the hand-over and the coaches' poses read it from his block.
            if (FACE_BLOCK* face = Expr_GetFaceBlock(actor)) FaceState_Copy(face, &blended.face);
            // Cloth cannot run backwards: a reversed playback advances it by the step's size.
            if (players)
                Gameplay_HandOverReplayed(actor, restart ? (cut ? 0.0f : g_court.refreshTime) : std::fabs(g_court.playStep),
                                          restart ? 1 : 0);
        }
        // Comes after the whole group is posed, and also when none of its actors was, since the
        // call does not depend on the count.
        if (kSubmit[g] != nullptr) kSubmit[g]();
    }
}

void ConvertUsers(void* payload, uint32_t size, bool pack)
{
    // Group walks by the stored counts without limits, so a payload that fails the check is left
    // unconverted.
    if (!Replay_CheckPoses(payload, size)) return;
    auto* p = static_cast<uint8_t*>(payload);
    // Only groups 0 and 1 hold record addresses, which mean nothing outside the running game.
    // Packing replaces them with codes, and unpacking turns the codes back into this game's
    // records.
    for (uint32_t g = 0; g <= 1; ++g) {
        uint32_t n;
        uint8_t* entries = const_cast<uint8_t*>(Group(p, g, &n));
        for (uint32_t i = 0; i < n; ++i) {
            auto* e = reinterpret_cast<REPLAY_ACTOR_ENTRY*>(entries + i * EntrySize(g));
            e->user = pack ? HighlightClips_PlayerToCode(FromWord<const PLAYER_RECORD>(e->user))
                           : Pointer32(HighlightClips_CodeToPlayer(e->user));
        }
    }
}

bool PosePair(const REPLAY_BUFFER* buffer, const uint8_t** a, const uint8_t** b, float* f)
{
    const void *x, *y;
    if (!ReplayBuffer_GetStatePair(buffer, REPLAY_STREAM_POSES, &x, &y, f)) return false;
    *a = static_cast<const uint8_t*>(x);
    *b = static_cast<const uint8_t*>(y);
    return true;
}

// The blended entry of a player of group 0.
bool BlendPlayer(const REPLAY_BUFFER* buffer, const PLAYER_RECORD* player, DECODED_ENTRY* out)
{
    const uint8_t *a, *b;
    float f;
    if (player == nullptr || !PosePair(buffer, &a, &b, &f)) return false;
    uint32_t n;
    // Searched in the earlier sample because BlendAt takes its index from there.
    const uint8_t* entries = Group(a, 0, &n);
    for (uint32_t i = 0; i < n; ++i)
        if (EntryAt(entries, 0, i)->user == Pointer32(player)) return BlendAt(a, b, 0, i, f, out);
    return false;
}

// Heights of -2 and 4 give 3 half way, where a plain blend would give 1.
VECTOR4 BallPosition(const REPLAY_BALL_ENTRY& x, const REPLAY_BALL_ENTRY& y, float f)
{
    // Heights between absolute values: a sample below the floor never takes the ball through it.
    return VECTOR4{Lerp(x.position[0], y.position[0], f), Lerp(std::fabs(x.position[1]), std::fabs(y.position[1]), f),
                   Lerp(x.position[2], y.position[2], f), 1.0f};
}

QUATERNION BallOrientation(const REPLAY_BALL_ENTRY& x, const REPLAY_BALL_ENTRY& y, float f)
{
    // The stored form is packed and cannot be interpolated itself, so both samples are unpacked
    // before the spherical blend.
    ANM_POSE_ENTRY ra, rb;
    Anm_UnpackPoseEntry(&ra, &x.orientation, 0);
    Anm_UnpackPoseEntry(&rb, &y.orientation, 0);
    QUATERNION q;
    Math_QuatSlerp(&q, &ra.rotation, &rb.rotation, f);
    return q;
}

// The ball entries of a pair; B short of an index repeats A's.
bool BallPair(const REPLAY_BUFFER* buffer, const REPLAY_BALL_ENTRY** ea, uint32_t* na, const REPLAY_BALL_ENTRY** eb,
              uint32_t* nb, float* f)
{
    const void *a, *b;
    if (!ReplayBuffer_GetStatePair(buffer, REPLAY_STREAM_BALLS, &a, &b, f)) return false;
    std::memcpy(na, a, 4);
    std::memcpy(nb, b, 4);
    *ea = reinterpret_cast<const REPLAY_BALL_ENTRY*>(static_cast<const uint8_t*>(a) + 4);
    *eb = reinterpret_cast<const REPLAY_BALL_ENTRY*>(static_cast<const uint8_t*>(b) + 4);
    return true;
}

}  // namespace

// ---- Lifetime ----

void Replay_InitCourtRecorder()
{
    g_court = COURT_RECORDER{};
    ReplayStream_Register(&g_poses, 0);
    ReplayStream_Register(&g_balls, 0);
    Replay_AddRecordedStream(&g_poses);
    Replay_AddRecordedStream(&g_balls);
    ReplayStream_Register(&g_cuts, 0);
    // From here on, cuts announced to the replay module reach the mask through Replay_MarkCut.
    Replay_SetCutHook(Replay_MarkCut);
}

void Replay_ShutdownCourtRecorder()
{
    ReplayStream_Unregister(&g_poses);
    ReplayStream_Unregister(&g_balls);
    ReplayStream_Unregister(&g_cuts);
    // The hook is taken out before the state is reset, so a later cut no longer reaches this
    // recorder.
    Replay_SetCutHook(nullptr);
    g_court = COURT_RECORDER{};
}

// ---- Recording ----

void Replay_MarkCut(int32_t frames)
{
    // A value outside 0 to 31 is ignored, since the shift would be undefined. 0 marks the next
    // recorded frame; 2 sets bit 2, which arrives at bit 0 on the third call of
    // Replay_RecordFrame.
    if (frames >= 0 && frames < 32) g_court.cutMask |= 1u << frames;
}

uint32_t Replay_GetCutMask() { return g_court.cutMask; }

uint32_t Replay_GetPoseRecordSize()
{
    uint32_t counts[REPLAY_POSE_GROUPS];
    CountGroups(counts);
    return PoseRecordSize(counts);
}

uint32_t Replay_GetBallRecordSize() { return 4u + REPLAY_BALL_ENTRY_SIZE * BallCount(); }

void Replay_RecordFrame()
{
    // Bit 0 is read before the shift drops it. A cut still waiting for its snapshot counts again,
    // so a cut record is written on each frame until a snapshot has taken it.
    const int32_t cut = (g_court.cutMask & 1u) != 0 || g_court.pendingCut ? 1 : 0;
    g_court.cutMask >>= 1;
    g_court.pendingCut = cut;
    if (cut) Replay_WriteRecord(&g_cuts, nullptr, 0);
    // Runs on while nothing is recorded, so the first frame of a recording usually finds a
    // snapshot due.
    g_court.snapshotTimer -= TimerRoot_LastFrameTime();
    // With no recording under way the recorder takes no record, so the counts and fills would go
    // nowhere: the snapshot stays due, as it does when a record is refused.
    if (!Replay_IsRecordingInProgress()) return;
    bool posed = false;
    if (g_court.snapshotTimer <= 0.0f) {
        uint32_t counts[REPLAY_POSE_GROUPS];
        CountGroups(counts);
        // A refused reservation leaves the timer and the pending cut alone, and the next frame
        // tries again.
        if (auto* p = static_cast<uint8_t*>(Replay_ReserveRecord(&g_poses, PoseRecordSize(counts)))) {
            FillPoses(p, counts);
            g_court.snapshotTimer = REPLAY_POSE_INTERVAL;
            // May be cleared only after FillPoses, which copies the pending cut into each player's
            // block.
            g_court.pendingCut = 0;
            posed = true;
        }
    }
    const BALL_RECORD* game = Ball_GetGameBall();
    // At scale 1 the limit is 11.811 + 15.24 = 27.051 cm. A held game ball at 100 cm skips the
    // ball record unless a pose was stored on this frame; at 20 cm, as low in a dribble, it is
    // recorded. The skip applies to the record as a whole, other balls included.
    if (!posed && game != nullptr && game->state == BALL_STATE_HELD && game->physics != nullptr &&
        game->physics->position.y >= kBallRadiusCm * Ball_GetScale() + kHeldHighCm)
        return;  // a ball held high moves with its holder's pose
    // Counted once, so the reserved size and the filled entries agree.
    const uint32_t balls = BallCount();
    if (auto* p = static_cast<uint8_t*>(Replay_ReserveRecord(&g_balls, 4u + REPLAY_BALL_ENTRY_SIZE * balls))) FillBalls(p, balls);
}

// ---- Playback ----

void Replay_PlayPoses(REPLAY_BUFFER* buffer, const void* a, const void* b, float fraction)
{
    const float now = ReplayBuffer_GetTime(buffer);
    // Measured in replay time between two calls, so it follows slow motion and turns negative in
    // reverse.
    g_court.playStep = now - g_court.lastPlayTime;
    g_court.lastPlayTime = now;
    const auto* pa = static_cast<const uint8_t*>(a);
    const auto* pb = static_cast<const uint8_t*>(b);
    // Kept so that Replay_ReapplyCoachPoses can repeat the coaches with the same samples and
    // fraction.
    g_court.lastPair = PENDING_PAIR{pa, pb, fraction};
    ApplyGroups(pa, pb, fraction, 0, REPLAY_POSE_GROUPS);
}

void Replay_ReapplyCoachPoses()
{
    const PENDING_PAIR p = g_court.lastPair;
    if (p.a == nullptr) return;
    // Groups 2 and 3 are the head coaches and the assistant coaches.
    ApplyGroups(p.a, p.b, p.fraction, 2, 4);
    // The pair is used up: another call does nothing until poses are played again.
    g_court.lastPair = PENDING_PAIR{};
}

void Replay_PlayBalls(REPLAY_BUFFER*, const void* a, const void* b, float fraction)
{
    uint32_t na, nb;
    std::memcpy(&na, a, 4);
    std::memcpy(&nb, b, 4);
    const auto* ea = reinterpret_cast<const REPLAY_BALL_ENTRY*>(static_cast<const uint8_t*>(a) + 4);
    const auto* eb = reinterpret_cast<const REPLAY_BALL_ENTRY*>(static_cast<const uint8_t*>(b) + 4);
    int32_t casters = 0;
    for (uint32_t i = 0; i < na; ++i) {
        const REPLAY_BALL_ENTRY& x = ea[i];
        // Bit 0 of the earlier sample hides the ball, and a hidden ball uses up no shadow.
        if ((x.flags & 1u) != 0) continue;
        const REPLAY_BALL_ENTRY& y = i < nb ? eb[i] : x;
        const VECTOR4 at = BallPosition(x, y, fraction);
        const QUATERNION q = BallOrientation(x, y, fraction);
        const float s = Lerp(x.scale, y.scale, fraction);
        MATRIX4 m;
        Math_QuatsToMatrices(&q, 1, &m);
        // A stored orientation is packed: its rotation is made unit again before the ball's scale.
        Math_ScaleMatrixRows(Matrix_SetUnitScale(&m), s, s, s);
        // Written after the scaling, so the position itself is not scaled.
        m.m[3][0] = at.x;
        m.m[3][1] = at.y;
        m.m[3][2] = at.z;
        m.m[3][3] = 1.0f;
        Ball_AddDrawRecord(&m, x.model);
        if (casters < kMaxShadowCasters) {
            FloorSCO_AddSphere(&at, kBallRadiusCm * s);
            ++casters;
        }
    }
}

void Replay_PlayCut(REPLAY_BUFFER*, const void*, const void*, float)
{
    // With a refresh time of 0 and all slot bits set, each player slot restarts without a time
    // step when it is next posed.
    g_court.refreshTime = 0.0f;
    g_court.refreshFlags = (1 << REPLAY_PLAYER_SLOTS) - 1;
}

void Replay_SetRefreshTime(float seconds)
{
    g_court.refreshTime = seconds;
    g_court.refreshFlags = (1 << REPLAY_PLAYER_SLOTS) - 1;
}

float Replay_GetRefreshTime() { return g_court.refreshTime; }
int32_t Replay_GetRefreshFlags() { return g_court.refreshFlags; }

void Replay_ClearPlayerSlots()
{
    // An empty slot differs from any player, so each slot restarts when it next shows one.
    for (const PLAYER_RECORD*& p : g_court.slotPlayer) p = nullptr;
}

const PLAYER_RECORD* Replay_GetSlotPlayer(int32_t slot)
{
    return slot >= 0 && slot < static_cast<int32_t>(REPLAY_PLAYER_SLOTS) ? g_court.slotPlayer[slot] : nullptr;
}

void Replay_PackPoses(void* payload, uint32_t size) { ConvertUsers(payload, size, true); }
void Replay_UnpackPoses(void* payload, uint32_t size) { ConvertUsers(payload, size, false); }

// Proves that the counts and entries fill the payload exactly, which the unchecked walk in Group
// relies on. The contents of the entries are not judged.
int32_t Replay_CheckPoses(const void* payload, uint32_t size)
{
    if (payload == nullptr) return 0;
    const auto* p = static_cast<const uint8_t*>(payload);
    // 64 bits wide, so adding up the group sizes cannot wrap around and pass as a small total.
    uint64_t at = 0;
    for (uint32_t g = 0; g < REPLAY_POSE_GROUPS; ++g) {
        if (at + 4 > size) return 0;
        uint32_t n;
        std::memcpy(&n, p + at, 4);
        if (n > kMaxGroupCount) return 0;
        at += 4 + static_cast<uint64_t>(n) * EntrySize(g);
    }
    return at == size ? 1 : 0;
}

int32_t Replay_CheckBalls(const void* payload, uint32_t size)
{
    if (payload == nullptr || size < 4) return 0;
    uint32_t n;
    std::memcpy(&n, payload, 4);
    // The count is tested first, which keeps the product small enough not to wrap. A record of 4
    // bytes with count 0 passes as an empty one.
    return n <= REPLAY_MAX_BALLS && 4u + n * REPLAY_BALL_ENTRY_SIZE == size ? 1 : 0;
}

// ---- Queries ----

int32_t Replay_GetPlayerPose(const REPLAY_BUFFER* buffer, const PLAYER_RECORD* player, ANM_POSE* pose, VECTOR4* position)
{
    // Too large for the stack, so it is static; the function is therefore not reentrant. Either
    // output may be null, and pose entries beyond the recorded joints are left untouched.
    static DECODED_ENTRY out;
    if (!BlendPlayer(buffer, player, &out)) return 0;
    if (pose != nullptr)
        for (uint32_t j = 0; j < out.count; ++j) pose->entry[j] = out.pose.entry[j];
    if (position != nullptr) *position = out.position;
    return 1;
}

int32_t Replay_GetPlayerJointMatrix(const REPLAY_BUFFER* buffer, const PLAYER_RECORD* player, int32_t joint,
                                    MATRIX4* matrix, VECTOR4* position)
{
    if (joint < 0 || joint >= SKELETON_BONES) return 0;
    static DECODED_ENTRY out;
    if (!BlendPlayer(buffer, player, &out)) return 0;
    MATRIX4 joints[SKELETON_BONES];
    // Includes the player's height, so the joint lies where his model showed it and not where the
    // common skeleton would put it.
    const MATRIX4 placement = PlayerPlacement(out.position, player);
    Motion_BuildWorldMatrices(joints, &placement, &out.pose);
    if (matrix != nullptr) *matrix = joints[joint];
    if (position != nullptr) *position = out.position;
    return 1;
}

int32_t Replay_GetActorJointMatrix(const REPLAY_BUFFER* buffer, const COURT_ACTOR* actor, int32_t joint,
                                   MATRIX4* matrix, VECTOR4* position)
{
    if (actor == nullptr || joint < 0 || joint >= SKELETON_BONES) return 0;
    // Players and bench are looked up by roster record, as their place in the list need not match
    // the recorded one.
    if (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH)
        return Replay_GetPlayerJointMatrix(buffer, Actor_GetRosterPlayer(const_cast<COURT_ACTOR*>(actor)), joint,
                                           matrix, position);
    uint32_t group = REPLAY_POSE_GROUPS;
    for (uint32_t g = 0; g < REPLAY_POSE_GROUPS; ++g)
        if (kGroupKinds[g] == actor->kind) group = g;
    if (group == REPLAY_POSE_GROUPS) return 0;
    uint32_t place = 0;
    const COURT_ACTOR* a = Actor_GetAllActors();
    // Counts the earlier actors of the same kind, the order in which FillPoses stored them: the
    // third cheerleader in the list gets place 2. An actor who is no longer in the list ends the
    // search at null.
    for (; a != nullptr && a != actor; a = a->nextActor) place += a->kind == actor->kind;
    if (a == nullptr) return 0;
    const uint8_t *pa, *pb;
    float f;
    static DECODED_ENTRY out;
    if (!PosePair(buffer, &pa, &pb, &f) || !BlendAt(pa, pb, group, place, f, &out)) return 0;
    MATRIX4 joints[SKELETON_BONES];
    const MATRIX4 placement = Placement(out.position);
    Motion_BuildWorldMatrices(joints, &placement, &out.pose);
    if (matrix != nullptr) *matrix = joints[joint];
    if (position != nullptr) *position = out.position;
    return 1;
}

int32_t Replay_CopyPlayerPose(const REPLAY_BUFFER* buffer, const PLAYER_RECORD* player, REPLAY_PLAYER_PICTURE* out)
{
    const uint8_t *a, *b;
    float f;
    if (out == nullptr || player == nullptr || !PosePair(buffer, &a, &b, &f)) return 0;
    uint32_t n;
    // Searched in the later sample, because the two values are taken from there; the blend below
    // needs the player in the earlier sample too.
    const uint8_t* entries = Group(b, 0, &n);
    const REPLAY_ACTOR_ENTRY* later = nullptr;
    uint32_t word = 0;
    for (uint32_t i = 0; i < n && later == nullptr; ++i) {
        if (EntryAt(entries, 0, i)->user != Pointer32(player)) continue;
        later = EntryAt(entries, 0, i);
        std::memcpy(&word, entries + i * REPLAY_PLAYER_ENTRY_SIZE + REPLAY_ACTOR_ENTRY_SIZE, 4);
    }
    static DECODED_ENTRY blended;
    if (later == nullptr || !BlendPlayer(buffer, player, &blended)) return 0;
    // The two values are the later sample's; the face block is blended as the joints are.
    for (uint32_t j = 0; j < 23; ++j) out->joints[j] = blended.pose.entry[j];
    static_assert(sizeof out->block == sizeof blended.face);
    std::memcpy(out->block, &blended.face, sizeof out->block);
    out->position = blended.position;
    // Two fields of ten bits each: a word of 0xC05 gives 5 and 3.
    out->values[0] = word & 0x3FFu;
    out->values[1] = (word >> 10) & 0x3FFu;
    return 1;
}

int32_t Replay_GetActorPoints(const REPLAY_BUFFER* buffer, int32_t* count, VECTOR4* points, int32_t capacity, int32_t joint)
{
    int32_t n = 0;
    if (count != nullptr) *count = 0;
    if (points == nullptr || capacity <= 0 || joint < 0 || joint >= SKELETON_BONES) return 0;
    const REPLAY_BALL_ENTRY *ea, *eb;
    uint32_t na, nb;
    float f;
    // Balls come first and players follow. Replay_GetPlayerByIndex counts in this same order, so
    // the two have to change together.
    if (BallPair(buffer, &ea, &na, &eb, &nb, &f))
        for (uint32_t i = 0; i < na && n < capacity; ++i) points[n++] = BallPosition(ea[i], i < nb ? eb[i] : ea[i], f);
    const uint8_t *a, *b;
    if (PosePair(buffer, &a, &b, &f)) {
        static DECODED_ENTRY out;
        MATRIX4 joints[SKELETON_BONES];
        // Leaves out the assistant coaches, cameramen, mop boys and spectators.
        for (uint32_t g : {0u, 1u, 2u, 4u, 5u, 6u, 7u}) {
            uint32_t ng;
            Group(a, g, &ng);
            for (uint32_t i = 0; i < ng && n < capacity; ++i) {
                if (!BlendAt(a, b, g, i, f, &out)) break;
                // A player by his live actor's record: the word is only compared, never read through.
                COURT_ACTOR* live = g <= 1 ? ActorOf(g, i, out.user) : nullptr;
                const MATRIX4 placement = live != nullptr ? PlayerPlacement(out.position, Actor_GetRosterPlayer(live))
                                                          : Placement(out.position);
                Motion_BuildWorldMatrices(joints, &placement, &out.pose);
                // The fourth row of a joint's world matrix is its position.
                points[n++] = VECTOR4{joints[joint].m[3][0], joints[joint].m[3][1], joints[joint].m[3][2], 1.0f};
            }
        }
    }
    if (count != nullptr) *count = n;
    return n > 0 ? 1 : 0;
}

int32_t Replay_GetBallState(const REPLAY_BUFFER* buffer, REPLAY_BALL_STATE* out)
{
    const REPLAY_BALL_ENTRY *ea, *eb;
    uint32_t na, nb;
    float f;
    if (!BallPair(buffer, &ea, &na, &eb, &nb, &f) || na == 0) return 0;
    // When the later sample has no ball, the earlier one is blended with itself and the ball
    // stands still.
    const REPLAY_BALL_ENTRY& y = nb > 0 ? eb[0] : ea[0];
    // A null target turns the call into a plain test for a recorded ball.
    if (out == nullptr) return 1;
    out->position = BallPosition(ea[0], y, f);
    out->orientation = BallOrientation(ea[0], y, f);
    out->model = ea[0].model;
    return 1;
}

int32_t Replay_GetFlaggedRecordPosition(const REPLAY_BUFFER* buffer, VECTOR4* position, VECTOR4* velocity, int32_t* index)
{
    const REPLAY_BALL_ENTRY *ea, *eb;
    uint32_t na, nb;
    float f;
    if (!BallPair(buffer, &ea, &na, &eb, &nb, &f)) return 0;
    for (uint32_t i = 0; i < na; ++i) {
        // 4 is the game ball mark set by FillBalls; the first marked ball of the earlier sample is
        // the answer.
        if ((ea[i].flags & 4u) == 0) continue;
        const REPLAY_BALL_ENTRY& x = ea[i];
        const REPLAY_BALL_ENTRY& y = i < nb ? eb[i] : ea[i];
        if (position != nullptr) *position = BallPosition(x, y, f);
        if (velocity != nullptr)
            *velocity = VECTOR4{Lerp(x.velocity[0], y.velocity[0], f), Lerp(x.velocity[1], y.velocity[1], f),
                                Lerp(x.velocity[2], y.velocity[2], f), 0.0f};
        if (index != nullptr) *index = static_cast<int32_t>(i);
        return 1;
    }
    return 0;
}

PLAYER_RECORD* Replay_GetPlayerByIndex(const REPLAY_BUFFER* buffer, int32_t index)
{
    if (index < 0) return nullptr;
    const REPLAY_BALL_ENTRY *ea, *eb;
    uint32_t na = 0, nb;
    float f;
    // Without ball samples the player indices start at 0.
    if (!BallPair(buffer, &ea, &na, &eb, &nb, &f)) na = 0;
    if (static_cast<uint32_t>(index) < na) return nullptr;
    const uint8_t *a, *b;
    if (!PosePair(buffer, &a, &b, &f)) return nullptr;
    uint32_t n;
    const uint8_t* entries = Group(a, 0, &n);
    // Indices below the ball count are balls and give null. With 2 balls, index 3 is player entry
    // 1; an index past the last player of group 0 gives null as well.
    const uint32_t i = static_cast<uint32_t>(index) - na;
    return i < n ? FromWord<PLAYER_RECORD>(EntryAt(entries, 0, i)->user) : nullptr;
}
