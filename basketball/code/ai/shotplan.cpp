/*
 * Plans one shot at a time in the shared g_plan: where the ball leaves from, at what angle,
 * whether it scores, and how it meets the ring. Shot_Plan resets that state and must run first.
 * Shot_RollOutcome, Shot_DecideOutcome or Shot_ForceOutcome then store the result and its code,
 * which Shot_ChooseAim turns into a random offset. Launch angles are worked out in metres, while
 * outcome chances and aim radii use centimetres, so the plan keeps the release and the ring in
 * both units.
 */
#include "basketball/code/ai/shotplan.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/basket.h"
#include "common/code/animation/gamemath.h"
#include "core/random.h"

namespace {

constexpr float kRingYM = 3.0416498f;
constexpr float kRingZM = 12.7254f;
constexpr float kRimPlaneM = 3.048f;
constexpr float kBoardPlaneM = 13.1064f;
constexpr float kBankLaneM = 1.8288f;  // releases nearer the axis than this bank off the board face ahead
constexpr float kRingLineZ = 1272.5390625f;
constexpr float kRingTube = 24.130001f;  // ring radius plus the tube, cm
constexpr float kRingClear = 5.08f;
constexpr float kInFront = 0.001f;
constexpr float kRimTop = 304.8f;
constexpr float kBoardBottom = 284.48f;
constexpr float kBoardTop = 391.16f;

// (d, h0, h1, e0, e1): the angle above the horizontal at distance d (m) for a release h above
// the ring plane, interpolated in h on the row and in d between rows.
struct ANGLE_ROW {
    // Rows must ascend in d, and h0 must stay below h1, because both interpolations divide by
    // those gaps.
    float d, h0, h1, e0, e1;
};
constexpr ANGLE_ROW kNormalRows[] = {{0.4f, -0.6f, 0.5f, 70.0f, 55.0f}, {1.0f, -0.6f, 0.5f, 60.0f, 55.0f},
                                     {2.0f, -0.6f, 0.5f, 45.0f, 45.0f}, {7.4f, -0.6f, 0.5f, 45.0f, 45.0f},
                                     {12.0f, -0.6f, 0.5f, 40.0f, 40.0f}, {23.0f, -0.6f, 0.5f, 35.0f, 35.0f}};
constexpr ANGLE_ROW kBankRows[] = {{0.3f, -0.3f, 0.5f, 70.0f, 45.0f},  {0.6f, -0.4f, 0.5f, 65.0f, 45.0f},
                                   {1.2f, -0.6f, 0.5f, 45.0f, 45.0f},  {2.0f, -0.6f, 0.5f, 40.0f, 40.0f},
                                   {7.4f, -0.6f, 0.5f, 38.0f, 38.0f},  {12.0f, -0.6f, 0.5f, 37.0f, 37.0f},
                                   {23.0f, -0.6f, 0.5f, 35.0f, 35.0f}};
constexpr ANGLE_ROW kCloseRows[] = {{0.4f, -0.5f, 0.5f, 55.0f, 45.0f}, {2.0f, -0.5f, 0.5f, 55.0f, 45.0f}};
// Degrees added by shot kind, applied to normal shots only, strictly between kKindNear and
// kKindFar metres.
constexpr float kKindDegrees[SHOT_KIND_COUNT] = {0.0f, 5.0f, -5.0f, 0.0f};
constexpr float kKindNear = 1.82f, kKindFar = 9.14f;

constexpr float kBreakpoints[SHOT_CURVE_BREAKPOINTS] = {121.92f, 426.72f, 731.52f, 1219.2f, 2438.4f};
constexpr RESPONSE_RAMP kBankRamp = {0.0f, 0.1f, 0.1f, 0.0f};
constexpr CURVE_KEY kCleanMissExtra[] = {{182.88f, 2.54f}, {731.52f, 7.62f}, {1219.2f, 45.72f}, {2438.4f, 182.88f}};
constexpr float kMidBankNear = 609.6f, kMidBankFar = 853.44f, kLongBank = 1066.8f, kLongBankChance = 0.33f;
constexpr float kBankLine = 731.52f;  // releases farther out along the court than this may bank

constexpr float kRingInner = 22.86f;
constexpr float kBankRingOuter = 23.495f, kBankMissFar = 45.72f;
constexpr int32_t kEllipseDraws = 100;

// The single plan that every function here reads or writes; a new Shot_Plan overwrites the
// previous shot, including for holders of the Shot_GetPlan pointer.
alignas(16) SHOT_PLAN g_plan;

// Heights outside the row are held at its ends. For the normal 1.0 m row, h = -0.05 gives 60 +
// 0.55 * (-5) / 1.1 = 57.5 degrees.
float RowAngle(const ANGLE_ROW& r, float h)
{
    const float c = h < r.h0 ? r.h0 : (h > r.h1 ? r.h1 : h);
    return r.e0 + (c - r.h0) * (r.e1 - r.e0) / (r.h1 - r.h0);
}

// Distances outside the table use the first or last row instead of extrapolating. With the normal
// rows, d = 1.5 and h = -0.6 lies halfway between 60 and 45 degrees, giving 52.5.
template <int32_t N> float TableAngle(const ANGLE_ROW (&rows)[N], float d, float h)
{
    if (!(d > rows[0].d)) return RowAngle(rows[0], h);  // NaN too
    for (int32_t i = 1; i < N; ++i) {
        if (d > rows[i].d) continue;
        const float a = RowAngle(rows[i - 1], h), b = RowAngle(rows[i], h);
        return a + (d - rows[i - 1].d) * (b - a) / (rows[i].d - rows[i - 1].d);
    }
    return RowAngle(rows[N - 1], h);
}

float Finite01(float p)
{
    if (!(p >= 0.0f)) return 0.0f;  // NaN and below
    return p > 1.0f ? 1.0f : p;
}

// Zero counts as positive, so a point exactly on the axis still gets a side to be pushed towards.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

VECTOR4 Turned(float r, ANGLE16 angle)
{
    const VECTOR4 v{0.0f, 0.0f, r, 0.0f};
    VECTOR4 out;
    Math_RotateAboutY(&out, &v, angle);
    return out;
}

ANGLE16 AnyAngle() { return Rand_IntRange(-32768, 32768); }

}  // namespace

const SHOT_CHANCE_CURVES Shot_SwishCurves = {{
    {0.0f, 0.5f, 1.0f, 0.1f, 0.6f, 0.95f},
    {0.0f, 0.5f, 0.7f, 0.1f, 0.4f, 0.8f},
    {0.0f, 0.33f, 0.6f, 0.0f, 0.3f, 0.7f},
    {0.0f, 0.1f, 1.0f, 0.0f, 0.05f, 0.1f},
    {0.0f, 0.1f, 1.0f, 0.0f, 0.02f, 0.05f},
}};

const SHOT_CHANCE_CURVES Shot_CleanMissCurves = {{
    {0.0f, 0.2f, 0.45f, 0.2f, 0.1f, 0.0f},
    {0.0f, 0.2f, 0.35f, 0.25f, 0.15f, 0.0f},
    {0.0f, 0.15f, 0.3f, 0.3f, 0.2f, 0.0f},
    {0.0f, 0.1f, 1.0f, 0.45f, 0.35f, 0.0f},
    {0.0f, 0.1f, 1.0f, 0.9f, 0.6f, 0.4f},
}};

SHOT_PLAN* Shot_GetPlan() { return &g_plan; }

// Moves a release point, in metres, out of the backboard and away from the ring so the ball does
// not start inside either. The work is done on absolute x and z, so one set of tests serves both
// baskets and both sides; the signs are put back on writing. Height is never changed.
void Shot_ClampRelease(VECTOR4* point)
{
    const float r = BallRadiusCm();
    const float sx = Sign(point->x), sz = Sign(point->z);
    float x = std::fabs(point->x) * 100.0f, y = point->y * 100.0f, z = std::fabs(point->z) * 100.0f;
    if (z > BOARD_FRONT_Z - r && z < BOARD_BACK_Z + r && x < BOARD_HALF_WIDTH + r && y > kBoardBottom - r &&
        y < kBoardTop + r) {
        // The local z is updated as well, so the ring tests below see the moved point.
        z = BOARD_FRONT_Z - r - kInFront;
        point->z = sz * z / 100.0f;
    }
    if (y - r > kRimTop) return;
    const float clear = r + kRingTube + kInFront;
    // Level with the ring centre or behind it, the way out is sideways, since a push straight away
    // from the ring could lead into the board.
    if (z >= kRingLineZ && x <= clear) {
        point->x = sx * clear / 100.0f;
        return;
    }
    const float dz = z - BASKET_RING_Z;
    const float w = std::sqrt(x * x + dz * dz);
    const float out = r + kRingTube + kRingClear;
    if (!(w <= out)) return;
    // Directly under the centre there is no direction to scale, and out / w would blow up, so the
    // point goes towards midcourt.
    if (w < kInFront) {
        point->x = 0.0f;
        point->z = sz * (BASKET_RING_Z - clear) / 100.0f;
        return;
    }
    const float k = out / w;
    point->x = sx * x * k / 100.0f;
    point->z = sz * (BASKET_RING_Z + dz * k) / 100.0f;
}

// The tables hold angles above the horizontal, but the result is measured from the vertical: a
// normal shot from 5 m reads 45, kind 1 raises it to 50, and 40 degrees is returned. The close
// table takes precedence over the bank table.
ANGLE16 Shot_LaunchAngle(const VECTOR4* target, const VECTOR4* release, int32_t kind, int32_t bank, int32_t close)
{
    const float h = release->y - kRimPlaneM;
    const float dx = target->x - release->x, dz = target->z - release->z;
    float d = std::sqrt(dx * dx + dz * dz);
    float e;
    if (close) {
        e = TableAngle(kCloseRows, d, h);
    } else if (bank) {
        if (std::fabs(release->x) < kBankLaneM) {
            const float b = target->z > 0.0f ? kBoardPlaneM : -kBoardPlaneM;
            // From beside the ring the board can be nearer than the target: a release 1.5 m to the
            // side, level with the ring, has d = 1.5 but only 0.381 to the board plane, and the
            // steeper short rows apply.
            const float toBoard = std::fabs(release->z - b);
            if (toBoard < d) d = toBoard;
        }
        e = TableAngle(kBankRows, d, h);
    } else {
        e = TableAngle(kNormalRows, d, h);
        if (d > kKindNear && d < kKindFar && kind >= 0 && kind < SHOT_KIND_COUNT) e += kKindDegrees[kind];
    }
    return Math_DegreesToAngle(90.0f - e);
}

// ball must not be null even when body is given, as its record is copied; a null body means the
// ball's own. Heading and distance come from the clamped release, and distance is horizontal only.
void Shot_Plan(BALL_RECORD* ball, const BALL_BODY* body, int32_t side, int32_t kind, int32_t bank, int32_t softBank,
               int32_t close)
{
    SHOT_PLAN& p = g_plan;
    if (body == nullptr) body = ball->physics;
    const float s = side < 0 ? -1.0f : 1.0f;
    p.ringM = VECTOR4{0.0f, kRingYM, s * kRingZM, 1.0f};
    p.ringCm = VECTOR4{0.0f, BASKET_RING_Y, s * BASKET_RING_Z, 1.0f};
    const VECTOR4& at = body->position;
    p.releaseM = VECTOR4{at.x / 100.0f, at.y / 100.0f, at.z / 100.0f, 1.0f};
    Shot_ClampRelease(&p.releaseM);
    p.releaseCm = VECTOR4{p.releaseM.x * 100.0f, p.releaseM.y * 100.0f, p.releaseM.z * 100.0f, 1.0f};
    const float dx = p.ringCm.x - p.releaseCm.x, dz = p.ringCm.z - p.releaseCm.z;
    p.heading = Math_Atan2ToAngle(dx, dz);
    p.distance = std::sqrt(dx * dx + dz * dz);
    std::memcpy(static_cast<void*>(&p.trialBall), ball, sizeof(BALL_RECORD));
    p.trialBody = *body;
    // Must follow the copy, which brings in the live ball's physics pointer; without this, work on
    // the trial ball would reach the live body.
    p.trialBall.physics = &p.trialBody;
    p.launchAngle = Shot_LaunchAngle(&p.ringM, &p.releaseM, kind, bank, close);
    p.outcome = SHOT_OUTCOME_BLOCK{};
    p.outcome.side = s;
    p.probability = 0.0f;
    p.found = 0;
    p.tries = 0;
    p.stepsUsed = 0;
    p.made = 0;
    p.searching = 1;
    p.code = SHOT_OUTCOME_RIM;
    p.side = s;
    p.bank = bank ? 1 : 0;
    p.softBank = softBank ? 1 : 0;
    p.close = close ? 1 : 0;
    p.kind = kind;
}

float Shot_OutcomeChance(const SHOT_CHANCE_CURVES* curves, float distance, float p)
{
    // Distances past the last breakpoint, and NaN, match no segment and stay on the last one.
    int32_t i = SHOT_CURVE_BREAKPOINTS - 2;
    for (int32_t k = 0; k < SHOT_CURVE_BREAKPOINTS - 1; ++k) {
        if (distance <= kBreakpoints[k + 1]) {
            i = k;
            break;
        }
    }
    const float lo = kBreakpoints[i], hi = kBreakpoints[i + 1];
    const float d = !(distance > lo) ? lo : (distance > hi ? hi : distance);  // NaN is the near end
    const float a = AI_EvalCurve(&curves->atBreakpoint[i], p), b = AI_EvalCurve(&curves->atBreakpoint[i + 1], p);
    // At 579.12 cm, halfway between 426.72 and 731.52, the result is the mean of the two curves'
    // values.
    return a + (d - lo) * (b - a) / (hi - lo);
}

// A bank is considered before the made flag, so makes and misses can both become one. Between
// kMidBankFar and kLongBank no bank is drawn.
int32_t Shot_ChooseOutcome()
{
    const SHOT_PLAN& p = g_plan;
    if (p.bank) return SHOT_OUTCOME_BANK;
    const float d = p.distance;
    if (p.side * p.releaseCm.z < kBankLine) {
        if (d > kMidBankNear && d < kMidBankFar) {
            if (Rand_Chance(AI_EvalRamp(&kBankRamp, p.probability))) return SHOT_OUTCOME_BANK;
        } else if (d > kLongBank) {
            if (Rand_GlobalNextFloat() < kLongBankChance) return SHOT_OUTCOME_BANK;
        }
    }
    if (p.made)
        return Rand_GlobalNextFloat() < Shot_OutcomeChance(&Shot_SwishCurves, d, p.probability) ? SHOT_OUTCOME_SWISH
                                                                                               : SHOT_OUTCOME_RIM;
    return Rand_GlobalNextFloat() < Shot_OutcomeChance(&Shot_CleanMissCurves, d, p.probability) ? SHOT_OUTCOME_CLEAN_MISS
                                                                                               : SHOT_OUTCOME_RIM;
}

// The result and chance must be stored before the choice, which reads them from the plan. A chosen
// bank sticks: deciding again without a new Shot_Plan gives a bank again.
int32_t Shot_DecideOutcome(int32_t made, float p)
{
    g_plan.made = made ? 1 : 0;
    g_plan.probability = Finite01(p);
    g_plan.code = Shot_ChooseOutcome();
    if (g_plan.code == SHOT_OUTCOME_BANK) g_plan.bank = 1;
    return g_plan.code;
}

int32_t Shot_RollOutcome(float p)
{
    const float q = Finite01(p);
    return Shot_DecideOutcome(Rand_GlobalNextFloat() < q ? 1 : 0, q);
}

// Marks the shot as made whatever the code, so bank and rim aims use their made ranges.
void Shot_ForceOutcome(int32_t code, float p)
{
    g_plan.made = 1;
    g_plan.probability = Finite01(p);
    g_plan.code = code;
    if (code == SHOT_OUTCOME_BANK) g_plan.bank = 1;
}

// Writes an offset in metres around zero, not a court position. When last is set, a made shot is
// aimed as a swish whatever its code; the plan itself is not changed.
void Shot_ChooseAim(VECTOR4* out, const SHOT_PLAN* plan, int32_t last)
{
    const float r0 = BallRadiusCm();
    const float inner = kRingInner - r0;
    int32_t code = plan->code;
    if (last && plan->made) code = SHOT_OUTCOME_SWISH;
    VECTOR4 v{0.0f, 0.0f, 0.0f, 0.0f};
    switch (code) {
    case SHOT_OUTCOME_SWISH: v = Turned(Rand_GlobalNextFloat() * (kRingInner - r0 - 2.0f), AnyAngle()); break;
    case SHOT_OUTCOME_BANK: {
        float lo = 0.0f, hi = kBankRingOuter;
        if (!plan->made) {
            lo = kBankRingOuter - r0;
            hi = plan->distance > kLongBank ? kBankMissFar : kBankRingOuter;
        }
        // The half turn points from the ring towards midcourt at either basket, and the quarter
        // turn each way keeps the offset on that half.
        const ANGLE16 base = plan->side > 0.0f ? 32768 : 0;
        v = Turned(Rand_FloatRange(lo, hi), base + Rand_IntRange(-16384, 16384));
        break;
    }
    case SHOT_OUTCOME_CLEAN_MISS: {
        const float extra = Math_InterpolateKeys(kCleanMissExtra, 4, plan->distance);
        // Ball radius plus ring and tube, with 2 cm to spare, keeps the ball off the rim even when
        // the random extra is zero.
        const float r = r0 + kRingTube + 2.0f + Rand_GlobalNextFloat() * extra;
        v = Turned(r, plan->heading + 16384 + Rand_IntRange(0, 32768));
        break;
    }
    default: {
        // Semi-axes in cm: a past the ring along the heading, b short of it, c across. Misses
        // widen with distance: at 335.28 cm q is 0.5, giving a = 35.5, b = 29 and c = 27.5.
        float a = 30.0f, b = 30.0f, c = kRingInner;
        if (!plan->made) {
            const float d = plan->distance < 121.92f ? 121.92f : (plan->distance > 548.64f ? 548.64f : plan->distance);
            const float q = (d - 121.92f) / 426.72f;
            a = 30.0f + 11.0f * q;
            b = 28.0f + 2.0f * q;
            c = 25.0f + 5.0f * q;
        }
        bool accepted = false;
        for (int32_t i = 0; i < kEllipseDraws && !accepted; ++i) {
            const ANGLE16 angle = AnyAngle();
            const float semi = std::abs(angle) <= 16383 ? a : b;
            // Starting at inner, the ring radius less the ball's, leaves out offsets where the
            // ball would drop through without reaching the rim.
            const VECTOR4 t = Turned(inner + Rand_GlobalNextFloat() * (semi - inner), angle);
            const float ex = t.x / c, ez = t.z / semi;
            if (ex * ex + ez * ez < 1.01f) {
                Math_RotateAboutY(&v, &t, plan->heading);
                accepted = true;
            }
        }
        // c never exceeds a or b, so this fallback stays within the ellipse in any direction and
        // needs no test.
        if (!accepted) v = Turned(inner + Rand_GlobalNextFloat() * (c - inner), AnyAngle());
        break;
    }
    }
    *out = VECTOR4{v.x * 0.01f, v.y * 0.01f, v.z * 0.01f, 0.0f};
}

float Shot_BackboardRestitution() { return SHOT_BACKBOARD_RESTITUTION; }
