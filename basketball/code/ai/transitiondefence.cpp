#include "basketball/code/ai/transitiondefence.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defence_local.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/gamerules.h"

using namespace teamplay;
using namespace defence;

namespace {

constexpr float kNearDistance[3][2] = {{0.0f, 1.0f}, {365.76f, 0.5f}, {914.4f, 0.1f}};
constexpr float kNearPath[3][2] = {{30.48f, 1.0f}, {121.92f, 0.5f}, {487.68f, 0.1f}};
constexpr float kFarDistance[3][2] = {{152.4f, 1.0f}, {457.2f, 0.9f}, {1219.2f, 0.6f}};
constexpr float kFarPath[3][2] = {{30.48f, 1.0f}, {182.88f, 0.5f}, {1219.2f, 0.1f}};
constexpr float kNearFit[3] = {0.0f, 0.1f, 0.15f};
constexpr float kFarFit[3] = {0.0f, 0.4f, 0.55f};
constexpr float kStopHold = 2.0f;
constexpr float kStopperLeadSq = 491457.06f;
constexpr float kDeepLine = -487.68f;
constexpr float kOwnerLine = -152.4f;
constexpr float kKeep = 0.6f;
constexpr float kOwnerKeepBonus = 0.15f;
constexpr float kRepick = 1.5f;
constexpr float kRimProtect = 365.76f;
constexpr float kBlockedScore = 232257600.0f;

struct TRANSITION_STATE {
    float stopModeTime;
    COURT_ACTOR* stopper;
    int32_t stopMode;
    int32_t rimProtect;
    int32_t assigned[DEFENSE_POSITIONS];
    float assignTime[DEFENSE_POSITIONS];
};

struct STREET_STATE {
    COURT_ACTOR* target;
    float stagger[DEFENSE_POSITIONS];
};

TRANSITION_STATE g_tr;
STREET_STATE g_street;

float OffenceDir() { return Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f; }

int32_t Slot(const COURT_ACTOR* p) { return Defense_GetPositionId(p) - 1; }

struct SCORED {
    COURT_ACTOR* player;
    float score;
};

int32_t SortedList(TEAM_AI_RECORD* team, int32_t direction, SCORED* out)
{
    VECTOR4 basket{};
    TeamPlay_GetBasketPos(&basket, direction);
    int32_t n = 0;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr && n < DEFENSE_POSITIONS; p = NextOnTeam(p)) {
        out[n].player = p;
        out[n].score = (p->flags & 0x3u) != 0 ? kBlockedScore : DistSqXZ(Pos(p), basket);
        ++n;
    }
    std::stable_sort(out, out + n, [](const SCORED& a, const SCORED& b) { return a.score < b.score; });
    return n;
}

}  // namespace

// ---- Transition ----

void TransitionDefense_Enter(TEAM_AI_RECORD* team, int32_t extent)
{
    (void)extent;
    Defense_RestoreMatchups(team);
    g_tr = TRANSITION_STATE{};
    g_tr.rimProtect = (Rand_GlobalNext64() & 1u) == 0 ? 1 : 0;
}

int32_t TransitionDefense_CheckEnd(TEAM_AI_RECORD* team)
{
    BALL_RECORD* ball = GameBall();
    if (ball != nullptr && (ball->state == BALL_STATE_SHOT || ball->state == BALL_STATE_REBOUND)) {
        Defense_SetDefaultSet(team);
        return 1;
    }
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr || Mvs_IsShooting(holder)) return 0;
    const VECTOR4 basket = Basket();
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = NextOnTeam(p))
        if (DistSqXZ(Pos(p), basket) > TRANSITION_ALL_BACK_SQ) return 0;
    if (Pos(holder).z * OffenceDir() >= TRANSITION_MAN_LINE) {
        Defense_SetSet(team, DEFSET_MAN, 0, 0);
    } else {
        Defense_SetDefaultSet(team);
    }
    return 1;
}

void TransitionDefense_Assign(COURT_ACTOR* d, COURT_ACTOR* a)
{
    if (d == nullptr) return;
    COURT_ACTOR* other = a != nullptr ? Defense_FindMatchedPlayer(a) : nullptr;
    if (other != nullptr && other != d) Defense_SetMatchup(other, nullptr);
    const int32_t i = Slot(d);
    if (Defense_GetMatchup(d) != a && i >= 0) g_tr.assignTime[i] = Gameplay_GetTime();
    Defense_SetMatchup(d, a);
    if (i >= 0) g_tr.assigned[i] = 1;
}

float TransitionDefense_GetPickupScore(COURT_ACTOR* a, COURT_ACTOR* d)
{
    const float p = Defense_PathDistance(d, a);
    const float dist = Actor_GetDistToActor(d, a);
    const float g = Math_ClampFloat(Actor_GetDistanceToOffenseBasket(a), 243.84f, 914.4f);
    const float near = Defense_Curve(kNearDistance, 3, dist) * Defense_Curve(kNearPath, 3, p);
    const float far = Defense_Curve(kFarDistance, 3, dist) * Defense_Curve(kFarPath, 3, p);
    return near + (far - near) * (g - 243.84f) / 670.56f;
}

void TransitionDefense_AssignOwner(COURT_ACTOR* r, COURT_ACTOR* const* b, int32_t count)
{
    COURT_ACTOR* p = Defense_FindMatchedPlayer(r);
    float best = p != nullptr ? TransitionDefense_GetPickupScore(r, p) + kOwnerKeepBonus : -FLT_MAX;
    for (int32_t i = 0; i < count; ++i) {
        COURT_ACTOR* q = b[i];
        if (q == p || TransitionDefense_IsAssigned(q)) continue;
        const float s = TransitionDefense_GetPickupScore(r, q);
        if (s > best) {
            best = s;
            p = q;
        }
    }
    if (p != nullptr) TransitionDefense_Assign(p, r);
}

void TransitionDefense_PickUp(COURT_ACTOR* a, COURT_ACTOR* const* b, int32_t count, int32_t isOwner)
{
    COURT_ACTOR* current = Defense_FindMatchedPlayer(a);
    if (current != nullptr && TransitionDefense_IsAssigned(current)) return;
    const float m = isOwner ? 0.0f : (Math_ClampFloat(Actor_GetDistanceToOffenseBasket(a), 762.0f, 2286.0f) - 762.0f) / 1524.0f;
    const float now = Gameplay_GetTime();
    COURT_ACTOR* winner = nullptr;
    float best = -FLT_MAX;
    for (int32_t i = 0; i < count; ++i) {
        COURT_ACTOR* d = b[i];
        const int32_t s = Slot(d);
        if (s < 0 || g_tr.assigned[s]) continue;
        const float t = std::min(now - g_tr.assignTime[s], kRepick);
        const int32_t fit = std::clamp(Defense_GetPositionFit(d, a), 0, 2);
        float total = TransitionDefense_GetPickupScore(a, d);
        total += d == current ? 0.25f + (kRepick - t) * 0.33f : (kRepick - t) * -0.25f;
        total += kNearFit[fit] + (kFarFit[fit] - kNearFit[fit]) * m;
        if (total > best) {
            best = total;
            winner = d;
        }
    }
    if (winner != nullptr) TransitionDefense_Assign(winner, a);
}

void TransitionDefense_Update(TEAM_AI_RECORD* team)
{
    if (team == nullptr || team->opponent == nullptr || TransitionDefense_CheckEnd(team)) return;
    SCORED a[DEFENSE_POSITIONS], b[DEFENSE_POSITIONS];
    const int32_t na = SortedList(team->opponent, Direction(team->opponent), a);
    const int32_t count = SortedList(team, Direction(team->opponent), b);
    if (count == 0) return;
    const float now = Gameplay_GetTime();
    if (!(now < g_tr.stopModeTime + kStopHold)) {
        int32_t mode;
        bool touch = true;
        if (Pos(b[0].player).z * OffenceDir() <= kDeepLine) {
            mode = 0;
            touch = false;
        } else {
            const int32_t code = Transition_GetCode();
            COURT_ACTOR* h = Holder();
            if (code == 0 || code == 3 || code == 4) {
                mode = 1;
            } else if (code == 6) {
                mode = 0;
            } else {
                mode = g_tr.rimProtect && h != nullptr && Actor_GetDistanceToOffenseBasket(h) < kRimProtect ? 0 : 1;
            }
        }
        if (mode != g_tr.stopMode) {
            g_tr.stopMode = mode;
            if (touch) g_tr.stopModeTime = now;
        }
    }
    for (int32_t& f : g_tr.assigned) f = 0;
    COURT_ACTOR* r = Ctrl_GetBallOwner();
    if (r != nullptr && r->team == team) r = nullptr;
    COURT_ACTOR* defenders[DEFENSE_POSITIONS];
    for (int32_t i = 0; i < count; ++i) defenders[i] = b[i].player;
    COURT_ACTOR* s = nullptr;
    if (g_tr.stopMode) {
        if (g_tr.stopper == nullptr) g_tr.stopper = b[0].player;
        s = na > 0 && r == a[0].player && a[0].score < kStopperLeadSq ? r : (na > 0 ? a[std::min(count, na) - 1].player : nullptr);
        TransitionDefense_Assign(g_tr.stopper, s);
    } else {
        g_tr.stopper = nullptr;
    }
    if (r != nullptr && r != s && Pos(r).z * OffenceDir() > kOwnerLine) {
        COURT_ACTOR* rd = Defense_FindMatchedPlayer(r);
        const float v = rd != nullptr ? TransitionDefense_GetPickupScore(r, rd) : 0.0f;
        if (v >= kKeep && rd != nullptr) {
            TransitionDefense_Assign(rd, r);
        } else {
            TransitionDefense_AssignOwner(r, defenders, count);
        }
    }
    for (int32_t i = 0; i < count && i < na; ++i)
        if (a[i].player != s) TransitionDefense_PickUp(a[i].player, defenders, count, a[i].player == r);
}

int32_t TransitionDefense_IsOutOfPosition(COURT_ACTOR* d, COURT_ACTOR* a)
{
    if (Actor_GetDistanceToOffenseBasket(d) < 304.8f) return 0;
    if (d == TransitionDefense_GetStopper() || Holder() == a) return 1;
    const bool strict = HasController(d) || Game_GetSkillLevel() >= 2;
    const int32_t angle1 = strict ? 3641 : 7282, angle2 = strict ? 5461 : 10012;
    const float margin1 = strict ? 457.2f : 274.32f, margin2 = strict ? 274.32f : 60.96f;
    const int32_t alpha = Actor_GetOffLineAngle(a, d);
    const float delta = Actor_GetDistanceToOffenseBasket(a) - Actor_GetDistanceToOffenseBasket(d);
    if (d->control != nullptr && (d->control->stateBits & 0x1u) != 0) {
        if (alpha < angle1 && delta > margin1) return 0;
    } else if (alpha <= angle2 && delta >= margin2) {
        return 0;
    }
    return 1;
}

void TransitionDefense_Spot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a)
{
    *out = GUARD_TARGET{};
    if (a == nullptr) a = Defense_GetPositionMatchup(d);
    if (d == nullptr || a == nullptr) {
        Defense_StandardSpot(out, d, a);
        return;
    }
    const VECTOR4 basket = Basket();
    const VECTOR4 ap = Pos(a);
    const float ad = std::sqrt(DistSqXZ(ap, basket));
    if (d == TransitionDefense_GetStopper()) {
        const int32_t code = Transition_GetCode();
        const float b = code == 1 || code == 2 ? 304.8f : 152.4f;
        COURT_ACTOR* owner = Ctrl_GetBallOwner();
        if (owner != nullptr && owner != a && ad > 0.0f) {
            VECTOR4 u{};
            Actor_GetVectorToOffenseBasket(owner, &u);
            const float ul = std::sqrt(u.x * u.x + u.z * u.z);
            const float sx = (ul > 0.0f ? u.x / ul : 0.0f) + (basket.x - ap.x) / ad;
            const float sz = (ul > 0.0f ? u.z / ul : 0.0f) + (basket.z - ap.z) / ad;
            const float sl = std::sqrt(sx * sx + sz * sz);
            const float len = std::min(b, ad);
            out->position = sl > 0.0f ? VECTOR4{basket.x - sx / sl * len, 0.0f, basket.z - sz / sl * len, 1.0f} : basket;
        } else {
            Defense_SpotOnBasketLine(&out->position, a, b);
        }
    } else {
        ManDefense_Spot(out, d, a);
        const ATTACKER_STATE* as = Defense_GetAttackerState(a);
        if (std::fabs(Defense_SignedLineDistance(d, a)) > 152.4f && as != nullptr && as->inRange) {
            // Where d meets a running at equal speed on d's own line to the basket.
            const VECTOR4 dp = Pos(d);
            const float dl = std::sqrt(DistSqXZ(dp, basket));
            bool met = false;
            if (dl > 0.0f) {
                const float ux = (basket.x - dp.x) / dl, uz = (basket.z - dp.z) / dl;
                const float wx = ap.x - dp.x, wz = ap.z - dp.z;
                const float denom = 2.0f * (wx * ux + wz * uz);
                if (denom > 0.0f) {
                    const float t = (wx * wx + wz * wz) / denom;
                    if (t < dl - 121.92f) {
                        out->position = VECTOR4{dp.x + ux * t, 0.0f, dp.z + uz * t, 1.0f};
                        met = true;
                    }
                }
            }
            if (!met) Defense_SpotOnBasketLine(&out->position, a, 121.92f);
            out->flags |= DEFSPOT_ENGAGED;
        }
    }
    if (TransitionDefense_IsOutOfPosition(d, a)) out->flags |= DEFSPOT_BEATEN;
    if (PositionRule_GetTimer(d) < 1.0f) {
        PositionRule_AdjustSpot(out, d, a);
        out->flags |= DEFSPOT_ENGAGED;
    }
    Play_ClampToCourt(&out->position, -60.96f);
}

COURT_ACTOR* TransitionDefense_GetStopper()
{
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    return defence != nullptr && Defense_GetSet(defence) == DEFSET_TRANSITION ? g_tr.stopper : nullptr;
}

int32_t TransitionDefense_IsAssigned(COURT_ACTOR* d)
{
    const int32_t i = Slot(d);
    return i >= 0 ? g_tr.assigned[i] : 0;
}

int32_t TransitionDefense_GetStopMode() { return g_tr.stopMode; }

// ---- "21" ----

void StreetDefense_AssignAll(TEAM_AI_RECORD* team, COURT_ACTOR* target)
{
    if (team == nullptr || target == nullptr) return;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = NextOnTeam(p)) {
        if (p != target) Defense_SetMatchup(p, target);
        const int32_t i = Slot(p);
        if (i >= 0) g_street.stagger[i] = 213.36f * static_cast<float>(i);
    }
}

void StreetDefense_Enter(TEAM_AI_RECORD* team, int32_t extent)
{
    (void)extent;
    for (COURT_ACTOR* p = team != nullptr ? team->onCourt : nullptr; p != nullptr; p = NextOnTeam(p)) Defense_SetMatchup(p, nullptr);
    g_street = STREET_STATE{};
    g_street.target = Game_GetPhase() == PHASE_DEAD_BALL ? Ctrl_GetInbounder() : Ctrl_GetBallOwner();
    StreetDefense_AssignAll(team, g_street.target);
}

void StreetDefense_Update(TEAM_AI_RECORD* team)
{
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_DEAD_BALL) g_street.target = Ctrl_GetInbounder();
    if (phase == PHASE_LIVE) g_street.target = Ctrl_GetBallOwner();
    StreetDefense_AssignAll(team, g_street.target);
}

void StreetDefense_Spot(GUARD_TARGET* out, COURT_ACTOR* d, COURT_ACTOR* a)
{
    if (out == nullptr) return;
    if (d == nullptr || a == nullptr) {
        Defense_StandardSpot(out, d, a);
        return;
    }
    ManDefense_Spot(out, d, a);
    const int32_t i = Slot(d);
    const float stagger = i >= 0 ? g_street.stagger[i] : 0.0f;
    const VECTOR4 basket = Basket();
    const float dist = std::sqrt(DistSqXZ(out->position, basket));
    if (dist < 0.1f) return;
    const float keep = std::max(0.0f, dist - stagger) / dist;
    out->position.x = basket.x + (out->position.x - basket.x) * keep;
    out->position.z = basket.z + (out->position.z - basket.z) * keep;
}

COURT_ACTOR* StreetDefense_GetTarget() { return g_street.target; }
