/*
 * Runs the animation channels of each player: a channel steps a compiled script, the script sets
 * up clip segments and fades, and the time they use advances the player's animation instance. Each
 * frame Anm_UpdatePlayerChannels steps channels 0 to 2, evaluates the pose and then applies the
 * joint anchors, which need that pose. Only channel 0 moves the actor: the instance calls back
 * into Anm_RootMotionCallback, which finds its channel through the shared g_channels.current.
 * Starting a script steps the player's running channels at once, so registers and clips must be
 * set before the start. Predictions run the same code on one scratch copy of a player, marked by a
 * state flag so that real actors are left alone. Anm_InitChannels must come first, as it gives the
 * channels their buffers, root records and rates.
 */
#include "basketball/code/ai/anmchannel.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmpose.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/anmscript.h"
#include "basketball/code/ai/anmsteer.h"

namespace {

constexpr int32_t kPoseBuffersPerPlayer = 4 * ANIM_CHANNELS_PER_PLAYER;
constexpr int32_t kRootRecordsPerPlayer = 3;  // channels 0, 1 and 3
// Past this many instructions in one step, Anm_StepChannel runs one per pass, so that the time
// left is looked at after each of them.
constexpr int32_t kInstructionsBeforeSingleSteps = 51;
// Velocities are in feet per second and positions in centimetres; this factor joins the two
// wherever a velocity is applied.
constexpr float kCmPerFoot = 30.48f;
constexpr float kGravity = 31.889765f;  // ft/s^2
// Half of kGravity, for the distance fallen in a step.
constexpr float kHalfGravity = 15.9448823928833f;
constexpr int32_t kBlendHeightFrames = 6;  // gameplay updates before blend-in heights apply
// Bounds the loop that advances the instance, should a clip be so short that each piece is tiny.
constexpr int32_t kMaxAdvancePieces = 16;
// Rates stay positive: playing backwards comes from a segment whose end lies before its start, not
// from a negative rate.
constexpr float kMinRate = 0.001f;
constexpr float kMaxRate = 100.0f;
constexpr int32_t kRimSide = 1;            // the anchors' rim placement: side of the rim
constexpr int32_t kRimJumpParameters = 1;  // the jump-to-rim pair

typedef float POSE_BUFFER[ANIM_POSE_BUFFER_FLOATS];

// The scratch actor that predictions run on: a whole player record with its own instance,
// motion record, move state and joint matrices.
struct PREDICTION_COPY {
    // The record comes first and whole, because the prediction copies a PLAYER_ACTOR over it byte
    // for byte; the members after it replace what its pointers led to.
    PLAYER_ACTOR actor;
    ANM_INSTANCE instance;
    MOTION_RECORD motion;
    MOVE_STATE moveState;
    MATRIX4 joints[ACTOR_JOINT_COUNT];
    MATRIX4 secondJoints[ACTOR_JOINT_COUNT];
    ANIM_CHANNEL channels[ANIM_CHANNELS_PER_PLAYER];
    ANIM_ROOT_RECORD roots[kRootRecordsPerPlayer];
    alignas(16) POSE_BUFFER poses[kPoseBuffersPerPlayer];
};

struct ANIM_CHANNEL_STATE {
    ANIM_CHANNEL channels[ANIM_PLAYER_SLOTS][ANIM_CHANNELS_PER_PLAYER];
    ANIM_ROOT_RECORD roots[ANIM_PLAYER_SLOTS][kRootRecordsPerPlayer];
    alignas(16) POSE_BUFFER poses[ANIM_PLAYER_SLOTS][kPoseBuffersPerPlayer];
    PREDICTION_COPY prediction;
    ANIM_CHANNEL* current;  // the channel whose clip the animation layer is advancing
    // The update's time step while Anm_UpdatePlayerChannels steps the channels, and 0 outside it.
    float frameTime;
};

ANIM_CHANNEL_STATE g_channels;

bool Finite(float x) { return std::isfinite(x); }

float ClampRate(float rate)
{
    // Written as a negated comparison so that NaN fails it too. Rates of 0 and -2 both become
    // 0.001, and 250 becomes 100.
    if (!(rate >= kMinRate)) return kMinRate;  // NaN too
    return rate > kMaxRate ? kMaxRate : rate;
}

// A duration the step can divide by: non-finite or negative ones count as 0.
float SaneDuration(float d) { return Finite(d) && d > 0.0f ? d : 0.0f; }

// The first word of the bank is its entry count, which lies before the instruction area, so this
// address can never be that of an instruction. It serves as the return address of a script that
// was not called from another.
const uint32_t* Sentinel() { return reinterpret_cast<const uint32_t*>(Anm_GetScriptBank()); }

bool IsPlayer(const COURT_ACTOR* actor)
{
    // The scratch copy counts as a player whatever its kind, so that starting and stopping work on
    // it as on a real one.
    return actor != nullptr && (actor->kind == ACTOR_KIND_PLAYER || Anm_IsPredictionCopy(actor));
}

bool RunsScript(const ANIM_CHANNEL* ch) { return ch != nullptr && ch->script != nullptr; }

bool OnPrediction(const ANIM_CHANNEL* ch) { return (ch->stateFlags & ANIM_STATE_PREDICTION) != 0; }

// Clears the channel's prediction-only script bit when the actor is the copy.
void ClearCopyBit(COURT_ACTOR* actor, int32_t n)
{
    // Does nothing for real actors. For the copy both channel n and channel 0 lose the bit; n must
    // already be known to be in range.
    if (!Anm_IsPredictionCopy(actor)) return;
    g_channels.prediction.channels[n].stateFlags &= ~ANIM_STATE_SCRIPT_A;
    g_channels.prediction.channels[0].stateFlags &= ~ANIM_STATE_SCRIPT_A;
}

// x' = x c + z s, z' = z c - x s: from the facing's frame into the world.
void TurnByAngle(int32_t angle, float* x, float* z)
{
    float s, c;
    Math_AngleToSinCos(angle, &s, &c);
    // Both results need the old x and z, hence the temporaries. With a quarter turn (s = 1, c = 0)
    // the point x 0, z 1 becomes x 1, z 0.
    const float nx = *x * c + *z * s;
    const float nz = *z * c - *x * s;
    *x = nx;
    *z = nz;
}

int32_t FacingOf(const COURT_ACTOR* actor)
{
    return actor->motion != nullptr ? static_cast<int32_t>(actor->motion->current.facing) : 0;
}

// The channel's clip duration; 0 without a clip.
float ClipDuration(const ANM_CLIP* clip) { return clip != nullptr ? SaneDuration(clip->duration) : 0.0f; }

void ZeroPoseBuffer(float* buffer) { std::memset(buffer, 0, sizeof(POSE_BUFFER)); }

// A fresh channel of slot set `set` (the pose buffers and root records of that set).
void SetUpChannel(ANIM_CHANNEL* ch, int32_t index, float* const* poses, ANIM_ROOT_RECORD* root)
{
    std::memset(ch, 0, sizeof(*ch));
    ch->channelIndex = index;
    ch->rate = 1.0f;
    ch->baseRate = 1.0f;
    // The memset above leaves fields at 0, so those whose idle value is something else are set
    // here. A blendSourceChannel of 0 would name the main channel, for instance; -1 means none.
    ch->returnAddress = Sentinel();
    ch->applyFrameTime = 1;
    ch->pendingRow = ANIM_ROW_NONE;
    ch->blendSourceChannel = -1;
    for (int32_t k = 0; k < 4; ++k) ch->poseBuffers[k] = poses[k];
    // Only channels given a root record get the full joint mask; the others keep 0.
    // Anm_ApplyChannelRootMotion tests bit 0 of the mask before it moves the actor.
    if (root != nullptr) {
        std::memset(root, 0, sizeof(*root));
        ch->rootRecord = root;
        ch->jointMask = ANIM_ALL_JOINTS;
    }
}

void SetUpSet(ANIM_CHANNEL* channels, ANIM_ROOT_RECORD* roots, POSE_BUFFER* poses)
{
    for (int32_t n = 0; n < ANIM_CHANNELS_PER_PLAYER; ++n) {
        float* buffers[4];
        // Each channel owns four buffers in a row: channel 2 has numbers 8 to 11.
        for (int32_t k = 0; k < 4; ++k) buffers[k] = poses[n * 4 + k];
        ANIM_ROOT_RECORD* root = nullptr;
        // Three records serve channels 0, 1 and 3, so channel 3 takes record 2. Code that handles
        // any channel must expect a null root record.
        if (n == 0) root = &roots[0];
        if (n == 1) root = &roots[1];
        if (n == 3) root = &roots[2];
        SetUpChannel(&channels[n], n, buffers, root);
    }
}

// Copies `size` bytes of a record holding pointers into itself; those pointers are moved to
// the copy.
template <typename T> void RelocatedCopy(T* to, const T* from, void** fields[], int32_t count)
{
    std::memcpy(static_cast<void*>(to), from, sizeof(T));
    const uintptr_t lo = reinterpret_cast<uintptr_t>(from), hi = lo + sizeof(T);
    for (int32_t i = 0; i < count; ++i) {
        const uintptr_t p = reinterpret_cast<uintptr_t>(*fields[i]);
        // The fields listed are those of the copy, already holding the old addresses. With the
        // source at 0x1000 and the copy at 0x5000, a pointer to 0x1040 becomes 0x5040. Null and
        // pointers to things outside the record, such as shared clips, stay as they are.
        if (p >= lo && p < hi) *fields[i] = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(to) + (p - lo));
    }
}

void CopyInstance(ANM_INSTANCE* to, const ANM_INSTANCE* from)
{
    // The pointers that may lead into the instance itself. A member that points inside the record
    // has to be listed here, or the copy would go on using the original's data.
    void** fields[] = {
        reinterpret_cast<void**>(&to->pose),      reinterpret_cast<void**>(&to->slotA),
        reinterpret_cast<void**>(&to->slotB),     reinterpret_cast<void**>(&to->fromSlotA),
        reinterpret_cast<void**>(&to->fromSlotB), reinterpret_cast<void**>(&to->frozenPose),
    };
    RelocatedCopy(to, from, fields, static_cast<int32_t>(sizeof(fields) / sizeof(fields[0])));
}

}  // namespace

// ---- Lookups ----

ANIM_CHANNEL* Anm_GetPlayerChannel(COURT_ACTOR* actor, int32_t n)
{
    if (actor == nullptr || n < 0 || n >= ANIM_CHANNELS_PER_PLAYER) return nullptr;
    // The copy is recognised before the slot lookup, so a call made for it never reaches a real
    // player's channels.
    if (Anm_IsPredictionCopy(actor)) return &g_channels.prediction.channels[n];
    const int32_t slot = Actor_GetSlot(actor);
    if (slot < 0 || slot >= ANIM_PLAYER_SLOTS) return nullptr;
    return &g_channels.channels[slot][n];
}

int32_t Anm_GetChannelRootHeading(COURT_ACTOR* actor, int32_t channel, ANGLE16* out)
{
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, channel);
    // The channel only decides whether there is an answer, by having a root record. The heading
    // itself is the instance's and is the same for each such channel.
    if (c == nullptr || c->rootRecord == nullptr || actor->instance == nullptr) return 0;
    if (out != nullptr) *out = static_cast<ANGLE16>(actor->instance->heading);
    return 1;
}

float Anm_GetChannelSpeedValue(COURT_ACTOR* actor, int32_t channel, int32_t index)
{
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, channel);
    if (c == nullptr || index < 0 || index >= 8) return 0.0f;
    return c->floatRegisters[index];
}

float Anm_GetChannelSpeedThreshold(COURT_ACTOR* actor, int32_t channel)
{
    return Anm_GetChannelSpeedValue(actor, channel, ANIM_SPEED_THRESHOLD_REGISTER);
}

float Anm_GetChannelRootSpeed(COURT_ACTOR* actor, int32_t channel)
{
    const ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, channel);
    if (c == nullptr || c->rootRecord == nullptr) return 0.0f;
    // Horizontal speed in feet per second, without the vertical part: x 3 and z 4 give 5.
    const float x = c->rootRecord->velocityX, z = c->rootRecord->velocityZ;
    return std::sqrt(x * x + z * z);
}

ANIM_CHANNEL* Anm_GetPredictionChannel(int32_t n)
{
    if (n < 0 || n >= ANIM_CHANNELS_PER_PLAYER) return nullptr;
    return &g_channels.prediction.channels[n];
}

COURT_ACTOR* Anm_GetPredictionCopy() { return &g_channels.prediction.actor.actor; }

int32_t Anm_IsPredictionCopy(const COURT_ACTOR* actor) { return actor == &g_channels.prediction.actor.actor; }

int32_t Anm_GetChannelsPerPlayer(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->kind == ACTOR_KIND_PLAYER ? ANIM_CHANNELS_PER_PLAYER : 0;
}

float Anm_GetChannelTime(const ANIM_CHANNEL* ch)
{
    // While one clip fades to a pending row, the end time of the segment is reported and not the
    // running time.
    if (Anm_IsCrossFading(ch) && ch->pendingRow != ANIM_ROW_NONE) return ch->segmentEndTime;
    return ch->time;
}

int32_t Anm_IsCrossFading(const ANIM_CHANNEL* ch)
{
    // The cross-fade flag covers two kinds of fade. With blendSourceChannel at -1 it runs between
    // two clips of this channel; with another value it runs from that other channel.
    return (ch->stateFlags & ANIM_STATE_CROSSFADE) != 0 && ch->blendSourceChannel == -1;
}

int32_t Anm_IsBlendingFromChannel(const ANIM_CHANNEL* ch)
{
    return (ch->stateFlags & ANIM_STATE_CROSSFADE) != 0 && ch->blendSourceChannel != -1;
}

int32_t Anm_IsBlending(const ANIM_CHANNEL* ch)
{
    // A blend from another channel does not count here, so anchors limited to blends do not hold
    // during one.
    return (ch->stateFlags & ANIM_STATE_BLEND_IN) != 0 || Anm_IsCrossFading(ch);
}

int32_t Anm_IsAnchorActive(const ANIM_CHANNEL* ch)
{
    if (ch == nullptr || ch->rootRecord == nullptr) return 0;
    // An anchor limited to blends counts only while a blend runs. After that only the ground
    // anchor decides; a height anchor alone gives 0.
    if ((ch->modeFlags & ANIM_MODE_ANCHOR_IN_BLEND_ONLY) != 0 && !Anm_IsBlending(ch)) return 0;
    return (ch->modeFlags & ANIM_MODE_ANCHOR_GROUND) != 0;
}

void Anm_ShiftAnchor(ANIM_CHANNEL* ch, const VECTOR4* shift)
{
    if (ch == nullptr || ch->rootRecord == nullptr || shift == nullptr) return;
    // Only the place on the floor is moved; the anchor's height stays.
    ch->rootRecord->anchorX += shift->x;
    ch->rootRecord->anchorZ += shift->z;
}

ANIM_CHANNEL* Anm_GetCurrentChannel() { return g_channels.current; }

float Anm_GetChannelFrameTime() { return g_channels.frameTime; }

// ---- Starting and stopping ----

int32_t Anm_StartScript(COURT_ACTOR* actor, int32_t row, int32_t n)
{
    ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, n);
    if (ch == nullptr) return 0;
    ClearCopyBit(actor, n);
    const int32_t offset = Anm_GetScriptNameOffset(row);
    // A name the bank lacks has offset -1. The start is refused here, before the script already
    // running is touched.
    if (offset < 0 || static_cast<uint32_t>(offset) >= Anm_GetScriptAreaSize()) return 0;
    // Must be read before the script pointer is replaced: it marks the main channel's start from
    // idle.
    if (ch->script == nullptr && n == 0) ch->firstStart = 1;
    const ANIM_NAME_ENTRY* entry = Anm_GetScriptNameEntry(row);
    ch->script = reinterpret_cast<const uint32_t*>(Anm_GetScriptArea() + offset);
    ch->scriptHash = entry->hash;
    ch->scriptName = entry->name;
    ch->waitFrames = 0;
    ch->startedThisFrame = 1;
    // Channels 1 and 2 usually join what the main channel is playing and take over its state
    // below. The main channel, channel 3 and a channel that is already a follower start afresh
    // instead.
    if ((n != 1 && n != 2) || (ch->stateFlags & ANIM_STATE_FOLLOWER) != 0) {
        ch->modeFlags &= 0xFFFF0000u;
        ch->returnAddress = Sentinel();
        // An anchor held only for a blend ends with it. It has to be dropped while the blend-only
        // bit can still be seen, since the next statement clears that bit and would leave a
        // lasting anchor.
        if ((ch->modeFlags & ANIM_MODE_ANCHOR_IN_BLEND_ONLY) != 0 &&
            (ch->modeFlags & (ANIM_MODE_ANCHOR_HEIGHT | ANIM_MODE_ANCHOR_GROUND)) != 0)
            ch->modeFlags &= ~(ANIM_MODE_ANCHOR_IN_BLEND_ONLY | ANIM_MODE_ANCHOR_HEIGHT | ANIM_MODE_ANCHOR_GROUND);
        ch->modeFlags &= ~(0x1u | ANIM_MODE_SET_HEIGHT_ONCE | ANIM_MODE_DROP_HORIZONTAL_ONCE | ANIM_MODE_FIRE_TOKENS |
                           ANIM_MODE_ANCHOR_IN_BLEND_ONLY);
        // Without a segment or fade left over, the step below goes straight to the script's first
        // instructions.
        ch->stateFlags &= ~(ANIM_STATE_HALTED | ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE | ANIM_STATE_BLEND_IN);
    } else {
        const ANIM_CHANNEL* main = Anm_GetPlayerChannel(actor, 0);
        ch->returnAddress = Sentinel();
        // The upper half of the mode bits comes from the main channel, the lower half starts
        // empty.
        ch->modeFlags = main->modeFlags & 0xFFFF0000u;
        ch->waitFrames = main->waitFrames;
        ch->clipRow = main->clipRow;
        ch->pendingRow = main->pendingRow;
        ch->blendSourceChannel = main->blendSourceChannel;
        ch->segmentDuration = main->segmentDuration;
        ch->segmentElapsed = main->segmentElapsed;
        // The main channel's prediction mark comes along with its other state bits. Its segment
        // and fade bits do not, so the copied segment times drive nothing until the script sets up
        // its own.
        ch->stateFlags = (main->stateFlags & ~(ANIM_STATE_HALTED | ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE |
                                                ANIM_STATE_BLEND_IN)) |
                         ANIM_STATE_FOLLOWER | ANIM_STATE_NO_FLUSH;
    }
    ch->scriptClock = 0.0f;
    ch->startMove = actor->moveState != nullptr ? actor->moveState->current : nullptr;
    if (IsPlayer(actor)) {
        for (int32_t k = 0; k < ANIM_CHANNELS_PER_PLAYER; ++k) {
            ANIM_CHANNEL* c = Anm_GetPlayerChannel(actor, k);
            // The new script runs to its first wait before this call returns. Other running
            // channels are stepped as well, which also counts down their waits. Outside the update
            // frameTime is 0; within it only a channel with applyFrameTime at 1 gets the frame's
            // time, so a channel already stepped this frame does not move twice.
            if (RunsScript(c)) Anm_StepChannel(c, actor, c->applyFrameTime == 1 ? g_channels.frameTime : 0.0f);
        }
    }
    return 1;
}

namespace {

ANIM_CHANNEL* PrepareClipStart(COURT_ACTOR* actor, const ANM_CLIP* clip, float startTime, float blendTime, float rate,
                               int32_t n)
{
    ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, n);
    if (ch == nullptr) return nullptr;
    // These fields must be in place before Anm_StartScript, which runs the script's first
    // instructions at once. The variant set is cleared so that an earlier one is not taken for
    // this clip's. They stay written even if the start then fails.
    ch->directClip = const_cast<ANM_CLIP*>(clip);
    ch->startTimeRegister = startTime;
    ch->blendTimeRegister = blendTime;
    ch->directVariantSet = nullptr;
    ch->rate = ClampRate(rate);
    return ch;
}

}  // namespace

int32_t Anm_StartScriptWithClip(COURT_ACTOR* actor, const void* entry, float startTime, float blendTime, float rate,
                                int32_t row, int32_t n)
{
    // The entry may be any record whose first member is a clip pointer; only that member is read.
    const ANM_CLIP* clip = entry != nullptr ? *static_cast<const ANM_CLIP* const*>(entry) : nullptr;
    if (PrepareClipStart(actor, clip, startTime, blendTime, rate, n) == nullptr) return 0;
    return Anm_StartScript(actor, row, n);
}

int32_t Anm_StartScriptWithClipAndTurn(COURT_ACTOR* actor, const ANM_CLIP* clip, float startTime, float blendTime,
                                       float rate, int32_t faceAngle, int32_t row, int32_t n)
{
    ANIM_CHANNEL* ch = PrepareClipStart(actor, clip, startTime, blendTime, rate, n);
    if (ch == nullptr) return 0;
    // Channels without a root record have nowhere to keep the angle, and it is ignored for them.
    if (ch->rootRecord != nullptr) ch->rootRecord->faceAngle = faceAngle;
    return Anm_StartScript(actor, row, n);
}

int32_t Anm_PlayOneShotClip(COURT_ACTOR* actor, const ANM_CLIP* clip, float startTime, float blendTime, float rate,
                            int32_t n)
{
    if (PrepareClipStart(actor, clip, startTime, blendTime, rate, n) == nullptr) return 0;
    return Anm_StartScript(actor, ANIM_SCRIPT_ONE_SHOT, n);
}

void Anm_ClearPlayerChannels(COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return;
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(actor, 0);
    // With the main channel idle nothing is cleared, even if another channel still runs.
    if (!RunsScript(main)) return;
    for (int32_t n = 0; n < ANIM_CHANNELS_PER_PLAYER; ++n) {
        ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, n);
        if (ANIM_ROOT_RECORD* r = ch->rootRecord) {
            r->heightOffset = 0.0f;
            r->stepCallback = nullptr;
            r->velocityX = r->velocityY = r->velocityZ = 0.0f;
        }
        ch->modeFlags = 0;
        // Halted becomes the only state bit. The clip row and clip time are left alone, so the
        // channel still names the clip it last showed.
        ch->stateFlags = ANIM_STATE_HALTED;
        ch->userBits = 0;
        ch->script = nullptr;
    }
}

void Anm_StopPlayerChannels(COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return;
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(actor, 0);
    if (!RunsScript(main)) return;
    if (Anm_IsBlending(main)) main->stateFlags &= ~(ANIM_STATE_CROSSFADE | ANIM_STATE_BLEND_IN);
    Anm_ClearPlayerChannels(actor);
}

void Anm_CopyChannel(COURT_ACTOR* actor, int32_t a, int32_t b)
{
    ANIM_CHANNEL* from = Anm_GetPlayerChannel(actor, a);
    ANIM_CHANNEL* to = Anm_GetPlayerChannel(actor, b);
    if (from == nullptr || to == nullptr || from == to) return;
    if (Anm_IsPredictionCopy(actor)) {
        from->stateFlags &= ~ANIM_STATE_SCRIPT_A;
        to->stateFlags &= ~ANIM_STATE_SCRIPT_A;
    }
    // The root record is copied by value and each channel keeps its own. The pose buffers, joint
    // mask and channel index are likewise left out of the list below, so a new channel field must
    // be added there if it is to travel.
    if (from->rootRecord != nullptr && to->rootRecord != nullptr) *to->rootRecord = *from->rootRecord;
    to->script = from->script;
    to->returnAddress = from->returnAddress;
    to->scriptHash = from->scriptHash;
    to->scriptName = from->scriptName;
    to->time = from->time;
    to->previousTime = from->previousTime;
    to->segmentStartTime = from->segmentStartTime;
    to->segmentEndTime = from->segmentEndTime;
    to->directClip = from->directClip;
    to->directVariantSet = from->directVariantSet;
    to->blendTimeRegister = from->blendTimeRegister;
    to->startTimeRegister = from->startTimeRegister;
    to->modeFlags = from->modeFlags;
    to->stateFlags = from->stateFlags;
    to->waitFrames = from->waitFrames;
    to->clipRow = from->clipRow;
    to->pendingRow = from->pendingRow;
    to->previousRow = from->previousRow;
    to->blendSourceChannel = from->blendSourceChannel;
    to->segmentDuration = from->segmentDuration;
    to->blendInDuration = from->blendInDuration;
    to->segmentElapsed = from->segmentElapsed;
    to->blendInElapsed = from->blendInElapsed;
    to->rate = from->rate;
    to->baseRate = from->baseRate;
    to->startMove = from->startMove;
    to->userBits = from->userBits;
    to->firstStart = from->firstStart;
    to->startedThisFrame = from->startedThisFrame;
    // Of the numbered registers only number 0 of each kind is copied; the others keep the target's
    // values.
    to->intRegisters[0] = from->intRegisters[0];
    to->floatRegisters[0] = from->floatRegisters[0];
    to->counterRegister = from->counterRegister;
    to->stepRemaining = from->stepRemaining;
    to->stepUsed = from->stepUsed;
    to->variant = from->variant;
    to->scriptClock = 0.0f;
    // Marked as a follower, the channel takes the fresh path at its next Anm_StartScript and does
    // not copy the main channel again.
    if (b == 1 || b == 2) to->stateFlags |= ANIM_STATE_FOLLOWER | ANIM_STATE_NO_FLUSH;
}

// ---- Per frame ----

namespace {

// The instruction step the channels run (tests put a double of the interpreter in).
ANIM_SCRIPT_STEP& ScriptStep()
{
    // Set up at first use, so a replacement may be put in at any moment; Anm_UseScriptStep with
    // null brings the real interpreter back.
    static ANIM_SCRIPT_STEP step = Anm_RunScriptOp;
    return step;
}

}  // namespace

void Anm_UseScriptStep(ANIM_SCRIPT_STEP step) { ScriptStep() = step != nullptr ? step : Anm_RunScriptOp; }

// Spends dt on one channel by turns of clip time and script instructions. A segment that ends
// inside the step hands its unused time to the next pass, so the script can start another segment
// without losing part of a frame. The step ends when the time is used up, the script waits or
// halts, or a limit on passes or instructions is reached.
void Anm_StepChannel(ANIM_CHANNEL* ch, COURT_ACTOR* actor, float dt)
{
    if (ch == nullptr) return;
    if (!Finite(dt) || dt < 0.0f) dt = 0.0f;
    ch->stepRemaining = dt;
    ch->stepUsed = dt;
    int32_t count = 0;
    for (int32_t pass = 0; pass < ANIM_STEP_MAX_PASSES; ++pass) {
        if ((ch->stateFlags & ANIM_STATE_HALTED) != 0 || ch->script == nullptr) return;
        // A wait of 1 runs out here and the script goes on in this pass; a wait of 3 becomes 2 and
        // ends the step.
        ch->waitFrames = ch->waitFrames > 1 ? ch->waitFrames - 1 : 0;
        if (ch->waitFrames > 0) return;
        if ((ch->stateFlags & (ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE)) != 0) {
            Anm_AdvanceChannelClip(actor, ch);
        } else if (ch->startedThisFrame == 0 && ch->rootRecord != nullptr) {
            ANIM_ROOT_RECORD* r = ch->rootRecord;
            r->airborneClock = Math_MinFloat(r->airborneClock + ch->stepUsed, r->airborneDuration);
            // A held clip does not move: only flight, gravity and slides go on.
            const ANM_CLIP* clip = Anm_GetChannelClip(ch);
            ANM_ROOT_SAMPLE still = {0.0f, 0.0f, 0.0f, 0, 0.0f};
            if (clip != nullptr) still.y = Anm_GetClipRootHeight(clip, ch->time);
            // When the motion is applied it sets stepUsed to 0, so another pass in the same step
            // adds no second share of gravity.
            Anm_ApplyChannelRootMotion(actor, ch, &still, ch->stepUsed);
        }
        if (ch->waitFrames == 0) {
            while ((ch->stateFlags & ANIM_STATE_HALTED) == 0 && ch->script != nullptr) {
                if (count >= ANIM_STEP_MAX_INSTRUCTIONS) return;  // a loop that never waits
                ScriptStep()(actor, ch);
                ++count;
                // An instruction may end the script by clearing the pointer. Halting here keeps
                // later steps from entering the channel.
                if (ch->script == nullptr) {
                    ch->stateFlags |= ANIM_STATE_HALTED;
                    return;
                }
                // Leaves the loop on a wait, or after each instruction once 51 have run. With no
                // time left, the test below then ends the step.
                if (ch->waitFrames != 0 || count >= kInstructionsBeforeSingleSteps) break;
            }
        }
        if (!(ch->stepRemaining > 0.0f)) {
            // Called when the step's time is spent, not when the step returned early on a wait, a
            // halt or the instruction limit.
            if (ch->rootRecord != nullptr && ch->rootRecord->stepCallback != nullptr) ch->rootRecord->stepCallback(actor);
            return;
        }
    }
}

namespace {

// Given to the instance as its clip-end hook. It does nothing, because Anm_AdvanceChannelClip
// decides when a segment is over.
void EmptyClipEnd(COURT_ACTOR*, const ANM_CLIP*) {}

// Advances the instance by the channel's used time in pieces that keep its first slot inside
// its clip.
void AdvanceInstance(COURT_ACTOR* actor, ANIM_CHANNEL* ch, bool forward)
{
    ANM_INSTANCE* in = actor != nullptr ? actor->instance : nullptr;
    if (in == nullptr || in->slotA == nullptr) return;
    ANIM_CHANNEL* saved = g_channels.current;
    // Tells Anm_RootMotionCallback which channel is being advanced. The old value is put back at
    // the end, so a nested advance does not lose the outer one.
    g_channels.current = ch;
    // While channel 2 runs a script, the first slot's clip is held still for it and for the main
    // channel: its rate is 0 during the advance and restored afterwards.
    const bool holdSlot = ch->channelIndex == 2 || (ch->channelIndex == 0 && RunsScript(Anm_GetPlayerChannel(actor, 2)));
    const float savedRate = in->slotA->rate;
    if (holdSlot) in->slotA->rate = 0.0f;
    // Clip tokens fire only when the script asked for them, and never for a prediction, whose
    // events have not happened.
    const int32_t silent = (ch->modeFlags & ANIM_MODE_FIRE_TOKENS) == 0 || OnPrediction(ch) ? 1 : 0;
    float remaining = ch->stepUsed;
    for (int32_t i = 0; i < kMaxAdvancePieces && remaining > 0.0f; ++i) {
        float piece = remaining;
        if (const ANM_CLIP* clip = in->slotA->clip) {
            const float room = forward ? ClipDuration(clip) - in->slotA->time : in->slotA->time;
            const float rate = std::fabs(in->slotA->rate);
            if (rate > 0.0f && Finite(room)) {
                // Room is in clip time and the limit in real time: 0.1 s of clip left at rate 2
                // allows a piece of 0.05 s. A held slot has rate 0 and is not limited.
                const float limit = (room > 0.0f ? room : 0.0f) / rate;
                if (limit < piece) piece = limit;
            }
        }
        if (!(piece > 0.0f)) break;
        const float used = Anm_InstanceAdvance(in, actor, piece, Anm_RootMotionCallback, EmptyClipEnd, silent);
        // An advance that used no time would repeat without end, so the loop gives up.
        if (!(used > 0.0f)) break;
        remaining -= used;
    }
    if (holdSlot) in->slotA->rate = savedRate;
    g_channels.current = saved;
}

// The pending row's tokens up to the current time, as its cross-fade ends.
void FirePendingTokens(COURT_ACTOR* actor, ANIM_CHANNEL* ch)
{
    const ANM_CLIP* clip = Anm_GetChannelPendingClip(ch);
    for (const ANM_TOKEN* t = Anm_FirstClipToken(clip); t != nullptr; t = Anm_NextClipToken(t)) {
        // Skips later tokens rather than stopping at the first, so the tokens need not be sorted
        // by time.
        if (t->time > ch->time) continue;
        Anm_DispatchToken(t, clip, actor);
    }
}

}  // namespace

void Anm_AdvanceChannelClip(COURT_ACTOR* actor, ANIM_CHANNEL* ch)
{
    // A segment may run backwards through its clip, from a later start time to an earlier end.
    const bool forward = ch->segmentStartTime <= ch->segmentEndTime;
    if ((ch->stateFlags & ANIM_STATE_BLEND_IN) != 0) {
        const float d = SaneDuration(ch->blendInDuration);
        // The blend-in has its own clock beside the segment's. It is advanced first, as the code
        // below takes the segment's share out of stepRemaining. A duration of 0 ends the blend at
        // once.
        ch->blendInElapsed = Math_MinFloat(ch->blendInElapsed + ch->stepRemaining, d);
        if (!(ch->blendInElapsed < d)) ch->stateFlags &= ~ANIM_STATE_BLEND_IN;
    }
    const float duration = SaneDuration(ch->segmentDuration);
    if ((ch->stateFlags & (ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE)) != 0) {
        float left = duration - ch->segmentElapsed;
        if (!(left > 0.0f)) left = 0.0f;
        ch->segmentElapsed = Math_MinFloat(ch->segmentElapsed + ch->stepRemaining, duration);
        // With 0.033 s to spend and 0.02 s of segment left, 0.02 is used and 0.013 stays for the
        // next pass. With more than 0.033 left in the segment, the whole step is used.
        if (left > ch->stepRemaining) {
            ch->stepUsed = ch->stepRemaining;
            ch->stepRemaining = 0.0f;
        } else {
            ch->stepRemaining -= left;
            ch->stepUsed = left;
        }
        ch->scriptClock += ch->stepUsed;
    }
    // During a blend from another channel the clip time stands still and only the elapsed time
    // moves.
    if (!Anm_IsBlendingFromChannel(ch)) {
        ch->previousTime = ch->time;
        const float span = std::fabs(ch->segmentEndTime - ch->segmentStartTime);
        const float f = ch->segmentElapsed / duration;  // 0/0 for a segment of no time
        // Example: from 0.5 to 1.5 over 2 s, after 0.5 s f is 0.25 and t is 0.75; the same segment
        // run backwards gives 1.25.
        float t = forward ? ch->segmentStartTime + f * span : ch->segmentStartTime - f * span;
        const ANM_CLIP* clip = Anm_GetChannelClip(ch);
        if (std::isnan(t)) {
            // A segment of no time gives NaN; the clip time then stays where it was, and the
            // segment ends below.
            t = ch->previousTime;
        } else if (clip != nullptr && t > ClipDuration(clip)) {
            // Reaching either end of the clip finishes the segment early, whatever duration the
            // script gave it.
            ch->segmentElapsed = duration;
            t = ClipDuration(clip);
        } else if (t < 0.0f) {
            ch->segmentElapsed = duration;
            t = 0.0f;
        }
        ch->time = t;
    }
    AdvanceInstance(actor, ch, forward);
    if (duration > ch->segmentElapsed) {
        // The segment goes on next frame. The non-zero wait also keeps Anm_StepChannel from
        // running instructions in this pass.
        ch->waitFrames = 1;
        return;
    }
    // The segment is over, so the script may run on in this same pass with the time left.
    ch->waitFrames = 0;
    if (ch->blendSourceChannel == -1) {
        ch->stateFlags &= ~(ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE);
        if (ch->pendingRow == ANIM_ROW_NONE) return;
        ch->modeFlags &= ~ANIM_MODE_SET_HEIGHT_ONCE;
        // Tokens the pending clip passed while it was fading in are sent now, before the row
        // changes hands and Anm_GetChannelPendingClip can no longer find it.
        if (!OnPrediction(ch) && (ch->modeFlags & (ANIM_MODE_FIRE_TOKENS | ANIM_MODE_FIRE_TOKENS_AFTER_FADE)) != 0)
            FirePendingTokens(actor, ch);
        // Tokens put off until the fade's end become ordinary firing from here on.
        if ((ch->modeFlags & ANIM_MODE_FIRE_TOKENS_AFTER_FADE) != 0)
            ch->modeFlags = (ch->modeFlags & ~ANIM_MODE_FIRE_TOKENS_AFTER_FADE) | ANIM_MODE_FIRE_TOKENS;
        ch->modeFlags &= ~(0x4u | ANIM_MODE_SET_HEIGHT_ONCE | ANIM_MODE_DROP_HORIZONTAL_ONCE);
        // The clip faded to becomes the current one. From now on Anm_ApplyChannelRootMotion takes
        // its travel and height from this row and not from the fade.
        ch->clipRow = ch->pendingRow;
        ch->pendingRow = ANIM_ROW_NONE;
        return;
    }
    // With the follower bit gone, the next script started on channel 1 or 2 copies the main
    // channel's state again.
    ch->stateFlags &= ~(ANIM_STATE_FOLLOWER | ANIM_STATE_SEGMENT | ANIM_STATE_CROSSFADE);
    ch->blendSourceChannel = -1;
    // The script does not run in this pass; the next pass or step counts the wait down to 0 and
    // carries on.
    ch->waitFrames = 1;
}

// Called by the instance with the root's movement. The used time is applied once: the motion sets
// stepUsed to 0, so a further call in the same advance moves the root but adds no flight time.
void Anm_RootMotionCallback(COURT_ACTOR* actor, const ANM_ROOT_SAMPLE* rootDelta)
{
    ANIM_CHANNEL* ch = g_channels.current;
    if (ch == nullptr) return;
    if (ANIM_ROOT_RECORD* r = ch->rootRecord)
        r->airborneClock = Math_MinFloat(r->airborneClock + ch->stepUsed, r->airborneDuration);
    Anm_ApplyChannelRootMotion(actor, ch, rootDelta, ch->stepUsed);
}

// Turns one stretch of clip and flight into a new place for the actor. Floor position is added to,
// while height is set outright as the clip root's height plus heightOffset, the part that jumps,
// falls and height anchors change. It then applies gravity and slides for dt, lands the actor, and
// clears stepUsed to show that the time is spent.
void Anm_ApplyChannelRootMotion(COURT_ACTOR* actor, ANIM_CHANNEL* ch, const ANM_ROOT_SAMPLE* rootDelta, float dt)
{
    if (actor == nullptr || ch == nullptr || actor->motion == nullptr) return;
    // Channels other than the main one stop here, so the actor is not moved twice in a frame.
    if ((ch->jointMask & 1u) == 0 || (!RunsScript(ch) && !OnPrediction(ch)) || ch->channelIndex != 0) return;
    const ANM_CLIP* clip = Anm_GetChannelClip(ch);
    ANIM_ROOT_RECORD* r = ch->rootRecord;
    if (clip == nullptr || r == nullptr) return;
    if (!Finite(dt) || dt < 0.0f) dt = 0.0f;
    MOTION_RECORD* m = actor->motion;
    const float scale = actor->scale;
    const int32_t frames = TimerRoot_FrameCount();
    float x = 0.0f, z = 0.0f, height;
    int32_t angle = 0;
    if (ch->pendingRow == ANIM_ROW_NONE) {
        ANM_ROOT_SAMPLE d;
        Anm_GetClipRootDelta(clip, &d, ch->previousTime, ch->time);
        x = d.x;
        z = d.z;
        angle = d.angle;
        // A sample from the instance replaces the travel and turn read from the clip, but the
        // height is still taken from the clip at the channel's time.
        if (rootDelta != nullptr) {
            x = rootDelta->x;
            z = rootDelta->z;
            angle = rootDelta->angle;
        }
        if ((ch->modeFlags & ANIM_MODE_SCALE_HORIZONTAL) != 0) {
            x *= r->horizontalScale;
            z *= r->horizontalScale;
        }
        if ((ch->modeFlags & ANIM_MODE_DROP_HORIZONTAL_ONCE) != 0) {
            x = z = 0.0f;
            ch->modeFlags &= ~ANIM_MODE_DROP_HORIZONTAL_ONCE;
        }
        if ((ch->modeFlags & ANIM_MODE_NO_HORIZONTAL) != 0) x = z = 0.0f;
        if ((ch->modeFlags & ANIM_MODE_NO_FORWARD) != 0) z = 0.0f;
        // Travel read straight from the clip is in the clip's own frame and must be turned by the
        // heading; a sample passed in is used as it comes.
        if (rootDelta == nullptr && actor->instance != nullptr) TurnByAngle(actor->instance->heading, &x, &z);
        // Angles wrap at 16 bits: 0xFFF0 plus 0x20 gives 0x0010.
        m->current.facing = static_cast<ANGLE16>((m->current.facing + angle) & 0xFFFF);
        x *= scale;
        z *= scale;
        const float clipHeight = d.y * scale;
        height = clipHeight;
        const bool blendIn = (ch->stateFlags & ANIM_STATE_BLEND_IN) != 0;
        if (blendIn && frames >= kBlendHeightFrames) {
            const float bd = SaneDuration(ch->blendInDuration);
            const float f = bd > 0.0f ? ch->blendInElapsed / bd : 1.0f;
            // Height moves evenly from where the blend began: from 90 towards 100, a quarter of
            // the way in, it is 92.5. In the first frames of play the clip's own height is used
            // directly.
            height = r->crossFadeStartHeight + (clipHeight - r->crossFadeStartHeight) * f;
        }
        if ((ch->modeFlags & ANIM_MODE_SET_HEIGHT_ONCE) != 0 && frames >= kBlendHeightFrames) {
            ch->modeFlags &= ~ANIM_MODE_SET_HEIGHT_ONCE;
            // The height is taken over from where the actor stands: the offset makes up the
            // difference to the clip's root.
            if (!blendIn) {
                // With an old root height of 100, an offset of 5 and a new clip at 80, the offset
                // becomes 25 and he stays at 105. A clip at 120 would need -15, which is raised to
                // 0.
                r->heightOffset = r->rootSampleHeight + r->heightOffset - clipHeight;
                if (r->heightOffset < 0.0f) r->heightOffset = 0.0f;
            }
        }
    } else {
        if (rootDelta != nullptr) {
            x = rootDelta->x;
            z = rootDelta->z;
        }
        const float sd = SaneDuration(ch->segmentDuration);
        const float f = sd > 0.0f ? ch->segmentElapsed / sd : 1.0f;
        // During a fade to a pending row the height runs between the two stored heights, or stays
        // at the first while the set-once flag is up.
        height = (ch->modeFlags & ANIM_MODE_SET_HEIGHT_ONCE) != 0
                     ? r->crossFadeStartHeight
                     : r->crossFadeStartHeight + (r->crossFadeTargetHeight - r->crossFadeStartHeight) * f;
    }
    if ((ch->modeFlags & ANIM_MODE_AIRBORNE) != 0) {
        // In the air the clip's travel is dropped and his velocity alone carries him. The root
        // height is frozen at the last sample, so only heightOffset raises or lowers him.
        x = z = 0.0f;
        if (ch->pendingRow == ANIM_ROW_NONE) height = r->rootSampleHeight;
    }
    r->rootSampleX = x;
    r->rootSampleHeight = height;
    r->rootSampleZ = z;
    // Feet per second to centimetres for this step: 10 ft/s over 1/30 s is 10.16 cm.
    const float dx = r->velocityX * dt * kCmPerFoot;
    const float dz = r->velocityZ * dt * kCmPerFoot;
    r->heightOffset += r->velocityY * dt * kCmPerFoot;
    float sx = r->rootSampleX, sy = r->rootSampleHeight, sz = r->rootSampleZ;
    if (Anm_IsBlendingFromChannel(ch)) {
        const ANIM_CHANNEL* src = Anm_GetPlayerChannel(actor, ch->blendSourceChannel);
        if (src != nullptr && src->rootRecord != nullptr) {
            const float sd = SaneDuration(ch->segmentDuration);
            const float f = sd > 0.0f ? ch->segmentElapsed / sd : 1.0f;
            const ANIM_ROOT_RECORD* s = src->rootRecord;
            // At f = 0 the channel's own sample counts, at f = 1 the source channel's.
            sx += (s->rootSampleX - sx) * f;
            sy += (s->rootSampleHeight - sy) * f;
            sz += (s->rootSampleZ - sz) * f;
        }
    }
    m->current.position.x += sx + dx;
    m->current.position.z += sz + dz;
    m->current.position.y = sy + r->heightOffset;
    Actor_NotePlaceWritten();
    // A height anchor holds him up, so gravity is left out while it lasts. Otherwise, from rest,
    // 1/30 s lowers the offset by 0.54 cm and the velocity by about 1.06 ft/s. For a player on the
    // floor the landing test below cancels both.
    if ((ch->modeFlags & ANIM_MODE_ANCHOR_HEIGHT) == 0) {
        r->heightOffset += -kHalfGravity * dt * dt * kCmPerFoot;
        r->velocityY += -kGravity * dt;
    }
    if ((r->slideX != 0.0f || r->slideZ != 0.0f) && r->slideClock < r->slideDuration) {
        r->slideClock += dt;
        const float f = Math_MinFloat(1.0f, r->slideClock / r->slideDuration);
        // Eases in and out: a quarter of the time covers about 0.156 of the way, half the time
        // covers 0.5.
        const float s = (3.0f - 2.0f * f) * f * f;
        // Only the part not yet covered is added, so the pieces sum to the whole slide whatever
        // the step sizes.
        m->current.position.x += (s - r->slideReached) * r->slideX;
        m->current.position.z += (s - r->slideReached) * r->slideZ;
        Actor_NotePlaceWritten();
        r->slideReached = s;
    }
    // Below the floor the flight is over: the offset and the vertical speed return to 0 and clip
    // travel works again.
    if (r->heightOffset < 0.0f) {
        r->heightOffset = 0.0f;
        r->velocityY = 0.0f;
        ch->modeFlags &= ~ANIM_MODE_AIRBORNE;
    }
    ch->stepUsed = 0.0f;
    // The instance works at unscaled size, so the actor's scale is divided out; a scale of 0 or a
    // non-finite one leaves the old height.
    if (actor->instance != nullptr && scale != 0.0f && Finite(scale))
        actor->instance->rootHeight = (r->heightOffset + height) / scale;
}

void Anm_UpdatePlayerChannels(COURT_ACTOR* actor, float dt)
{
    if (!IsPlayer(actor)) return;
    if (!Finite(dt) || dt < 0.0f) dt = 0.0f;
    g_channels.frameTime = dt;
    for (int32_t n = 0; n < 3; ++n) {
        ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, n);
        if (!RunsScript(ch)) continue;
        ch->applyFrameTime = 1;
        Anm_StepChannel(ch, actor, dt);
        // Set by a start and cleared after the step, so a held clip's flight and gravity wait for
        // the channel's next step.
        ch->startedThisFrame = 0;
        ch->applyFrameTime = 0;
    }
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(actor, 0);
    if (actor->instance != nullptr) {
        ANIM_CHANNEL* saved = g_channels.current;
        // The evaluation may report root motion too, and it must land on the main channel.
        g_channels.current = main;
        Anm_InstanceEvaluate(actor->instance, actor, Anm_RootMotionCallback);
        g_channels.current = saved;
    }
    // Comes after the evaluation, because anchors are measured from the joints of the new pose.
    Anm_ApplyJointAnchors(main, actor);
    // Outside the update a start runs with a zero step, whatever a channel's applyFrameTime says
    // (channels never stepped keep the 1 of their set-up): the frame's time is given once.
    g_channels.frameTime = 0.0f;
}

void Anm_JointPairMidpoint(const COURT_ACTOR* actor, int32_t jointA, int32_t jointB, VECTOR4* out)
{
    // The result is relative to the root, before facing and scale. Passing the same joint twice
    // gives that joint itself.
    VECTOR4 a, b;
    Anm_InstanceJointChain(actor, jointA, &a);
    Anm_InstanceJointChain(actor, jointB, &b);
    *out = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 0.0f};
}

void Anm_JointPairWorldPoint(const COURT_ACTOR* actor, int32_t jointA, int32_t jointB, VECTOR4* out)
{
    Anm_JointPairMidpoint(actor, jointA, jointB, out);
    if (actor == nullptr || actor->motion == nullptr) return;
    // The order matters: turn, then scale, then move to the actor's place. Without an actor or
    // motion record the unturned midpoint is what the caller gets.
    TurnByAngle(FacingOf(actor), &out->x, &out->z);
    const float scale = actor->scale;
    const VECTOR4& p = actor->motion->current.position;
    float height = p.y;
    // The position's height is the root's plus the offset; the pose's point is from the root.
    const ANIM_CHANNEL* main = Anm_IsPredictionCopy(actor) || actor->kind == ACTOR_KIND_PLAYER
                                   ? Anm_GetPlayerChannel(const_cast<COURT_ACTOR*>(actor), 0)
                                   : nullptr;
    if (main != nullptr && main->rootRecord != nullptr)
        height = main->rootRecord->heightOffset + main->rootRecord->rootSampleHeight;
    out->x = out->x * scale + p.x;
    out->y = out->y * scale + height;
    out->z = out->z * scale + p.z;
    out->w = 1.0f;
}

void Anm_ApplyJointAnchors(ANIM_CHANNEL* ch, COURT_ACTOR* actor)
{
    if (ch == nullptr || actor == nullptr || ch->rootRecord == nullptr || actor->motion == nullptr) return;
    if ((ch->modeFlags & (ANIM_MODE_ANCHOR_HEIGHT | ANIM_MODE_ANCHOR_GROUND)) == 0) return;
    if ((ch->modeFlags & ANIM_MODE_ANCHOR_IN_BLEND_ONLY) != 0 && !Anm_IsBlending(ch)) return;
    ANIM_ROOT_RECORD* r = ch->rootRecord;
    if ((ch->modeFlags & ANIM_MODE_ANCHOR_ON_RIM) != 0) {
        VECTOR4 point = {r->anchorX, r->anchorY, r->anchorZ, 1.0f};
        // The stored anchor is replaced by its point on the rim, so the corrections below and
        // later readers use that point.
        AniScript_PointOnRim(&point, kRimSide, kRimJumpParameters);
        r->anchorX = point.x;
        r->anchorY = point.y;
        r->anchorZ = point.z;
    }
    VECTOR4 mid;
    Anm_JointPairWorldPoint(actor, r->anchorJointA, r->anchorJointB, &mid);
    // Goes into heightOffset and not into position.y, which is written anew at the next root
    // motion. With the anchor at 305 and the joints at 300 the offset grows by 5.
    if ((ch->modeFlags & ANIM_MODE_ANCHOR_HEIGHT) != 0) r->heightOffset += r->anchorY - mid.y;
    if ((ch->modeFlags & ANIM_MODE_ANCHOR_GROUND) != 0) {
        const float dx = r->anchorX - mid.x, dz = r->anchorZ - mid.z;
        actor->motion->current.position.x += dx;
        actor->motion->current.position.z += dz;
        Actor_NotePlaceWritten();
        // The contact partner moves with it; the prediction copy leaves real actors alone.
        if (!OnPrediction(ch) && actor->contact != nullptr && actor->contact->partner != nullptr &&
            actor->contact->partner->motion != nullptr) {
            actor->contact->partner->motion->current.position.x += dx;
            actor->contact->partner->motion->current.position.z += dz;
            Actor_NotePlaceWritten();
        }
    }
}

// ---- Set-up ----

void Anm_InitChannels()
{
    // The records are cleared first, which makes a rate of 0 the mark of a channel not set up; the
    // last loop here relies on it.
    std::memset(static_cast<void*>(g_channels.channels), 0, sizeof(g_channels.channels));
    std::memset(static_cast<void*>(g_channels.roots), 0, sizeof(g_channels.roots));
    std::memset(static_cast<void*>(g_channels.poses), 0, sizeof(g_channels.poses));
    g_channels.frameTime = 0.0f;
    g_channels.current = nullptr;
    int32_t set = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && set < ANIM_PLAYER_SLOTS;
         a = Actor_NextInKindList(a)) {
        if (a->kind != ACTOR_KIND_PLAYER) continue;
        int32_t slot = Actor_GetSlot(a);
        // A player without a usable slot takes the number of players set up so far.
        if (slot < 0 || slot >= ANIM_PLAYER_SLOTS) slot = set;
        SetUpSet(g_channels.channels[slot], g_channels.roots[slot], g_channels.poses[slot]);
        ++set;
    }
    // Channels of slots no listed player holds still start idle and sane.
    for (int32_t s = 0; s < ANIM_PLAYER_SLOTS; ++s)
        if (g_channels.channels[s][0].rate == 0.0f)
            SetUpSet(g_channels.channels[s], g_channels.roots[s], g_channels.poses[s]);
    SetUpSet(g_channels.prediction.channels, g_channels.prediction.roots, g_channels.prediction.poses);
    // The flag has to follow SetUpSet, which clears the channels.
    for (ANIM_CHANNEL& c : g_channels.prediction.channels) c.stateFlags |= ANIM_STATE_PREDICTION;
    Anm_ResolveScriptNames();
}

// Writes the joint matrices straight from the pose the instance shows, without running a script.
// Rows 0 to 2 of each matrix are the joint's axes and row 3 its place; both are turned by the
// facing and scaled, and the actor's position is added to the place.
void Anm_PlacePlayerModel(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->jointMatrices == nullptr || actor->motion == nullptr) return;
    const int32_t facing = FacingOf(actor);
    const VECTOR4& p = actor->motion->current.position;
    const float scale = actor->scale;
    const ANM_POSE* pose = Anm_ShownPose(actor->instance);
    MATRIX4* joints = Actor_WriteJoints(actor);
    for (int32_t j = 0; j < ACTOR_JOINT_COUNT; ++j) {
        VECTOR4 at;
        QUATERNION q;
        Anm_PoseJointChain(pose, j, &at, &q);
        MATRIX4& m = joints[j];
        Math_QuatsToMatrices(&q, 1, &m);
        // His axes at his size as his places are, as a posing would make them.
        for (int32_t row = 0; row < 3; ++row) {
            TurnByAngle(facing, &m.m[row][0], &m.m[row][2]);
            for (int32_t k = 0; k < 3; ++k) m.m[row][k] *= scale;
        }
        TurnByAngle(facing, &at.x, &at.z);
        m.m[3][0] = at.x * scale + p.x;
        m.m[3][1] = at.y * scale + p.y;
        m.m[3][2] = at.z * scale + p.z;
        m.m[3][3] = 1.0f;
    }
}

void Anm_StartPlayersStanding()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->kind != ACTOR_KIND_PLAYER) continue;
        Anm_PlacePlayerModel(a);
        // The start runs the script to its first wait with a step of 0, outside the update. The
        // stop then leaves the channels idle, with the clip row the script has set.
        Anm_StartScript(a, ANIM_SCRIPT_PLAYER_INIT_STAND, 0);
        Anm_StopPlayerChannels(a);
    }
}

// ---- Prediction ----

float Anm_PredictJointPosition(COURT_ACTOR* actor, int32_t row, float dt, int32_t jointA, int32_t jointB,
                               VECTOR4* outPosition, ANM_CLIP** outClip, int32_t* outFacing, float* outValue)
{
    VECTOR4 position = {0.0f, 0.0f, 0.0f, 1.0f};
    if (actor != nullptr && actor->motion != nullptr) position = actor->motion->current.position;
    const bool player = actor != nullptr && actor->kind == ACTOR_KIND_PLAYER && !Anm_IsPredictionCopy(actor);
    ANIM_CHANNEL* main = player ? Anm_GetPlayerChannel(actor, 0) : nullptr;
    // With nothing to run, the answers are the actor's present position, no clip, and zeros. A
    // negative row asks for the current script to be continued, so it needs one running; the copy
    // itself cannot be predicted from.
    if (main == nullptr || (!RunsScript(main) && row < 0) || actor->instance == nullptr || actor->motion == nullptr ||
        actor->moveState == nullptr) {
        if (outPosition != nullptr) *outPosition = position;
        if (outClip != nullptr) *outClip = nullptr;
        if (outFacing != nullptr) *outFacing = 0;
        if (outValue != nullptr) *outValue = 0.0f;
        return 0.0f;
    }
    PREDICTION_COPY& p = g_channels.prediction;
    // There is one copy for all predictions, so each call overwrites the result of the one before.
    std::memcpy(static_cast<void*>(&p.actor), reinterpret_cast<const PLAYER_ACTOR*>(actor), sizeof(PLAYER_ACTOR));
    CopyInstance(&p.instance, actor->instance);
    std::memcpy(static_cast<void*>(&p.motion), actor->motion, sizeof(MOTION_RECORD));
    std::memcpy(static_cast<void*>(&p.moveState), actor->moveState, sizeof(MOVE_STATE));
    if (actor->jointMatrices != nullptr) std::memcpy(p.joints, actor->jointMatrices, sizeof(p.joints));
    COURT_ACTOR* copy = &p.actor.actor;
    // The byte copy still points at the real player's records. Each pointer the run writes through
    // is turned to the copy's own storage before any script runs.
    copy->instance = &p.instance;
    copy->motion = &p.motion;
    copy->moveState = &p.moveState;
    copy->jointMatrices = p.joints;
    copy->secondJoints = p.secondJoints;
    // Keeps a walk along the actor list from passing through the copy to real players.
    copy->nextActor = nullptr;
    for (int32_t n = 0; n < ANIM_CHANNELS_PER_PLAYER; ++n) {
        const ANIM_CHANNEL* from = Anm_GetPlayerChannel(actor, n);
        ANIM_CHANNEL* to = &p.channels[n];
        float* buffers[4];
        for (int32_t k = 0; k < 4; ++k) {
            buffers[k] = p.poses[n * 4 + k];
            if (from->poseBuffers[k] != nullptr)
                std::memcpy(buffers[k], from->poseBuffers[k], sizeof(POSE_BUFFER));
            else
                ZeroPoseBuffer(buffers[k]);
        }
        // Kept aside because the assignment below overwrites it with the real player's pointer.
        // Without restoring it and the pose buffers, the prediction would write into the live
        // channel.
        ANIM_ROOT_RECORD* root = to->rootRecord;
        *to = *from;
        for (int32_t k = 0; k < 4; ++k) to->poseBuffers[k] = buffers[k];
        to->rootRecord = root;
        if (root != nullptr) {
            if (from->rootRecord != nullptr)
                *root = *from->rootRecord;
            else
                std::memset(root, 0, sizeof(*root));
        }
        // The prediction mark silences clip tokens and keeps the contact partner from being moved
        // by an anchor.
        to->stateFlags = (to->stateFlags | ANIM_STATE_PREDICTION) & ~ANIM_STATE_SCRIPT_A;
    }
    // If the row cannot be started, the copy simply goes on with the script it took over.
    if (row >= 0) Anm_StartScript(copy, row, 0);
    for (int32_t n = 0; n < 3; ++n) {
        ANIM_CHANNEL* ch = &p.channels[n];
        if (!RunsScript(ch)) continue;
        // The whole time is given in one step; Anm_StepChannel divides it over the segments the
        // script goes through.
        Anm_StepChannel(ch, copy, dt);
        ch->startedThisFrame = 0;
    }
    Anm_ApplyJointAnchors(&p.channels[0], copy);
    // The joints are read from the pose the copy's clips give at their new times.
    Anm_InstanceEvaluate(&p.instance, copy, nullptr);
    VECTOR4 at;
    Anm_JointPairWorldPoint(copy, jointA, jointB, &at);
    if (outPosition != nullptr) *outPosition = at;
    if (outClip != nullptr) *outClip = Anm_GetChannelClip(&p.channels[0]);
    if (outFacing != nullptr) *outFacing = FacingOf(copy);
    if (outValue != nullptr) *outValue = p.channels[0].scriptClock;
    const float time = p.channels[0].time;
    // Leaves the copy idle once the results have been read.
    p.channels[0].script = nullptr;
    return time;
}

void Anm_GetHandPositionAt(COURT_ACTOR* actor, VECTOR4* out, float time)
{
    if (out == nullptr) return;
    const ANM_CLIP_SLOT* slot = actor != nullptr && actor->instance != nullptr ? actor->instance->slotA : nullptr;
    if (slot == nullptr || slot->clip == nullptr || actor->motion == nullptr) {
        Anm_JointPairWorldPoint(actor, ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_0, out);
        return;
    }
    // The hand of the playing clip at the clip time the slot reaches then, from the root now.
    const float then = slot->time + (time - Gameplay_GetTime()) * slot->rate;
    VECTOR4 o{};
    Anm_GetJointWorldOffset(slot->clip, ACTOR_JOINT_HAND_0, slot->time, then, &o);
    // The facing and position are those of now, so a turn or a flight between now and then is not
    // allowed for.
    TurnByAngle(FacingOf(actor), &o.x, &o.z);
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    const VECTOR4& p = actor->motion->current.position;
    *out = VECTOR4{p.x + o.x * scale, p.y + o.y * scale, p.z + o.z * scale, 1.0f};
}

float Anm_PredictCurrentJointPosition(COURT_ACTOR* actor, float dt, int32_t jointA, int32_t jointB,
                                      VECTOR4* outPosition, ANM_CLIP** outClip, int32_t* outFacing, float* outValue)
{
    // Row -1 starts nothing and lets the copy run on with the current script.
    return Anm_PredictJointPosition(actor, -1, dt, jointA, jointB, outPosition, outClip, outFacing, outValue);
}
