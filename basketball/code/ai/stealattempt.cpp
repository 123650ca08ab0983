/*
 * Decides when computer defenders go for the ball and hands the chosen man to the behaviour or
 * intent that carries it out. Steal_Update adds the last frame's time to each pressing defender,
 * gives Vip_TryReach first say, looks for men closing in from a distance, then steps a three-state
 * timer that ends in a chance roll. Defense_OnPass either posts recoveries or rates the passing
 * lane and posts an intent, which PassLane_StartMove unpacks for PassLane_Start to roll on.
 * Pressure times, next reach times and the steal state live in the shared DEFENSE_STATE.
 * Deliberate fouls run on a separate path through Foul_Update.
 */
#include "basketball/code/ai/stealattempt.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defence_local.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/transition.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/vipdecide.h"
#include "basketball/code/ai/ratingterms.h"

using namespace teamplay;
using namespace defence;

namespace {

// These tables hold {input, output} pairs for Defense_Curve, with the input rising from row to
// row.
constexpr float kBase[4][2] = {{35.0f, 0.0f}, {50.0f, 0.1f}, {75.0f, 0.35f}, {99.0f, 0.4f}};
constexpr float kPostStrip[4][2] = {{35.0f, 0.0f}, {50.0f, 0.1f}, {75.0f, 0.25f}, {99.0f, 0.4f}};
// Added to the base chance and indexed by reach kind. The post strip's entry (6) is not read,
// because that kind takes its own curve.
constexpr float kAddend[STEAL_REACH_KINDS] = {0.0f, 0.0f, 0.0f, 0.1f, 0.05f, 0.1f, 0.0f, 0.1f};
constexpr float kTeam[3][2] = {{0.0f, 0.15f}, {0.5f, 1.0f}, {1.0f, 1.75f}};
// Reaches a second of pressing, by the steal tendency: a middling defender reaches about every
// other second, a thief nearly every second, a stay-at-home man seldom.
constexpr float kReachRate[3][2] = {{25.0f, 0.25f}, {50.0f, 0.5f}, {99.0f, 0.9f}};

// The offset counts from a base at which the ratings begin at 436, so 484 reads ratings[48] and
// 483 reads ratings[47]. Nothing here checks the range. A player without a roster record counts as
// a middling 50.
int32_t RosterByte(const COURT_ACTOR* p, int32_t offset)
{
    const PLAYER_RECORD* r = Actor_GetRosterPlayer(p);
    if (r == nullptr) return 50;
    return r->ratings[offset - 436];
}

// The difficulty's scaling of a computer chance.
float Scaled(float c)
{
    // A chance of 0.5 becomes 0.3 at the lowest level and 0.6 at the highest. The level is clamped
    // so that it cannot index past the five factors.
    const float bySkill[5] = {0.6f, 0.8f, 1.0f, 1.1f, 1.2f};
    return Math_ClampFloat(c * bySkill[std::clamp(Game_GetSkillLevel(), 0, 4)], 0.0f, 1.0f);
}

bool InReach(const COURT_ACTOR* p) { return Bhv_IsStealingOnHolder(const_cast<COURT_ACTOR*>(p)) != 0; }

bool HoldsUpDribble(COURT_ACTOR* h)
{
    return h != nullptr && Mvs_IsInPostUp(h) && h->moveState != nullptr && (h->moveState->moveFlags & 0x10u) != 0;
}

// A defender guards the holder as his matchup, as his help target or as the doubler sent at him.
// Steal_ChooseReacher prefers such men, while Steal_CheckApproach leaves them out.
bool Guards(COURT_ACTOR* p, COURT_ACTOR* h)
{
    const DEFENSE_STATE* st = Defense_GetState();
    return Defense_GetMatchup(p) == h || Defense_GetHelpTarget(p) == h || (st->doubler == p && st->doubleTarget == h);
}

}  // namespace

// ---- Accessors ----

float Defense_GetPressureTime(COURT_ACTOR* player)
{
    // Position ids start at 1, so an id of 0 gives index -1: the getter then returns 0 and the two
    // setters below do nothing.
    const int32_t i = Defense_GetPositionId(player) - 1;
    return i >= 0 ? Defense_GetState()->pressureTime[i] : 0.0f;
}

void Defense_SetNextReachTime(COURT_ACTOR* player, float t)
{
    const int32_t i = Defense_GetPositionId(player) - 1;
    if (i >= 0) Defense_GetState()->nextReach[i] = t;
}

void Defense_AddPressureTime(COURT_ACTOR* player, float dt)
{
    const int32_t i = Defense_GetPositionId(player) - 1;
    if (i >= 0) Defense_GetState()->pressureTime[i] += dt;
}

// ---- Reaches ----

float Steal_GetReachRate(COURT_ACTOR* defender)
{
    if (defender == nullptr) return 0.0f;
    // A tendency of 50 gives 0.5. Steal_FindReacher multiplies by this rate, so the 0 returned for
    // a null defender can never reach its threshold of 1.
    return Defense_Curve(kReachRate, 3, Math_ClampFloat(static_cast<float>(RosterByte(defender, 484)), 0.0f, 99.0f));
}

// Builds the chance in order: the defender's curve plus the kind's addend, the team's tendency,
// then the difficulty. With rating 75, kind 3, team tendency 0.5 and skill level 2 it is (0.35 +
// 0.1) * 1.0 * 1.0 = 0.45.
int32_t Steal_RollChance(COURT_ACTOR* d, int32_t kind)
{
    const float x = static_cast<float>(RosterByte(d, 484));
    // Clamping the kind keeps an out-of-range value inside kAddend.
    float c = kind == STEAL_KIND_POST_STRIP ? Defense_Curve(kPostStrip, 4, x)
                                            : Math_ClampFloat(Defense_Curve(kBase, 4, x) + kAddend[std::clamp(kind, 0, STEAL_REACH_KINDS - 1)], 0.0f, 1.0f);
    c = Math_ClampFloat(Defense_Curve(kTeam, 3, TeamTendency_GetD(d->team)) * c, 0.0f, 1.0f);
    return Uniform() < Scaled(c) ? 1 : 0;
}

int32_t Steal_IsPressing(COURT_ACTOR* h, COURT_ACTOR* d)
{
    if (h == nullptr || d == nullptr || DoubleTeam_IsActive() || Holder() != h) return 0;
    if (MoveLocked(h) || MoveLocked(d)) return 0;
    if (h->moveState != nullptr && (h->moveState->moveFlags & 0x300u) != 0) return 0;
    // Multiplying by the attacking direction lets one comparison serve both ends of the court:
    // with a direction of -1, a z of -200 counts as 200 and passes.
    const float dir = static_cast<float>(Direction(h->team));
    return Pos(h).z * dir > 152.4f && Actor_GetDistToActor(d, h) < 365.76f ? 1 : 0;
}

// A defender already in a reach gains no time from it. Steal_Update calls this before
// Steal_FindReacher, so the current frame counts toward the same call's decision.
void Steal_AccumulatePressure(TEAM_AI_RECORD* team)
{
    if (team == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    if (team->opponent == nullptr || (team->opponent->teamPlay != nullptr && team->opponent->teamPlay->state == 2)) return;
    const float dt = TimerRoot_LastFrameTime();
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = NextOnTeam(d))
        if (!InReach(d) && Steal_IsPressing(Defense_GetMatchup(d), d)) Defense_AddPressureTime(d, dt);
}

int32_t Steal_FindReacher(TEAM_AI_RECORD* team, COURT_ACTOR** out)
{
    *out = nullptr;
    if (team == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    if (team->opponent == nullptr || (team->opponent->teamPlay != nullptr && team->opponent->teamPlay->state == 2)) return 0;
    const float now = Gameplay_GetTime();
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = NextOnTeam(d)) {
        // A man under a controller is left to his user. The others must be pressing their own
        // matchup at this moment; time gathered earlier is not enough alone.
        if (HasController(d) || InReach(d) || !Steal_IsPressing(Defense_GetMatchup(d), d)) continue;
        if (Player_IsInFoulTrouble(Actor_GetGamePlayer(d))) return 0;
        const int32_t i = Defense_GetPositionId(d) - 1;
        if (i < 0) continue;
        const DEFENSE_STATE* st = Defense_GetState();
        // Time since the next-reach mark, total pressing time and reach rate are multiplied
        // together. One second past the mark with two seconds of pressing at rate 0.5 gives
        // exactly 1 and passes. Before the mark the first factor is negative, so a recent reacher
        // cannot qualify.
        if ((now - st->nextReach[i]) * st->pressureTime[i] * Steal_GetReachRate(d) >= 1.0f) {
            *out = d;
            return 1;
        }
    }
    return 0;
}

// Picks the nearest man guarding the holder and, for a post strip, falls back on the nearest other
// defender. Returns null when nobody is in range or when the picked man loses his roll.
COURT_ACTOR* Steal_ChooseReacher(int32_t kind, COURT_ACTOR* h)
{
    if (h == nullptr || h->team == nullptr) return nullptr;
    // One draw serves the whole loop, so in a post strip the men in move kind 0x1F are either all
    // considered, one time in five, or all passed over. Considering them also bypasses the
    // move-lock test.
    const float u = Uniform();
    COURT_ACTOR* first = nullptr;
    COURT_ACTOR* second = nullptr;
    // These are squared limits, matching DistSqXZ: 213.36 for a guarding man and about 365.76 for
    // a helper.
    float firstD = 45522.49f, secondD = 133780.39f;
    for (COURT_ACTOR* p = Defense_FirstOpponent(h); p != nullptr; p = NextOnTeam(p)) {
        if (kind == STEAL_KIND_POST_STRIP && MoveKind(p) == 0x1F) {
            if (!(u < 0.2f)) continue;
        } else if (MoveLocked(p)) {
            continue;
        }
        const float d2 = DistSqXZ(Pos(p), Pos(h));
        if (Guards(p, h)) {
            if (d2 < firstD) {
                firstD = d2;
                first = p;
            }
        } else if (kind == STEAL_KIND_POST_STRIP && d2 < secondD) {
            secondD = d2;
            second = p;
        }
    }
    // A guarding man wins even when a helper stands closer. Only the pick rolls, so his failure
    // does not give the other man a try.
    COURT_ACTOR* pick = first != nullptr ? first : second;
    return pick != nullptr && Steal_RollChance(pick, kind) ? pick : nullptr;
}

void Steal_CheckApproach(TEAM_AI_RECORD* team, COURT_ACTOR* h)
{
    if (h == nullptr || Defense_GetSet(team) == DEFSET_TRANSITION) return;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = NextOnTeam(p)) {
        DEFENDER_STATE* s = Defense_GetDefenderState(p);
        if (s == nullptr || HasController(p) || MoveLocked(p) || InReach(p) || Guards(p, h)) continue;
        const float d = Actor_GetDistToActor(p, h);
        if (!s->farFromHolder) {
            if (d > 365.76f) s->farFromHolder = 1;
            continue;
        }
        const float since = p->moveState != nullptr ? p->moveState->timeInMove : 0.0f;
        if (d < 213.36f && since > 7.0f) {
            if (Steal_RollChance(p, STEAL_KIND_APPROACH)) Intent_PostApproach(p, h, STEAL_KIND_APPROACH);
            // Cleared whether or not the roll succeeded; otherwise a man standing close would roll
            // again on every call.
            s->farFromHolder = 0;
        }
    }
}

void Steal_TryApproach(COURT_ACTOR* h, int32_t kind)
{
    // For kind 5 in transition state 1, nine requests in ten are dropped. The unsigned cast keeps
    // the remainder from being negative.
    if (kind == 5 && Transition_GetState() == 1 && (static_cast<uint32_t>(Rand_GlobalNext64()) % 10u) != 0u) return;
    if (COURT_ACTOR* p = Steal_ChooseReacher(kind, h)) Intent_PostApproach(p, h, kind);
}

// stealState 0 is idle, 1 is the timed check of game types 7 and 8, and 2 is the timed check on a
// held-up post dribble. Other play stays in 0 and uses the pressure test instead.
void Steal_Update(TEAM_AI_RECORD* team)
{
    if (team == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    COURT_ACTOR* h = Holder();
    Steal_AccumulatePressure(team);
    COURT_ACTOR* reacher = nullptr;
    COURT_ACTOR* reached = nullptr;
    if (Vip_TryReach(team, &reacher, &reached)) {
        Bhv_StartStealOnHolder(reacher, reached, 0);
        return;
    }
    Steal_CheckApproach(team, h);
    DEFENSE_STATE* st = Defense_GetState();
    const bool post = HoldsUpDribble(h);
    const float now = Gameplay_GetTime();
    const int32_t type = GameSettings_GetRecord()->gameType;
    int32_t kind = 0;
    if (st->stealState == 0) {
        if (post || type == 7 || type == 8) {
            st->stealState = post ? 2 : 1;
            // The random delay keeps the first check from falling on the moment the state changes.
            st->nextStealCheck = now + Uniform();
            kind = post ? STEAL_KIND_POST_STRIP : 0;
        } else {
            COURT_ACTOR* r = nullptr;
            if (h != nullptr && Steal_FindReacher(team, &r)) {
                // The mark moves on before the coin toss, so a lost toss also costs two seconds.
                // Without this the pressure test would pass again on the next call and the toss
                // would repeat until won.
                Defense_SetNextReachTime(r, now + 2.0f);
                if (Uniform() < 0.5f) Bhv_StartStealOnHolder(r, h, 0);
            }
            return;
        }
    } else if (st->stealState == 1) {
        if (post) {
            st->stealState = 2;
            st->nextStealCheck = now + Uniform();
        } else if (h == nullptr) {
            st->stealState = 0;
            return;
        }
    } else {
        if (!post) {
            st->stealState = 0;
            return;
        }
        kind = STEAL_KIND_POST_STRIP;
    }
    if (now >= st->nextStealCheck) {
        if (COURT_ACTOR* q = Steal_ChooseReacher(kind, h)) Bhv_StartStealOnHolder(q, h, kind);
        // The next check comes 0.5 to 2 seconds later, whether or not a reacher was found.
        st->nextStealCheck = now + 0.5f + 1.5f * Uniform();
    }
}

// ---- Passes ----

void Defense_OnPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* start, const VECTOR4* end, float arrivalTime,
                    int32_t passType, int32_t reactOnly)
{
    if (reactOnly) {
        PassReact_Post(passer, receiver, end);
    } else {
        PassLane_Check(passer, receiver, start, end, arrivalTime, passType, 0);
    }
}

void PassReact_Post(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point)
{
    if (passer == nullptr || passer->team == nullptr || point == nullptr) return;
    const float byType[4] = {1.0f, 0.8f, 0.33f, 0.0f};
    // The passer's pass type is his move's; a plain pass reads as type 0.
    const int32_t type = 0;
    const float f = byType[type];
    // The chance falls as the rating rises: at 35 a defender is posted nine times in ten, at 99
    // three times in ten. Each defender makes his own draw.
    const float curve[4][2] = {{35.0f, 0.9f}, {50.0f, 0.8f}, {75.0f, 0.5f}, {99.0f, 0.3f}};
    for (COURT_ACTOR* d = Defense_FirstOpponent(passer); d != nullptr; d = NextOnTeam(d))
        if (Uniform() < f * Defense_Curve(curve, 4, static_cast<float>(Rating(d, 20)))) Intent_PostPassRecover(d, passer, receiver, point);
}

void PassLane_Check(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* start, const VECTOR4* end, float t, int32_t type,
                    int32_t flag)
{
    if (passer == nullptr || passer->team == nullptr || start == nullptr || end == nullptr || flag) return;
    if (GameType_Is4OtherOr7Sub5()) return;
    if (type == 3 && !(Uniform() < 0.15f)) return;
    const float vx = end->x - start->x, vz = end->z - start->z;
    const float len = std::sqrt(vx * vx + vz * vz);
    // A pass this short has no usable direction, and the divisions by len below need one.
    if (len < 0.1f) return;
    // The lane point lies this far short of the pass's end, from 60.96 on short passes to 76.2 on
    // long ones; a length of 685.8 gives 68.58. Capping it at len keeps the point from falling
    // behind the start.
    const float back = std::min(Ramp(457.2f, 60.96f, 914.4f, 76.2f, len), len);
    const VECTOR4 lane{end->x - vx / len * back, 0.0f, end->z - vz / len * back, 1.0f};
    const int32_t passAngle = Math_Atan2ToAngle(vx, vz);
    const float angleCurve[3][2] = {{16384.0f, 1.0f}, {21845.0f, 0.5f}, {27307.0f, 0.1f}};
    COURT_ACTOR* best = nullptr;
    float bestScore = -FLT_MAX;
    for (COURT_ACTOR* s = Defense_FirstOpponent(passer); s != nullptr; s = NextOnTeam(s)) {
        const VECTOR4 sp = Pos(s);
        const float close = Ramp(0.0f, 1.0f, 609.6f, 0.0f, std::sqrt(DistSqXZ(sp, lane)));
        // Angles run 65536 to the turn, so the 16-bit cast folds the difference into half a turn
        // either way: 60000 becomes -5536, then 5536. Without it, two nearly equal directions
        // either side of zero would look far apart.
        int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(passAngle - Math_Atan2ToAngle(end->x - sp.x, end->z - sp.z)));
        if (gap < 0) gap = -gap;
        // Closeness to the lane point and the angle each give up to 1 and count equally. The angle
        // part is full up to a quarter turn (16384) and drops to 0.1 at 27307.
        const float score = (close + Defense_Curve(angleCurve, 3, static_cast<float>(gap))) * 0.5f;
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // The floats travel as bit patterns in integer words. PassLane_StartMove reads them back in
    // this order, so the two must change together.
    auto post = [&](COURT_ACTOR* d, const VECTOR4& point, int32_t forced) {
        INTENT* in = Intent_Alloc();
        if (in == nullptr) return;
        const float words[7] = {point.x, point.z, start->x, start->z, end->x, end->z, t};
        for (int32_t i = 0; i < 7; ++i) {
            int32_t bits;
            std::memcpy(&bits, &words[i], 4);
            in->words[i] = bits;
        }
        in->words[7] = forced;
        Intent_PostToActor(d, INTENT_PASS_LANE, in);
    };
    // Type 4 sets the forced word, which makes PassLane_Start skip its chance roll.
    if (best != nullptr) post(best, lane, type == 4 ? 1 : 0);
    // The receiver's post partner gets an intent of his own aimed at the end of the pass, provided
    // he defends against the passer's team and was not already picked.
    COURT_ACTOR* partner = receiver != nullptr ? Mvs_GetPostPartner(receiver) : nullptr;
    if (partner != nullptr && partner != best && partner->team == passer->team->opponent) post(partner, *end, 0);
}

int32_t PassLane_Start(COURT_ACTOR* d, const VECTOR4* p, const VECTOR4* start, const VECTOR4* end, float t, int32_t value, int32_t forced)
{
    if (d == nullptr || p == nullptr || start == nullptr || end == nullptr) return 0;
    if (!forced) {
        // Seconds the defender needs to reach the lane point at 457.2 a second.
        const float tau = std::sqrt(DistSqXZ(Pos(d), *p)) / 457.2f;
        VECTOR4 basket{};
        Ctrl_GetOffenseBasketPos(&basket);
        const float len = std::sqrt(DistSqXZ(*start, *end));
        // An entry pass starts well away from the basket, ends near it and is long enough. It asks
        // for less spare time and does not require the defender to face the ball.
        const bool entry = std::sqrt(DistSqXZ(*start, basket)) > 487.68f && std::sqrt(DistSqXZ(*end, basket)) < 396.24f && len > 304.8f;
        const float entryCurve[4][2] = {{152.4f, 0.4f}, {182.88f, 0.55f}, {304.8f, 0.8f}, {609.6f, 1.0f}};
        const float otherCurve[4][2] = {{213.36f, 0.0f}, {243.84f, 0.3f}, {304.8f, 0.4f}, {609.6f, 1.0f}};
        float b, a;
        if (entry) {
            b = tau + 0.16f;
            a = Defense_Curve(entryCurve, 4, len);
        } else {
            b = tau + 0.35f;
            a = Defense_Curve(otherCurve, 4, len);
            VECTOR4 ball{};
            Ball_GetGameBallPosition(&ball);
            if (!Actor_IsFacingPoint(d, &ball, 21845)) a *= 0.05f;
        }
        // Seconds to spare once the run and reaction are taken off. With 0.96 s until arrival, a
        // 0.5 s run and an entry pass, e is 0.96 - 0.66 = 0.3, worth 0.1 at rating 50 and 0.35 at
        // rating 99 before the length factor.
        const float e = (t - Gameplay_GetTime()) - b;
        const float best[6][2] = {{-0.2f, 0.0f}, {0.05f, 0.0f}, {0.1f, 0.1f}, {0.3f, 0.35f}, {0.5f, 0.6f}, {1.5f, 1.0f}};
        const float worst[6][2] = {{-0.4f, 0.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.1f}, {0.75f, 0.4f}, {1.5f, 1.0f}};
        // The floor of 50 keeps the blend between the two curves from going below the worst one.
        const float r = Math_ClampFloat(static_cast<float>(RosterByte(d, 483)), 50.0f, 99.0f);
        const float wv = Defense_Curve(worst, 6, e), bv = Defense_Curve(best, 6, e);
        const float k = std::min(1.0f, (wv + (bv - wv) * (r - 50.0f) / 49.0f) * a);
        const float teamCurve[3][2] = {{0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.5f}};
        const float level = DefenseSet_IsPress(Defense_GetSet(d->team)) ? 1.0f : TeamTendency_GetD(d->team);
        const float n = Scaled(Math_ClampFloat(k * Defense_Curve(teamCurve, 3, level), 0.0f, 1.0f));
        if (!(Uniform() < n)) return 0;
    }
    return Bhv_StartInterceptPass(d, p, value, 0) != nullptr ? 1 : 0;
}

void PassLane_StartMove(COURT_ACTOR* d, const intptr_t* w)
{
    // The words must hold all eight values that PassLane_Check wrote. Heights were not sent, so
    // the three points are rebuilt on the floor.
    if (d == nullptr || w == nullptr) return;
    auto f = [&](int32_t i) {
        const int32_t bits = static_cast<int32_t>(w[i]);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    };
    const VECTOR4 lane{f(0), 0.0f, f(1), 1.0f};
    const VECTOR4 start{f(2), 0.0f, f(3), 1.0f};
    const VECTOR4 end{f(4), 0.0f, f(5), 1.0f};
    PassLane_Start(d, &lane, &start, &end, f(6), 0, static_cast<int32_t>(w[7]));
}

// ---- Intentional fouls ----

COURT_ACTOR* Foul_ChooseFouler(COURT_ACTOR* h)
{
    if (h == nullptr || h->team == nullptr) return nullptr;
    VECTOR4 point = Pos(h);
    point.z += 152.4f * static_cast<float>(Direction(h->team));
    COURT_ACTOR* best = nullptr;
    COURT_ACTOR* nearest = nullptr;
    float bestD = FLT_MAX, nearestD = FLT_MAX;
    int32_t index = 0;
    // Without a foul-out limit no foul puts anyone at risk.
    const int32_t limit = GameSettings_GetFoulOut();
    for (COURT_ACTOR* q = Defense_FirstOpponent(h); q != nullptr; q = NextOnTeam(q), ++index) {
        const float d2 = DistSqXZ(Pos(q), Pos(h));
        if (d2 < nearestD) {
            nearestD = d2;
            nearest = q;
        }
        const PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(q);
        const int32_t fouls = g != nullptr ? g->fouls : 0;
        // With a limit of 6, a man on five fouls is spared if his slot 0 rating is 85 or more; on
        // four fouls he may still be used.
        const bool safe = limit <= 0 || fouls < limit - 1 || Rating(q, 0) < 85;
        if ((safe || index >= 5) && d2 < bestD) {
            bestD = d2;
            best = q;
        }
    }
    (void)point;
    // If everyone was spared, the nearest man fouls anyway.
    return best != nullptr ? best : nearest;
}

void Foul_Update(TEAM_AI_RECORD* team)
{
    if (team == nullptr || !Defense_IsFouling(team) || Game_GetPhase() != PHASE_LIVE) return;
    COURT_ACTOR* f = Defense_GetFouler(team);
    // A fouler already named is kept; otherwise one is chosen near the holder. With no holder the
    // choice is null and nothing is posted.
    if (f == nullptr) f = Foul_ChooseFouler(Holder());
    if (f != nullptr) Intent_PostIntentionalFoul(f);
}
