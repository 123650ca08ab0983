/*
 * Decides which defender guards which attacker in man-to-man play. One path prices each defender
 * against each attacker in a 5 by 5 cost grid, gives the ball holder to the cheapest defender,
 * then makes at most one trade between two other pairs. A second, timed path puts the post
 * defender on a holder who backs him down and returns a user's defender to his own man once he has
 * stayed near him long enough. Both hand over men through Defense_SwapAssignments, which refuses
 * unforced changes in zone or transition. The pair of statics naming the active switch is kept by
 * Defense_SwitchOnto and checked again when read.
 */
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cfloat>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defence_local.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/trapdefence.h"
#include "basketball/code/ai/defencehelp.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"

using namespace teamplay;
using namespace defence;

namespace {

// Positions 0 to 2 and 3 to 4 form two groups: the same position scores 2, a neighbour within the
// group 1, the rest 0. So 1 against 2 gives 1, but 2 against 3 gives 0. Index 5, an unknown
// position, scores 0 even against itself.
constexpr int32_t kFit[6][6] = {
    {2, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0}, {0, 1, 2, 0, 0, 0}, {0, 0, 0, 2, 1, 0}, {0, 0, 0, 1, 2, 0}, {0, 0, 0, 0, 0, 0},
};

// Game time that must be passed before ManDefense_Update works again; -1 lets the first call
// through even at time 0.
float g_nextUpdate = -1.0f;
// The active switch: a defender who left his own man for another attacker.
COURT_ACTOR* g_switcher = nullptr;
// Meaningful only together with g_switcher: the two are set and cleared as a pair.
COURT_ACTOR* g_switchedOnto = nullptr;

int32_t FitOf(int32_t a, int32_t b)
{
    if (a < 0 || a > 5 || b < 0 || b > 5) return 0;
    return kFit[a][b];
}

// A court position id 1-5 as a position 0-4; anything else is 5.
int32_t CourtPosition(const COURT_ACTOR* p)
{
    const int32_t id = Id(p);
    return id >= 1 && id <= 5 ? id - 1 : 5;
}

// Values above 5 and players without a roster record become 5, which fits nobody.
int32_t RosterPosition(const COURT_ACTOR* p, int32_t second)
{
    const PLAYER_RECORD* r = Actor_GetRosterPlayer(p);
    if (r == nullptr) return 5;
    const int32_t v = second ? r->position2 : r->position;
    return v <= 5 ? v : 5;
}

// Null counts as blocked, so a caller needs no null test of its own.
bool Blocked(const COURT_ACTOR* a) { return a == nullptr || (a->flags & 0x3u) != 0; }

bool ZoneOrTransition() { return (Defense_GetState()->setFlags & (DEFSET_FLAG_ZONE | DEFSET_FLAG_TRANSITION)) != 0; }

bool InPostUpMove(const COURT_ACTOR* a)
{
    const uint32_t k = MoveKind(a);
    return k == 0x1E || k == 0x1F;
}

}  // namespace

// The gap between the two plus how much farther from the basket a is than b. With b 700 from the
// basket and a 300 away from him, a costs 0 when he stands at 400, on the line to the basket, and
// 600 when he stands at 1000, behind b.
float Defense_PathDistance(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    return Actor_GetDistToActor(a, b) + Actor_GetDistanceToOffenseBasket(a) - Actor_GetDistanceToOffenseBasket(b);
}

// Either defender may be null and is then skipped. An unforced call in zone or transition changes
// nothing and reports nothing, so a caller that depends on the result has to read the matchup
// again.
void Defense_SwapAssignments(COURT_ACTOR* attacker, COURT_ACTOR* newDefender, COURT_ACTOR* oldDefender, COURT_ACTOR* formerMan,
                             int32_t forced)
{
    if (!forced && ZoneOrTransition()) return;
    const float now = Gameplay_GetTime();
    if (newDefender != nullptr) {
        Defense_SetMatchup(newDefender, attacker);
        if (DEFENDER_STATE* s = Defense_GetDefenderState(newDefender)) s->swapTime = now;
    }
    if (oldDefender != nullptr) {
        Defense_SetMatchup(oldDefender, formerMan);
        if (DEFENDER_STATE* s = Defense_GetDefenderState(oldDefender)) s->swapTime = now;
    }
}

void Defense_SwitchOnto(COURT_ACTOR* newDefender, COURT_ACTOR* attacker, int32_t forced)
{
    if (newDefender == nullptr || attacker == nullptr || Blocked(attacker)) return;
    if (Defense_GetMatchup(newDefender) == attacker) return;
    COURT_ACTOR* old = Defense_FindMatchedPlayer(attacker);
    // The new defender's present man is read as an argument, before the swap overwrites it, and
    // goes to the old defender.
    Defense_SwapAssignments(attacker, newDefender, old, Defense_GetMatchup(newDefender), forced);
    // The swap may have been refused; the switch pair must not record a change that did not
    // happen.
    if (Defense_GetMatchup(newDefender) != attacker) return;
    // Taking a man other than his own opens a switch. Taking his own man back ends the recorded
    // one if either defender of this exchange was its switcher.
    if (attacker != Defense_GetPositionMatchup(newDefender)) {
        g_switcher = newDefender;
        g_switchedOnto = attacker;
    } else if (g_switcher == newDefender || g_switcher == old) {
        Defense_ClearSwitchPair();
    }
}

void Defense_GetSwitchPair(COURT_ACTOR** defender, COURT_ACTOR** attacker)
{
    // A switch lasts while the switcher still guards the man he took.
    const bool live = g_switcher != nullptr && Defense_GetMatchup(g_switcher) == g_switchedOnto;
    // Reading also drops a stale pair, so both outputs come back null together.
    if (!live) Defense_ClearSwitchPair();
    if (defender != nullptr) *defender = g_switcher;
    if (attacker != nullptr) *attacker = g_switchedOnto;
}

void Defense_ClearSwitchPair()
{
    g_switcher = nullptr;
    g_switchedOnto = nullptr;
}

namespace {

// What the matchup grid reads of one player, read once a frame rather than once a cell.
struct MATCHUP_FACTS {
    int32_t slot;         // position id - 1
    int32_t positions[3];  // court, roster, second roster
    float basket;          // floor distance to the attacked basket
};

MATCHUP_FACTS FactsOf(const COURT_ACTOR* p)
{
    return MATCHUP_FACTS{Defense_GetPositionId(p) - 1, {CourtPosition(p), RosterPosition(p, 0), RosterPosition(p, 1)},
                         Actor_GetDistanceToOffenseBasket(p)};
}

// The best of eight pairs (not the two second roster positions). A running best: the eight
// stored to an array and read back as one block waited on every store.
int32_t FitOfPositions(const int32_t d[3], const int32_t a[3])
{
    // With defender {3, 4, 1} and attacker {0, 0, 1} the result is 1: the second roster positions
    // would match for 2, but that pair is left out.
    int32_t best = 0;
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < (i < 2 ? 3 : 2); ++j) best = std::max(best, FitOf(d[i], a[j]));
    return best;
}

}  // namespace

int32_t Defense_GetPositionFit(COURT_ACTOR* d, COURT_ACTOR* a)
{
    return FitOfPositions(FactsOf(d).positions, FactsOf(a).positions);
}

// Lower is better. Age and userSlack are the same for all of one defender's cells, so they cancel
// out in a two-man trade and matter only when defenders compete for the holder.
float Defense_GetAssignmentCost(const ASSIGNMENT_CELL* cell)
{
    float c = 1.2f * cell->path;
    if (cell->user) {
        // For a user's defender a short path is worth extra: 0 becomes -167.64, and the bonus
        // shrinks until 121.92 stays 121.92; longer paths are unchanged.
        c = c + (167.64f / 121.92f) * Math_ClampFloat(c, 0.0f, 121.92f) - 167.64f;
        // A user's defender close to his present man costs up to 106.68 more, fading to nothing at
        // a slack of 182.88.
        c = c + 106.68f - 106.68f * Math_ClampFloat(cell->userSlack, 0.0f, 182.88f) / 182.88f;
    }
    float cost = c + 0.3f * cell->distance + (91.44f - 91.44f * Math_ClampFloat(cell->age, 0.0f, 1.0f));
    const float computerFit[3] = {274.32f, 121.92f, 60.96f};
    const float userFit[3] = {121.92f, 91.44f, 60.96f};
    const int32_t fit = cell->fit < 0 ? 0 : (cell->fit > 2 ? 2 : cell->fit);
    cost += cell->user ? userFit[fit] : computerFit[fit];
    // Keeping the present man earns a discount that grows with distance from the basket. A
    // computer defender gets 91.44 up to 304.8 away, 160.02 at 518.16 and 228.6 from 731.52 on.
    if (cell->current) {
        const float o = cell->user ? -76.2f : -91.44f;
        const float e = cell->user ? -106.68f : -228.6f;
        cost += o + (e - o) * (Math_ClampFloat(cell->basket, 304.8f, 731.52f) - 304.8f) / 426.72f;
    }
    return cost;
}

// The gain has to exceed the margin, so near-equal pairings are left as they are.
int32_t Defense_SwapImproves(float delta) { return delta < -MAN_SWAP_MARGIN ? 1 : 0; }

void Defense_ReevaluateMatchups(TEAM_AI_RECORD* team)
{
    if (team == nullptr || team->opponent == nullptr) return;
    if (ZoneOrTransition() || GameSettings_AllowsOtherSidePlayers() || Game_GetPhase() != PHASE_LIVE) return;
    COURT_ACTOR* h = Holder();
    if (h == nullptr) h = Ctrl_GetBallOwner();
    // A half-court possession still to be taken back is not yet set up: its matchups wait for it.
    if (Game_NeedsTakeBack(h, Ball_GetGameBall()) != 0) return;
    TEAM_DEFENSE* rec = Defense_GetRecord(team);
    const float dt = TimerRoot_LastFrameTime();
    // Indexed by defender slot + 5 * attacker slot: defender id 2 and attacker id 4 share cell 1 +
    // 15 = 16. An unfilled cell has cost 0 and would look cheap, hence the valid flags.
    ASSIGNMENT_CELL grid[25] = {};
    bool valid[25] = {};
    // The attackers' facts once, in list order (a longer list than this reads the rest per cell).
    constexpr int32_t kKept = 8;
    MATCHUP_FACTS attackers[kKept];
    int32_t kept = 0;
    for (COURT_ACTOR* a = team->opponent->onCourt; a != nullptr && kept < kKept; a = NextOnTeam(a)) attackers[kept++] = FactsOf(a);
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = NextOnTeam(d)) {
        const int32_t di = Defense_GetPositionId(d) - 1;
        if (di < 0) continue;
        const MATCHUP_FACTS df = FactsOf(d);
        COURT_ACTOR* mine = rec->matchup[di];
        const bool user = HasController(d);
        const float slack = user && mine != nullptr ? Defense_PathDistance(d, mine) : 0.0f;
        rec->matchupAge[di] += dt;
        int32_t k = 0;
        // k advances past skipped attackers too, which keeps it in step with the facts stored in
        // list order.
        for (COURT_ACTOR* a = team->opponent->onCourt; a != nullptr; a = NextOnTeam(a), ++k) {
            const MATCHUP_FACTS af = k < kept ? attackers[k] : FactsOf(a);
            const int32_t ai = af.slot;
            if (ai < 0) continue;
            ASSIGNMENT_CELL& c = grid[di + 5 * ai];
            // Defense_PathDistance and Actor_GetDistToActor of the pair, from the facts.
            const float distance = Actor_GetDistToActor(d, a);
            c.fit = FitOfPositions(df.positions, af.positions);
            c.path = distance + df.basket - af.basket;
            c.distance = distance;
            c.current = mine == a;
            c.age = rec->matchupAge[di];
            c.user = user;
            c.userSlack = slack;
            c.basket = df.basket;
            c.cost = Defense_GetAssignmentCost(&c);
            valid[di + 5 * ai] = true;
        }
    }
    // The holder to the cheapest defender (or to the one he backs down).
    if (h != nullptr && h->team == team->opponent) {
        // In a post-up the partner takes the holder whatever the costs say; without one, the first
        // of the cheapest defenders in list order does.
        COURT_ACTOR* q = Mvs_IsInPostUp(h) ? Mvs_GetPostPartner(h) : nullptr;
        if (q == nullptr) {
            const int32_t hi = Defense_GetPositionId(h) - 1;
            float best = FLT_MAX;
            for (COURT_ACTOR* d = team->onCourt; d != nullptr && hi >= 0; d = NextOnTeam(d)) {
                const int32_t di = Defense_GetPositionId(d) - 1;
                if (di < 0 || !valid[di + 5 * hi]) continue;
                if (grid[di + 5 * hi].cost < best) {
                    best = grid[di + 5 * hi].cost;
                    q = d;
                }
            }
        }
        if (q != nullptr && q->team == team && Defense_FindMatchedPlayer(h) != q) Defense_SwitchOnto(q, h, 0);
    }
    // One swap of two men a frame, priced before the holder's switch.
    float bestDelta = FLT_MAX;
    COURT_ACTOR* bestE = nullptr;
    COURT_ACTOR* bestM = nullptr;
    for (COURT_ACTOR* e = team->onCourt; e != nullptr; e = NextOnTeam(e)) {
        const int32_t ei = Defense_GetPositionId(e) - 1;
        if (ei < 0) continue;
        COURT_ACTOR* f = rec->matchup[ei];
        // The holder is kept out of the trade on both sides, so it cannot undo the assignment just
        // made.
        if (f == nullptr || f == h || f->team == team) continue;
        const int32_t fi = Defense_GetPositionId(f) - 1;
        for (COURT_ACTOR* l = team->onCourt; l != nullptr; l = NextOnTeam(l)) {
            const int32_t li = Defense_GetPositionId(l) - 1;
            if (l == e || li < 0) continue;
            COURT_ACTOR* m = rec->matchup[li];
            if (m == nullptr || m == h) continue;
            const int32_t mi = Defense_GetPositionId(m) - 1;
            if (fi < 0 || mi < 0 || !valid[li + 5 * fi] || !valid[ei + 5 * mi] || !valid[ei + 5 * fi] || !valid[li + 5 * mi]) continue;
            // Crossed costs minus present costs: 300 + 350 against 400 + 500 gives -250, a gain.
            const float delta = grid[li + 5 * fi].cost + grid[ei + 5 * mi].cost - grid[ei + 5 * fi].cost - grid[li + 5 * mi].cost;
            if (delta < bestDelta) {
                bestDelta = delta;
                bestE = e;
                bestM = m;
            }
        }
    }
    if (bestE == nullptr || !Defense_SwapImproves(bestDelta)) return;
    COURT_ACTOR* l = Defense_FindMatchedPlayer(bestM);
    if (l == bestE || Blocked(bestM) || ZoneOrTransition()) return;
    // This goes round Defense_SwitchOnto, so a trade does not open a switch pair.
    Defense_SwapAssignments(bestM, bestE, l, Defense_GetMatchup(bestE), 0);
}

// Existing matchups are kept if each attacker id has exactly one defender. The first id with none
// or several, or with no player, restores the whole team's matchups.
void ManDefense_Enter(TEAM_AI_RECORD* team, int32_t extent)
{
    (void)extent;
    g_nextUpdate = -1.0f;
    if (team == nullptr || team->opponent == nullptr) return;
    const int32_t perSide = Game_GetPlayersPerSide();
    for (int32_t id = 1; id <= perSide && id <= DEFENSE_POSITIONS; ++id) {
        COURT_ACTOR* a = TeamAI_FindPlayerById(team->opponent, id);
        int32_t count = 0;
        for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = NextOnTeam(d))
            if (a != nullptr && Defense_GetMatchup(d) == a) ++count;
        if (count != 1) {
            Defense_RestoreMatchups(team);
            return;
        }
    }
}

void ManDefense_Update(TEAM_AI_RECORD* team)
{
    const float now = Gameplay_GetTime();
    if (!(now > g_nextUpdate)) return;
    // The next time is set before the phase test, so the period also runs while play is not live.
    g_nextUpdate = now + MAN_UPDATE_PERIOD;
    if (Game_GetPhase() != PHASE_LIVE) return;
    ManDefense_SwitchOntoPostUp(team);
    ManDefense_SwitchBack(team, MAN_UPDATE_PERIOD);
}

void ManDefense_SwitchOntoPostUp(TEAM_AI_RECORD* team)
{
    (void)team;
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr || !Mvs_IsInPostUp(holder)) return;
    COURT_ACTOR* q = Mvs_GetPostPartner(holder);
    if (q == nullptr) return;
    COURT_ACTOR* r = Defense_FindMatchedPlayer(holder);
    // This has to come before the switch: r is still the holder's defender here, and he takes over
    // the double team as q becomes the man on the ball.
    if (r != nullptr && r != q && Bhv_IsDoubleTeaming(q)) Bhv_StartDoubleTeam(r, holder, 0);
    // Forced, so it goes through even in zone or transition.
    Defense_SwitchOnto(q, holder, 1);
}

// Step is the time credited per call, not measured here. The timer counts unbroken holding: one
// failed test sets it back to 0.
void ManDefense_SwitchBack(TEAM_AI_RECORD* team, float step)
{
    if (team == nullptr) return;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = NextOnTeam(p)) {
        DEFENDER_STATE* s = Defense_GetDefenderState(p);
        if (s == nullptr) continue;
        COURT_ACTOR* r = Defense_GetPositionMatchup(p);
        bool hold = HasController(p) && r != nullptr && r != Defense_GetMatchup(p) && !InPostUpMove(p) && !InPostUpMove(r) &&
                    !DoubleTeam_IsActive() && !Trap_IsActive();
        // Measured only after the first test has passed, which guarantees that r is not null.
        if (hold) hold = Actor_GetOffLineAngle(r, p) < MAN_SWITCH_BACK_ANGLE && DistSqXZ(Pos(p), Pos(r)) < MAN_SWITCH_BACK_RADIUS_SQ;
        if (!hold) {
            s->switchBackTimer = 0.0f;
            continue;
        }
        s->switchBackTimer += step;
        // The timer is not reset here. After a successful switch the next call finds him on his
        // own man and clears it; after a refused one it stays over the limit and the switch is
        // tried again while the conditions hold.
        if (s->switchBackTimer > MAN_SWITCH_BACK_TIME) Defense_SwitchOnto(p, r, 0);
    }
}
