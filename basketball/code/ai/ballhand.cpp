/*
 * Finds the ball through an animation clip: hand tokens say which hand has it, the pose of that
 * hand's joint places it relative to the root, and the root's motion and turn carry that place
 * through time. The lookups build on each other, from hand code to offset to point, and the
 * prediction at the end applies the same offset step to a live actor. No state is kept here.
 * Results go into the caller's vector, which the offset step may also read, so it must hold a
 * value beforehand.
 */
#include "basketball/code/ai/ballhand.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"

namespace {

// Ball points in the hand joints' frames (cm).
constexpr VECTOR4 kHandOnePoint = {0.8f, -15.8f, 3.7f, 0.0f};
constexpr VECTOR4 kHandTwoPoint = {-0.8f, -15.8f, 3.7f, 0.0f};

// A range test, so the four hand codes must stay consecutive, 20 to 23.
bool IsHandCode(int32_t type) { return type >= BALL_HAND_ONE && type <= BALL_HAND_BOTH_B; }

int32_t MirroredCode(const ANM_CLIP* clip, int32_t code)
{
    if ((clip->flags & ANM_CLIP_MIRRORED) == 0)
        return code;
    if (code == BALL_HAND_ONE)
        return BALL_HAND_TWO;
    if (code == BALL_HAND_TWO)
        return BALL_HAND_ONE;
    // The two both-hands codes mean the same in a mirrored clip, so they pass through.
    return code;
}

void Rotate(const QUATERNION& q, const VECTOR4& v, VECTOR4* out) { Math_QuatRotateVector(&q, &v, out); }

// The point in the joint's frame, in the root frame.
VECTOR4 HandPoint(const ANM_CLIP* clip, int32_t joint, const VECTOR4& point, float t)
{
    VECTOR4 position;
    QUATERNION rotation;
    Anm_PoseJointFrame(clip, joint, t, &position, &rotation);
    VECTOR4 turned;
    Rotate(rotation, point, &turned);
    return {position.x + turned.x, position.y + turned.y, position.z + turned.z, 0.0f};
}

}  // namespace

int32_t Anm_GetBallHandAt(const ANM_CLIP* clip, int32_t defaultCode, float t)
{
    // The default is returned as given; only codes read from tokens are swapped for a mirrored
    // clip.
    int32_t code = defaultCode;
    if (clip == nullptr)
        return code;
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k)) {
        // Stopping at the first later token relies on the tokens being in time order. With token
        // 20 at 0.2 s and 21 at 0.6 s, t 0.5 gives 20 and t 0.6 gives 21, the other way round in a
        // mirrored clip. The negated test also makes a NaN t stop at the first token.
        if (!(k->time <= t))
            break;
        if (IsHandCode(k->type))
            code = MirroredCode(clip, k->type);
    }
    return code;
}

int32_t Anm_GetFirstBallHand(const ANM_CLIP* clip)
{
    if (clip == nullptr)
        return 0;
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k))
        if (IsHandCode(k->type))
            return MirroredCode(clip, k->type);
    return 0;
}

int32_t Anm_GetBallOffsetAt(const ANM_CLIP* clip, VECTOR4* out, float scale, float t, int32_t defaultCode)
{
    int32_t code = Anm_GetBallHandAt(clip, defaultCode, t);
    if (clip != nullptr) {
        if (code == BALL_HAND_ONE) {
            *out = HandPoint(clip, BALL_HAND_ONE_JOINT, kHandOnePoint, t);
        } else if (code == BALL_HAND_TWO) {
            *out = HandPoint(clip, BALL_HAND_TWO_JOINT, kHandTwoPoint, t);
        } else if (IsHandCode(code)) {
            VECTOR4 a = HandPoint(clip, BALL_HAND_ONE_JOINT, kHandOnePoint, t);
            VECTOR4 b = HandPoint(clip, BALL_HAND_TWO_JOINT, kHandTwoPoint, t);
            *out = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 0.0f};
        }
    }
    // This runs without a clip or hand code too, so a value left in out by an earlier call is
    // scaled once more.
    out->x *= scale;
    out->y *= scale;
    out->z *= scale;
    return 1;
}

int32_t Anm_GetRootDeltaScaled(const ANM_CLIP* clip, VECTOR4* out, float scale, float t0, float t1)
{
    if (clip == nullptr) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return 0;
    }
    ANM_ROOT_SAMPLE delta;
    Anm_GetClipRootDelta(clip, &delta, t0, t1);
    *out = {delta.x * scale, delta.y * scale, delta.z * scale, 0.0f};
    return delta.angle;
}

void Anm_GetBallPointAt(const ANM_CLIP* clip, VECTOR4* out, float scale, float t0, float t, int32_t defaultCode)
{
    // Seeded from out because the offset step only scales its target when there is no clip or hand
    // code.
    VECTOR4 offset = *out;
    Anm_GetBallOffsetAt(clip, &offset, scale, t, defaultCode);
    float a = clip != nullptr ? static_cast<float>(Anm_GetClipRootAngle(clip, t)) * MATH_ANGLE_TO_RADIANS : 0.0f;
    float s = std::sin(a), c = std::cos(a);
    VECTOR4 motion;
    Anm_GetRootDeltaScaled(clip, &motion, scale, t0, t);
    out->x = c * offset.x + s * offset.z + motion.x;
    out->y = offset.y + motion.y;
    out->z = c * offset.z - s * offset.x + motion.z;
    out->w = 0.0f;
}

void Anm_GetBallPointFromStart(const ANM_CLIP* clip, VECTOR4* out, float scale, float t, int32_t defaultCode)
{
    Anm_GetBallPointAt(clip, out, scale, 0.0f, t, defaultCode);
}

namespace {

// x' = x c + z s, z' = z c - x s.
void TurnBy(int32_t angle, VECTOR4* v)
{
    const float a = static_cast<float>(angle) * MATH_ANGLE_TO_RADIANS;
    const float s = std::sin(a), c = std::cos(a);
    // Both old values are kept because x is overwritten before z is worked out. A quarter turn
    // takes x 0, z 1 to x 1, z 0.
    const float x = v->x, z = v->z;
    v->x = c * x + s * z;
    v->z = c * z - s * x;
}

}  // namespace

int32_t Mvs_PredictActorBallPoint(COURT_ACTOR* actor, VECTOR4* out, float gameTime)
{
    // This return leaves out unwritten; the later ones come after it has been set to the actor's
    // position.
    if (actor == nullptr || actor->motion == nullptr || actor->moveState == nullptr)
        return 0;
    const VECTOR4& position = actor->motion->current.position;
    *out = position;
    const uint64_t hands = actor->moveState->moveFlags & MOVE_FLAG_HAND_MASK;
    if (hands == 0)
        return 0;
    // The clip playing on the actor: channel 0's while it runs a script, else the instance's.
    const ANM_CLIP* clip = nullptr;
    float now = 0.0f, rate = 1.0f;
    const ANIM_CHANNEL* ch = actor->kind == ACTOR_KIND_PLAYER ? Anm_GetPlayerChannel(actor, 0) : nullptr;
    if (ch != nullptr && ch->script != nullptr) {
        clip = Anm_GetChannelClip(ch);
        now = ch->time;
        rate = ch->rate;
    } else if (actor->instance != nullptr && actor->instance->slotA != nullptr) {
        clip = actor->instance->slotA->clip;
        now = actor->instance->slotA->time;
        rate = actor->instance->slotA->rate;
    }
    if (clip == nullptr)
        return 0;
    // A duration that is not finite or not positive counts as 0, which pins the predicted clip
    // time to the start.
    const float length = std::isfinite(clip->duration) && clip->duration > 0.0f ? clip->duration : 0.0f;
    // Time ahead becomes clip time through the play rate: 0.5 s ahead at rate 2 with the clip at
    // 0.3 s gives 1.3 s, held to 1.0 in a clip that long.
    float g = (gameTime - TimerRoot_Get()->time) * rate + now;
    if (!(g >= 0.0f))
        g = 0.0f;  // NaN too
    if (g > length)
        g = length;
    // Only a default: a hand token at or before g overrides it. Hand one wins if both bits are
    // set.
    const int32_t hand = (hands & 0x1) != 0 ? BALL_HAND_ONE : BALL_HAND_TWO;
    VECTOR4 offset = {0.0f, 0.0f, 0.0f, 0.0f};
    Anm_GetBallOffsetAt(clip, &offset, actor->scale, g, hand);
    // The offset is relative to the root as it stands at g. Turning it by the change of root angle
    // since now puts it in the same frame as the root motion added below.
    TurnBy(Anm_GetClipRootAngle(clip, g) - Anm_GetClipRootAngle(clip, now), &offset);
    VECTOR4 root;
    Anm_GetRootDeltaScaled(clip, &root, actor->scale, now, g);
    // The root delta's y is left out because height comes from the change in root height instead.
    VECTOR4 p = {offset.x + root.x, 0.0f, offset.z + root.z, 0.0f};
    p.y = (Anm_GetClipRootHeight(clip, g) - Anm_GetClipRootHeight(clip, now)) * actor->scale + offset.y;
    TurnBy(actor->motion->current.facing, &p);
    *out = {position.x + p.x, position.y + p.y, position.z + p.z, 1.0f};
    return 1;
}
