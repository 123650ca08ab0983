/*
 * Plays face expressions on a model's morph targets from one static table of entries shared by all
 * faces. Clips are looked up into that table and a model's skeleton is mapped to morph target
 * indices, which must come after the player entries load, since that load resets the map. Each
 * face then keeps its own FACE_STATE: a start puts an entry on its channel, and an update advances
 * the channels, samples the clip on channel 1, shapes the envelopes of channels 0 and 2 and writes
 * a block. Applying the block sends its pose through the shared map.
 */
#include "common/code/content/faceanim.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "zqresource/resource.h"
#include "core/maths.h"

// The position in this list is also the position in the map and in a player's pose, so clip scalar
// k drives the morph target named by element k. Reordering it would send curves to the wrong
// targets.
const NAME_HASH FACE_SKELETON_CHANNEL_NAMES[FACE_SKELETON_CHANNELS] = {
    0x276AAED8u, 0xF97DCA14u, 0xD69472E6u, 0xB4B72161u, 0xC166B900u, 0x3770FD76u, 0xC2B6DDADu,
    0xF5DEC1BFu, 0xEB37AC93u, 0xEB080F9Du, 0x1E1121E8u, 0x935E1AE2u, 0x08D951B3u, 0xD5BBF82Fu,
    0x347D9D3Au, 0xC68C31C2u, 0x5767DF55u, 0xC06A181Fu, 0xDC127821u, 0xBFCF8338u};

namespace {

// Indexed by mood. The weights are clamped to 0..1, so a target of -0.5 makes a weight reach
// exactly 0 (from 1 in 11 updates), where a target of 0 is approached ever more slowly.
constexpr float kTargetA[FACE_MOODS] = {-0.5f, 1.0f, 1.0f, 0.0f};
constexpr float kTargetB[FACE_MOODS] = {-0.5f, -0.5f, 1.0f, 0.0f};

struct FACE_TABLES {
    FACE_ENTRY entries[FACE_ENTRY_COUNT];
    // Mapped models counted; at 0 the next mapping rewrites the map.
    int32_t useCount;
    int32_t map[FACE_SKELETON_CHANNELS];
    // Non-zero replaces every index asked for; 0 means none, so entry 0 cannot be forced.
    int32_t override;
    uint32_t loads;  // rises at every load or clear of the clips: kept cursors read no freed clip
};

#ifdef HOOP_TEST_BUILD
bool g_checkCursors = true;
#else
bool g_checkCursors = false;
#endif

// The clip an entry names: "face" and its two-digit number; the resting face and the looping and
// one-shot expressions have one, entry 58 shares entry 44's.
NAME_HASH ClipNameOf(int32_t e)
{
    // A zero hash marks an entry without a clip, which is driven by its duration alone.
    if (e >= 1 && e <= 5) return 0;
    const int32_t n = e == 58 ? 44 : e;
    // Entry 7 gives "face07".
    const char name[7] = {'f', 'a', 'c', 'e', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), 0};
    return Hash_Narrow(name);
}

FACE_TABLES MakeTables()
{
    FACE_TABLES t{};
    for (int32_t e = 0; e < FACE_ENTRY_COUNT; ++e) {
        FACE_ENTRY& f = t.entries[e];
        f.clipName = ClipNameOf(e);
        f.loop = (e == 0 || (e >= 6 && e <= 18)) ? 1u : 0u;
        f.channel = e == 1 ? 0u : (e >= 2 && e <= 5) ? 2u : 1u;
        // Entries with a clip keep 0 here, as their length comes from the clip.
        f.duration = e == 1 ? 0.133f : (e == 2 || e == 3) ? 0.417f : (e == 4 || e == 5) ? 0.133f : 0.0f;
        f.ownerKind = e >= FACE_FIRST_ANNOUNCER_ENTRY ? FACE_OWNER_ANNOUNCER : FACE_OWNER_PLAYER;
    }
    for (int32_t& m : t.map) m = -1;
    return t;
}

FACE_TABLES& Tables()
{
    static FACE_TABLES t = MakeTables();
    return t;
}

void ResetMap()
{
    FACE_TABLES& t = Tables();
    t.useCount = 0;
    for (int32_t& m : t.map) m = -1;
    t.override = 0;
}

void LoadEntries(bool announcers)
{
    // Cursors hold clip pointers, and a new clip may land at an old one's address; the raised
    // count makes each face drop its cursors before it samples again.
    ++Tables().loads;
    for (FACE_ENTRY& e : Tables().entries) {
        // Leaves the other owner's clips in place, so the two sets can come and go separately.
        if ((e.ownerKind == FACE_OWNER_ANNOUNCER) != announcers) continue;
        e.clip = e.clipName == 0 ? nullptr
                                 : static_cast<const CURVE_ANIM*>(Resource_Query(
                                       Resource_GetGlobal(), 0,
                                       RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, e.clipName, FACE_CLIP_TYPE, nullptr, 0}));
    }
}

void ClearEntries(bool announcers)
{
    ++Tables().loads;
    for (FACE_ENTRY& e : Tables().entries)
        if ((e.ownerKind == FACE_OWNER_ANNOUNCER) == announcers) e.clip = nullptr;
}

// Resolving an index twice gives the same result as once, so callers may pass on an index already
// resolved.
int32_t Resolve(int32_t index) { return Tables().override != 0 ? Tables().override : index; }

// Prefers the first node that has a mesh, then the model's own first mesh; null when there is
// neither.
const SKELETON* SkeletonOf(const MODEL_INSTANCE* model)
{
    if (model == nullptr) return nullptr;
    for (uint32_t i = 0; model->nodes != nullptr && i < model->nodeCount; ++i)
        if (model->nodes[i].mesh != nullptr) return model->nodes[i].mesh;
    return model->meshCount > 0 ? model->meshes : nullptr;
}

// The first target with the name wins; -1 when it is absent or there is no skeleton.
int32_t ChannelIndex(const SKELETON* s, NAME_HASH name)
{
    for (uint32_t i = 0; s != nullptr && s->morphTargets != nullptr && i < s->morphTargetCount; ++i)
        if (s->morphTargets[i].nameHash == name) return static_cast<int32_t>(i);
    return -1;
}

float Abs(float v) { return v < 0.0f ? -v : v; }

// The triangle of an envelope: 0 at both ends, 1 half-way. An entry without a length has none.
float Triangle(float time, float length) { return length > 0.0f ? 1.0f - Abs(2.0f * time / length - 1.0f) : 0.0f; }

float DurationOf(const FACE_ENTRY* e) { return e->clip != nullptr ? FaceAnim_ClipDuration(e->clip) : e->duration; }

// The clip evaluated afresh, every channel from its first key.
void SampleAfresh(const FACE_STATE* s, const CURVE_ANIM* clip, int32_t frame, float* pose)
{
    MATRIX4 transforms[CURVEANIM_MAX_CHANNELS];
    float scalars[CURVEANIM_MAX_CHANNELS] = {};
    // Transforms past the clip's last channel must read as 0 here, as they do through the cursors.
    std::memset(static_cast<void*>(transforms), 0, sizeof transforms);
    CurveAnim_Evaluate(clip, frame, transforms, scalars);
    if (s->ownerKind == FACE_OWNER_ANNOUNCER) {
        for (int32_t i = 0; i < FACE_ANNOUNCER_TRANSFORMS; ++i) {
            pose[2 * i] = transforms[i].m[3][0];
            pose[2 * i + 1] = transforms[i].m[3][1];
        }
    } else {
        for (int32_t i = 0; i < FACE_POSE_VALUES; ++i) pose[i] = scalars[i];
    }
}

void Sample(FACE_STATE* s, const FACE_ENTRY* e, float time, FACE_BLOCK* block)
{
    if (e->clip == nullptr) return;
    // Truncates to a whole frame. A 30-frame clip at its full 0.5 s asks for frame 30, one past
    // its last, and holds frame 29.
    const int32_t frame = static_cast<int32_t>(time * 60.0f);
    if (s->cursorLoad != Tables().loads) {
        std::memset(static_cast<void*>(s->cursors), 0, sizeof s->cursors);
        s->cursorLoad = Tables().loads;
    }
    // Only the curves the pose reads: an announcer's rotations and a player's transforms go unused.
    if (s->ownerKind == FACE_OWNER_ANNOUNCER)
        CurveAnim_EvaluateTranslationXY(e->clip, frame, s->cursors, FACE_ANNOUNCER_TRANSFORMS, block->pose);
    else
        CurveAnim_EvaluateScalars(e->clip, frame, s->cursors, FACE_POSE_VALUES, block->pose);
    if (!g_checkCursors) return;
    float fresh[FACE_POSE_VALUES];
    SampleAfresh(s, e->clip, frame, fresh);
    // Compared bit by bit: the cursors must give exactly what a fresh evaluation gives, not merely
    // something close.
    if (std::memcmp(fresh, block->pose, sizeof fresh) != 0) {
        std::fprintf(stderr, "a face's kept curve cursors differ from its clip evaluated afresh at frame %d\n",
                     static_cast<int>(frame));
        std::abort();
    }
}

}  // namespace

void FaceAnim_LoadPlayerEntries()
{
    LoadEntries(false);
    ResetMap();
}

void FaceAnim_ClearEntries()
{
    ClearEntries(false);
    ClearEntries(true);
    ResetMap();
}

void FaceAnim_LoadAnnouncerEntries() { LoadEntries(true); }
void FaceAnim_ClearAnnouncerEntries() { ClearEntries(true); }

// The first model writes the map and later ones are compared with it. A mismatch returns 0 but
// leaves the map alone and still counts the model, so it too needs its unmap.
int32_t FaceAnim_MapSkeleton(const MODEL_INSTANCE* model)
{
    FACE_TABLES& t = Tables();
    const SKELETON* s = SkeletonOf(model);
    int32_t consistent = 1;
    for (int32_t k = 0; k < FACE_SKELETON_CHANNELS; ++k) {
        const int32_t index = ChannelIndex(s, FACE_SKELETON_CHANNEL_NAMES[k]);
        if (t.useCount == 0)
            t.map[k] = index;
        else if (t.map[k] != index)
            consistent = 0;
    }
    ++t.useCount;
    return consistent;
}

void FaceAnim_UnmapSkeleton()
{
    // The map's contents stay readable at 0 until the next mapping replaces them.
    if (Tables().useCount > 0) --Tables().useCount;
}

int32_t FaceAnim_GetMapUseCount() { return Tables().useCount; }

int32_t FaceAnim_GetMapIndex(int32_t channel)
{
    return channel >= 0 && channel < FACE_SKELETON_CHANNELS ? Tables().map[channel] : -1;
}

// Not checked here: a value outside the table makes lookups give null, so durations read 0 and
// starts return 0.
void FaceAnim_SetOverride(int32_t entry) { Tables().override = entry; }

void FaceAnim_SetCursorCheck(bool on) { g_checkCursors = on; }

FACE_ENTRY* FaceAnim_Entry(int32_t index)
{
    index = Resolve(index);
    return index >= 0 && index < FACE_ENTRY_COUNT ? &Tables().entries[index] : nullptr;
}

int32_t FaceAnim_IsLooping(int32_t index)
{
    const FACE_ENTRY* e = FaceAnim_Entry(index);
    return e != nullptr && e->loop != 0 ? 1 : 0;
}

float FaceAnim_Duration(int32_t index)
{
    const FACE_ENTRY* e = FaceAnim_Entry(index);
    return e != nullptr ? DurationOf(e) : 0.0f;
}

// Frames count from 0, so a lastFrame of 59 is 60 frames, or one second.
int32_t FaceAnim_ClipFrames(const CURVE_ANIM* clip) { return clip != nullptr ? clip->lastFrame + 1 : 0; }
float FaceAnim_ClipDuration(const CURVE_ANIM* clip) { return static_cast<float>(FaceAnim_ClipFrames(clip)) / 60.0f; }

void FaceState_Reset(FACE_STATE* s, uint32_t ownerKind)
{
    if (s == nullptr) return;
    *s = FACE_STATE{};
    s->ownerKind = ownerKind;
    // Idle has to be -1, because 0 is a real entry.
    for (FACE_CHANNEL& c : s->channels) c.entry = -1;
    s->out.look[3] = 1.0f;
}

int32_t FaceState_Start(FACE_STATE* s, int32_t index, FACE_DONE_CALLBACK done, void* user, float blendIn)
{
    if (s == nullptr) return 0;
    // The channel stores the resolved index and the update reads the table with it directly, so a
    // later change of override leaves a running entry as it is.
    index = Resolve(index);
    const FACE_ENTRY* e = FaceAnim_Entry(index);
    if (e == nullptr || e->ownerKind != s->ownerKind || (e->clipName != 0 && e->clip == nullptr) || e->channel >= FACE_CHANNELS)
        return 0;
    FACE_CHANNEL& c = s->channels[e->channel];
    // Whatever ran on this channel is replaced without its callback being called.
    c = FACE_CHANNEL{index, done, user, 0.0f, blendIn, 0};
    // Keeps the last output as the pose to blend from, and whether it was ever posed; the envelope
    // channels do not blend.
    if (e->channel == 1) {
        s->savedPosePresent = s->posePresent;
        s->snapshot = s->out;
    }
    return 1;
}

void FaceState_Update(FACE_STATE* s, const VECTOR4* look, float dt, FACE_BLOCK* out)
{
    if (s == nullptr) return;
    // The table once: each lookup would test again whether it has been made.
    const FACE_ENTRY* const entries = Tables().entries;
    for (FACE_CHANNEL& c : s->channels) {
        if (c.entry < 0) continue;
        const float duration = DurationOf(&entries[c.entry]);
        c.time += dt;
        if (!(c.time > duration)) continue;
        if (entries[c.entry].loop) {
            // A loop of no length stays at its start.
            c.time = duration > 0.0f ? c.time - duration : 0.0f;
            // Stops the blend-in from starting again once the time has wrapped below blendIn.
            c.looped = 1;
            continue;
        }
        c.entry = -1;
        c.time = duration;
        // Idle before the call: the callback may start the next entry on this channel.
        if (c.done != nullptr) c.done(c.user);
    }
    FACE_BLOCK& b = s->out;
    const FACE_CHANNEL& clip = s->channels[1];
    // The pose is only ever drawn, live or in a replay: a run that draws no pictures evaluates
    // none of its curves. The channels' times and callbacks above still run.
    const bool posed = Gfx_ArePicturesDrawn() != 0;
    // Reads the channel after the callbacks, so a clip started by one is sampled in this same
    // update.
    if (clip.entry >= 0 && posed) Sample(s, &entries[clip.entry], clip.time, &b);
    const int32_t mood = s->mood >= 0 && s->mood < FACE_MOODS ? s->mood : 0;
    // Moves a tenth of the way on each call, whatever dt is.
    const float weightA = Math_Clamp01(b.weightA + 0.1f * (kTargetA[mood] - b.weightA));
    const float weightB = Math_Clamp01(b.weightB + 0.1f * (kTargetB[mood] - b.weightB));
    b.weightA = weightA;
    b.weightB = weightB;
    // Without a look point the previous one is kept.
    const float lookAt[4] = {look != nullptr ? look->x : b.look[0], look != nullptr ? look->y : b.look[1],
                             look != nullptr ? look->z : b.look[2], look != nullptr ? 1.0f : b.look[3]};
    for (int32_t i = 0; i < 4; ++i) b.look[i] = lookAt[i];
    if (clip.entry >= 0) {
        // The sample has just rewritten the pose, so blending in place does not build up. With
        // blendIn 0.2 and time 0.05, keep is 0.75, three quarters of the snapshot. A blendIn of 0
        // fails the test and is never divided by.
        if (posed && s->savedPosePresent && !clip.looped && clip.blendIn > clip.time) {
            const float keep = 1.0f - clip.time / clip.blendIn;
            for (int32_t i = 0; i < FACE_SKELETON_CHANNELS; ++i) b.pose[i] += keep * (s->snapshot.pose[i] - b.pose[i]);
        }
        s->posePresent = 1;
    }
    const FACE_CHANNEL& blink = s->channels[0];
    float envelope0 = 0.0f;
    if (blink.entry >= 0) {
        // The gain above 1 with the cap gives a flat top: a quarter of the way in the value is
        // 0.67, and it holds 1 for about the middle quarter of the length.
        const float g = 1.34f * Triangle(blink.time, entries[blink.entry].duration);
        envelope0 = g < 1.0f ? g : 1.0f;
    }
    const FACE_CHANNEL& glance = s->channels[2];
    float envelope2 = 0.0f;
    if (glance.entry >= 0) {
        // Entries 2 and 3 swing by half in opposite directions, 4 and 5 by 0.18.
        const float scale = glance.entry == 2 ? -0.5f : glance.entry == 4 ? -0.18f : glance.entry == 5 ? 0.18f : 0.5f;
        envelope2 = scale * Triangle(glance.time, entries[glance.entry].duration);
    }
    b.envelope0 = envelope0;
    b.envelope2 = envelope2;
    if (out == nullptr || out == &b) return;
    // The words written just above go over from where they were made: read back from the block
    // as a whole they would wait for those writes to land. The pose is copied as it stands.
    for (int32_t i = 0; i < 4; ++i) out->look[i] = lookAt[i];
    out->weightA = weightA;
    out->weightB = weightB;
    out->envelope0 = envelope0;
    out->envelope2 = envelope2;
    std::memcpy(out->pose, b.pose, sizeof b.pose);
}

// The pose is indexed by morph target, so it must reach the largest mapped index. Unmapped
// channels are skipped, and a null block sets the mapped ones to 0.
void FaceState_Apply(const FACE_BLOCK* block, float* pose)
{
    if (pose == nullptr) return;
    for (int32_t k = 0; k < FACE_SKELETON_CHANNELS; ++k) {
        const int32_t at = Tables().map[k];
        if (at >= 0) pose[at] = block != nullptr ? block->pose[k] : 0.0f;
    }
}

// Walks the block as a plain run of floats from look on, so FACE_BLOCK must hold nothing but
// floats with look first. t is not clamped, and out may be a or b.
void FaceState_Lerp(const FACE_BLOCK* a, const FACE_BLOCK* b, FACE_BLOCK* out, float t)
{
    const float* fa = &a->look[0];
    const float* fb = &b->look[0];
    float* fo = &out->look[0];
    for (size_t i = 0; i < sizeof(FACE_BLOCK) / sizeof(float); ++i) fo[i] = fa[i] + t * (fb[i] - fa[i]);
}

void FaceState_Copy(FACE_BLOCK* out, const FACE_BLOCK* in) { *out = *in; }
// The destination needs room for the whole block, not just the pose.
void FaceState_Copy(float* out, const FACE_BLOCK* in) { std::memcpy(out, in, sizeof(FACE_BLOCK)); }
