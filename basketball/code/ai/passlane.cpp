/*
 * Rates a planned pass by the players around its line and writes the verdict back into the plan.
 * PassLane_Evaluate sets up the end points and the length in a local record, and the other steps
 * share that record. The order matters: collecting needs the length, classifying needs the
 * collected players, and the choice of side needs the class. Players are judged where they are
 * expected to be shortly, not where they stand now.
 */
#include "basketball/code/ai/passlane.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"

namespace {

constexpr float kPredictAhead = 0.3f;
constexpr float kReaction = 0.4f;
constexpr float kBeyondReceiver = 121.92f;
constexpr float kLaneWidth = 121.92f;
constexpr float kTight = 22.86f;
constexpr int32_t kKindBoxOut = 0x4A;
constexpr int32_t kPassCodes[4] = {0, 2, 3, 4};

float Ramp(float x, float x0, float x1, float y0, float y1)
{
    RESPONSE_RAMP r = {x0, x1, y0, y1};
    return AI_EvalRamp(&r, x);
}

// Angles wrap at 65536, so the difference is taken the short way round: 100 against 65500 gives
// 136, not 65400. The result lies between 0 and 32768.
int32_t AbsAngleDiff(int32_t a, int32_t b)
{
    int32_t d = (a - b) & 0xFFFF;
    if (d >= 0x8000) d -= 0x10000;
    return d < 0 ? -d : d;
}

int32_t MoveKind(const COURT_ACTOR* a) { return a->moveState != nullptr ? MoveState_GetKind(a->moveState) : 0; }

COURT_ACTOR* Next(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }

struct FRAME {
    VECTOR4 origin;
    float ux, uz;  // unit along the pass
};

// The lateral sign depends on the pass direction: for a pass along +z, a point at larger x has a
// positive lateral. PassLane_ChooseEvadeSide relies on this sign.
void ToFrame(const FRAME& f, const VECTOR4& p, float* lateral, float* along)
{
    float dx = p.x - f.origin.x, dz = p.z - f.origin.z;
    *along = dx * f.ux + dz * f.uz;
    *lateral = dx * f.uz - dz * f.ux;
}

float Dist2(const VECTOR4& a, const VECTOR4& b)
{
    float dx = a.x - b.x, dz = a.z - b.z;
    return Math_Sqrt(dx * dx + dz * dz);
}

}  // namespace

// A missing actor or game record counts as a rating of 50, which gives 0.85 * 548.64, about 466
// cm/s.
float PassLane_DefenderSpeed(COURT_ACTOR* actor)
{
    PLAYER_GAME_RECORD* r = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
    float rating = r != nullptr ? static_cast<float>(AI_GetRating21(r)) : 50.0f;
    return 548.64f * Ramp(rating, 50.0f, 99.0f, 0.85f, 1.0f);
}

void PassLane_CollectPlayers(PASS_LANE_EVAL* lane, const PASS_PLAN* request, COURT_ACTOR* passer,
                             COURT_ACTOR* receiver)
{
    lane->count = 0;
    // A pass of zero length has no direction, so the frame falls back to +z instead of dividing by
    // zero.
    FRAME f{lane->passer, 0.0f, 1.0f};
    if (lane->length > 0.0f) {
        f.ux = (lane->receiver.x - lane->passer.x) / lane->length;
        f.uz = (lane->receiver.z - lane->passer.z) / lane->length;
    }
    float ballSpeed = request->passSpeed > 0.0f ? request->passSpeed
                                                : Pass_GetSpeed(0, request->flags, lane->length, lane->flags);
    const TEAM_AI_RECORD* own = passer->team;
    const TEAM_AI_RECORD* sides[2] = {own, own != nullptr ? own->opponent : nullptr};
    int32_t passerBoxesOut = MoveKind(passer) == kKindBoxOut;
    for (int32_t s = 0; s < 2; ++s) {
        if (sides[s] == nullptr) continue;
        // Both teams share the one array, own side first, so the limit has to be tested against
        // the running count and not per team.
        for (COURT_ACTOR* a = sides[s]->onCourt; a != nullptr && lane->count < PASS_LANE_MAX_PLAYERS; a = Next(a)) {
            if (a == passer || a == receiver || (a->flags & 0x1)) continue;
            PASS_LANE_PLAYER& pl = lane->players[lane->count++];
            VECTOR4 now;
            Actor_GetFloorPosition(a, &now);
            ToFrame(f, now, &pl.lateral0, &pl.along0);
            VECTOR4 p = now;
            if (a->control == nullptr || (a->control->stateBits & 0x10) == 0) {
                Motion_PredictPosition(&p, a, kPredictAhead);
                p.y = 0.0f;
            }
            int32_t opponent = s == 1;
            if (opponent) {
                float along, lateral;
                ToFrame(f, p, &lateral, &along);
                // A defender with time to react before the ball is past him closes on the receiver point.
                float t = along / ballSpeed + kPredictAhead - kPredictAhead - kReaction;
                // The time left is the ball's flight time to the defender less the reaction. At
                // along 600 and a ball speed of 1000 that is 0.6 - 0.4 = 0.2 s, about 110 cm at
                // full speed. A defender behind the passer gets a negative time and stays put.
                if (t > 0.0f) {
                    float step = PassLane_DefenderSpeed(a) * t;
                    float d = Dist2(p, lane->receiver);
                    // Stopping at the receiver point keeps a fast defender from overshooting it.
                    if (step >= d) {
                        p.x = lane->receiver.x;
                        p.z = lane->receiver.z;
                    } else if (d > 0.0f) {
                        p.x += (lane->receiver.x - p.x) * step / d;
                        p.z += (lane->receiver.z - p.z) * step / d;
                    }
                }
            }
            ToFrame(f, p, &pl.lateral, &pl.along);
            // Teammates count as obstacles too. A zero here only takes the player out of the
            // pressure; he still weighs on the lane class.
            pl.obstacle = opponent && passerBoxesOut && MoveKind(a) == kKindBoxOut ? 0.0f : 1.0f;
            pl.toReceiver = Dist2(p, lane->receiver);
        }
    }
}

void PassLane_Classify(PASS_LANE_EVAL* lane, uint32_t requestFlags)
{
    const float L = lane->length;
    int32_t midRange = L > 243.84f && L < 1066.8f;
    float l = 0.3f * L, m = 0.7f * L;
    float h = 1.0f;
    int32_t cls = 0;
    for (int32_t i = 0; i < lane->count; ++i) {
        const PASS_LANE_PLAYER& p = lane->players[i];
        if (p.along < 0.0f || p.along > L + kBeyondReceiver) continue;
        float lateral = std::fabs(p.lateral);
        if (p.obstacle != 0.0f) {
            float nearReceiver = Ramp(p.toReceiver, 30.48f, 243.84f, -1.0f, 0.0f);
            // Clamped so that the first factor of onLine is 1 up to the receiver point and falls
            // to 0 at kBeyondReceiver past it.
            float beyond = (p.along > L ? p.along : L);
            beyond = beyond < L + kBeyondReceiver ? beyond : L + kBeyondReceiver;
            float onLine = (1.0f - (beyond - L) / kBeyondReceiver) * Ramp(p.along, 243.84f, 487.68f, 0.0f, 1.0f) *
                           Ramp(lateral, 30.48f, 152.4f, -1.0f, 0.0f);
            float worst = nearReceiver < onLine ? nearReceiver : onLine;
            // Both terms run from -1 (in the way) to 0: the pressure grows from 1.
            h -= Ramp(L, 152.4f, 304.8f, 0.0f, 1.0f) * worst;
        }
        // Class 2 is final, so later players cannot lower it. With L = 500 the bounds are 150 and
        // 350: a player at along 250 gives class 1 at lateral 50 but 2 at lateral 10, at along 400
        // he gives 2, and at along 100 with lateral 50 he changes nothing.
        if (cls < 2 && lateral <= kLaneWidth) {
            if (p.along > m)
                cls = 2;
            else if (p.along <= l)
                cls = lateral < kTight ? 2 : cls;
            else if (midRange)
                cls = lateral > kTight && L < 609.6f ? (cls > 1 ? cls : 1) : 2;
            else
                cls = 2;
        }
    }
    const uint32_t f = lane->flags;
    // The first match wins, so the caller's flags outrank the request's lob. The narrow flag
    // outside the middle range falls through to the tests below it.
    if ((f & PASS_CALL_LANE_NARROW) && midRange)
        cls = 1;
    else if (f & PASS_CALL_LANE_LOB)
        cls = 3;
    else if (f & PASS_CALL_LANE_OPEN)
        cls = 0;
    else if (f & PASS_CALL_LANE_CROWDED)
        cls = 2;
    else if (requestFlags & PASS_LOB) {
        if (cls == 2)
            cls = 3;
        else if (cls == 0 && midRange)
            cls = 1;
    }
    lane->pressure = h;
    lane->laneClass = cls;
    lane->passCode = kPassCodes[cls];
}

void PassLane_ChooseEvadeSide(PASS_LANE_EVAL* lane, COURT_ACTOR* passer, uint32_t requestFlags)
{
    lane->evadeSide = 0;
    if (lane->laneClass >= 2 || lane->length > 914.4f) return;
    // Widths are in 65536ths of a turn: about 35 degrees for a lob and 70 otherwise. A passer
    // turned further from the receiver point gets no side.
    int32_t width = (requestFlags & PASS_LOB) ? 6372 : 12743;
    ANGLE16 toReceiver = Math_Atan2ToAngle(lane->receiver.x - lane->passer.x, lane->receiver.z - lane->passer.z);
    if (AbsAngleDiff(Actor_GetBodyHeading(passer), toReceiver) > width) return;
    // The sign of the receiver point's side of the court's length axis.
    float s = lane->receiver.x >= 0.0f ? 1.0f : -1.0f;
    int32_t marked = 0;
    for (int32_t i = 0; i < lane->count; ++i) {
        const PASS_LANE_PLAYER& p = lane->players[i];
        if (p.along < 0.0f || p.along > 182.88f) continue;
        // Positive o is the side the pass would slip to. With the receiver at positive x, a player
        // at along 100 and lateral 10 marks the passer and yields side 1, but another at lateral
        // 60 blocks that side and the answer stays 0. One at lateral -60 does neither.
        float o = p.lateral * s;
        if (o >= 38.1f && o <= 91.44f) return;  // that side is taken
        if (std::fabs(p.lateral) <= 45.72f) marked = 1;
    }
    if (marked) lane->evadeSide = s > 0.0f ? 1 : 2;
}

void PassLane_Evaluate(PASS_PLAN* request, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags)
{
    PASS_LANE_EVAL lane;
    std::memset(&lane, 0, sizeof(lane));
    Actor_GetFloorPosition(passer, &lane.passer);
    // The lane ends at the planned target, which need not be where the receiver stands; the
    // receiver actor serves only to leave him out of the collected players.
    lane.receiver = request->target;
    lane.receiver.y = 0.0f;
    lane.length = Dist2(lane.passer, lane.receiver);
    lane.flags = flags;
    PassLane_CollectPlayers(&lane, request, passer, receiver);
    PassLane_Classify(&lane, request->flags);
    if (lane.laneClass >= 2) request->flags |= PASS_LANE_CLASSIFIED;
    PassLane_ChooseEvadeSide(&lane, passer, request->flags);
    request->pressure = lane.pressure;
    request->evadeSide = lane.evadeSide;
    request->laneClass = lane.laneClass;
    request->passCode = lane.passCode;
}
