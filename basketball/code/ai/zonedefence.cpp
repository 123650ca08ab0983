/*
 * Runs a five-man zone defence out of one shared record, g_zone. Zone_Start wipes it and Zone_Init
 * deals out ranks, which pick a defender's slot in the zone plans. Zone_Update then moves his
 * region weights after his ball focus or the ball, blends his ellipse from them, and decides from
 * the plan flags whether he takes a man; the help switch and the attacker scores follow.
 * Zone_ComputeSpot reads the assignment, ellipse and scores these steps leave behind. Help between
 * teammates is posted as intentions, which come back through Zone_ApplyIntent as proposals.
 */
#include "basketball/code/ai/zonedefence.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/gamestate.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/ratingslots.h"

using namespace teamplay;

namespace {

ZONE_STATE g_zone;

constexpr float kPredict = 0.25f;
// Serves two tests: a spot weighted below this adds nothing to the blended ellipse, and a
// ZONE_DROP_OUTSIDE defender loses his man once the score falls under it.
constexpr float kLowWeight = 0.05f;
// Help starts when coverage falls below 0.4 and, once on, lasts until coverage reaches 0.5. A
// value of 0.45 keeps the present state, so the switch does not flicker.
constexpr float kHelpLimit = 0.4f;
constexpr float kHelpLimitSet = 0.5f;
constexpr float kGuardBonus = 100.0f;
constexpr int32_t kBoxAndOne = 8;
constexpr int32_t kSpots = REGION_WEIGHTS;

// Zone_HelpSwitch passes these tables with literal row counts, 2 and 3, so a row added here needs
// its count changed there.
const float kCoverDistance[2][2] = {{213.36f, 1.0f}, {365.76f, 0.0f}};
const float kCoverAngle[3][2] = {{8192.0f, 1.0f}, {16384.0f, 0.1f}, {27307.0f, 0.0f}};

VECTOR4 Ahead(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Motion_PredictPosition(&p, a, kPredict);
    return p;
}

// Weights cleared, spot 2 at weight 1, mirrored when the offence attacks toward negative z. The
// ellipse and the kind are the zone's own and stay.
void StartWeighting(ZONE_WEIGHTING* z, const TEAM_AI_RECORD* defence)
{
    const TEAM_AI_RECORD* offence = defence != nullptr ? defence->opponent : nullptr;
    Zones_InitTracker(&z->tracker, 0, static_cast<float>(Direction(offence)));
}

// The tracker stores the sign of the scale but not the scale, and the update rewrites that sign.
// Passing a plain 1 would turn a reversed zone back to the other end.
void StepWeighting(ZONE_WEIGHTING* z, const VECTOR4& reference)
{
    Zones_UpdateTracker(&z->tracker, &reference, z->tracker.reversed ? -1.0f : 1.0f, 0);
}

// A missing roster record reads as 5, which Zone_SortByPotential leaves without the guard bonus.
int32_t RosterPos(const COURT_ACTOR* a)
{
    const PLAYER_RECORD* r = Actor_GetRosterPlayer(a);
    return r != nullptr ? r->position : 5;
}

}  // namespace

ZONE_STATE* Zone_GetState() { return &g_zone; }

// Records belong to position ids, not players, and the team is not checked: an attacker with id 3
// would get defender 3's record, so pass defenders.
DEFENDER_ZONE* Zone_GetRecord(const COURT_ACTOR* player)
{
    const int32_t id = Defense_GetPositionId(player);
    return id >= 1 && id <= ZONE_POSITIONS ? &g_zone.defenders[id - 1] : nullptr;
}

// The null test matters because chased is null when nobody is chased, and a null player would
// otherwise match it.
int32_t Zone_IsChased(const COURT_ACTOR* player) { return player != nullptr && player == g_zone.chased ? 1 : 0; }

// Cost is the distance from the centre measured in radii: 0 at the centre, 1 on the edge. With
// radiusX 200, a point 100 off in x alone costs 0.5 and scores 0.5; outside the ellipse the score
// is 0 while the cost keeps growing.
ZONE_SCORE Zone_Score(const COURT_ZONE* e, const VECTOR4* p)
{
    if (e->radiusX <= 0.0f || e->radiusZ <= 0.0f) return {0.0f, FLT_MAX};
    const float a = (e->centreX - p->x) / e->radiusX;
    const float b = (e->centreZ - p->z) / e->radiusZ;
    const float cost = std::sqrt(a * a + b * b);
    return {cost <= 1.0f ? 1.0f - cost : 0.0f, cost};
}

void Zone_Clear() { std::memset(&g_zone, 0, sizeof(g_zone)); }

void Zone_Start(TEAM_AI_RECORD* team)
{
    // Matchups come back first because Zone_Init looks up the chased attacker's defender through
    // them before it clears the others.
    Defense_RestoreMatchups(team);
    Zone_Clear();
    // With other than five a side the record stays zeroed, and a zero radius sends
    // Zone_ComputeSpot to its man or standard spot.
    if (team == nullptr || Game_GetPlayersPerSide() != 5) return;
    Zone_Init(team);
    for (DEFENDER_ZONE& r : g_zone.defenders) StartWeighting(&r.zone, team);
}

// Fills out with the highest rated players, best first, and returns how many were written, which
// is below n when fewer are on court. The bonus is added to the rating, so a position 2 player
// rated 60 counts as 160 and passes a position 4 player rated 90.
int32_t Zone_SortByPotential(TEAM_AI_RECORD* team, COURT_ACTOR** out, int32_t n)
{
    COURT_ACTOR* list[ZONE_POSITIONS] = {};
    float rating[ZONE_POSITIONS] = {};
    int32_t count = 0;
    for (COURT_ACTOR* p = team != nullptr ? team->onCourt : nullptr; p != nullptr && count < ZONE_POSITIONS; p = NextOnTeam(p)) {
        float r = RosterRating_GetOffense(Actor_GetRosterPlayer(p));
        if (RosterPos(p) <= 2) r += kGuardBonus;  // point guards, shooting guards, small forwards
        list[count] = p;
        rating[count++] = r;
    }
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = i + 1; j < count; ++j)
            if (rating[j] > rating[i]) {
                std::swap(rating[i], rating[j]);
                std::swap(list[i], list[j]);
            }
    const int32_t taken = n < count ? n : count;
    for (int32_t i = 0; i < taken; ++i) out[i] = list[i];
    return taken;
}

void Zone_Init(TEAM_AI_RECORD* team)
{
    for (DEFENDER_ZONE& r : g_zone.defenders) {
        r.rank = -1;
        r.zone.kind = ZONE_KIND_NONE;
        r.flags = 0;
        r.proposed = nullptr;
        r.proposal = 0;
    }
    g_zone.chased = nullptr;
    int32_t next = 0;
    // The chaser has to be ranked before anyone else: plan 8 holds the man marker in slot 0 of its
    // rows, and next is still 0 here.
    if (Defense_GetSet(team) == kBoxAndOne && team->opponent != nullptr) {
        COURT_ACTOR* best = nullptr;
        if (Zone_SortByPotential(team->opponent, &best, 1) == 1) {
            g_zone.chased = best;
            if (COURT_ACTOR* d = Defense_FindMatchedPlayer(best)) {
                if (DEFENDER_ZONE* r = Zone_GetRecord(d)) {
                    r->rank = next++;
                    r->zone.kind = ZONE_KIND_MAN;
                    r->assigned = best;
                }
            }
        }
    }
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = NextOnTeam(d)) {
        DEFENDER_ZONE* r = Zone_GetRecord(d);
        // A rank already set means the chaser, whose matchup must survive; the other defenders
        // lose theirs and start without a man.
        if (r == nullptr || r->rank >= 0) continue;
        if (next < ZONE_POSITIONS) r->rank = next++;
        Defense_SetMatchup(d, nullptr);
    }
}

// Flags and kind come from the current spot alone, while the ellipse mixes the spots with enough
// weight. If none qualifies, the previous ellipse stays.
void Zone_UpdateTarget(DEFENDER_ZONE* r, int32_t set)
{
    r->flags = 0;
    float sum = 0.0f;
    const REGION_TRACKER& t = r->zone.tracker;
    for (int32_t i = 0; i < kSpots; ++i) {
        ZONE_PLAN_ENTRY entry{};
        Zones_GetPlanEntry(&entry, set, i, r->rank, t.rightSide);
        if (i == t.current) {
            r->flags |= static_cast<uint32_t>(entry.flags);
            r->zone.kind = entry.zone;
        }
        const float w = t.weights[i];
        // Kinds from ZONE_KIND_MAN up are markers without an area, so they must not enter the
        // blend.
        if (w < kLowWeight || entry.zone >= ZONE_KIND_MAN) continue;
        COURT_ZONE e{};
        Zones_Get(&e, entry.zone);
        if (t.reversed) {
            COURT_ZONE m = e;
            Zone_CopyRotated(&e, &m);
        }
        sum += w;
        // A running weighted mean. Weights 0.5, 0.3 and 0.2 give steps of 1, 0.375 and 0.2, which
        // leave shares of 0.5, 0.3 and 0.2. The first step of 1 replaces last update's ellipse.
        Zone_Lerp(&r->zone.ellipse, &r->zone.ellipse, &e, w / sum);
    }
}

// d is the defender on the ball and a his man. When d's coverage is poor, the nearest teammate
// whose spot allows help is asked to claim a. Without such a pair nothing changes, and standing
// proposals wait.
void Zone_HelpSwitch(TEAM_AI_RECORD* team, COURT_ACTOR* d, COURT_ACTOR* a)
{
    if (team == nullptr || d == nullptr || a == nullptr) return;
    const float c = Help_GetCoverage(d, a, kCoverDistance, 2, kCoverAngle, 3);
    g_zone.helpSwitch = c < (g_zone.helpSwitch ? kHelpLimitSet : kHelpLimit) ? 1 : 0;
    COURT_ACTOR* chosen = nullptr;
    if (g_zone.helpSwitch) {
        const VECTOR4 at = Pos(a);
        float best = FLT_MAX;
        for (COURT_ACTOR* m = team->onCourt; m != nullptr; m = NextOnTeam(m)) {
            const DEFENDER_ZONE* r = Zone_GetRecord(m);
            if (m == d || r == nullptr || (r->flags & ZONE_HELP) == 0) continue;
            const float dist = DistSqXZ(Pos(m), at);
            if (dist < best) {
                best = dist;
                chosen = m;
            }
        }
        // A helper who already holds a proposal is not asked again.
        if (chosen != nullptr && Zone_GetRecord(chosen)->proposal == 0) Intent_PostZoneClaim(chosen, a, d);
    }
    for (COURT_ACTOR* m = team->onCourt; m != nullptr; m = NextOnTeam(m)) {
        DEFENDER_ZONE* r = Zone_GetRecord(m);
        if (r == nullptr || r->proposal == 0) continue;
        // Zone_UpdateTarget rebuilds the flags from the plan, so an accepted proposal has to set
        // ZONE_KEEP again on each pass. Holders other than the chosen helper are told to release,
        // which covers every holder once help is off.
        r->flags |= ZONE_KEEP;
        r->assigned = r->proposed;
        Defense_SetMatchup(m, r->proposed);
        if (m != chosen) Intent_PostZoneRelease(m);
    }
}

void Zone_ComputeCosts(TEAM_AI_RECORD* attackers, int32_t taken)
{
    if (attackers == nullptr || attackers->opponent == nullptr) return;
    for (COURT_ACTOR* a = attackers->onCourt; a != nullptr; a = NextOnTeam(a)) {
        const int32_t id = Defense_GetPositionId(a);
        if (id < 1 || id > ZONE_POSITIONS) continue;
        const VECTOR4 p = Ahead(a);
        for (COURT_ACTOR* d = attackers->opponent->onCourt; d != nullptr; d = NextOnTeam(d)) {
            DEFENDER_ZONE* r = Zone_GetRecord(d);
            const DEFENDER_STATE* s = Defense_GetDefenderState(d);
            if (r == nullptr) continue;
            // Attackers someone already answers for score 0, as do those facing a defender who
            // keeps a man, so they do not pull on the spot in Zone_ComputeSpot.
            const bool focus = s != nullptr && s->ballFocus == a && taken;
            r->attackers[id - 1] = focus || (r->flags & ZONE_KEEP) != 0 || r->zone.kind == ZONE_KIND_MAN || a == g_zone.chased
                                       ? ZONE_SCORE{0.0f, FLT_MAX}
                                       : Zone_Score(&r->zone.ellipse, &p);
        }
    }
}

void Zone_Update(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    const int32_t set = Defense_GetSet(team);
    COURT_ACTOR* lastDefender = nullptr;
    COURT_ACTOR* lastAttacker = nullptr;
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = NextOnTeam(d)) {
        DEFENDER_ZONE* r = Zone_GetRecord(d);
        DEFENDER_STATE* s = Defense_GetDefenderState(d);
        if (r == nullptr || s == nullptr) continue;
        s->zoneSide = 0;
        s->zoneFollow = 0;
        COURT_ACTOR* t = s->ballFocus;
        VECTOR4 reference{};
        if (t != nullptr) {
            reference = Ahead(t);
        } else {
            Ball_GetGameBallPosition(&reference);
        }
        bool marked = false;
        // Facing the chased attacker, the weights go back to spot 2 instead of following him, so
        // he cannot drag the zone along.
        if (t != nullptr && t == g_zone.chased) {
            StartWeighting(&r->zone, team);
            marked = true;
        } else {
            StepWeighting(&r->zone, reference);
        }
        // A man marker skips the plan, so the assignment made in Zone_Init survives and his flags
        // stay 0.
        if (r->zone.kind != ZONE_KIND_MAN) {
            Zone_UpdateTarget(r, set);
            Defense_SetMatchup(d, nullptr);
            r->assigned = nullptr;
        } else {
            r->flags = 0;
        }
        if (t == nullptr) continue;
        const bool inbounder = Game_GetPhase() == PHASE_DEAD_BALL && t == Ctrl_GetInbounder();
        // Flags 97 include ZONE_KEEP_ALWAYS and pass untouched. Flags 33 become 32: that defender
        // still follows below but no longer counts as the one on the ball.
        if ((marked || inbounder) && (r->flags & ZONE_KEEP_ALWAYS) == 0) r->flags &= ~ZONE_KEEP;
        if ((r->flags & ZONE_KEEP) != 0) {
            r->assigned = t;
            if ((r->flags & ZONE_DROP_OUTSIDE) != 0) {
                const VECTOR4 p = Ahead(t);
                if (Zone_Score(&r->zone.ellipse, &p).score < kLowWeight) {
                    r->flags &= ~ZONE_KEEP;
                    r->assigned = nullptr;
                }
            }
        }
        // If several defenders qualify, the last in team order is the one handed to the help
        // switch.
        if ((r->flags & ZONE_KEEP) != 0 || (r->zone.kind == ZONE_KIND_MAN && t == r->assigned)) {
            Defense_SetMatchup(d, r->assigned);
            lastDefender = d;
            lastAttacker = r->assigned;
            if ((r->flags & ZONE_FOLLOW) != 0) s->zoneFollow = 1;
        }
        if ((r->flags & ZONE_FOLLOW) != 0) {
            r->assigned = t;
            Defense_SetMatchup(d, t);
            s->zoneSide = r->zone.tracker.rightSide ? 1 : 2;
            s->zoneFollow = 1;
        } else if ((r->flags & ZONE_SHADOW) != 0) {
            r->assigned = t;
            Defense_SetMatchup(d, t);
            if (!Bhv_IsDoubleTeaming(d)) Intent_PostShadow(d, t, 0);
        } else {
            Bhv_EndDoubleTeam(d, 1);
        }
    }
    // The help switch runs before the costs because it sets ZONE_KEEP, which the costs read.
    Zone_HelpSwitch(team, lastDefender, lastAttacker);
    Zone_ComputeCosts(team->opponent, lastDefender != nullptr ? 1 : 0);
}

// Only records the offer; Zone_HelpSwitch makes the assignment. The defender's current spot must
// allow help.
void Zone_SetProposal(COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    DEFENDER_ZONE* r = Zone_GetRecord(defender);
    if (r == nullptr || defender->team == nullptr || !DefenseSet_IsZone(Defense_GetSet(defender->team))) return;
    if ((r->flags & ZONE_HELP) == 0) return;
    r->proposed = attacker;
    r->proposal = 1;
}

// Does not ask for ZONE_HELP, so a proposal can be withdrawn after the defender's spot has changed
// to one without help.
void Zone_ClearProposal(COURT_ACTOR* defender)
{
    DEFENDER_ZONE* r = Zone_GetRecord(defender);
    if (r == nullptr || defender->team == nullptr || !DefenseSet_IsZone(Defense_GetSet(defender->team))) return;
    r->proposed = nullptr;
    r->proposal = 0;
}

void Zone_ApplyIntent(COURT_ACTOR* defender, int32_t kind, const intptr_t* words)
{
    if (kind == INTENT_ZONE_CLAIM) {
        Zone_SetProposal(defender, reinterpret_cast<COURT_ACTOR*>(words[0]));
    } else if (kind == INTENT_ZONE_RELEASE) {
        Zone_ClearProposal(defender);
    }
    // The zone shift belongs to a zone solve no set uses: it is never posted.
}

// The record's assigned man takes precedence over the attacker passed in, and any man at all means
// man-to-man spacing.
void Zone_ComputeSpot(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    const DEFENDER_ZONE* r = Zone_GetRecord(defender);
    COURT_ACTOR* man = r != nullptr && r->assigned != nullptr ? r->assigned : attacker;
    if (r == nullptr || r->rank < 0 || man != nullptr || r->zone.ellipse.radiusX <= 0.0f) {
        if (man != nullptr) {
            ManDefense_Spot(out, defender, man);
        } else {
            Defense_StandardSpot(out, defender, attacker);
        }
        return;
    }
    // No man: the zone's centre pulled toward the attackers inside it by their scores, then kept
    // on the zone's rectangle.
    const COURT_ZONE& e = r->zone.ellipse;
    VECTOR4 spot{e.centreX, 0.0f, e.centreZ, 1.0f};
    // The zone centre counts with weight 1, so an empty zone gives the centre and the divisor
    // cannot be 0. With the centre at x 0 and one attacker at x 100 scoring 0.5, the spot is 50 /
    // 1.5, about 33.
    float total = 1.0f;
    for (COURT_ACTOR* a = defender->team != nullptr && defender->team->opponent != nullptr ? defender->team->opponent->onCourt : nullptr;
         a != nullptr; a = NextOnTeam(a)) {
        const int32_t id = Defense_GetPositionId(a);
        if (id < 1 || id > ZONE_POSITIONS) continue;
        const float w = r->attackers[id - 1].score;
        if (w <= 0.0f) continue;
        const VECTOR4 p = Pos(a);
        spot.x += p.x * w;
        spot.z += p.z * w;
        total += w;
    }
    spot.x /= total;
    spot.z /= total;
    VECTOR4 held{};
    // The ellipse reaches beyond the rectangle, so attackers near its edge can pull the spot out
    // of the area he should hold.
    Zone_ClipTowardCentre(&held, &e, &spot);
    *out = GUARD_TARGET{};
    out->position = VECTOR4{held.x, 0.0f, held.z, 1.0f};
}
