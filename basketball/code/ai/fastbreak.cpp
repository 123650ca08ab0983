/*
 * Runs the team's fast break as behaviour states pushed on a player's stack: outlet receiver, lane
 * runner, holder waiting to pass out, lane filler and trailer. The starters fill a state's data
 * words; the lane updates then move a target along a curve in lane coordinates, convert it to
 * court coordinates, steer there and adjust speed and sprint afterwards. A ball handler in a
 * filled or trailing lane first goes through FB_HandlerDecide, which tries shots and passes in a
 * fixed order. The transition record supplies the mode, lanes and tracked receiver, and its end,
 * or the other team owning the ball, ends the states.
 */
#include "basketball/code/ai/fastbreak.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/gamemath.h"
#include "common/code/gamemodes/gamesettings.h"

using namespace offence;

namespace {

// The three points make two curves: the first runs from the player to p[0], the second on to p[2]
// with p[1] as its control point. The end spot lies outside both curves and serves the filler's
// stage 2 and the waiting trailer.
struct LANE_ROW {
    float p[3][2];
    float end[2];
};
// By lane role: three points and the end spot, z toward the attacked basket.
constexpr LANE_ROW kLanes[6] = {
    {{{0, -200}, {0, -200}, {0, -200}}, {0, 0}},
    {{{-639, 414}, {-658, 833}, {-95, 1249}}, {-640, 800}},
    {{{60, 414}, {60, 833}, {60, 1249}}, {85, 490}},
    {{{639, 414}, {658, 833}, {95, 1249}}, {640, 800}},
    {{{233, 414}, {248, 1055}, {-206, 1261}}, {-183, -105}},
    {{{0, 414}, {0, 547}, {190, 980}}, {91, -488}},
};
constexpr CURVE_KEY kAggressive[5] = {{70, 0.0f}, {75, 0.25f}, {80, 0.5f}, {90, 0.75f}, {99, 0.9f}};
constexpr int32_t kSteps = 16;
constexpr uint32_t kSprint = 0x1;
constexpr uint32_t kHoldButton = 0x40;
constexpr uint32_t kTurbo = 0x10000u | 0x20000u;
constexpr float kOutletBack = 701.04f;
constexpr float kOutletWide = 487.68f;
constexpr float kTrailerFar = 914.4f;
constexpr float kNearBasket = 213.36f;
constexpr float kFinisherNear = 1066.8f;

// Views four consecutive data words as a vector, so a slot passed here must have room for all
// four; writing through the result changes the state's data directly.
VECTOR4* V(int32_t* d, int32_t i) { return reinterpret_cast<VECTOR4*>(d + i); }
// These two lanes keep their side of the court whichever way the team attacks, while the others
// turn with it. With direction -1, lane 1's (-639, 414) becomes (-639, -414), but lane 2's (60,
// 414) becomes (-60, -414).
bool Absolute(int32_t role) { return role == 1 || role == 3; }
VECTOR4 ToLane(const VECTOR4& p, int32_t role, int32_t dir)
{
    return VECTOR4{Absolute(role) ? p.x : p.x * static_cast<float>(dir), 0.0f, p.z * static_cast<float>(dir), 1.0f};
}
VECTOR4 Pt(float x, float z) { return VECTOR4{x, 0.0f, z, 1.0f}; }
// The off mask is applied last, so a bit given in both masks ends up clear.
void SetBits(COURT_ACTOR* a, uint32_t on, uint32_t off)
{
    if (a != nullptr && a->control != nullptr) a->control->stateBits = (a->control->stateBits | on) & ~off;
}
// Lowers the requested speed but never raises it, so a slower request already made by steering
// survives.
void CapStick(COURT_ACTOR* a, float cap)
{
    if (a != nullptr && a->control != nullptr) a->control->desiredSpeed = std::min(a->control->desiredSpeed, cap);
}
bool InPlay(const COURT_ACTOR* a) { return a != nullptr && (a->flags & 0x3u) == 0; }

COURT_ACTOR* Owner() { return Ctrl_GetBallOwner(); }
// With no owner the answer is false, so the break states carry on while nobody owns the ball.
bool OwnerIsOther(const COURT_ACTOR* p)
{
    COURT_ACTOR* o = Owner();
    return o != nullptr && o->team != p->team;
}
// The lane states end with the break (team play has left it) or with the ball lost.
bool BreakOver(const COURT_ACTOR* p) { return Transition_GetState() == 0 || OwnerIsOther(p); }
// A lane is run for at most 8 s: by then the break has become a set offence whatever the record says.
constexpr float kLaneLife = 4.0f;
// The deadline already lies 4 s after the start, so adding the 4 s here gives the 8 s limit. The
// trailer also uses the bare deadline to stop waiting, which leaves it up to 4 s to run.
bool LaneOver(const COURT_ACTOR* p, int32_t* d) { return BreakOver(p) || Gameplay_GetTime() > *F(d, LANE_DEADLINE) + kLaneLife; }

// Initial flags of a planned lane.
void InitPath(COURT_ACTOR* player, int32_t* d, int32_t role)
{
    // The role indexes kLanes without further checks, so it has to be brought into 0 to 5 here.
    d[LANE_ROLE] = std::clamp(role, 0, 5);
    *F(d, LANE_DEADLINE) = Gameplay_GetTime() + 4.0f;
    // At rating 80 the curve gives 0.5, so the first draw is made with 0.5 and the second with
    // 0.125. The second flag can be set only together with the first; the updates use it instead
    // of the first in mode 2.
    const float a = Math_InterpolateKeys(kAggressive, 5, static_cast<float>(Rating(player, 8)));
    d[LANE_AGGRESSIVE] = Draw(a) ? 1 : 0;
    d[LANE_SECOND] = d[LANE_AGGRESSIVE] != 0 && Draw(0.25f * a) ? 1 : 0;
}

void SteerLane(COURT_ACTOR* player, const VECTOR4& laneTarget, int32_t role, float speed)
{
    const VECTOR4 t = FB_LaneToCourt(&laneTarget, role, Direction(player));
    Bhv_SteerToPoint(player, &t, speed, 0.0f, 1);
}

bool Eligible(COURT_ACTOR* passer, COURT_ACTOR* r) { return r != nullptr && Pass_IsEligibleReceiver(passer, r) != 0; }

void PostPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, bool lobAllowed, float distance)
{
    // The caller's permission is not enough for a lob: the passer must also be within 1219.2 of
    // the basket and the lob test must accept this receiver. Otherwise the same receiver gets an
    // ordinary pass.
    const bool lob = lobAllowed && distance < 1219.2f && Pass_CanLob(passer, receiver) != 0;
    Bhv_PostPassAction(passer, receiver, lob ? 0x2u : 0u);
}

float PassValue(COURT_ACTOR* passer, COURT_ACTOR* r, int32_t options, int32_t* result = nullptr)
{
    return AI_GetPassValue(result, passer, r, options);
}

// The decision context is built for the second actor, not the shooter. TryShot passes the same
// player twice, while the search for an open teammate rates each teammate's shot in the passer's
// context.
float ShotValueFor(COURT_ACTOR* shooter, COURT_ACTOR* context)
{
    OFF_CONTEXT c{};
    Off_InitDecisionContext(&c, context, 0);
    return Shot_GetShotValue(shooter, context, &c);
}

int32_t Shoot(COURT_ACTOR* player, int32_t close, float value) { return Bhv_StartShot(player, close, value); }

int32_t TryShot(COURT_ACTOR* player)
{
    if (ShotValueFor(player, player) + Off_ShotUrgency(player) > 0.0f) return Shoot(player, 0, 1.0f);
    return 0;
}

COURT_ACTOR* ByOrder(int32_t n) { return Transition_GetPlayerInOrder(n); }

// The teammate in transition order whose pass value beats `minimum` the most, among those kept.
template <typename KEEP>
COURT_ACTOR* BestReceiver(COURT_ACTOR* player, float minimum, KEEP keep)
{
    COURT_ACTOR* r = nullptr;
    float best = minimum;
    for (int32_t i = 0; i < Transition_GetNumbers(); ++i) {
        COURT_ACTOR* t = ByOrder(i);
        if (t == nullptr || t == player || !keep(t)) continue;
        const float v = PassValue(player, t, 0);
        // The comparison is strict, so a value equal to the minimum is refused and a tie keeps the
        // player earlier in transition order. Null comes back when nobody qualifies; the callers'
        // Eligible test handles that.
        if (v > best) {
            best = v;
            r = t;
        }
    }
    return r;
}

// A lane runner looks for the teammate nearest the basket, and only in sub-mode 0; anybody else
// looks for a lane runner who can finish, with a pass value above 0.6.
int32_t TryPassToLeader(COURT_ACTOR* player, float distance, bool lob)
{
    if (FB_CanDecide(player) == 0) return 0;
    COURT_ACTOR* r = nullptr;
    if (FB_IsLaneRunner(player) != 0) {
        if (FB_GetSubMode() != 0) return 0;
        float best = HIGHEST;
        for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
            if (!InPlay(t)) continue;
            const float d = FloorDist(Pos(t), Basket(t));
            if (d < best) {
                best = d;
                r = t;
            }
        }
        // The search includes the passer himself: when he is already the nearest to the basket,
        // there is nobody ahead to pass to.
        if (r == player) return 0;
    } else {
        r = BestReceiver(player, 0.6f, [](COURT_ACTOR* t) { return FB_IsLaneRunner(t) != 0 && FB_IsFinisher(t) != 0; });
    }
    if (!Eligible(player, r)) return 0;
    PostPass(player, r, lob, distance);
    return 1;
}

int32_t TryPassAhead(COURT_ACTOR* player, float distance, float minimum, bool lob)
{
    if (FB_CanDecide(player) == 0) return 0;
    // The receiver may be somewhat farther from the basket than the passer: with the passer at
    // 700, finishers nearer than 1065.76 are considered.
    COURT_ACTOR* r = BestReceiver(player, minimum, [distance](COURT_ACTOR* t) {
        return InPlay(t) && FB_IsFinisher(t) != 0 && Actor_GetDistToPlayBasket(t) < distance + 365.76f;
    });
    if (!Eligible(player, r)) return 0;
    PostPass(player, r, lob, distance);
    return 1;
}

// Takes the first suitable teammate in transition order, not the best one, so the order itself
// decides between two good receivers.
int32_t TryPassForLayup(COURT_ACTOR* player, float distance, float minimum, bool lob)
{
    if (FB_CanDecide(player) == 0) return 0;
    for (int32_t i = 0; i < Transition_GetNumbers(); ++i) {
        COURT_ACTOR* t = ByOrder(i);
        if (t == nullptr || t == player || !InPlay(t)) continue;
        int32_t detail[AI_PASS_RESULT_WORDS] = {};
        const float v = PassValue(player, t, 4, detail);
        const float range = Mvs_GetDriveRange(t);
        VECTOR4 at{};
        // The catch position comes back as raw words inside an integer array, so it is copied into
        // a vector. Its height is then dropped to measure the distance along the floor.
        std::memcpy(&at, detail + AI_PASS_RESULT_CATCH, sizeof(at));
        const VECTOR4 catchPoint = Pt(at.x, at.z);
        // The catch point must lie inside the receiver's own drive range, compared as squares, so
        // that he can finish from where he gets the ball rather than from where he stands now.
        if ((detail[AI_PASS_RESULT_FLAGS] & 0x2) == 0 || range * range <= Point_GetDistSqToPlayBasket(&catchPoint) || v <= minimum) continue;
        PostPass(player, t, lob, distance);
        return 1;
    }
    return 0;
}

// The first argument is FB_HandlerDecide's onTheWay, not the lane's drawn flag; that one arrives
// as lob. A handler at his end spot therefore stops at TryShot, and only one still running tries
// the layup pass, the reaction to a near opponent and the pass ahead.
int32_t DecideMode1(bool aggressive, COURT_ACTOR* player, float distance, bool lob)
{
    if (Off_ShotUrgency(player) > 10.0f) return Shoot(player, aggressive ? 1 : 0, 1.0f);
    if (TryPassToLeader(player, distance, lob) != 0) return 1;
    if (!aggressive) return TryShot(player);
    if (TryPassForLayup(player, distance, 0.85f, lob) != 0) return 1;
    COURT_ACTOR* trailing = nullptr;
    float best = HIGHEST;
    TEAM_AI_RECORD* other = player->team != nullptr ? player->team->opponent : nullptr;
    for (COURT_ACTOR* o = FirstOf(other); o != nullptr; o = NextOnTeam(o)) {
        if (Actor_GetOffLineAngle(player, o) >= 10923) continue;
        const float d = Dist(o, player);
        if (d < best) {
            best = d;
            trailing = o;
        }
    }
    if (trailing != nullptr && best < 304.8f && trailing->motion != nullptr) {
        const VECTOR4& v = trailing->motion->current.velocity;
        const float speed = std::hypot(v.x, v.z);
        // An opponent slower than 121.92 counts as coming whatever his direction, since the
        // heading of a very small velocity says little. A faster one has to be moving roughly
        // toward the player.
        const bool coming = speed < 121.92f || AbsTurn(Math_Atan2ToAngle(v.x, v.z), AngleTo(Pos(trailing), Pos(player))) < 12744;
        if (coming) {
            if (TryPassAhead(player, distance, 0.85f, lob) != 0) return 1;
            // The isolation move is tried only when no pass ahead was found and the basket is
            // nearer than 457.2; farther out the handler falls through to the later choices.
            if (distance < 457.2f) return Bhv_StartIsolation(player, nullptr);
        }
    }
    if (FB_GetSubMode() == 1 && FB_GetLaneRole(player) == 2 && ByOrder(0) != player && distance > 609.6f && distance < 1676.4f)
        return TryPassAhead(player, distance, 0.85f, false);
    return 0;
}

// In sub-mode 0 a lane runner with the ball leaves his curve and goes straight at the basket.
// Sprint is set only while the requested heading is close to his facing, so he turns first and
// then speeds up.
int32_t RunToBasketAsFinisher(COURT_ACTOR* player)
{
    if (FB_GetSubMode() != 0 || FB_IsLaneRunner(player) == 0) return 0;
    const VECTOR4 basket = Basket(player);
    Bhv_SteerToPoint(player, &basket, 1.0f, 0.0f, 1);
    const int32_t facing = player->motion != nullptr ? player->motion->current.facing : 0;
    const bool sprint = player->control != nullptr && AbsTurn(player->control->desiredHeading, facing) < 5460;
    SetBits(player, sprint ? kSprint : 0, sprint ? 0 : kSprint);
    return 1;
}

int32_t TryPassToOpenTeammate(COURT_ACTOR* passer, float distance, bool lobAllowed)
{
    const bool lob = lobAllowed && distance < 1219.2f;
    COURT_ACTOR* best = nullptr;
    float bestScore = LOWEST;
    for (COURT_ACTOR* t = FirstOf(passer->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == passer || !InPlay(t)) continue;
        // In mode 1 a computer teammate is considered only once his fill-lane state is in stage 2,
        // so those still running their curves are passed over here.
        if (FB_GetMode() == 1 && IsComputer(t) && !FB_IsFillLaneAtEnd(t)) continue;
        // Close to the basket the first teammate who can take a lob gets it at once, before any
        // scores are compared.
        if (lob && distance < 853.44f && Pass_CanLob(passer, t) != 0) {
            Bhv_PostActionCode(passer, HOLDER_CODE_PASS_LOB, Actor_GetTeamNumber(t));
            return 1;
        }
        const float d = Dist(t, passer);
        // Weights the shot value by closeness to the passer: full up to 701.04, half at 883.92 and
        // nothing from 1066.8 on.
        const float ramp = std::clamp((1066.8f - d) / (1066.8f - 701.04f), 0.0f, 1.0f);
        const float score = ShotValueFor(t, passer) * ramp;
        if (score > bestScore) {
            bestScore = score;
            best = t;
        }
    }
    // The eligibility test has to come first: it also rejects a null best, which the later calls
    // would otherwise receive.
    if (!Eligible(passer, best) || bestScore + Off_ShotUrgency(best) <= 0.0f || PassValue(passer, best, 0) < 0.6f) return 0;
    PostPass(passer, best, lob, distance);
    const float dd = Actor_GetDistToPlayBasket(best);
    // Remembers the receiver and his distance at the time of the pass. FB_HandlerDecide reads this
    // when he has the ball and tries a quick shot if he has not drifted away; the record keeps the
    // square, hence dd * dd.
    Transition_SetTracked(best, dd * dd);
    return 1;
}

}  // namespace

// ---- The break record ----

int32_t FB_GetMode() { return Transition_GetState(); }
// Codes from 7 up read as 0, the sub-mode in which a lane runner keeps going to the basket
// himself.
int32_t FB_GetSubMode()
{
    const int32_t c = Transition_GetCode();
    return c >= 7 ? 0 : c;
}
int32_t FB_GetLaneRole(COURT_ACTOR* player) { return Transition_GetLane(player); }
int32_t FB_IsLaneRunner(COURT_ACTOR* player) { return Transition_IsRunner(player); }
COURT_ACTOR* FB_GetOutletReceiver(COURT_ACTOR* player)
{
    // An id of 0 means that no outlet receiver has been named.
    const int32_t id = Transition_GetFirstBallSide();
    return id != 0 && player != nullptr ? TeamAI_FindPlayerById(player->team, id) : nullptr;
}

// One of three grounds is enough: team number 1 to 3, rating 6 above 84, or already being within
// 1066.8 of the basket. The last depends on position, so the answer can change during the break.
int32_t FB_IsFinisher(COURT_ACTOR* player)
{
    const int32_t slot = Actor_GetTeamNumber(player);
    if (slot >= 1 && slot <= 3) return 1;
    if (Rating(player, 6) > 84) return 1;
    return Actor_GetDistSqToPlayBasket(player) < kFinisherNear * kFinisherNear ? 1 : 0;
}

// Gates the break's passing decisions on the delay timer first and the current move second. A
// player locked in a move may decide only in kind 0x02, or in kind 0x0C once the catch can be
// interrupted or branched from.
int32_t FB_CanDecide(COURT_ACTOR* player)
{
    if (Bhv_GetTimerRemaining(player) > 0.0f) return 0;
    if (MoveLocked(player)) {
        const uint32_t k = MoveKind(player);
        if (k == 0x02) return 1;
        return k == 0x0C && (Catch_IsInterruptible(player) != 0 || Mvs_IsCatchReadyForBranch(player) != 0) ? 1 : 0;
    }
    return 1;
}

// ---- States ----

const BHV_STATE OutletReceiver = {FB_OutletReceiverUpdate, FB_OutletReceiverExit, BHV_FLAG_DEFENDER_JOB, &OutletReceiver};
const BHV_STATE RunLane = {FB_RunLaneUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &RunLane};
// This state's exit has real work: the update presses the hold button on each waiting frame, and
// the exit releases it.
const BHV_STATE HoldForOutlet = {FB_HoldForOutletUpdate, FB_HoldForOutletExit, 0, &HoldForOutlet};
const BHV_STATE FillLane = {FB_FillLaneUpdate, FB_EmptyExit, 0, &FillLane};
const BHV_STATE Trailer = {FB_TrailerUpdate, FB_EmptyExit, 0, &Trailer};

void FB_EmptyExit(COURT_ACTOR*, int32_t*) {}

VECTOR4 FB_LaneToCourt(const VECTOR4* p, int32_t role, int32_t direction)
{
    // The mirror is its own inverse.
    return ToLane(*p, role, direction);
}

// Plans from where the player stands now, so it can be called again in mid-run, as after a lane
// swap. Phase 0 is the curve to the first point, phase 1 the curve to the last, and phase 2 means
// both are done. The scale multiplies only x, so -1 mirrors the lane to the other side.
void FB_PlanLane(COURT_ACTOR* player, int32_t* d, float scale)
{
    const int32_t role = d[LANE_ROLE];
    const LANE_ROW& row = kLanes[role];
    const VECTOR4 p1 = Pt(row.p[0][0] * scale, row.p[0][1]);
    const VECTOR4 p2 = Pt(row.p[1][0] * scale, row.p[1][1]);
    const VECTOR4 p3 = Pt(row.p[2][0] * scale, row.p[2][1]);
    const VECTOR4 at = ToLane(Pos(player), role, Direction(player));
    *V(d, LANE_START) = at;
    // Angle 0 points up the lane, so a large turn means the first point is beside or behind the
    // player. In lane 2 from (60, 0) the run starts in phase 0 with its control at (60, 207); from
    // (60, 500) it skips the point at z 414 and starts in phase 1.
    if (AbsTurn(AngleTo(at, p1), 0) > 8191) {
        *V(d, LANE_CONTROL) = p2;
        *V(d, LANE_END) = p3;
        d[LANE_PHASE] = 1;
    } else {
        *V(d, LANE_END) = p1;
        *V(d, LANE_CONTROL) = Pt(p1.x, 0.5f * (at.z + p1.z));
        d[LANE_PHASE] = 0;
    }
    *V(d, LANE_TARGET) = at;
    d[LANE_STEP] = 0;
}

// Moves the target, not the player, along the curve in sixteenths until it is far enough ahead of
// him. A result of 1 means the target has reached the end of the curve; the player himself may
// still be well short of it.
int32_t FB_AdvanceLane(int32_t* d, COURT_ACTOR* player, const VECTOR4* at)
{
    const bool crowded = Contact_HasRecentPlayerContact(player, 8) != 0;
    const float lead = HoldsBall(player) ? 609.6f : 182.88f;
    VECTOR4* target = V(d, LANE_TARGET);
    while (d[LANE_STEP] < kSteps) {
        // Stage 1 skips the heading test. The baseline curve runs mostly sideways and its z falls
        // from 1249 to 1109, so the test would reject its points and rush the target to the end.
        const bool ahead = d[LANE_STAGE] == 1 || AbsTurn(AngleTo(*at, *target), 0) <= 8192;
        // Recent contact keeps this break from being taken, so a crowded player's target jumps
        // straight to the end of the curve instead of holding him to points he was bumped off.
        if (ahead && FloorDist(*at, *target) >= lead && !crowded) break;
        d[LANE_STEP] += 1;
        Route_Bezier(target, V(d, LANE_START), V(d, LANE_END), V(d, LANE_CONTROL), static_cast<float>(d[LANE_STEP]) / kSteps);
    }
    if (d[LANE_STEP] < kSteps) return 0;
    // On arrival the target becomes the player's own position, so he is not steered back and forth
    // over the spot. After contact a wider miss is accepted.
    if (FloorDist(*at, *target) < (crowded ? 182.88f : 60.96f)) *target = *at;
    return 1;
}

void FB_FollowLane(COURT_ACTOR* player, int32_t* d)
{
    const int32_t role = d[LANE_ROLE];
    const VECTOR4 at = ToLane(Pos(player), role, Direction(player));
    const bool finished = FB_AdvanceLane(d, player, &at) != 0;
    const LANE_ROW& row = kLanes[role];
    // The next curve begins from the lane's first point as soon as the target gets there, before
    // the player does, so he rounds the point without stopping.
    if (d[LANE_PHASE] == 0 && finished) {
        *V(d, LANE_START) = Pt(row.p[0][0], row.p[0][1]);
        *V(d, LANE_CONTROL) = Pt(row.p[1][0], row.p[1][1]);
        *V(d, LANE_END) = Pt(row.p[2][0], row.p[2][1]);
        *V(d, LANE_TARGET) = *V(d, LANE_START);
        d[LANE_STEP] = 0;
        d[LANE_PHASE] = 1;
    } else if (d[LANE_PHASE] == 1 && finished) {
        d[LANE_PHASE] = 2;
    }
    if (d[LANE_PHASE] == 2 && d[LANE_STAGE] == 0) {
        // At the end of the curves, team numbers 4 and up without the ball go to stage 3, where
        // the fill-lane update stops their computer control.
        if (Actor_GetTeamNumber(player) >= 4 && !HoldsBall(player)) {
            d[LANE_STAGE] = 3;
        } else if (role == 1 || role == 3) {
            // The wing lanes run on along the baseline to the far side: lane 3 ends its curve at
            // (95, 1249) and continues to (-709, 1109). Stage 1 marks this extra curve, so it is
            // added only once.
            const float side = role == 3 ? -1.0f : 1.0f;
            *V(d, LANE_START) = *V(d, LANE_END);
            *V(d, LANE_CONTROL) = Pt(601.0f * side, 1249.0f);
            *V(d, LANE_END) = Pt(709.0f * side, 1109.0f);
            *V(d, LANE_TARGET) = *V(d, LANE_START);
            d[LANE_STEP] = 0;
            d[LANE_PHASE] = 1;
            d[LANE_STAGE] = 1;
        }
    }
    SteerLane(player, *V(d, LANE_TARGET), role, 1.0f);
    FB_RunnerStickPolicy(player, d);
}

// Runs after the steering because it compares the requested heading with the facing and then
// overrides the speed. The later tests win over the earlier ones, so the near and slow flags at
// the end cancel any sprint chosen above them.
void FB_RunnerStickPolicy(COURT_ACTOR* player, int32_t* d)
{
    CONTROL_RECORD* c = player->control;
    if (c == nullptr) return;
    const int32_t role = d[LANE_ROLE];
    if (d[LANE_PHASE] == 2) {
        SetBits(player, 0, kSprint);
        const VECTOR4 t = FB_LaneToCourt(V(d, LANE_TARGET), role, Direction(player));
        if (FloorDist(Pos(player), t) < 152.4f) CapStick(player, 0.625f);
        return;
    }
    SetBits(player, 0, kTurbo);
    const bool sprinting = (c->stateBits & kSprint) != 0;
    const int32_t facing = player->motion != nullptr ? player->motion->current.facing : 0;
    // The wider limit for a player already sprinting keeps the bit from flickering: a sprint
    // starts below 7282 but lasts until 10923.
    const bool wanted = AbsTurn(c->desiredHeading, facing) < (sprinting ? 10923 : 7282);
    COURT_ACTOR* owner = Owner();
    bool sprint = wanted;
    if (owner == player) {
        c->desiredSpeed = 0.95f;
    } else if (role == 4 || role == 5) {
        sprint = wanted && FB_GetMode() == 2;
    } else if (role == 0) {
        sprint = false;
    } else if (owner != nullptr && FB_IsLaneRunner(player) != 0) {
        // Compares distances from the centre line. In sub-mode 0 an owner at 900 and a runner at
        // 600 give 300, which starts a sprint; once sprinting, the runner keeps it up until the
        // gap is 152.4 or less.
        const float b = std::fabs(Pos(owner).z) - std::fabs(Pos(player).z);
        if (FB_GetSubMode() != 0) {
            sprint = wanted && Actor_GetOffLineAngle(player, owner) > (sprinting ? 7282 : 8192);
            if (FB_GetSubMode() == 1 && role == 2 && b < 0.0f) {
                c->desiredSpeed = 0.635f;
                sprint = false;
            }
        } else {
            sprint = wanted && b > (sprinting ? 152.4f : 243.84f);
        }
        // When the owner is close to the basket and heading for it, the other runners slow down
        // whatever the gap says.
        if (owner->control != nullptr && BasketDist(owner) < 365.76f && AbsTurn(owner->control->desiredHeading, AngleToBasket(owner)) < 6371) {
            c->desiredSpeed = 0.635f;
            sprint = false;
        }
    }
    // This flag stays set after the player moves away again, so one approach to the basket ends
    // sprinting for the rest of the run.
    if (Actor_GetDistSqToPlayBasket(player) < kNearBasket * kNearBasket) d[LANE_NEAR] = 1;
    if (d[LANE_NEAR] != 0) sprint = false;
    if (d[LANE_SLOW] != 0) {
        c->desiredSpeed = 0.625f;
        sprint = false;
    }
    SetBits(player, sprint ? kSprint : 0, sprint ? 0 : kSprint);
}

// ---- Starters and tests ----

int32_t FB_StartOutletReceiver(COURT_ACTOR* player)
{
    // Only the depth of the spot is settled here, 701.04 back on the team's own side. The side of
    // the court is chosen at the first update, from the ball.
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    BHV_FRAME* f = Bhv_Push(player, &OutletReceiver);
    *V(f->data, OUTLET_SPOT) = Pt(Pos(player).x, -kOutletBack * static_cast<float>(Direction(player)));
    f->data[OUTLET_STARTED] = 0;
    return 1;
}

int32_t FB_StartRunLane(COURT_ACTOR* player, int32_t role)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    BHV_FRAME* f = Bhv_Push(player, &RunLane);
    InitPath(player, f->data, role);
    FB_PlanLane(player, f->data, 1.0f);
    return 1;
}

int32_t FB_StartHoldForOutlet(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    Bhv_Push(player, &HoldForOutlet);
    return 1;
}

int32_t FB_StartFillLane(COURT_ACTOR* player, int32_t role)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    BHV_FRAME* f = Bhv_Push(player, &FillLane);
    InitPath(player, f->data, role);
    FB_PlanLane(player, f->data, 1.0f);
    f->data[LANE_STAGE] = 0;
    return 1;
}

// Sets a waiting target but plans no curve: the update does that when the trailer is released,
// from wherever he stands by then.
int32_t FB_StartTrailer(COURT_ACTOR* player, int32_t role)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    BHV_FRAME* f = Bhv_Push(player, &Trailer);
    int32_t* d = f->data;
    InitPath(player, d, role);
    const LANE_ROW& row = kLanes[d[LANE_ROLE]];
    VECTOR4 t = Pt(row.end[0], row.end[1]);
    const float own = Pos(player).z * static_cast<float>(Direction(player));
    // A trailer already past the waiting spot keeps his own depth instead of being sent back: in
    // lane 5, whose spot has z -488, a player at -300 waits at -300.
    if (own > t.z) t.z = own;
    *V(d, LANE_TARGET) = t;
    return 1;
}

// Sends a filler to his end spot; he need not be there yet, though FB_IsFillLaneAtEnd answers 1
// from now on. Stages 1 to 3 are left alone, so repeated calls do no harm.
void FB_SetFillLaneAtEnd(COURT_ACTOR* player)
{
    BHV_FRAME* f = player != nullptr ? FindState(player, &FillLane) : nullptr;
    if (f == nullptr || f->data[LANE_STAGE] != 0) return;
    const LANE_ROW& row = kLanes[f->data[LANE_ROLE]];
    f->data[LANE_STAGE] = 2;
    *V(f->data, LANE_TARGET) = Pt(row.end[0], row.end[1]);
    f->data[LANE_SLOW] = 0;
}

// Swaps only when both players are still on their first curves, otherwise changes nothing and
// returns 0. The stored curve points belong to the old role, so both lanes have to be planned
// again after the roles change. The deadlines are not renewed.
int32_t FB_SwapLanes(COURT_ACTOR* a, COURT_ACTOR* b, int32_t slowA, int32_t slowB)
{
    BHV_FRAME* fa = a != nullptr ? FindState(a, &FillLane) : nullptr;
    BHV_FRAME* fb = b != nullptr ? FindState(b, &FillLane) : nullptr;
    if (fa == nullptr || fb == nullptr || fa->data[LANE_STAGE] != 0 || fb->data[LANE_STAGE] != 0) return 0;
    std::swap(fa->data[LANE_ROLE], fb->data[LANE_ROLE]);
    FB_PlanLane(a, fa->data, 1.0f);
    FB_PlanLane(b, fb->data, 1.0f);
    fa->data[LANE_SLOW] = slowA;
    fb->data[LANE_SLOW] = slowB;
    return 1;
}

int32_t FB_IsFillLaneAtEnd(COURT_ACTOR* player)
{
    const BHV_FRAME* f = player != nullptr ? FindState(player, &FillLane) : nullptr;
    return f != nullptr && f->data[LANE_STAGE] == 2 ? 1 : 0;
}

int32_t FB_IsOutletReceiver(COURT_ACTOR* player) { return player != nullptr && FindState(player, &OutletReceiver) != nullptr ? 1 : 0; }

// ---- Updates ----

int32_t FB_OutletReceiverUpdate(COURT_ACTOR* player, int32_t* d)
{
    COURT_ACTOR* owner = Owner();
    if (owner == player || BreakOver(player)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    const float dir = static_cast<float>(Direction(player));
    VECTOR4* spot = V(d, OUTLET_SPOT);
    if (owner != nullptr) {
        const float r = Pos(player).z * dir;
        // The state ends when the ball owner gets past this line. For a receiver at -700 the line
        // is -456.16 while the owner is slow, but -760.96 once he runs in a lane below 4, so a
        // running handler releases the receiver earlier.
        float line = r + 243.84f;
        const VECTOR4& v = owner->motion != nullptr ? owner->motion->current.velocity : VECTOR4{};
        if (std::hypot(v.x, v.z) >= 60.96f) line = r + (FB_GetLaneRole(owner) < 4 ? -60.96f : 152.4f);
        line = std::max(line, -914.4f);
        if (Pos(owner).z * dir > line) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    // The side is picked once, from where the ball comes down, so later bounces do not make the
    // receiver switch sides. Without a game ball the landing point stays zero and the negative
    // side is taken.
    if (d[OUTLET_STARTED] == 0) {
        d[OUTLET_STARTED] = 1;
        VECTOR4 landing{};
        if (BALL_RECORD* b = Ball_GetGameBall()) Ball_GetNearFloorPoint(b, &landing);
        spot->x = landing.x > 0.0f ? kOutletWide : -kOutletWide;
    }
    Bhv_SteerToPoint(player, spot, 1.0f, 0.0f, 1);
    return 0;
}

void FB_OutletReceiverExit(COURT_ACTOR*, int32_t*) {}

int32_t FB_RunLaneUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (LaneOver(player, d)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    FB_FollowLane(player, d);
    // FB_FollowLane may have just set sprint, so clearing it has to come after; these runners
    // follow their lane without it.
    SetBits(player, 0, kSprint);
    return 0;
}

int32_t FB_HoldForOutletUpdate(COURT_ACTOR* player, int32_t*)
{
    if (BreakOver(player)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    if (MoveLocked(player)) return 0;
    if (FB_IsLaneRunner(player) != 0 || Actor_GetTeamNumber(player) == 1) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    // The decision call is also the action: it may post the pass itself. Only the "not now" answer
    // keeps the player waiting; having passed, or having nobody to pass to, ends the state.
    if (!HoldsBall(player) || FB_OutletDecision(player) != FB_OUTLET_NOT_NOW) return BHV_RESULT_POP;
    if (player->control != nullptr) player->control->desiredSpeed = 0.0f;
    SetBits(player, kHoldButton, 0);
    return 0;
}

void FB_HoldForOutletExit(COURT_ACTOR* player, int32_t*) { SetBits(player, 0, kHoldButton); }

// The stages choose the work: 0 runs the planned curves, 1 the extra baseline curve, 2 goes to the
// end spot and 3 stands down.
int32_t FB_FillLaneUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (LaneOver(player, d)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    int32_t flag = d[LANE_AGGRESSIVE];
    if (FB_GetMode() == 2) {
        // This flag only decides whether the handler may throw lobs. Mode 2 uses the rarer second
        // draw and moves stage 0 players on to their end spots before the switch, so the change
        // counts in this same update.
        flag = d[LANE_SECOND];
        if (d[LANE_STAGE] == 0) FB_SetFillLaneAtEnd(player);
    }
    const bool ball = HoldsBall(player);
    const int32_t role = d[LANE_ROLE];
    switch (d[LANE_STAGE]) {
    case 3: Bhv_StopCpuControl(player); return 0;
    case 2: {
        if (ball && FB_HandlerDecide(player, flag, 0) != 0) return BHV_RESULT_RERUN;
        const LANE_ROW& row = kLanes[role];
        SteerLane(player, Pt(row.end[0], row.end[1]), role, 1.0f);
        SetBits(player, 0, kSprint);
        return 0;
    }
    default:
        if (ball && FB_HandlerDecide(player, flag, 1) != 0) return BHV_RESULT_RERUN;
        FB_FollowLane(player, d);
        if (player->control != nullptr) Bhv_TryJuke(player, player->control->desiredHeading);
        // A handler on the baseline curve breaks it off in mode 2 once his heading is near enough
        // to the basket, and goes to the end spot from the next update.
        if (FB_GetMode() == 2 && ball && d[LANE_STAGE] == 1 && player->control != nullptr &&
            AbsTurn(player->control->desiredHeading, AngleToBasket(player)) < 14563)
            d[LANE_STAGE] = 2;
        return 0;
    }
}

// Stage 0 waits behind the ball and stage 1 runs the curves. Releasing the trailer does not
// return, so he starts running in the same update.
int32_t FB_TrailerUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (LaneOver(player, d)) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    const int32_t flag = FB_GetMode() == 2 ? d[LANE_SECOND] : d[LANE_AGGRESSIVE];
    const int32_t side = Transition_GetSideSign();
    auto start = [&] {
        // Besides marking the release, stage 1 keeps FB_FollowLane from choosing another stage
        // when the curves are finished.
        d[LANE_STAGE] = 1;
        FB_PlanLane(player, d, static_cast<float>(side));
    };
    if (FB_GetMode() == 2 && d[LANE_STAGE] == 0) start();
    const float dir = static_cast<float>(Direction(player));
    const bool ball = HoldsBall(player);
    if (d[LANE_STAGE] == 0) {
        if (Actor_GetDistToPlayBasket(player) >= kTrailerFar && Gameplay_GetTime() < *F(d, LANE_DEADLINE)) {
            COURT_ACTOR* owner = Owner();
            BALL_RECORD* gb = Ball_GetGameBall();
            const VECTOR4 bp = gb != nullptr && gb->physics != nullptr ? gb->physics->position : Pos(owner);
            const float h = Pos(player).z * dir;
            const float o = bp.z * dir;
            const int32_t ownerLane = owner != nullptr ? FB_GetLaneRole(owner) : 0;
            // The trailer goes once the handler is in lanes 1 to 3 and the ball is no more than
            // about 152.4 behind him, so that he joins the attack without running far ahead of the
            // ball.
            if (ownerLane >= 1 && ownerLane <= 3 && o > h - 152.4f) {
                start();
            } else if (ball) {
                // The answer is not needed: if a pass is on, the call posts it, and in either case
                // the trailer stands still for this update.
                FB_OutletDecision(player);
                if (player->control != nullptr) player->control->desiredSpeed = 0.0f;
                return 0;
            } else {
                SetBits(player, 0, kSprint);
                // After a sidestep the ball has to be 243.84 ahead of the trailer before he moves
                // up again, which keeps him from walking straight back into the passing line.
                const float t = d[LANE_DETOUR] != 0 ? std::max(std::max(h, -1219.2f), h + 243.84f) : std::max(h, -1219.2f);
                VECTOR4* target = V(d, LANE_TARGET);
                VECTOR4 court{};
                if (t < o) {
                    target->z = std::max(h, target->z);
                    court = FB_LaneToCourt(target, d[LANE_ROLE], Direction(player));
                } else {
                    court = Pos(player);
                    COURT_ACTOR* holder = Holder();
                    COURT_ACTOR* outlet = FB_GetOutletReceiver(player);
                    if (holder != nullptr && holder->team == player->team) {
                        const VECTOR4 at = Pos(player);
                        const VECTOR4 hp = Pos(holder);
                        if (outlet != nullptr && outlet != holder) {
                            const VECTOR4 op = Pos(outlet);
                            // While waiting he must not block the pass from the holder to the
                            // outlet receiver, so he gives way when closer than 213.36 to the line
                            // between them.
                            if (Geo_AbsDistToLine(&at, &hp, &op) < kNearBasket) {
                                const float cx = op.x - hp.x, cz = op.z - hp.z;
                                // The sign tells which side of the line he is on, so he steps away
                                // from it and not across. With the holder at (0, -1200), the
                                // outlet at (0, -700) and the trailer at (50, -900), the sign is
                                // -1 and he goes to x 309.08 at the same depth.
                                const float cross = cx * (at.z - hp.z) - cz * (at.x - hp.x);
                                const float len = std::hypot(cx, cz);
                                const float s = cross >= 0.0f ? 1.0f : -1.0f;
                                if (len > 0.0f) court = Pt(at.x - s * cz / len * 259.08f, at.z + s * cx / len * 259.08f);
                                Play_ClampToCourt(&court, -30.48f);
                                d[LANE_DETOUR] = 1;
                            }
                        } else if ((hp.z - at.z) * dir < 182.88f) {
                            court.x = hp.x + (hp.x >= 0.0f ? 213.36f : -213.36f);
                        }
                    }
                }
                Bhv_SteerToPoint(player, &court, 0.675f, 0.0f, 1);
                return 0;
            }
        } else {
            // Being close to the basket, or 4 s of waiting, releases him wherever the ball is.
            start();
        }
    }
    if (ball && FB_HandlerDecide(player, flag, 1) != 0) return BHV_RESULT_RERUN;
    FB_FollowLane(player, d);
    if (FB_GetMode() == 1 && Pos(player).z * dir > 0.0f) CapStick(player, 0.635f);
    return 0;
}

// ---- The ball handler's attempts ----

int32_t FB_HandlerDecide(COURT_ACTOR* player, int32_t lobAllowed, int32_t onTheWay)
{
    // The order is the priority: a quick shot after a tracked pass, a finish within drive range, a
    // good shot, the choices of the mode, the run to the basket, and last a pass to an open
    // teammate. A result of 1 means something was started, and the lane updates then skip
    // following the curve.
    if (player == nullptr || !HoldsBall(player)) return 0;
    if (MoveLocked(player) && MoveKind(player) != 0x0A && Mvs_IsCatchReadyForBranch(player) == 0) return 0;
    const float distance = Actor_GetDistToPlayBasket(player);
    const bool lob = lobAllowed != 0;
    if (Transition_GetTracked() == player) {
        const float then = std::sqrt(Transition_Get()->trackedDistanceSq);
        // The record is cleared before the shot is tried, so each tracked pass gives one attempt.
        // A receiver tracked at 600 still shoots at 740 but not at 760, and with a value of 0.25
        // instead of the usual 1.
        Transition_SetTracked(nullptr, 0.0f);
        if (distance - then < 152.4f && Shoot(player, onTheWay, 0.25f) != 0) return 1;
    }
    if (FB_GetSubMode() == 0 && FB_IsLaneRunner(player) != 0 && distance <= Mvs_GetDriveRange(player) && Shoot(player, 1, 1.0f) != 0)
        return 1;
    if (Off_IsShotGoodNow(player, distance) != 0 && Shoot(player, 1, 1.0f) != 0) return 1;
    if (FB_GetMode() == 1 ? DecideMode1(onTheWay != 0, player, distance, lob) != 0 : TryShot(player) != 0) return 1;
    if (RunToBasketAsFinisher(player) != 0) return 1;
    if (TryPassToOpenTeammate(player, distance, lob) != 0) return 1;
    // A last resort for moves with flag 0x20: when nothing above worked, the ball goes to the
    // nearest teammate.
    if ((MoveFlags(player) & 0x20u) != 0) {
        Bhv_StartPassToNearest(player);
        return 1;
    }
    return 0;
}

// The three answers steer the caller: a pass was posted, nobody suitable is in lanes 1 to 3, or it
// is worth waiting. The named outlet receiver is considered even when he is no finisher.
int32_t FB_OutletDecision(COURT_ACTOR* player)
{
    if (FB_CanDecide(player) == 0) return FB_OUTLET_NOT_NOW;
    COURT_ACTOR* outlet = FB_GetOutletReceiver(player);
    const VECTOR4 at = Pos(player);
    COURT_ACTOR* best = nullptr;
    float bestScore = LOWEST;
    bool open = false;
    for (int32_t lane = 1; lane <= 3; ++lane) {
        COURT_ACTOR* c = Transition_GetPlayerInLane(lane);
        if (c == nullptr || c == player || c->team != player->team) continue;
        if (c != outlet && FB_IsFinisher(c) == 0) continue;
        float a = PassValue(player, c, 0);
        // Openness is judged on the raw pass value, before the bonuses. An outlet receiver at 0.6
        // who is wider on the passer's side scores 0.95 and may be chosen, but does not count as
        // open.
        if (a > 0.85f) open = true;
        if (c == outlet) a += 0.1f;
        const VECTOR4 cp = Pos(c);
        if (cp.x * at.x > 0.0f && std::fabs(cp.x) > std::fabs(at.x)) a += 0.25f;
        if (a > bestScore) {
            bestScore = a;
            best = c;
        }
    }
    if (best == nullptr) return FB_OUTLET_NOBODY;
    if (!Eligible(player, best)) return FB_OUTLET_NOT_NOW;
    BALL_RECORD* ball = Ball_GetGameBall();
    // With nobody open the holder waits until 3 s after the ball was attached, then takes the best
    // receiver anyway.
    if (!open && ball != nullptr && Gameplay_GetTime() < ball->attachTime + 3.0f) return FB_OUTLET_NOT_NOW;
    Bhv_PostPassAction(player, best, PassValue(player, best, 128) > 0.6f ? 0x1u : 0u);
    return FB_OUTLET_PASSED;
}

// ---- The possession-change helpers the ball events call ----

namespace {

// How long a player who gains the ball waits before his break decisions: a better passer sees
// his outlet sooner. The simple-pressure rule gives everybody a little longer.
constexpr CURVE_KEY kDecisionDelay[4] = {{35.0f, 0.6f}, {50.0f, 0.5f}, {75.0f, 0.2f}, {85.0f, 0.0f}};
// Unlike the normal curve this one never reaches zero: even a rating of 99 waits 0.3 s.
constexpr CURVE_KEY kDecisionDelaySimple[4] = {{35.0f, 0.7f}, {50.0f, 0.6f}, {75.0f, 0.4f}, {99.0f, 0.3f}};
constexpr uint32_t kRuleSimplePressure = 0x10u;
// A runner's chance to break to the basket on the change of possession, by his rating 19, and
// the team's chance of a free cutter by skill level.
constexpr CURVE_KEY kRunnerCut[4] = {{35.0f, 0.0f}, {50.0f, 0.15f}, {75.0f, 0.65f}, {99.0f, 1.0f}};
constexpr float kFreeCutter[5] = {0.04f, 0.3f, 1.0f, 1.0f, 1.0f};
// A holder stopped on the break runs the first quick play, forced.
constexpr int32_t kQuickPlayFirst = 0x30000;
constexpr float kStuckHolderGrace = 2.0f;
constexpr int32_t kTurnoverReactTeam = 10;
constexpr int32_t kTurnoverReactOpponent = 9;

bool IsTeamPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

}  // namespace

void FB_SetDecisionDelay(COURT_ACTOR* player)
{
    if (!IsTeamPlayer(player)) return;
    BHV_STACK* stack = Bhv_GetStack(player);
    if (stack == nullptr) return;
    const bool simple = (GameSettings_GetWords()->ruleWord & kRuleSimplePressure) != 0;
    const float rating = static_cast<float>(Rating(player, 9));
    // The timer holds the game time at which the wait ends, not a duration. At rating 75 that is
    // 0.2 s from now, or 0.4 s under the simple rule.
    stack->timer = Gameplay_GetTime() + Math_InterpolateKeys(simple ? kDecisionDelaySimple : kDecisionDelay, 4, rating);
    Stoppage_ClearPairs();
}

// The free cutter is rolled once and shared by the whole team, while the runner cut is rolled for
// each player by his own rating.
void FB_RollRunnerFlags(TEAM_AI_RECORD* team)
{
    const int32_t level = std::clamp(Game_GetSkillLevel(), 0, 4);
    const bool freeCutter = Uniform() < kFreeCutter[level];
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        BHV_STACK* stack = Bhv_GetStack(a);
        if (stack == nullptr) continue;
        // Clearing comes before the team test, so the other side loses its flags from an earlier
        // possession too; a null team just clears everybody.
        stack->memoryFlags = 0;
        stack->flags &= ~(BHV_STACK_RUNNER_CUT | BHV_STACK_FREE_CUTTER);
        if (team == nullptr || a->team != team) continue;
        if (Uniform() < Math_InterpolateKeys(kRunnerCut, 4, static_cast<float>(Rating(a, 19)))) stack->flags |= BHV_STACK_RUNNER_CUT;
        if (freeCutter) stack->flags |= BHV_STACK_FREE_CUTTER;
    }
}

void FB_NotifyHolderStopped(TEAM_AI_RECORD* team)
{
    // Does nothing outside live play, with one player a side or in one-on-one, where there is no
    // team to run a play with.
    if (team == nullptr || !IsLive() || Game_GetPlayersPerSide() <= 1 || GameSettings_GetWords()->oneOnOneWord != 0) return;
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    // A team just gone to its own action with the first sub-step is still deciding what to do.
    if (b != nullptr && b->state == TEAM_STATE_TIMED_WAIT && b->playSubState == 1 && Gameplay_GetTime() - b->stateTime < kStuckHolderGrace) return;
    Team_RunPlay(kQuickPlayFirst, 1);
}

// Both teams react, each with its own number; a team without an opponent reacts alone.
void FB_TeamReactToTurnover(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    Emotion_TeamReact(team, kTurnoverReactTeam);
    if (team->opponent != nullptr) Emotion_TeamReact(team->opponent, kTurnoverReactOpponent);
}

void Bhv_OnBallAttached(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    (void)ball;
    // An actor who is null, not a player or without a team is filtered out by the callee, so any
    // actor can be passed on.
    FB_SetDecisionDelay(actor);
}
