/*
 * Computes where a defender should stand against an attacker, and the flags that go with the spot.
 * ManDefense_Spot sends a defender to the on-ball or the off-ball path, and both build a
 * GUARD_CONTEXT first: directions, distances, depth limit and pressure for the pair. The on-ball
 * path places him between the handler and the basket, while the off-ball path weighs the ball line
 * against the basket line and then blends in help. Building a context also writes the shared
 * DEFENDER_STATE and ATTACKER_STATE, whose remembered values widen the next frame's thresholds so
 * that spots don't flicker. Defense_UpdateAttackerFlags refreshes the side and depth flags that
 * the contexts read. The remaining functions are geometry tests on a player's position, movement
 * and stick.
 */
#include "basketball/code/ai/defencespot.h"

#include <cmath>
#include <cstdlib>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defence_local.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/gamerules.h"
#include "basketball/code/defenseinstructions.h"

using namespace teamplay;
using namespace defence;

namespace {

// Rating slots the auto pressure reads.
constexpr int32_t kRatingThree = 4;
constexpr int32_t kRatingMid = 3;

// Rows are the guard mode; column 0 is for the attacker who is the ball focus, columns 1-5 for
// position ids. A positive entry is a radius around the basket. Any other entry is a distance up
// the court from the end line, stored negated: -1280.16 reaches 1280.16 from that line.
constexpr float kDepthLimits[5][6] = {
    {792.48f, 792.48f, 792.48f, 792.48f, 914.4f, 914.4f},
    {-1432.56f, -1280.16f, -1280.16f, -1005.84f, 914.4f, 914.4f},
    {-2148.84f, -1981.2f, -1981.2f, -1371.6f, -914.4f, -914.4f},
    {-2865.12f, -2560.32f, -2560.32f, -1981.2f, -1219.2f, -914.4f},
    {457.2f, 335.28f, 640.08f, 822.96f, 975.36f, 0.0f},
};
// Smallest z toward the offence's basket that a mode 0 off-ball spot may have, indexed by position
// id minus 1. The second table replaces this one while the attacker's team play is in state 2.
constexpr float kHoldLines[5] = {548.64f, 701.04f, 701.04f, 1005.84f, 1066.8f};
constexpr float kHoldLinesUpcourt[5] = {579.12f, 762.0f, 853.44f, 1219.2f, 1249.68f};

float DistXZ(const VECTOR4& a, const VECTOR4& b) { return std::sqrt(DistSqXZ(a, b)); }

// Points closer together than 1.0e-4 give a zero vector, so callers that scale the result get no
// offset instead of dividing by zero.
VECTOR4 UnitXZ(const VECTOR4& from, const VECTOR4& to)
{
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float l = std::sqrt(dx * dx + dz * dz);
    if (l < 1.0e-4f) return VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    return VECTOR4{dx / l, 0.0f, dz / l, 0.0f};
}

int32_t AngleOf(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
// Wraps an angle difference to -32768..32767, the short way round. For example 65000 - 500 = 64500
// becomes -1036.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
// Angles run 65536 to the turn, with 0 along +z and 16384 along +x, which is why x takes the sine
// and z the cosine.
VECTOR4 Dir(int32_t angle)
{
    const float r = static_cast<float>(angle) * (3.14159265f / 32768.0f);
    return VECTOR4{std::sin(r), 0.0f, std::cos(r), 0.0f};
}

int32_t OffenceDir() { return Game_GetOffenseDirection() < 0 ? -1 : 1; }

bool HoldsBall(const COURT_ACTOR* a) { return a != nullptr && Holder() == a; }

// The angle from a toward the basket side: turned by up to 'turn' from the ball angle toward the
// basket angle, the side kept with a little hysteresis.
int32_t TurnToward(GUARD_CONTEXT* ctx, int32_t amount, bool fraction, float part)
{
    DEFENDER_STATE* s = Defense_GetDefenderState(ctx->defender);
    const uint32_t diff = static_cast<uint16_t>(static_cast<uint32_t>(ctx->basketAngle - ctx->ballAngle));
    // The switch point sits 910 units (5 degrees) either side of a half turn, depending on the
    // side chosen last time. With ball and basket in nearly opposite directions, a small movement
    // would otherwise flip the spot from one side of the attacker to the other.
    const uint32_t limit = s != nullptr && s->sideChoice ? 33678u : 31858u;
    const bool left = diff < limit;
    if (s != nullptr) s->sideChoice = left ? 1 : 0;
    int32_t gap = Signed16(ctx->basketAngle - ctx->ballAngle);
    if (gap < 0) gap = -gap;
    // With a fraction the step is a share of the gap: ball angle 0, basket angle 12000 and part
    // 2/3 give 8000. Without one, 'amount' is used as it is, so the caller must know that the gap
    // is larger.
    int32_t step = fraction ? static_cast<int32_t>(static_cast<float>(gap) * part) : amount;
    return left ? ctx->ballAngle + step : ctx->ballAngle - step;
}

// Puts the spot around the anchor two thirds of the way from the ball direction to the basket
// direction. The distance is the contact spacing plus a cushion that widens with the ball's
// distance and shrinks with pressure, near the basket, and when ball and basket lie on opposite
// sides of the attacker.
void NormalStep(VECTOR4* spot, GUARD_CONTEXT* ctx, const VECTOR4& anchor)
{
    int32_t gap = Signed16(ctx->ballAngle - ctx->basketAngle);
    if (gap < 0) gap = -gap;
    float o = ctx->spacing + Ramp(24576.0f, 1.0f, 32768.0f, 0.25f, static_cast<float>(gap)) *
                                 Ramp(182.88f, 30.48f, 1219.2f, 182.88f, ctx->ballDistance) *
                                 Ramp(182.88f, 0.0f, 487.68f, 1.0f, ctx->basketDistance) * Ramp(0.0f, 1.5f, 1.0f, 0.5f, ctx->pressure) *
                                 (Defense_IsBoxAndOne() ? 0.25f : 1.0f);
    const VECTOR4 d = Dir(TurnToward(ctx, 0, true, 2.0f / 3.0f));
    *spot = VECTOR4{anchor.x + d.x * o, 0.0f, anchor.z + d.z * o, 1.0f};
}

// Starts from the normal spot and pulls its x in toward the ball's side, to within b of the
// middle. Pressure weakens the pull: with ballSide 1, b 335.28 and a spot at x = -600, pressure 0
// moves it to -335.28, but pressure 1 keeps a fifth of the pull and gives about -547.
void HelpSideStep(VECTOR4* spot, GUARD_CONTEXT* ctx, const VECTOR4& anchor)
{
    const float b = Ramp(243.84f, 182.88f, 609.6f, 335.28f, std::fabs(anchor.x));
    NormalStep(spot, ctx, anchor);
    const float target = ctx->ballSide > 0.0f ? std::fmax(spot->x, -b) : std::fmin(spot->x, b);
    spot->x += (target - spot->x) * Math_ClampFloat((1.0f - 0.8f * Math_ClampFloat(ctx->pressure, 0.0f, 1.0f)) * std::fabs(ctx->ballSide), 0.0f, 1.0f);
}

// Keeps the guard angle at most 7282 units (40 degrees) off the ball line. When the basket
// direction is already inside that, it is used directly; the two results meet at the limit, so the
// angle doesn't jump.
int32_t GuardAngle(GUARD_CONTEXT* ctx)
{
    int32_t gap = Signed16(ctx->ballAngle - ctx->basketAngle);
    if (gap < 0) gap = -gap;
    if (gap <= 7282) return ctx->basketAngle;
    return TurnToward(ctx, 7282, false, 0.0f);
}

bool OffBallEngage(COURT_ACTOR* d, const GUARD_CONTEXT* ctx)
{
    if (ctx->fronting) return true;
    const uint32_t k = MoveKind(ctx->attacker);
    if (k == 0x4E) return true;
    // The limit is a little wider than the 1.0 under which OffBallSpot adjusts the spot, so a
    // defender whose spot is being adjusted is also flagged as engaged.
    if (PositionRule_GetTimer(d) < 1.2f) return true;
    return d->control != nullptr && (d->control->stateBits & 0x5u) != 0;
}

// Takes out of the attacker's predicted point the part that would carry him through a close
// defender. With the defender straight in the way the whole advance along that line is removed;
// the effect fades to nothing when the point lies 16384 units (90 degrees) off the defender's
// direction.
void StayInFront(const GUARD_CONTEXT* ctx, VECTOR4* p)
{
    const VECTOR4 a = Pos(ctx->attacker);
    // For the ball holder the point first leans a tenth of the way to the ball, so the guard
    // favours the side the ball is on.
    if (HoldsBall(ctx->attacker)) {
        VECTOR4 ball{};
        Ball_GetGameBallPosition(&ball);
        p->x += (ball.x - p->x) * 0.1f;
        p->z += (ball.z - p->z) * 0.1f;
    }
    const VECTOR4 d = Pos(ctx->defender);
    if (DistSqXZ(a, d) >= 274.32f * 274.32f) return;
    int32_t delta = Signed16(AngleOf(a, d) - AngleOf(a, *p));
    if (delta < 0) delta = -delta;
    const float keys[3][2] = {{5461.0f, 1.0f}, {11833.0f, 0.6f}, {16384.0f, 0.0f}};
    const float w = Defense_Curve(keys, 3, static_cast<float>(delta));
    if (w <= 0.0f) return;
    const VECTOR4 u = UnitXZ(a, d);
    const float along = (p->x - a.x) * u.x + (p->z - a.z) * u.z;
    p->x -= u.x * along * w;
    p->z -= u.z * along * w;
}

// The point the on-ball spot is built from. It is the attacker's move target when his flag 0x10 is
// set, otherwise his position led by 0.15 of his velocity. The depth clamp comes last so that
// neither the lead nor the lean to the ball can carry it past the limit.
VECTOR4 BasePosition(const GUARD_CONTEXT* ctx)
{
    const COURT_ACTOR* a = ctx->attacker;
    VECTOR4 p = Pos(a);
    if ((a->flags & 0x10u) != 0) {
        Actor_GetMoveTarget(a, &p);
        p.y = 0.0f;
    } else if (a->motion != nullptr) {
        p.x += a->motion->current.velocity.x * 0.15f;
        p.z += a->motion->current.velocity.z * 0.15f;
    }
    p.y = 0.0f;
    p.w = 1.0f;
    StayInFront(ctx, &p);
    GuardContext_ClampDepth(&p, ctx);
    return p;
}

// Slides the spot toward the basket when the defender is far from his man, so that he cuts him off
// rather than chasing. Nothing happens up to path distance a, and the effect is full at b. b must
// be greater than a, since their difference is a divisor.
void CloseOut(const GUARD_CONTEXT* ctx, VECTOR4* spot, float a, float b)
{
    const float p = Defense_PathDistance(ctx->defender, ctx->attacker);
    if (p <= a || Defense_GetState()->hold) return;
    const VECTOR4 basket = Basket();
    const VECTOR4 v{basket.x - spot->x, 0.0f, basket.z - spot->z, 0.0f};
    const float len = std::sqrt(v.x * v.x + v.z * v.z);
    // The share of the way to the basket is at most 0.5 here. It is halved far from the basket,
    // then scaled by 0.5 to 1.3 for the attacker's speed toward it. At full path distance, within
    // 457.2 of the basket and with a standing attacker, it is 0.5 * 1 * 0.66 = 0.33. The ceiling
    // is 0.65, so the spot never reaches the basket.
    float f = (std::fmin(b, p) - a) * 0.5f / (b - a);
    f *= 1.0f - 0.5f * (Math_ClampFloat(len, 457.2f, 1219.2f) - 457.2f) / 762.0f;
    float s = 0.0f;
    if (ctx->attacker->motion != nullptr)
        s = ctx->attacker->motion->current.velocity.x * ctx->toBasket.x + ctx->attacker->motion->current.velocity.z * ctx->toBasket.z;
    f *= (Math_ClampFloat(s, -76.2f, 304.8f) + 76.2f) * 0.8f / 381.0f + 0.5f;
    spot->x += v.x * f;
    spot->z += v.z * f;
}

// Shifts the spot at right angles to the basket line, toward the middle of the court. The shift is
// zero for an attacker straight on or level with the basket, grows between 304.8 and 609.6 from
// it, and fades out as pressure goes from 0.5 to 1.
VECTOR4 LateralOffset(const GUARD_CONTEXT* ctx)
{
    const int32_t b = Signed16((OffenceDir() > 0 ? 0 : -32768) - ctx->basketAngle);
    const float keys[6][2] = {{0.0f, 0.0f}, {7282.0f, 30.0f}, {10923.0f, 20.0f}, {14564.0f, 20.0f}, {16384.0f, 0.0f}, {17294.0f, 0.0f}};
    float c = std::trunc(Defense_Curve(keys, 6, static_cast<float>(b < 0 ? -b : b)));
    if (b < 0) c = -c;
    const float m = (Math_ClampFloat(ctx->basketDistance, 304.8f, 609.6f) - 304.8f) * c / 304.8f;
    const float r = m * (1.0f - 2.0f * (Math_ClampFloat(ctx->pressure, 0.5f, 1.0f) - 0.5f));
    return VECTOR4{-ctx->toBasket.z * r, 0.0f, ctx->toBasket.x * r, 0.0f};
}

// Gives the direction in which a pressing defender is moved off the handler's line, so that one
// way past him is closed and the other left open.
int32_t ForceAngle(const VECTOR4& p, int32_t side)
{
    const int32_t dir = OffenceDir();
    const VECTOR4 basket = Basket();
    if (p.z * static_cast<float>(dir) > 0.0f) {
        int32_t r = AngleOf(p, basket);
        // Within 419.1 of the basket he is no longer steered: the direction is straight at the
        // basket.
        if (DistSqXZ(p, basket) < 175644.84f) return r;
        const float keys[4][2] = {{0.0f, 0.0f}, {5461.0f, -5461.0f}, {14564.0f, -5461.0f}, {16384.0f, -2731.0f}};
        const int32_t sr = Signed16(r);
        // With the offence going to +z, a point at positive x and basket angle -8000 gets a
        // correction of -5461. The result, -13461, leans further to the middle and leaves the
        // sideline open.
        int32_t c = static_cast<int32_t>(std::trunc(Defense_Curve(keys, 4, static_cast<float>(sr < 0 ? -sr : sr))));
        if (p.x * static_cast<float>(dir) < 0.0f) c = -c;
        return r + c;
    }
    const float ax = std::fabs(p.x);
    // Sides follow the offence's direction: 2 where x times the direction is positive, else 1.
    // When the defender's zoneSide names the other half, he is placed slightly to the outside,
    // which turns the handler across. Otherwise he is placed well to the inside and holds the
    // handler on his sideline.
    const int32_t pointSide = p.x * static_cast<float>(dir) > 0.0f ? 2 : 1;
    int32_t r;
    if (side != 0 && side != pointSide) {
        const float keys[3][2] = {{0.0f, 3641.0f}, {274.32f, 2731.0f}, {762.0f, 2731.0f}};
        r = static_cast<int32_t>(std::trunc(Defense_Curve(keys, 3, ax)));
    } else {
        const float keys[3][2] = {{0.0f, -8192.0f}, {274.32f, -10012.0f}, {762.0f, -10923.0f}};
        r = static_cast<int32_t>(std::trunc(Defense_Curve(keys, 3, ax)));
    }
    // The curve values are for an offence going to +z from a point at positive x. These two lines
    // mirror them, first for the other basket and then for the other half of the court.
    if (dir < 0) r = -r - 32768;
    if (p.x < 0.0f) r = -r;
    return r;
}

// Judges where the defender stands now, not the spot being computed. He must be close, near the
// attacker's line to the basket and at a small enough angle off it. Control bit 0x10 loosens all
// three limits, for example the range from 213.36 to 243.84.
bool InPath(const GUARD_CONTEXT* ctx)
{
    const COURT_ACTOR* d = ctx->defender;
    const bool wide = d->control != nullptr && (d->control->stateBits & 0x10u) != 0;
    const float lineLimit = wide ? 91.44f : 83.82f;
    const int32_t angleLimit = wide ? 9102 : 7282;
    const float rangeSq = wide ? 59457.95f : 45522.49f;
    if (DistSqXZ(Pos(d), Pos(ctx->attacker)) >= rangeSq) return false;
    if (std::fabs(Defense_SignedLineDistance(d, ctx->attacker)) >= lineLimit) return false;
    return Actor_GetOffLineAngle(d, ctx->attacker) < angleLimit;
}

void OnBallSpot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a, int32_t mode, int32_t turn)
{
    GUARD_CONTEXT ctx{};
    GuardContext_Init(&ctx, d, a, mode);
    // Set after GuardContext_Init because that clears the whole context.
    ctx.maxTurn = turn;
    GAME_STATE* g = Game_GetState();
    const bool inbound = g->phase == PHASE_DEAD_BALL;
    const bool farStart = g->restartSpot.z * static_cast<float>(OffenceDir()) > -182.88f;
    // At a dead ball that restarts outside the deep backcourt, a defender whose team isn't
    // pressing and whose man is out of range is placed as an off-ball defender instead.
    if (inbound && !ctx.inRange && !DefenseSet_IsPress(Defense_GetSet(d->team)) && farStart) {
        OffBall_Spot(out, d, a);
        return;
    }
    out->flags = DEFSPOT_ENGAGED;
    // While he is already in move 0x1F with this attacker as post partner, his spot is his own
    // position, so the two aren't pulled apart.
    if (MoveKind(d) == 0x1F && Mvs_GetPostPartner(d) == a) {
        out->position = Pos(d);
        out->position.w = 1.0f;
        return;
    }
    VECTOR4 spot;
    if (ctx.mode > 0 && ctx.basketDistance > 1005.84f) {
        // Pressing far out: in front of the handler, turned to force him to the side.
        const VECTOR4 base = BasePosition(&ctx);
        const float k = GuardContext_GetBackoff(&ctx);
        if (k > 0.0f) out->flags |= DEFSPOT_BACKED_OFF;
        const float gap = ctx.spacing + k;
        const VECTOR4 point{base.x + ctx.toBasket.x * gap, 0.0f, base.z + ctx.toBasket.z * gap, 1.0f};
        const DEFENDER_STATE* s = Defense_GetDefenderState(d);
        const int32_t f = ForceAngle(point, s != nullptr ? s->zoneSide : 0);
        const VECTOR4 u = Dir(f);
        spot = VECTOR4{point.x + u.x * 76.2f, 0.0f, point.z + u.z * 76.2f, 1.0f};
        if (OnBall_IsBeaten(d, a)) out->flags |= DEFSPOT_BEATEN;
        CloseOut(&ctx, &spot, 15.24f, 167.64f);
    } else {
        VECTOR4 base = BasePosition(&ctx);
        // Here the base is closed out before the gap is added, so the gap keeps its full size. The
        // pressing branch does it last, on the finished spot.
        CloseOut(&ctx, &base, 30.48f, 91.44f);
        if (OnBall_IsBeaten(d, a)) out->flags |= DEFSPOT_BEATEN;
        const float near[3][2] = {{0.0f, 91.44f}, {0.5f, 60.96f}, {1.0f, 15.24f}};
        const float far[3][2] = {{0.0f, 213.36f}, {0.5f, 106.68f}, {1.0f, 38.1f}};
        const float lo = Defense_Curve(near, 3, ctx.pressure);
        const float hi = Defense_Curve(far, 3, ctx.pressure);
        const float bd = DistXZ(base, Basket());
        // The gap blends from the near to the far curve as the base goes from 304.8 to 609.6 from
        // the basket. At pressure 0.5 and 457.2 out, it is halfway between 60.96 and 106.68, that
        // is 83.82. The backoff is added on top.
        float g2 = lo + (hi - lo) * (Math_ClampFloat(bd, 304.8f, 609.6f) - 304.8f) / 304.8f;
        const float k = GuardContext_GetBackoff(&ctx);
        if (k > 0.0f) {
            out->flags |= DEFSPOT_BACKED_OFF;
            g2 += k;
        }
        const VECTOR4 lat = LateralOffset(&ctx);
        spot = VECTOR4{base.x + ctx.toBasket.x * (ctx.spacing + g2) + lat.x, 0.0f, base.z + ctx.toBasket.z * (ctx.spacing + g2) + lat.z, 1.0f};
        COURT_ACTOR* other = Defense_FindMatchedPlayer(a);
        // When another player matched to this attacker is close to him, the two spots are kept at
        // least 'turn' apart as seen from the base. With a turn of 8000 and a spot 3000 to the
        // negative side of the teammate, the spot moves to 8000 on that same side.
        if (turn != 0 && other != nullptr && other != d && Actor_GetDistToActor(other, a) < 243.84f) {
            const int32_t toSpot = AngleOf(base, spot);
            const int32_t toOther = AngleOf(base, Pos(other));
            int32_t off = Signed16(toSpot - toOther);
            if ((off < 0 ? -off : off) < turn) {
                const int32_t angle = toOther + (off < 0 ? -turn : turn);
                const float len = std::fmin(DistXZ(base, spot), 243.84f);
                const VECTOR4 u = Dir(angle);
                spot = VECTOR4{base.x + u.x * len, 0.0f, base.z + u.z * len, 1.0f};
            }
        }
    }
    Play_ClampToCourt(&spot, -121.92f);
    spot.y = 0.0f;
    spot.w = 1.0f;
    out->position = spot;
    if (InPath(&ctx)) out->flags |= DEFSPOT_IN_PATH;
}

// The set's extent serves as the guard mode. A half-court set is raised to mode 1 at a dead ball
// that doesn't restart deep in the backcourt, which gives the longer pick-up limits measured from
// the end line.
int32_t OnBallMode(COURT_ACTOR* d)
{
    int32_t mode = Defense_GetExtent();
    GAME_STATE* g = Game_GetState();
    if (g->phase == PHASE_DEAD_BALL && mode == 0 && g->restartSpot.z * static_cast<float>(OffenceDir()) > -182.88f) mode = 1;
    (void)d;
    return mode;
}

void OffBallSpot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a, bool sink)
{
    GUARD_CONTEXT ctx{};
    GuardContext_Init(&ctx, d, a, Defense_GetExtent());
    // Has to follow GuardContext_Init, which clears it.
    ctx.forcedSink = sink ? 1 : 0;
    *out = GUARD_TARGET{};
    VECTOR4 spot{};
    GAME_STATE* g = Game_GetState();
    const bool legal = g->phase == PHASE_LIVE;
    // The phase test comes first on purpose: PostDefense_CheckFront writes the defender's control
    // record, and that must not happen outside live play.
    if (legal && PostDefense_CheckFront(d, a)) {
        Actor_GetMoveTarget(a, &spot);
        ctx.fronting = 1;
    } else {
        VECTOR4 anchor = Pos(a);
        anchor.y = 0.0f;
        anchor.w = 1.0f;
        // The ball and the attacker are on opposite halves of the court, split by the middle line.
        const bool helpSide = !Defense_IsBoxAndOne() && ctx.ballSide * anchor.x < 0.0f;
        const ATTACKER_STATE* as = Defense_GetAttackerState(a);
        // The order of these cases matters. A man near the basket is played on the ball side at
        // contact distance even when a sink was asked for; help-side positioning is tried only
        // after both.
        if (as != nullptr && as->nearBasket) {
            spot = VECTOR4{anchor.x + ctx.toBall.x * ctx.spacing, 0.0f, anchor.z + ctx.toBall.z * ctx.spacing, 1.0f};
        } else if (ctx.forcedSink || (as != nullptr && as->farOut && ctx.inRange)) {
            const VECTOR4 u = Dir(GuardAngle(&ctx));
            // A sinking defender is drawn toward the ball by 0.3 of its distance, fading out close
            // to the basket. With the ball 600 away and the attacker well out, that is 180.
            const float pull = 0.3f * ctx.ballDistance * Ramp(182.88f, 0.0f, 487.68f, 1.0f, ctx.basketDistance);
            spot = VECTOR4{anchor.x + u.x * ctx.spacing + ctx.toBall.x * pull, 0.0f, anchor.z + u.z * ctx.spacing + ctx.toBall.z * pull, 1.0f};
        } else if (helpSide && (ctx.deep || (as != nullptr && as->deep))) {
            HelpSideStep(&spot, &ctx, anchor);
        } else {
            NormalStep(&spot, &ctx, anchor);
        }
        // The depth line is held before help is blended in, so a help spot may still leave that
        // line.
        GuardContext_HoldLine(&spot, &ctx);
        if (!Defense_IsBoxAndOne()) {
            VECTOR4 blended{};
            Help_ApplySpot(&blended, d, &spot);
            spot = blended;
        }
    }
    out->position = spot;
    out->position.y = 0.0f;
    out->position.w = 1.0f;
    // Adjusted after help and before the court clamp, so the adjusted spot is kept in bounds too.
    // The flags are assigned afterwards and replace whatever the record held.
    if (PositionRule_GetTimer(d) < 1.0f) PositionRule_AdjustSpot(out, d, a);
    Play_ClampToCourt(&out->position, -60.96f);
    out->flags = OffBallEngage(d, &ctx) ? DEFSPOT_ENGAGED : 0u;
    if (OffBall_IsBeaten(d, a)) out->flags |= DEFSPOT_BEATEN;
}

}  // namespace

// Piecewise linear lookup over (x, value) keys, which must be in ascending x. Outside the keys the
// end values hold, and no keys give 0. With keys 0 -> 91.44 and 0.5 -> 60.96, x = 0.25 gives 76.2.
float Defense_Curve(const float (*keys)[2], int32_t n, float x)
{
    if (n <= 0) return 0.0f;
    if (x <= keys[0][0]) return keys[0][1];
    for (int32_t i = 1; i < n; ++i) {
        if (x <= keys[i][0]) {
            const float span = keys[i][0] - keys[i - 1][0];
            if (span <= 0.0f) return keys[i][1];
            return keys[i - 1][1] + (keys[i][1] - keys[i - 1][1]) * (x - keys[i - 1][0]) / span;
        }
    }
    return keys[n - 1][1];
}

// Fills the context for one defender and attacker and returns the defender's ball focus, or null.
// It isn't a pure query: the depth and flag steps below update the attacker's shared state and the
// defender's tight flag.
COURT_ACTOR* GuardContext_Init(GUARD_CONTEXT* ctx, COURT_ACTOR* d, COURT_ACTOR* a, int32_t mode)
{
    *ctx = GUARD_CONTEXT{};
    ctx->defender = d;
    ctx->attacker = a;
    // The mode picks a row of kDepthLimits, so it must stay inside that table.
    ctx->mode = mode < 0 ? 0 : (mode > GUARD_MODE_SPECIAL ? GUARD_MODE_SPECIAL : mode);
    const DEFENDER_STATE* s = Defense_GetDefenderState(d);
    COURT_ACTOR* focus = s != nullptr ? s->ballFocus : nullptr;
    const VECTOR4 basket = Basket();
    const VECTOR4 at = Pos(a);
    // A defender with a ball focus treats that player's position as the ball; without one, the
    // real ball is used.
    if (focus != nullptr) {
        ctx->ballPoint = Pos(focus);
        const ATTACKER_STATE* fs = Defense_GetAttackerState(focus);
        ctx->deep = fs != nullptr ? fs->deep : 0;
    } else {
        Ball_GetGameBallPosition(&ctx->ballPoint);
        ctx->deep = ctx->ballPoint.z * static_cast<float>(OffenceDir()) >= 853.44f;
    }
    ctx->toBasket = UnitXZ(at, basket);
    ctx->toBall = UnitXZ(at, ctx->ballPoint);
    ctx->basketDistance = DistXZ(at, basket);
    ctx->endLineDistance = 1432.56f - at.z * static_cast<float>(OffenceDir());
    ctx->ballDistance = DistXZ(at, ctx->ballPoint);
    // The man who is the ball focus is picked up 457.2 further out than the table says.
    ctx->ballSideExtra = focus != nullptr && focus == a ? 457.2f : 0.0f;
    ctx->spacing = Contact_GetRadiusForActor(d) + Contact_GetRadiusForActor(a);
    ctx->ballSide = Ramp(-762.0f, -1.0f, 762.0f, 1.0f, ctx->ballPoint.x);
    ctx->basketAngle = AngleOf(at, basket);
    ctx->ballAngle = AngleOf(at, ctx->ballPoint);
    GuardContext_ComputeDepth(ctx);
    GuardContext_UpdateFlags(ctx);
    ctx->pressure = OnBall_GetPressure(d, a);
    return focus;
}

// depthMargin is how far the attacker is inside the limit, and above 0 he is in range. It needs
// the distances and ballSideExtra set beforehand.
void GuardContext_ComputeDepth(GUARD_CONTEXT* ctx)
{
    const int32_t id = Defense_GetPositionId(ctx->attacker);
    const int32_t col = ctx->ballSideExtra > 0.0f ? 0 : (id >= 1 && id <= 5 ? id : 1);
    const float l = kDepthLimits[ctx->mode][col];
    ATTACKER_STATE* as = Defense_GetAttackerState(ctx->attacker);
    // An attacker already in range gets 182.88 more before he leaves it. In mode 0, position id 1
    // comes into range under 792.48 and goes out at 975.36.
    const float e = as != nullptr && as->inRange ? 182.88f : 0.0f;
    ctx->depthLimit = l;
    if (l > 0.0f) {
        ctx->depthMargin = (l + e + ctx->ballSideExtra) - ctx->basketDistance;
    } else {
        ctx->depthMargin = (e + ctx->ballSideExtra - l) - ctx->endLineDistance;
    }
    ctx->inRange = ctx->depthMargin > 0.0f;
    if (as != nullptr) as->inRange = ctx->inRange;
}

// For an attacker out of range, holds the spot at the depth limit so the defender waits there. An
// attacker in range leaves it untouched.
void GuardContext_ClampDepth(VECTOR4* spot, const GUARD_CONTEXT* ctx)
{
    if (ctx->inRange) return;
    const float l = ctx->depthLimit;
    const int32_t dir = OffenceDir();
    if (l <= 0.0f) {
        // The limit becomes a line across the court, and a spot already nearer the end line stays
        // put. In mode 1 with position id 2 the line is at 1432.56 - 1280.16 = 152.4 toward the
        // basket.
        const float keep = 1432.56f - (ctx->ballSideExtra - l);
        if (dir > 0) {
            if (spot->z < keep) spot->z = keep;
        } else if (spot->z > -keep) {
            spot->z = -keep;
        }
        return;
    }
    const VECTOR4 basket = Basket();
    // With a radius, the spot is set exactly on the circle around the basket, in the direction it
    // already had.
    const VECTOR4 u = UnitXZ(basket, *spot);
    const float r = l + ctx->ballSideExtra;
    spot->x = basket.x + u.x * r;
    spot->z = basket.z + u.z * r;
}

// The off-ball version of the clamp. In mode 0 it only stops the spot from being higher up the
// court than the position's line; the other modes use the depth limit.
void GuardContext_HoldLine(VECTOR4* spot, const GUARD_CONTEXT* ctx)
{
    if (ctx->inRange) return;
    if (ctx->mode != 0) {
        GuardContext_ClampDepth(spot, ctx);
        return;
    }
    const int32_t id = Defense_GetPositionId(ctx->attacker);
    const int32_t i = id >= 1 && id <= 5 ? id - 1 : 0;
    const TEAM_PLAY_STATE* tp = ctx->attacker->team != nullptr ? ctx->attacker->team->teamPlay : nullptr;
    const float line = tp != nullptr && tp->state == 2 ? kHoldLinesUpcourt[i] : kHoldLines[i];
    const float dir = static_cast<float>(OffenceDir());
    if (spot->z * dir < line) spot->z = line * dir;
}

void GuardContext_UpdateFlags(GUARD_CONTEXT* ctx)
{
    ATTACKER_STATE* as = Defense_GetAttackerState(ctx->attacker);
    if (as != nullptr) {
        // Near the basket begins under 182.88 and ends at 213.36, so a man on the edge doesn't
        // switch the defender's spot every frame.
        as->nearBasket = ctx->basketDistance < (as->nearBasket ? 213.36f : 182.88f);
        as->farOut = ctx->basketDistance > 30449.52f;
    }
    if (DEFENDER_STATE* s = Defense_GetDefenderState(ctx->defender)) s->tight = as != nullptr ? as->nearBasket : 0;
}

// Extra gap for an attacker who is barely in range: 91.44 at margin 0 or less, none from 457.2. A
// margin of 114.3 gives 68.58.
float GuardContext_GetBackoff(const GUARD_CONTEXT* ctx) { return 91.44f * (1.0f - Math_ClampFloat(ctx->depthMargin, 0.0f, 457.2f) / 457.2f); }

// Adapts the setting to the distance from the basket. Up to 335.28 the pressure is 1 whatever the
// setting, it reaches the setting at 640.08, and it fades to 0 between 822.96 and 975.36. A
// setting of 0.4 gives 0.7 at 487.68 and 0.2 at 899.16.
float OnBall_GetPressure(COURT_ACTOR* d, COURT_ACTOR* a)
{
    const float p = OnBall_GetPressureSetting(a, d);
    const float b = Actor_GetDistanceToOffenseBasket(a);
    if (b > 822.96f) return p * (1.0f - (std::fmin(b, 975.36f) - 822.96f) / 152.4f);
    return 1.0f + (p - 1.0f) * (Math_ClampFloat(b, 335.28f, 640.08f) - 335.28f) / 304.8f;
}

// Takes the attacker first, the reverse of OnBall_GetPressure; both are COURT_ACTOR pointers, so
// the compiler won't catch a swap. The attacker's move flag 0x20 outranks the coach's instruction,
// and a setting other than 1, 2 or 3 leaves the choice to the automatic value.
float OnBall_GetPressureSetting(COURT_ACTOR* a, COURT_ACTOR* d)
{
    if (a == nullptr) return 0.0f;
    if (a->moveState != nullptr && (a->moveState->moveFlags & 0x20u) != 0) return 1.0f;
    const DEFENSE_INSTRUCTION* coach = d != nullptr && d->team != nullptr ? GameTeam_FindDefenseInstruction(d->team->sideIndex, Actor_GetRosterPlayer(a)) : nullptr;
    const int32_t setting = coach != nullptr ? coach->pressure : 0;
    if (setting == 1) return 0.0f;
    if (setting == 2 || setting == 3) return 1.0f;
    return OnBall_GetAutoPressure(a, d);
}

// Adds up terms for the attacker's rating, his usage, the shot clock, the defender's ratings and
// his team's tendency. The sum is clamped only at the end, so a negative term can cancel a
// positive one.
float OnBall_GetAutoPressure(COURT_ACTOR* a, COURT_ACTOR* d)
{
    const float three[3][2] = {{50.0f, -0.4f}, {75.0f, 0.6f}, {95.0f, 1.0f}};
    float v = Defense_Curve(three, 3, static_cast<float>(Rating(a, kRatingThree)));
    (void)kRatingMid;
    if (Help_IsHighUsage(a)) v += 1.0f;
    GAME_STATE* g = Game_GetState();
    const float shot = g->shotClock.time;
    // The last five seconds of the shot clock raise the pressure, by 0.6 with 2 seconds left and
    // by 1 at zero.
    v += 1.0f - Math_ClampFloat(shot, 0.0f, 5.0f) / 5.0f;
    if (d != nullptr) {
        const float t1[3][2] = {{50.0f, -0.3f}, {75.0f, 0.0f}, {95.0f, 0.3f}};
        const float t2[3][2] = {{50.0f, -0.1f}, {75.0f, 0.0f}, {95.0f, 0.25f}};
        const float t3[3][2] = {{50.0f, -0.15f}, {75.0f, 0.0f}, {95.0f, 0.1f}};
        v += Defense_Curve(t1, 3, static_cast<float>(Rating(d, 10))) + Defense_Curve(t2, 3, static_cast<float>(Rating(d, 37))) +
             Defense_Curve(t3, 3, static_cast<float>(Rating(d, 22)));
        const float tend[4][2] = {{0.0f, -0.75f}, {0.1f, -0.3f}, {0.9f, 0.3f}, {1.0f, 0.75f}};
        v += Defense_Curve(tend, 4, TeamTendency_GetD(d->team));
    }
    return Math_ClampFloat(v, 0.0f, 1.0f);
}

// Answers 1 unless every condition for being in control holds: the defender is close, the attacker
// is more than 792.48 from the basket, and the defender is either over 243.84 nearer to it or the
// attacker's control bits 0x5 are clear. Inside 792.48 the answer is therefore 1.
int32_t OnBall_IsBeaten(COURT_ACTOR* d, COURT_ACTOR* a)
{
    const float bd = Actor_GetDistanceToOffenseBasket(d);
    const float ba = Actor_GetDistanceToOffenseBasket(a);
    const bool buttons = a->control != nullptr && (a->control->stateBits & 0x5u) != 0;
    if (Defense_PathDistance(d, a) < 152.4f && ba > 792.48f && (ba - bd > 243.84f || !buttons)) return 0;
    return 1;
}

// A defender within 548.64 of the basket doesn't count as beaten. Farther out, his man must be
// more than 60.96 nearer the basket. With the defender's own control bits 0x5 set, it is enough
// that the man is less than 121.92 farther from it than he is.
int32_t OffBall_IsBeaten(COURT_ACTOR* d, COURT_ACTOR* a)
{
    const float bd = Actor_GetDistanceToOffenseBasket(d);
    if (bd <= 548.64f) return 0;
    const bool buttons = d->control != nullptr && (d->control->stateBits & 0x5u) != 0;
    return Actor_GetDistanceToOffenseBasket(a) - bd < (buttons ? 121.92f : -60.96f) ? 1 : 0;
}

void ManDefense_Spot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a)
{
    if (a == nullptr || d == nullptr) {
        Defense_StandardSpot(out, d, a);
        return;
    }
    const DEFENDER_STATE* s = Defense_GetDefenderState(d);
    const BALL_RECORD* ball = GameBall();
    // The receiver of a pass in the air already counts as on the ball, so his defender closes out
    // before the catch.
    const bool passTo = ball != nullptr && ball->state == BALL_STATE_PASSED && ball->holder == nullptr && ball->passReceiver == a;
    if (HoldsBall(a) || (s != nullptr && s->ballFocus == a) || passTo) {
        OnBall_Spot(out, d, a);
    } else {
        OffBall_Spot(out, d, a);
    }
}

void OffBall_Spot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a) { OffBallSpot(out, d, a, false); }
void OffBall_SinkSpot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a) { OffBallSpot(out, d, a, true); }

void OnBall_Spot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a)
{
    *out = GUARD_TARGET{};
    OnBallSpot(out, d, a, OnBallMode(d), 0);
}

void OnBall_SpotWithTurn(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a, int32_t turn)
{
    *out = GUARD_TARGET{};
    OnBallSpot(out, d, a, OnBallMode(d), turn);
}

void OnBall_SpotWithMaxTurn(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a, int32_t turn) { OnBall_SpotWithTurn(out, d, a, turn); }

// Uses the caller's mode as given, without the dead-ball change that OnBallMode makes.
void OnBall_SpotInMode(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a, int32_t mode)
{
    *out = GUARD_TARGET{};
    OnBallSpot(out, d, a, mode, 0);
}

// Runs for the defending team in live play and at dead balls. The contexts read these flags, so
// spots computed before this call use the previous values.
void Defense_UpdateAttackerFlags(TEAM_AI_RECORD* team)
{
    if (team == nullptr || team->opponent == nullptr) return;
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_LIVE && phase != PHASE_DEAD_BALL) return;
    if (phase == PHASE_DEAD_BALL) {
        if (COURT_ACTOR* inbounder = Ctrl_GetBallOwner()) {
            for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = NextOnTeam(d)) {
                const uint32_t k = MoveKind(d);
                // Defenders in these moves keep the ball focus they have; the others are turned to
                // the inbounder if he is an opponent.
                if (k == 0x08 || (k >= 0x18 && k <= 0x1A)) continue;
                if (inbounder->team == team->opponent) Help_SetBallFocus(d, inbounder);
            }
        }
    }
    const float dir = static_cast<float>(OffenceDir());
    for (COURT_ACTOR* a = team->opponent->onCourt; a != nullptr; a = NextOnTeam(a)) {
        ATTACKER_STATE* s = Defense_GetAttackerState(a);
        if (s == nullptr) continue;
        const VECTOR4 p = Pos(a);
        // Both flags have a dead band. Deep starts at 868.68 toward the basket and ends below
        // 838.2; the side changes only once the attacker is 45.72 past the middle.
        s->deep = p.z * dir >= (s->deep ? 838.2f : 868.68f);
        s->rightSide = p.x > (s->rightSide ? -45.72f : 45.72f);
    }
}

// Returns 1 when the defender should play in front of his man. Move 0x4A means he already does,
// and then the limits are looser (502.92 instead of 441.96 from the basket, blend 0.2 instead of
// 0.1) so that he doesn't drop in and out of it. It also steers him through his control record.
int32_t PostDefense_CheckFront(COURT_ACTOR* d, COURT_ACTOR* a)
{
    if (d == nullptr || a == nullptr) return 0;
    const bool f = MoveKind(d) == 0x4A;
    if ((a->flags & 0x10u) == 0 && !f) return 0;
    const float b = Actor_GetDistanceToOffenseBasket(a);
    if (b >= 441.96f && !f) return 0;
    if (b < 502.92f) {
        VECTOR4 target{};
        Actor_GetMoveTarget(a, &target);
        const float p = Help_GetBlend(d, &target);
        if (p < (f ? 0.2f : 0.1f)) {
            if (!f && Defense_PathDistance(d, a) >= 33.528f) return 0;
            VECTOR4 ball{};
            Ball_GetGameBallPosition(&ball);
            const VECTOR4 ap = Pos(a);
            // Fronting needs the ball on the attacker's half of the court, or within 182.88 of the
            // middle, where either half will do.
            const bool sameSide = (ball.x >= 0.0f) == (ap.x >= 0.0f) || std::fabs(ball.x) < 182.88f;
            if (sameSide && d->control != nullptr) {
                d->control->stateBits |= 0x8u;
                d->control->desiredSpeed = 1.0f;
                d->control->desiredHeading = Actor_GetAngleToActor(d, a) & 0xFFFF;
                // Steering toward the man is set up first, but the front counts only once the
                // defender is in the move or paired with this man. Until then bit 0x8 is taken
                // back.
                if (f || Mvs_GetPostPartner(d) == a) return 1;
                d->control->stateBits &= ~0x8u;
                return 0;
            }
        }
        return 0;
    }
    // Past 502.92 only a defender already in move 0x4A gets here. While he still has a post
    // partner he is steered along the line from the attacker to himself, away from the man.
    if (!f || Mvs_GetPostPartner(d) == nullptr || d->control == nullptr) return 0;
    d->control->desiredSpeed = 1.0f;
    d->control->desiredHeading = Actor_GetAngleToActor(a, d) & 0xFFFF;
    return 1;
}

// Perpendicular distance of the defender from the attacker's line to his target basket; the sign
// tells the side. With the attacker at the origin and the basket along +z, a defender at x = 50
// gives 50 at any z.
float Defense_SignedLineDistance(const COURT_ACTOR* d, const COURT_ACTOR* a)
{
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    const VECTOR4 ap = Pos(a);
    const VECTOR4 u = UnitXZ(ap, basket);
    const VECTOR4 dp = Pos(d);
    return (dp.x - ap.x) * u.z - (dp.z - ap.z) * u.x;
}

// A point d out from the basket toward the player, kept at least 91.44 short of him and never
// behind the basket. For a player 300 out, d = 250 gives 208.56.
void Defense_SpotOnBasketLine(VECTOR4* out, const COURT_ACTOR* player, float d)
{
    const VECTOR4 basket = Basket();
    const VECTOR4 p = Pos(player);
    const float dist = DistXZ(basket, p);
    float r = std::fmin(d, dist - 91.44f);
    if (r < 0.0f) r = 0.0f;
    const VECTOR4 u = UnitXZ(basket, p);
    *out = VECTOR4{basket.x + u.x * r, 0.0f, basket.z + u.z * r, 1.0f};
}

// The midpoint between the feet when the joint matrices can be used, otherwise the floor position.
// The joint is passed as a byte offset into the matrices, hence the multiplication by the matrix
// size.
void Defense_FacingPoint(const COURT_ACTOR* player, VECTOR4* out)
{
    Actor_GetFloorPosition(player, out);
    if (player->instance == nullptr || (player->instance->flags & 0x10u) == 0 || player->jointMatrices == nullptr) return;
    VECTOR4 a{}, b{};
    Actor_GetJointPosition(player, ACTOR_JOINT_FOOT_A * static_cast<int32_t>(sizeof(MATRIX4)), &a);
    Actor_GetJointPosition(player, ACTOR_JOINT_FOOT_B * static_cast<int32_t>(sizeof(MATRIX4)), &b);
    *out = VECTOR4{(a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f, 1.0f};
}

// Where the player is heading: his move target in the moves listed here, otherwise his position
// plus his full velocity. Without motion data it is where he stands.
void Defense_MovePoint(const COURT_ACTOR* player, VECTOR4* out)
{
    const uint32_t k = MoveKind(player);
    if (k == 0x0A || (k >= 0x8B && k <= 0x8E)) {
        Actor_GetMoveTarget(player, out);
        out->w = 1.0f;
        return;
    }
    const VECTOR4 p = Pos(player);
    const VECTOR4 v = player->motion != nullptr ? player->motion->current.velocity : VECTOR4{};
    *out = VECTOR4{p.x + v.x, 0.0f, p.z + v.z, 1.0f};
}

int32_t Defense_IsMovingToward(const COURT_ACTOR* player, const VECTOR4* point, int32_t angle)
{
    if (player == nullptr || player->motion == nullptr) return 0;
    const VECTOR4 v = player->motion->current.velocity;
    // Below a speed of 60.96 the direction of travel means little, so he counts as not moving
    // toward anything.
    if (v.x * v.x + v.z * v.z < 60.96f * 60.96f) return 0;
    const VECTOR4 p = Pos(player);
    const int32_t diff = Signed16(Math_Atan2ToAngle(v.x, v.z) - AngleOf(p, *point));
    return std::abs(diff) <= angle ? 1 : 0;
}

// Tests the intended direction rather than the actual movement, so it can be true before the
// player has begun to move. One of the move flags 0x380 and a desired speed above 0 are required.
int32_t Defense_IsStickToward(const COURT_ACTOR* player, const VECTOR4* point, int32_t angle)
{
    if (player == nullptr || player->moveState == nullptr || (player->moveState->moveFlags & 0x380u) == 0) return 0;
    const CONTROL_RECORD* c = player->control;
    if (c == nullptr || c->desiredSpeed <= 0.0f) return 0;
    const int32_t diff = Signed16(static_cast<int32_t>(c->desiredHeading) - AngleOf(Pos(player), *point));
    return std::abs(diff) <= angle ? 1 : 0;
}
