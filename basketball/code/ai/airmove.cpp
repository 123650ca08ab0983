/*
 * Chooses a jump or reach clip from a table so that its contact point meets the ball, then plays
 * it and bends it onto the target. AirMove_PrepareRow must first measure each row's clip, as the
 * choosers skip rows without a usable contact time. A chooser clears the choice, works out a
 * target and time per row and passes the row's normal and mirrored versions to AirMove_TryVersion,
 * where AirMove_Judge decides whether they replace the kept one. AirMove_Start turns the choice
 * into a playing clip and a hands record, which AirMove_UpdateHands then reads as the clip runs. A
 * choice can also be parked per player under a key in the module's slots and taken back once.
 */
#include "basketball/code/ai/airmove.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/predictor.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"
#include "basketball/code/ai/teamsituation.h"

namespace {

// Added to the ball's velocity heading to get the base facing: index 0 looks back along the
// flight, 1 and 2 stand a quarter turn to either side of it.
constexpr int32_t kSideOffsets[3] = {32768, 16384, -16384};
// Weights on the horizontal gap in the error: a windowed row counts half the gap, so a quarter
// once squared.
constexpr float kWindowWeight = 0.5f;
constexpr float kPlainWeight = 1.0f;
constexpr float kBallRadius = 11.811f;
constexpr float kRimClear = 24.13f;
constexpr float kRimHeight = 304.8f;
constexpr float kPlainHeightSlack = 10.0f;
// The vertical window curves over the time ratio.
constexpr RESPONSE_CURVE kCurveLow = {0.9f, 1.0f, 1.4f, 0.0f, 0.5f, 1.0f};
// With both scales at 1, ratio 1.0 allows heights between 0.5 and 1.0, while at 1.2 the low curve
// gives 0.75 and the high one 0.5, so nothing fits between them.
constexpr RESPONSE_CURVE kCurveHigh = {0.9f, 1.0f, 1.4f, 1.0f, 1.0f, 0.0f};

// Key 0 marks an empty slot.
struct SAVE_SLOT {
    int32_t key;
    AIR_MOVE_CHOICE choice;
};

struct AIR_MODULE {
    SAVE_SLOT slots[AIR_SAVE_SLOTS];
};
AIR_MODULE g_air{};

// Wraps an angle sum into -32768..32767, so differences take the short way round: 49152 becomes
// -16384.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : AIR_NO_TIME;
}


// A zero or negative scale counts as 1, so contact points never collapse onto the root.
float ScaleOf(const COURT_ACTOR* actor) { return actor->scale > 0.0f ? actor->scale : 1.0f; }

VECTOR4 Position(const COURT_ACTOR* actor)
{
    return actor->motion != nullptr ? actor->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// A row the choosers may try: a clip and a positive, finite contact time.
bool Usable(const AIR_MOVE_ROW& row)
{
    // AirMove_PrepareRow leaves the contact time at minus infinity when the clip has no contact
    // token, and this test is what drops such rows.
    return row.normal != nullptr && std::isfinite(row.contactTime) && row.contactTime > 0.0f &&
           std::isfinite(row.inverseTime) && row.inverseTime > 0.0f;
}

VECTOR4 PredictBall(const BALL_RECORD* ball, float ahead)
{
    return Ball_GetPointAhead(ball, ahead);
}

// The first time in [0, within] at which the plain flight is at the height; within when never.
float TimeToHeight(const BALL_RECORD* ball, float height, float within)
{
    // Solves height = y + v t - g t^2 / 2 for t. The height is usually passed twice, and the
    // smaller root inside the range wins, so a ball rising from below is met on the way up. A
    // negative discriminant means the flight never gets that high.
    VECTOR4 p{}, v{};
    Ball_GetPosition(ball, &p);
    Ball_GetVelocity(ball, &v);
    const float a = -0.5f * BALL_GRAVITY, b = v.y, c = p.y - height;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return within;
    const float r = std::sqrt(disc);
    const float t1 = (-b + r) / (2.0f * a), t2 = (-b - r) / (2.0f * a);
    float best = within;
    for (const float t : {t1, t2}) {
        if (t >= 0.0f && t <= within && t < best) best = t;
    }
    return best;
}

// The time window the rate factors allow for the row's contact.
void TimeWindow(const AIR_MOVE_ROW& row, const AIR_MOVE_LIMITS* limits, float* low, float* high)
{
    // Playing slower makes the contact later. With contact 0.4, slowest 0.8 and fastest 1.25 the
    // times are 0.5 and 0.32, which the swap puts in order as 0.32 to 0.5. A limit of zero or less
    // counts as rate 1.
    const float slow = limits->slowest > 0.0f ? limits->slowest : 1.0f;
    const float fast = limits->fastest > 0.0f ? limits->fastest : 1.0f;
    *low = row.contactTime / slow;
    *high = row.contactTime / fast;
    if (*low > *high) std::swap(*low, *high);
}

// The ball's radius (its size factor 1) beside the rim's, as the block's own rim test has it.
float RimClearDistance() { return kBallRadius + kRimClear + AIR_RIM_MARGIN; }

int32_t SlotOf(COURT_ACTOR* actor)
{
    // Only players own a save slot; the range check keeps the index inside the slots array.
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return -1;
    const int32_t slot = Actor_GetSlot(actor);  // the player pool's index
    return slot >= 0 && slot < AIR_SAVE_SLOTS ? slot : -1;
}

void MarkUsed(AIR_MOVE_CHOICE* choice, int32_t keep)
{
    // Stamps the winning row for the cooldown unless the caller asked to leave it untouched. The
    // cast is needed because the choice holds a const pointer, though the row sits in the
    // chooser's writable table.
    if (!keep && choice->row != nullptr) const_cast<AIR_MOVE_ROW*>(choice->row)->lastUse = TimerRoot_FrameCount();
}

bool CooledDown(const AIR_MOVE_ROW& row, int32_t cooldownFrames)
{
    // A lastUse of 0 means not used since preparation. The comparison is strict: with a cooldown
    // of 60 and a use at frame 100, the row is refused through frame 160 and free at 161.
    if (row.lastUse == 0 || cooldownFrames <= 0) return true;
    return TimerRoot_FrameCount() - row.lastUse > cooldownFrames;
}

// Joint position at the contact time less the contact point, from the normal clip.
VECTOR4 HandFromContact(const AIR_MOVE_ROW& row, int32_t joint)
{
    // The result is unscaled and unmirrored; AirMove_Start flips x, scales and turns it.
    VECTOR4 j{};
    const ANM_CLIP* clip = AirMove_RowClip(&row, 0);
    if (clip != nullptr) Anm_GetJointWorldOffset(clip, joint, 0.0f, row.contactTime, &j);
    return {j.x - row.contact[0], j.y - row.contact[1], j.z - row.contact[2], 0.0f};
}

}  // namespace

const ANM_CLIP* AirMove_RowClip(const AIR_MOVE_ROW* row, int32_t mirrored)
{
    // With the indirect flag the stored pointer leads to a clip set, not a clip, so the flag must
    // be tested before the cast. The set's first clip stands for the row, and an empty set gives
    // null.
    if (row == nullptr) return nullptr;
    const void* word = mirrored ? row->mirrored : row->normal;
    if (word == nullptr) return nullptr;
    if ((row->flags & AIR_ROW_INDIRECT) != 0) {
        const ANM_CLIP_SET* set = static_cast<const ANM_CLIP_SET*>(word);
        return set->count > 0 ? Anm_ClipSetClip(set, 0) : nullptr;
    }
    return static_cast<const ANM_CLIP*>(word);
}

// Measures the row's clip and stores the results. The outputs are reset first, so the row can be
// prepared again and an early return leaves no stale values from the clip before.
void AirMove_PrepareRow(AIR_MOVE_ROW* row, int32_t tokenType)
{
    if (row == nullptr) return;
    const ANM_CLIP* clip = AirMove_RowClip(row, 0);
    row->flags &= ~(AIR_ROW_WINDOW | AIR_ROW_HANDS);
    row->contact[0] = row->contact[1] = row->contact[2] = 0.0f;
    row->contactAngle = 0;
    row->hasWindow = 0;
    row->fromToken19 = 0;
    row->window[0] = row->window[1] = row->window[2] = AIR_NO_TIME;
    row->inverseTime = 0.0f;
    row->ramp = 1.0f;
    row->rootTravel = 0.0f;
    row->lastUse = 0;
    // Stays this way if neither token exists, which makes the row unusable to the choosers.
    row->contactTime = -INFINITY;
    if (clip == nullptr) return;
    const float t19 = TokenTime(clip, 19);
    const float tt = TokenTime(clip, tokenType);
    // Token 19 wins over the caller's token type when the clip has both.
    if (t19 != AIR_NO_TIME) {
        row->contactTime = t19;
        row->fromToken19 = 1;
    } else if (tt != AIR_NO_TIME) {
        row->contactTime = tt;
    }
    const float contact = row->contactTime;
    if (!std::isfinite(contact)) return;  // never meets a ball
    VECTOR4 p{};
    // Taken at scale 1, relative to the clip's start; the actor's scale is applied when the row is
    // tried.
    Anm_GetBallPointFromStart(clip, &p, 1.0f, contact, BALL_HAND_BOTH);
    row->contact[0] = p.x;
    row->contact[1] = p.y;
    row->contact[2] = p.z;
    // The heading at which the clip meets the ball relative to its own facing. AirMove_TryVersion
    // subtracts it, so that the contact point rather than the chest is aimed at the target.
    row->contactAngle = Math_Atan2ToAngle(p.x, p.z);
    const int32_t hand = Anm_GetBallHandAt(clip, BALL_HAND_BOTH, contact);
    // An answer that is neither single hand sets both hand flags.
    row->flags |= hand == BALL_HAND_ONE ? AIR_ROW_HAND_ONE : hand == BALL_HAND_TWO ? AIR_ROW_HAND_TWO : AIR_ROW_HANDS;

    const float t36 = TokenTime(clip, 36);
    // A window needs its take-off before the contact; otherwise the row plays as a plain one
    // rather than dividing by a non-positive span.
    const bool window = t36 != AIR_NO_TIME && (row->flags & AIR_ROW_NO_WINDOW) == 0 && contact > t36;
    // A plain row spreads its correction over the whole time up to the contact.
    if (!window) {
        row->inverseTime = contact > 0.0f ? 1.0f / contact : 0.0f;
        return;
    }
    row->window[0] = t36;
    row->window[1] = TokenTime(clip, 40);
    row->window[2] = TokenTime(clip, 37);
    row->hasWindow = 1;
    // Only the time between token 36 and the contact is left for correction. With token 36 at 0.35
    // and contact at 0.6 this is 4, so a gap of 40 needs a speed of 160, which AirMove_Judge holds
    // against windowReach.
    row->inverseTime = 1.0f / (contact - t36);
    VECTOR4 d{};
    Anm_GetRootDeltaScaled(clip, &d, 1.0f, t36, contact);
    row->rootTravel = std::sqrt(d.x * d.x + d.z * d.z);
    // A clip without a top token has its top at the contact: the fitted root then meets the ball.
    const float top = row->window[1] != AIR_NO_TIME ? row->window[1] : contact;
    const float ramp = Anm_EvalWindowRamp(contact, 1.0f, t36, top, row->window[2]);
    // The ramp converts a height error at the contact into the root offset that closes it; a
    // result that is not finite falls back to one to one.
    row->ramp = std::isfinite(ramp) ? ramp : 1.0f;
    row->flags |= AIR_ROW_WINDOW;
}

int32_t AirMove_PredictTarget(COURT_ACTOR* actor, const AIR_MOVE_ROW* row, const BALL_RECORD* ball, float elapsed,
                              float longestWait, const AIR_MOVE_LIMITS* limits, VECTOR4* point, float* time)
{
    // On 0 the outputs are not written, so callers must test the result before using them.
    if (actor == nullptr || row == nullptr || ball == nullptr || limits == nullptr || !Usable(*row)) return 0;
    // Time left until the contact at normal rate.
    const float d = row->contactTime - elapsed;
    // The contact time has been reached, so there is nothing left to predict and the ball's
    // present position is the target.
    if (d <= 0.0f) {
        Ball_GetPosition(ball, point);
        *time = row->contactTime;
        return 1;
    }
    // Looks for the moment the ball is at the height of the clip's contact, within the time left.
    const float t = TimeToHeight(ball, row->contact[1] * ScaleOf(actor), d);
    float low, high;
    // The time counts from the clip's start, the ball's flight from now. With contact 0.5, elapsed
    // 0.1 and the ball at height in 0.3, the time is 0.4 if the window allows it, and the ball is
    // read 0.3 ahead. longestWait caps only how far the ball is read ahead, not the time.
    TimeWindow(*row, limits, &low, &high);
    *time = std::clamp(t + elapsed, low, high);
    *point = PredictBall(ball, std::clamp(*time - elapsed, 0.0f, std::max(longestWait, 0.0f)));
    return 1;
}

int32_t AirMove_PredictOnPath(COURT_ACTOR* actor, const AIR_MOVE_ROW* row, const BALL_RECORD* ball,
                              const AIR_MOVE_LIMITS* limits, VECTOR4* point, float* time)
{
    if (actor == nullptr || row == nullptr || ball == nullptr || limits == nullptr || !Usable(*row)) return 0;
    float low, high;
    TimeWindow(*row, limits, &low, &high);
    BALL_BODY body{};
    float t = 0.0f;
    // Searches the predicted path for the ball nearest the contact height, looking only at times
    // the clip can be stretched or squeezed to. If that finds nothing, the plain flight estimate
    // is used from the clip's start.
    if (Predictor_FindNearestHeight(&body, &t, ball, row->contact[1] * ScaleOf(actor), low, high) && std::isfinite(t)) {
        *time = std::clamp(t, low, high);
        *point = body.position;
        return 1;
    }
    return AirMove_PredictTarget(actor, row, ball, 0.0f, high, limits, point, time);
}

void AirMove_ApplyRimRule(const BALL_RECORD* ball, VECTOR4* point)
{
    // Targets at or below the rim's height are left alone; above it, a target too close to the
    // basket is moved out to the clearance circle with its height unchanged.
    if (point->y <= kRimHeight) return;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float limit = RimClearDistance();
    const float dx = point->x - basket.x, dz = point->z - basket.z;
    if (std::sqrt(dx * dx + dz * dz) >= limit) return;
    // The push goes toward the ball's near-floor point as seen from the basket. Without a ball the
    // point stays at the origin, so the push goes toward there.
    VECTOR4 floor{};
    if (ball != nullptr) Ball_GetNearFloorPoint(ball, &floor);
    float fx = floor.x - basket.x, fz = floor.z - basket.z;
    float len = std::sqrt(fx * fx + fz * fz);
    // Written as a negated test so that a length that is not a number also takes the fallback
    // instead of reaching the division.
    if (!(len > 1e-3f)) {
        // Straight under the rim: out toward mid-court.
        fx = 0.0f;
        fz = basket.z > 0.0f ? -1.0f : 1.0f;
        len = 1.0f;
    }
    point->x = basket.x + fx / len * limit;
    point->z = basket.z + fz / len * limit;
}

void AirMove_ClearChoice(AIR_MOVE_CHOICE* choice)
{
    // This clears the partner as well, so a paired play needs it set after choosing and before
    // AirMove_Start.
    std::memset(choice, 0, sizeof(*choice));
    choice->bestError = AIR_BEST_START;
}

// Returns 1 for a hit, a version that can really meet the target, and sets keep when it should
// replace the current choice. Hits are picked among at random; misses compete by smallest error
// and count only until the first hit.
int32_t AirMove_Judge(const VECTOR4* offset, AIR_MOVE_CHOICE* choice, const AIR_MOVE_ROW* row,
                      const AIR_MOVE_LIMITS* limits, float time, float ratio, int32_t* keep)
{
    *keep = 0;
    const float g = std::sqrt(offset->x * offset->x + offset->z * offset->z);
    bool hit;
    float weight;
    if (row->hasWindow) {
        // The height error as a root offset must lie strictly between the two scaled curves, and
        // the horizontal gap must be closable in the window below the windowReach speed.
        const float v = offset->y * row->ramp;
        hit = AI_EvalCurve(&kCurveLow, ratio) * limits->lowScale < v &&
              v < AI_EvalCurve(&kCurveHigh, ratio) * limits->highScale && g * row->inverseTime < limits->windowReach;
        weight = kWindowWeight;
    } else {
        // Without a window the actor must cover the gap at reachSpeed in the time given, and the
        // height may be off by less than 21.811, as no vertical correction is made.
        hit = limits->reachSpeed * time > g &&
              std::fabs(offset->y) < kBallRadius + kPlainHeightSlack;
        weight = kPlainWeight;
    }
    // Squared height error plus squared weighted gap. For a height error of 10 and a gap of 30, a
    // windowed row scores 100 + 225 = 325 and a plain one 100 + 900 = 1000.
    const float error = offset->y * offset->y + (weight * g) * (weight * g);
    if (!std::isfinite(error)) return 0;
    if (hit) {
        ++choice->candidates;
        // The first hit is taken whatever its error, so it displaces any miss kept so far.
        if (!choice->hitFound) {
            *keep = 1;
        } else {
            // The k-th hit replaces the kept one with a chance of 1 in k, which gives all hits an
            // equal share without storing them. With three hits the first survives with 1/2 x 2/3
            // = 1/3.
            const uint64_t draw = Rand_GlobalNext64();
            *keep = draw % static_cast<uint64_t>(choice->candidates) == 0 ? 1 : 0;
        }
        if (*keep) {
            choice->hitFound = 1;
            choice->bestError = error;
        }
        return 1;
    }
    if (!choice->hitFound && error < choice->bestError) {
        *keep = 1;
        choice->bestError = error;
    }
    return 0;
}

void AirMove_TryVersion(int32_t baseTurn, int32_t toTarget, AIR_MOVE_CHOICE* choice, const AIR_MOVE_ROW* row,
                        const AIR_MOVE_LIMITS* limits, COURT_ACTOR* actor, const VECTOR4* target, float time,
                        int32_t mirrored)
{
    // Needed before the division that gives the ratio.
    if (!(time > 0.0f) || !std::isfinite(time)) return;
    // Mirroring flips the contact point's x, and with it the sign of its angle.
    const int32_t e = mirrored ? -row->contactAngle : row->contactAngle;
    const int32_t limit = std::abs(limits->maxTurn);
    // The turn is limited around baseTurn. With a base of 0, a target heading of 8192 and a
    // contact angle of 2000 the wish is 6192; a maxTurn of 4096 cuts it to 4096, and the remaining
    // miss shows up in the offset.
    const int32_t m = std::clamp(Signed16(toTarget - e - baseTurn), -limit, limit);
    const int32_t facing = Signed16(baseTurn + m);
    const float scale = ScaleOf(actor);
    float rx, rz;
    // Puts the clip's contact point into the world at the limited facing; the offset is then what
    // the root and hands would still have to make up.
    AI_TurnXZ(mirrored ? -row->contact[0] : row->contact[0], row->contact[2], facing, &rx, &rz);
    const VECTOR4 at = Position(actor);
    const VECTOR4 contact = {at.x + rx * scale, at.y + row->contact[1] * scale, at.z + rz * scale, 1.0f};
    const VECTOR4 offset = {target->x - contact.x, target->y - contact.y, target->z - contact.z, 0.0f};
    // Also the clip's play rate: a contact at 0.4 wanted at 0.5 gives 0.8, a slowed clip.
    const float ratio = row->contactTime / time;
    int32_t keep = 0;
    AirMove_Judge(&offset, choice, row, limits, time, ratio, &keep);
    // The fields are written together and only for a kept version, so the choice never mixes two
    // versions.
    if (!keep) return;
    choice->target = *target;
    choice->targetCopy = *target;
    choice->offset = offset;
    choice->row = row;
    choice->ratio = ratio;
    choice->timeToContact = time;
    choice->distance = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    choice->facing = facing;
    choice->mirrored = mirrored;
}

// The result is in choice->row, null when nothing was kept. The returned pointer is only the
// table's end, or its start when the arguments ruled out a search.
const AIR_MOVE_ROW* AirMove_SelectForBall(AIR_MOVE_CHOICE* choice, AIR_MOVE_ROW* table, int32_t count,
                                          int32_t sideIndex, COURT_ACTOR* actor, const BALL_RECORD* ball,
                                          float elapsed, float longestWait, const AIR_MOVE_LIMITS* limits,
                                          uint32_t mask, uint32_t required, int32_t cooldownFrames, int32_t keep)
{
    if (choice == nullptr) return table;
    AirMove_ClearChoice(choice);
    if (table == nullptr || count <= 0 || actor == nullptr || ball == nullptr || limits == nullptr) return table;
    VECTOR4 bp{}, bv{};
    Ball_GetPosition(ball, &bp);
    Ball_GetVelocity(ball, &bv);
    const int32_t side = std::max(sideIndex, 0);
    int32_t tryNormal = 1, tryMirrored = 1;
    // Side 1 tries only normal versions, side 2 only mirrored ones, side 0 both; from 3 on, the
    // actor's place beside the ball's flight decides.
    if (side == 1) {
        tryMirrored = 0;
    } else if (side == 2) {
        tryNormal = 0;
    } else if (side >= 3) {
        const VECTOR4 at = Position(actor);
        // The sign tells which side of the flight line the actor stands on. For a ball flying
        // along +z, an actor at a larger x gives a negative value and gets the mirrored versions;
        // standing on the line gives the normal ones.
        const float cross = bv.x * (at.z - bp.z) - bv.z * (at.x - bp.x);
        tryNormal = cross < 0.0f ? 0 : 1;
        tryMirrored = 1 - tryNormal;
    }
    const int32_t offsetIndex = side <= 2 ? side : (tryMirrored ? 2 : 1);
    // The turn limit is measured from this heading, not from the way the actor faces now.
    const int32_t base = Signed16(Math_Atan2ToAngle(bv.x, bv.z) + kSideOffsets[offsetIndex]);
    const VECTOR4 at = Position(actor);
    for (int32_t i = 0; i < count; ++i) {
        const AIR_MOVE_ROW& row = table[i];
        // The masked flags must equal required exactly, so a bit in mask but not in required must
        // be clear in the row.
        if ((row.flags & mask) != required || !Usable(row) || !CooledDown(row, cooldownFrames)) continue;
        VECTOR4 target{};
        float time = 0.0f;
        if (!AirMove_PredictTarget(actor, &row, ball, elapsed, longestWait, limits, &target, &time)) continue;
        const int32_t b = Math_Atan2ToAngle(target.x - at.x, target.z - at.z);
        if (tryNormal) AirMove_TryVersion(base, b, choice, &row, limits, actor, &target, time, 0);
        if (tryMirrored && row.mirrored != nullptr) AirMove_TryVersion(base, b, choice, &row, limits, actor, &target, time, 1);
    }
    MarkUsed(choice, keep);
    return table + count;
}

const AIR_MOVE_ROW* AirMove_SelectForBallPath(AIR_MOVE_CHOICE* choice, COURT_ACTOR* actor, const BALL_RECORD* ball,
                                              const AIR_MOVE_LIMITS* limits, AIR_MOVE_ROW* table, int32_t count,
                                              uint32_t mask, uint32_t required, float value, int32_t cooldownFrames,
                                              int32_t keep)
{
    // Unlike AirMove_SelectForBall, this one has no side rule and no elapsed time: it tries both
    // versions around the heading against the flight and follows the predicted path.
    if (choice == nullptr) return table;
    AirMove_ClearChoice(choice);
    if (table == nullptr || count <= 0 || actor == nullptr || ball == nullptr || limits == nullptr) return table;
    VECTOR4 bv{};
    Ball_GetVelocity(ball, &bv);
    const int32_t base = Signed16(Math_Atan2ToAngle(bv.x, bv.z) + kSideOffsets[0]);
    const VECTOR4 at = Position(actor);
    for (int32_t i = 0; i < count; ++i) {
        const AIR_MOVE_ROW& row = table[i];
        if ((row.flags & mask) != required || !Usable(row) || !CooledDown(row, cooldownFrames)) continue;
        // The row's minimum gates it by the caller's value; a value that is not a number admits no
        // row.
        if (!(row.minimumValue <= value)) continue;
        VECTOR4 target{};
        float time = 0.0f;
        if (!AirMove_PredictOnPath(actor, &row, ball, limits, &target, &time)) continue;
        // Must come before the heading is taken, as it can move the target.
        AirMove_ApplyRimRule(ball, &target);
        const int32_t b = Math_Atan2ToAngle(target.x - at.x, target.z - at.z);
        AirMove_TryVersion(base, b, choice, &row, limits, actor, &target, time, 0);
        if (row.mirrored != nullptr) AirMove_TryVersion(base, b, choice, &row, limits, actor, &target, time, 1);
    }
    MarkUsed(choice, keep);
    return table + count;
}

const AIR_MOVE_ROW* AirMove_SelectForPoint(AIR_MOVE_CHOICE* choice, AIR_MOVE_ROW* table, int32_t count,
                                           COURT_ACTOR* actor, const VECTOR4* point, float time,
                                           const AIR_MOVE_LIMITS* limits, uint32_t mask, uint32_t required,
                                           int32_t normalAllowed, int32_t mirroredAllowed)
{
    if (choice == nullptr) return table;
    AirMove_ClearChoice(choice);
    if (table == nullptr || count <= 0 || actor == nullptr || point == nullptr || limits == nullptr) return table;
    const VECTOR4 at = Position(actor);
    // A fixed point has no flight direction, so the turn limit applies around the actor's present
    // facing.
    const int32_t base = Anm_GetActorFacing(actor);
    const int32_t b = Math_Atan2ToAngle(point->x - at.x, point->z - at.z);
    for (int32_t i = 0; i < count; ++i) {
        const AIR_MOVE_ROW& row = table[i];
        if ((row.flags & mask) != required || !Usable(row)) continue;
        float low, high;
        TimeWindow(row, limits, &low, &high);
        // The wanted time is pulled into what the row's rates allow; without a finite time the row
        // plays at its slowest. No cooldown is tested here, though the winner is still stamped as
        // used.
        const float t = std::isfinite(time) ? std::clamp(time, low, high) : high;
        if (normalAllowed) AirMove_TryVersion(base, b, choice, &row, limits, actor, point, t, 0);
        if (mirroredAllowed && row.mirrored != nullptr) AirMove_TryVersion(base, b, choice, &row, limits, actor, point, t, 1);
    }
    MarkUsed(choice, 0);
    return table + count;
}

int32_t AirMove_Start(AIR_MOVE_HANDS* hands, COURT_ACTOR* actor, AIR_MOVE_CHOICE* choice,
                      const AIR_MOVE_LIMITS* limits)
{
    if (hands == nullptr || actor == nullptr || choice == nullptr || limits == nullptr) return 0;
    // Cleared before the checks that can fail, so after such a failure AirMove_UpdateHands finds
    // no row and does nothing.
    std::memset(hands, 0, sizeof(*hands));
    const AIR_MOVE_ROW* row = choice->row;
    if (row == nullptr) return 0;
    const ANM_CLIP* clip = AirMove_RowClip(row, choice->mirrored);
    if (clip == nullptr || !(choice->ratio > 0.0f) || !std::isfinite(choice->ratio)) return 0;
    hands->row = row;
    hands->mirrored = choice->mirrored;
    hands->hitFound = choice->hitFound;
    const int32_t facing = Anm_GetActorFacing(actor);
    bool played = false;
    // A paired play needs a set, which only indirect rows hold. If the set does not start, the
    // actor plays the clip alone.
    if (choice->partner != nullptr && (row->flags & AIR_ROW_INDIRECT) != 0) {
        SYNC_PAIRED_PLAY play{};
        play.set = static_cast<const SYNC_ANIM_SET*>(choice->mirrored ? row->mirrored : row->normal);
        play.actors[0] = actor;
        play.actors[1] = choice->partner;
        play.count = 2;
        play.blendTime = AIR_CLIP_BLEND;
        play.speed = choice->ratio;
        play.heading = choice->facing;
        if (SyncAnim_StartSet(&play)) {
            choice->paired[0] = play.partnerOffsets[1][0];
            choice->paired[1] = play.partnerOffsets[1][1];
            played = true;
        }
    }
    if (!played) {
        // Dropped so that the choice no longer claims a partner who is not playing.
        choice->partner = nullptr;
        Anm_StopPlayerChannels(actor);
        // The turn is passed relative to the current facing, while choice->facing is a world
        // heading.
        Anm_PlayActorAnim(actor, clip, 0.0f, AIR_CLIP_BLEND, choice->ratio, Signed16(choice->facing - facing), 1, 0);
    }

    const float scale = ScaleOf(actor);
    // In this mode both hands get the bare offset from contact to target instead of a world
    // position.
    if (limits->rawTargets) {
        for (float* t : {hands->left, hands->right}) {
            t[0] = choice->offset.x;
            t[1] = choice->offset.y;
            t[2] = choice->offset.z;
        }
    } else {
        // The mirrored version's joint 14 plays the normal clip's joint 20, and the other way round.
        const int32_t joints[2] = {choice->mirrored ? BALL_HAND_TWO_JOINT : BALL_HAND_ONE_JOINT,
                                   choice->mirrored ? BALL_HAND_ONE_JOINT : BALL_HAND_TWO_JOINT};
        float* out[2] = {hands->left, hands->right};
        for (int32_t h = 0; h < 2; ++h) {
            // Each hand keeps the place around the target that it has around the contact point in
            // the clip, scaled and turned to the chosen facing.
            const VECTOR4 d = HandFromContact(*row, joints[h]);
            float rx, rz;
            AI_TurnXZ((choice->mirrored ? -d.x : d.x) * scale, d.z * scale, choice->facing, &rx, &rz);
            out[h][0] = choice->target.x + rx;
            out[h][1] = choice->target.y + d.y * scale;
            out[h][2] = choice->target.z + rz;
        }
    }

    MOTION_RECORD* motion = actor->motion;
    const VECTOR4& off = choice->offset;
    if (row->hasWindow) {
        if (choice->distance < AIR_ROOT_ASSIST) {
            // Stored as a speed, the gap over the window's span, and shortened to windowReach with
            // its direction kept. Beyond AIR_ROOT_ASSIST the root gets no horizontal help.
            float x = off.x * row->inverseTime, z = off.z * row->inverseTime;
            const float len = std::sqrt(x * x + z * z);
            if (len > limits->windowReach && len > 0.0f) {
                x *= limits->windowReach / len;
                z *= limits->windowReach / len;
            }
            hands->rootOffset[0] = x;
            hands->rootOffset[1] = z;
        }
        if (motion != nullptr) {
            motion->rootMotion.offsetX = motion->rootMotion.offsetY = motion->rootMotion.offsetZ = 0.0f;
            const float lo = AI_EvalCurve(&kCurveLow, choice->ratio) * limits->lowScale;
            const float hi = AI_EvalCurve(&kCurveHigh, choice->ratio) * limits->highScale;
            // The bounds are ordered first because std::clamp needs low <= high, and the two
            // curves cross at high ratios.
            motion->rootMotion.offsetY = std::clamp(row->ramp * off.y, std::min(lo, hi), std::max(lo, hi));
        }
    } else {
        if (motion != nullptr) Anm_ResetActorMotion(motion);
        float x = off.x, z = off.z;
        const float len = std::sqrt(x * x + z * z);
        // A plain row stores a distance instead, no longer than reachSpeed allows by the contact:
        // at speed 200 and contact 0.5 a gap of 120 is cut to 100.
        const float most = limits->reachSpeed * row->contactTime;
        if (len > most && len > 0.0f) {
            x *= most / len;
            z *= most / len;
        }
        hands->rootOffset[0] = x;
        hands->rootOffset[1] = z;
    }
    // Added with OR, so other lock bits stay set.
    if (actor->moveState != nullptr) actor->moveState->lock |= MOVE_LOCK_LOCKED;
    Mvs_ClearMoveRequestBits(actor);
    return 1;
}

float AirMove_HandWeight(float contactTime, float clipTime)
{
    // A tent over clip time: 1 at the contact, falling evenly to 0 at AIR_HAND_BLEND before and
    // after it. A quarter of the blend away gives 0.75, and a time that is not finite gives 0.
    const float c = contactTime - clipTime;
    if (!std::isfinite(c)) return 0.0f;
    if (c > 0.0f) return 1.0f - std::min(c, AIR_HAND_BLEND) / AIR_HAND_BLEND;
    return (std::max(c, -AIR_HAND_BLEND) + AIR_HAND_BLEND) / AIR_HAND_BLEND;
}

void AirMove_UpdateHands(COURT_ACTOR* actor, AIR_MOVE_HANDS* hands, int32_t limbState)
{
    if (actor == nullptr || hands == nullptr || hands->row == nullptr || actor->instance == nullptr) return;
    const AIR_MOVE_ROW& row = *hands->row;
    ANM_CLIP_SLOT* slot = actor->instance->slotA;
    if (slot == nullptr) return;
    const float clipTime = slot->time;
    const float w = AirMove_HandWeight(row.contactTime, clipTime);
    const bool holder = Ball_GetHolderPlayer() == actor;
    // The hands stop reaching once the actor holds the ball, and do not reach at all for a choice
    // that was only the nearest miss.
    if (!holder && hands->hitFound) {
        const uint32_t flags = AirMove_VersionHands(&row, hands->mirrored);
        if ((flags & AIR_ROW_HAND_ONE) != 0) {
            const VECTOR4 t = {hands->left[0], hands->left[1], hands->left[2], 1.0f};
            Mvs_SetLimbTarget(actor, 0, &t, w, limbState, 0);
        }
        if ((flags & AIR_ROW_HAND_TWO) != 0) {
            const VECTOR4 t = {hands->right[0], hands->right[1], hands->right[2], 1.0f};
            Mvs_SetLimbTarget(actor, 1, &t, w, limbState, 0);
        }
    }
    if (!row.hasWindow) {
        // The stepped progress is kept in the hands record between calls, so each call continues
        // from the last.
        MOVE_ROOT_WINDOW window = {hands->rootOffset[0], hands->rootOffset[1], hands->progress, 0.0f, row.contactTime};
        Mvs_StepRootOffsetByClip(actor, &window);
        hands->progress = window.progress;
        // Past the contact a slowed clip returns to normal rate, while a faster one keeps its
        // rate.
        if (clipTime > row.contactTime && slot->rate < 1.0f) slot->rate = 1.0f;
        return;
    }
    const float t36 = row.window[0], t37 = row.window[2], contact = row.contactTime;
    float o = 0.0f;
    // The horizontal help is full from token 36 to the contact, then fades to nothing at token 37:
    // with contact 0.6 and token 37 at 0.8, clip time 0.7 gives 0.5. Without token 37 it ends
    // right after the contact.
    if (clipTime >= t36 && clipTime <= contact) {
        o = 1.0f;
    } else if (clipTime > contact && t37 != AIR_NO_TIME && clipTime < t37 && t37 > contact) {
        o = 1.0f - (clipTime - contact) / (t37 - contact);
    }
    if (t37 != AIR_NO_TIME && clipTime > t37) slot->rate = 1.0f;
    if (actor->motion != nullptr) {
        // Only x and z are written here; the vertical offset stays as AirMove_Start set it.
        actor->motion->rootMotion.offsetX = o * hands->rootOffset[0];
        actor->motion->rootMotion.offsetZ = o * hands->rootOffset[1];
    }
}

void AirMove_SaveSelection(COURT_ACTOR* actor, const AIR_MOVE_CHOICE* choice, int32_t key)
{
    // One choice per player: saving again overwrites the last. The copy still points at its table
    // row, so the table must outlive it.
    const int32_t s = SlotOf(actor);
    if (s < 0 || choice == nullptr) return;
    g_air.slots[s].key = key;
    g_air.slots[s].choice = *choice;
}

int32_t AirMove_RestoreSelection(AIR_MOVE_CHOICE* choice, COURT_ACTOR* actor, int32_t key)
{
    const int32_t s = SlotOf(actor);
    // A key of 0 is refused because cleared slots carry it, so a choice saved under 0 cannot be
    // restored.
    if (s < 0 || choice == nullptr || g_air.slots[s].key != key || key == 0) return 0;
    *choice = g_air.slots[s].choice;
    // Empties the slot, so the same choice cannot be restored twice.
    g_air.slots[s].key = 0;
    return 1;
}

void AirMove_ResetSlots() { g_air = AIR_MODULE{}; }

int32_t AirMove_ClassifySide(COURT_ACTOR* actor, const VECTOR4* vector, int32_t inner, int32_t outer,
                             int32_t useMotionHeading)
{
    if (actor == nullptr || vector == nullptr) return 0;
    const int32_t heading = useMotionHeading ? Motion_GetVelocityHeading(actor) : Actor_GetBodyHeading(actor);
    // Zero when the vector points straight back against the heading, as for a ball coming head-on.
    // With heading 0 and a vector at 24576 this is -8192; for inner 4096 and outer 16384 that
    // gives code 2.
    const int32_t a = Signed16(Math_Atan2ToAngle(vector->x, vector->z) - heading - 32768);
    const int32_t m = std::abs(a);
    if (m <= inner) return 0;
    if (m <= outer) return a > 0 ? 1 : 2;
    return a > 0 ? 3 : 4;
}

int32_t AirMove_SideIndex(int32_t code)
{
    // Folds the codes to three: the outermost pair gives 2, and other nonzero codes give 1.
    if (code == 0) return 0;
    if (code == 3 || code == 4) return 2;
    return 1;
}

uint32_t AirMove_VersionHands(const AIR_MOVE_ROW* row, int32_t mirrored)
{
    if (row == nullptr) return 0;
    const uint32_t f = row->flags & AIR_ROW_HANDS;
    if (!mirrored) return f;
    // The row's flags describe the normal clip, so a mirrored version swaps the two hands.
    return ((f & AIR_ROW_HAND_ONE) != 0 ? AIR_ROW_HAND_TWO : 0u) | ((f & AIR_ROW_HAND_TWO) != 0 ? AIR_ROW_HAND_ONE : 0u);
}

uint32_t AirMove_HandBits(const AIR_MOVE_ROW* row, int32_t mirrored, uint32_t a, uint32_t b)
{
    if (row == nullptr) return 0;
    // Bit a always stands for the hand the played version calls one. A row flagged only for hand
    // one gives a when normal and b when mirrored; a row with both flags gives a and b together.
    const uint32_t nearFlag = mirrored ? AIR_ROW_HAND_TWO : AIR_ROW_HAND_ONE;
    const uint32_t farFlag = mirrored ? AIR_ROW_HAND_ONE : AIR_ROW_HAND_TWO;
    return ((row->flags & nearFlag) != 0 ? a : 0u) | ((row->flags & farFlag) != 0 ? b : 0u);
}

uint32_t AirMove_HandMaskA(const AIR_MOVE_ROW* row, int32_t mirrored)
{
    // For a row with only hand one this is 0x4000 normal and 0x100000 mirrored.
    return AirMove_HandBits(row, mirrored, 0x4000u, 0x100000u);
}

uint32_t AirMove_HandMaskB(const AIR_MOVE_ROW* row, int32_t mirrored)
{
    // These values contain the bits of AirMove_HandMaskA plus one more for each hand.
    return AirMove_HandBits(row, mirrored, 0x6000u, 0x180000u);
}
