/*
 * Runs a fast break on one shared record, g_tr, with an entry for each player id from 1 to 5.
 * Transition_PreAssign prepares it at the shot and Transition_OnDefensiveRebound sets the players
 * going, or Transition_Start does both at once; Transition_Enter then starts its clock.
 * Transition_Update recounts attackers against defenders and takes the state from 1, running,
 * through 2, ending, to 0, where it hands over to a team play and clears the record. Lanes 1 to 3
 * are the running lanes, 4 and 5 the trailers; role 1 runs, 2 takes the outlet, 3 leaks out.
 */
#include "basketball/code/ai/transition.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/translane.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/fastbreak.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vipplay.h"
#include "basketball/code/ai/offdefault.h"
#include "common/code/animation/gamemath.h"
#include "common/code/gamemodes/gamesettings.h"

using namespace teamplay;

namespace {

constexpr float kMinTendency = 0.1f;
constexpr float kReboundDelay = 1.0f;
constexpr float kEndingTime = 4.2f;
constexpr float kNearGrace = 2.0f;
constexpr float kNearBasket = 670.56f;
constexpr float kSingleBack = 419.1f;
constexpr float kAlwaysBack = 182.88f;
constexpr float kBackAngle = 60.0f;
constexpr float kEvenRadius = 601.98f;
constexpr float kLeakMin = 426.72f;
constexpr float kBigPenalty = 0.5f;
constexpr float kDeepBackcourt = -304.8f;
constexpr float kEarlyLeak = 487.68f;
constexpr float kSwapNear = 609.6f;
constexpr float kSwapFar = 1676.4f;
constexpr float kMiddleX = 387.7f;
// Also the highest code, so any better count found by Transition_ComputeCode replaces it.
constexpr int32_t kNoCode = 7;

// numbers code by attackers counted (1, 2, 3+) and defenders back (0-3)
const int32_t kNumbers[3][4] = {{0, 6, 7, 7}, {0, 2, 4, 7}, {0, 1, 3, 5}};
// The attackers that belong to each code, the reverse of the table above: code 3 is three on two
// and gives 3, code 4 is two on two and gives 2. Entry 0 is not read, as code 0 takes its count
// from the walk.
const int32_t kNumbersCount[8] = {0, 3, 2, 3, 2, 3, 1, 0};
const CURVE_KEY kBreakLength[3] = {{0.0f, 2.0f}, {0.5f, 3.0f}, {1.0f, 3.5f}};
const CURVE_KEY kContinueEven[3] = {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 0.55f}};
const CURVE_KEY kLaneSpeed[3] = {{50.0f, 457.2f}, {75.0f, 579.12f}, {99.0f, 658.368f}};
const CURVE_KEY kEarlyLeakChance[4] = {{25.0f, 0.0f}, {50.0f, 0.1f}, {75.0f, 0.2f}, {90.0f, 0.5f}};
const float kStopAtHalf[8] = {0.0f, 0.05f, 0.1f, 0.3f, 0.5f, 0.6f, 0.6f, 0.6f};
const float kStopAtFull[8] = {0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.15f, 0.15f, 0.15f};

TRANSITION_RECORD g_tr;

GAME_STATE& G() { return *Game_GetState(); }

// Entries go by id alone, so players of both teams with the same id share one; callers have to
// know whose break it is.
TRANSITION_ENTRY* Entry(const COURT_ACTOR* a)
{
    const int32_t id = Id(a);
    return id >= 1 && id <= 5 ? &g_tr.entries[id - 1] : nullptr;
}

VECTOR4 Basket(const TEAM_AI_RECORD* team)
{
    VECTOR4 b{};
    TeamPlay_GetBasketPos(&b, Direction(team));
    return b;
}

float StopChance(int32_t code, float b)
{
    code = std::clamp(code, 0, 7);
    const CURVE_KEY keys[3] = {{0.0f, 1.0f}, {0.5f, kStopAtHalf[code]}, {1.0f, kStopAtFull[code]}};
    return Math_InterpolateKeys(keys, 3, b);
}

// Fills out and key with up to five players, nearest to the basket first. The keys stay squared,
// so they must be compared with squared distances.
int32_t Collect(TEAM_AI_RECORD* team, COURT_ACTOR** out, float* key, const VECTOR4& basket)
{
    int32_t n = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr && n < 5; a = NextOnTeam(a)) {
        out[n] = a;
        key[n] = DistSqXZ(Pos(a), basket);
        ++n;
    }
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = i; j > 0 && key[j] < key[j - 1]; --j) {
            std::swap(key[j], key[j - 1]);
            std::swap(out[j], out[j - 1]);
        }
    return n;
}

// Seconds to the basket at the player's rated speed, lower being better. A rating of 75 runs
// 579.12 a second, so 1158.24 away scores 2.0, and ids 4 and 5 get half a second more, here 2.5.
float LaneScore(COURT_ACTOR* a)
{
    const float speed = Math_InterpolateKeys(kLaneSpeed, 3, static_cast<float>(Rating(a, 21)));
    float s = std::sqrt(DistSqXZ(Pos(a), Basket(a->team))) / speed;
    if (Id(a) > 3) s += kBigPenalty;
    return s;
}

void StartBehaviours(TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
        TRANSITION_ENTRY* e = Entry(a);
        if (e == nullptr) continue;
        // Clearing comes before the starts, or it would take away what they set up; the outlet
        // behaviour is added on top of the lane's.
        Bhv_ClearAll(a);
        if (e->lane == 4 || e->lane == 5) {
            FB_StartTrailer(a, e->lane);
        } else {
            FB_StartFillLane(a, e->lane);
        }
        if (e->role == 2) FB_StartOutletReceiver(a);
    }
}

int32_t CountOpponentsNear(TEAM_AI_RECORD* team)
{
    return team != nullptr ? Transition_CountNear(team->opponent, kEvenRadius * kEvenRadius) : 0;
}

// 2 to end, 1 to run on, 0 to stop: the continue-when-even draw.
int32_t EvenRule(float b) { return Uniform() < Math_InterpolateKeys(kContinueEven, 3, b) ? 2 : 0; }

// Gives 2 to move to the ending, 1 to run on and 0 to stop. Until the ball crosses half court only
// the time limit can end the run; after that the numbers code decides.
int32_t RunStep(TEAM_AI_RECORD* team, float b)
{
    if (Gameplay_GetTime() > g_tr.endTime) return 2;
    BALL_RECORD* ball = GameBall();
    const VECTOR4 ballPos = ball != nullptr && ball->physics != nullptr ? ball->physics->position : Pos(Holder());
    if (!g_tr.started) {
        if (ballPos.z * static_cast<float>(Direction(team)) > 0.0f) {
            g_tr.started = 1;
            // Replaces the limit set on entry: at b of 0.5 the break now has 3 s from the
            // crossing.
            g_tr.endTime = Gameplay_GetTime() + Math_InterpolateKeys(kBreakLength, 3, b);
            // leak-out at crossing
            const int32_t code = g_tr.code;
            if (Game_GetPlayersPerSide() >= 3 && code >= 1 && code <= 7) {
                // With the attackers ahead in numbers only the third nearest may leak out; for the
                // other codes any of the first three may.
                const int32_t from = code <= 3 ? 2 : 0;
                float sum = 0.0f;
                COURT_ACTOR* chosen = nullptr;
                for (int32_t order = from; order <= 2; ++order) {
                    COURT_ACTOR* a = Transition_GetPlayerInOrder(order);
                    if (a == nullptr || a == Ctrl_GetBallOwner() || DistSqXZ(Pos(a), Basket(team)) <= kEarlyLeak * kEarlyLeak) continue;
                    const float w = static_cast<float>(Rating(a, 29));
                    sum += w;
                    // A weighted pick in one pass: with ratings 30 and then 60 the second replaces
                    // the first with chance 60/90, so the odds end at one to two.
                    if (sum > 0.01f && Uniform() < w / sum) chosen = a;
                }
                // The one picked still has to pass a draw on his own rating, which is 0.2 at 75.
                if (chosen != nullptr && Uniform() < Math_InterpolateKeys(kEarlyLeakChance, 4, static_cast<float>(Rating(chosen, 29))))
                    FB_StartRunLane(chosen, Transition_GetLane(chosen));
            }
        }
        return 1;
    }
    // The minimum lets the limit only shrink; setting it outright would push the end back on each
    // update near the basket.
    if (DistSqXZ(ballPos, Basket(team)) < kNearBasket * kNearBasket) g_tr.endTime = std::min(g_tr.endTime, Gameplay_GetTime() + kNearGrace);
    switch (g_tr.code) {
    case 4:
        // Up to three opponents near the basket let the break go on, or end for a low b; with more
        // the even draw decides.
        if (CountOpponentsNear(team) <= 3) return b < 0.25f ? 2 : 1;
        return EvenRule(b);
    case 5:
        if (CountOpponentsNear(team) > 3) return EvenRule(b);
        return b < 0.45f ? 2 : 1;
    case 6: return b < 0.1f ? 2 : 1;
    case 7: return EvenRule(b);
    // Codes 0 to 3 have more attackers than defenders, so they run on until the time limit.
    default: return 1;
    }
}

// Moves the middle runner to a wing when he is one of the two leading a break, for codes 1 and 2
// and with the ball at middle range. Each code gets one attempt between calls of Transition_Enter:
// its flag is set before the lanes are looked at, so an attempt that finds nothing to swap is
// spent too.
void SwapLanes()
{
    COURT_ACTOR* owner = Ctrl_GetBallOwner();
    if (owner == nullptr) return;
    const float d = DistSqXZ(Pos(owner), Basket(owner->team));
    if (d < kSwapNear * kSwapNear || d > kSwapFar * kSwapFar) return;
    COURT_ACTOR* a = Transition_GetPlayerInOrder(0);
    COURT_ACTOR* b = Transition_GetPlayerInOrder(1);
    auto exchange = [](COURT_ACTOR* x, COURT_ACTOR* y) {
        TRANSITION_ENTRY* ex = Entry(x);
        TRANSITION_ENTRY* ey = Entry(y);
        // The recorded lanes change only when the behaviours accept the swap, which keeps the two
        // in step.
        if (ex == nullptr || ey == nullptr || !FB_SwapLanes(x, y, 0, 0)) return;
        std::swap(ex->lane, ey->lane);
    };
    if (g_tr.code == 2 && !g_tr.swapDone[1] && (owner == a || owner == b) && a != nullptr && b != nullptr) {
        g_tr.swapDone[1] = 1;
        COURT_ACTOR* middle = Transition_GetLane(a) == 2 ? a : Transition_GetLane(b) == 2 ? b : nullptr;
        COURT_ACTOR* other = middle == a ? b : a;
        if (middle != nullptr) {
            // The middle man takes the wing his partner does not hold: with the partner in lane 3
            // he goes to 1, otherwise to 3.
            const int32_t partnerLane = Transition_GetLane(other) == 3 ? 1 : 3;
            if (COURT_ACTOR* p = Transition_GetPlayerInLane(partnerLane)) exchange(p, middle);
        }
    } else if (g_tr.code == 1 && !g_tr.swapDone[0]) {
        g_tr.swapDone[0] = 1;
        COURT_ACTOR* m = Transition_GetPlayerInLane(2);
        if (m == nullptr || (m != a && m != b) || m == owner) return;
        COURT_ACTOR* r = Transition_GetPlayerInLane(3);
        COURT_ACTOR* lf = Transition_GetPlayerInLane(1);
        // Lane 3 is the first choice. When the ball owner or the leading runner holds it, lane 1
        // is used, unless one of those two is there as well.
        if (owner == r || a == r) {
            if (!(owner == lf || a == lf) && lf != nullptr) exchange(lf, m);
        } else if (r != nullptr) {
            exchange(r, m);
        }
    }
}

}  // namespace

void Transition_Reset()
{
    std::memset(&g_tr, 0, sizeof(g_tr));
    // Zero would mean attackers with nobody back, so the cleared record needs the code for no
    // advantage.
    g_tr.code = kNoCode;
    // Left at zero, this time would already be past, and the next update would make the stop draw
    // at once.
    g_tr.reevaluateTime = FLT_MAX;  // the runner the behaviours track went with the record
}

const TRANSITION_RECORD* Transition_Get() { return &g_tr; }

// Ranks the team by time to the basket, gives the first three the running lanes from low x to
// high, and leaves lanes 4 and 5 to the others. The outlet man is read from the roles, so roles
// must be set before this call to count.
void Transition_AssignLanes(TEAM_AI_RECORD* team, int32_t withBall)
{
    COURT_ACTOR* p[5];
    float s[5];
    int32_t n = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr && n < 5; a = NextOnTeam(a)) {
        // Leaves out players without an entry, as the entries are used below without a check.
        if (Entry(a) == nullptr) continue;
        p[n] = a;
        s[n] = LaneScore(a);
        ++n;
    }
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = i; j > 0 && s[j] < s[j - 1]; --j) {
            std::swap(s[j], s[j - 1]);
            std::swap(p[j], p[j - 1]);
        }
    const int32_t ballSideId = Transition_GetFirstBallSide();
    COURT_ACTOR* l = ballSideId != 0 ? TeamAI_FindPlayerById(team, ballSideId) : nullptr;
    if (l != nullptr && n >= 4) {
        // An outlet man ranked fourth or fifth trades places with the third, so that he gets a
        // running lane.
        for (int32_t i = 3; i < n; ++i)
            if (p[i] == l) std::swap(p[i], p[2]);
    } else if (l == nullptr && withBall && n >= 4) {
        COURT_ACTOR* holder = Holder();
        if (holder != nullptr && holder->team == team && Pos(holder).z * static_cast<float>(Direction(team)) < kDeepBackcourt) {
            // The holder is deep in his own half and would trail, so the last of the three runners
            // becomes his outlet.
            for (int32_t i = 3; i < n; ++i)
                if (p[i] == holder) Entry(p[2])->role = 2;
        }
    }
    const int32_t front = std::min(n, 3);
    float x[3];
    for (int32_t i = 0; i < front; ++i) {
        x[i] = Pos(p[i]).x;
        // A user with the ball near the middle of the floor counts as dead centre, which favours
        // the middle lane for him.
        if (p[i] == Holder() && HasController(p[i]) && std::fabs(x[i]) < kMiddleX) x[i] = 0.0f;
    }
    for (int32_t i = 1; i < front; ++i)
        for (int32_t j = i; j > 0 && x[j] < x[j - 1]; --j) {
            std::swap(x[j], x[j - 1]);
            std::swap(p[j], p[j - 1]);
        }
    if (n == 1) {
        Entry(p[0])->lane = 2;
    } else if (n == 2) {
        Entry(p[0])->lane = 1;
        Entry(p[1])->lane = 3;
    } else if (n > 2) {
        if (l != nullptr && p[1] != l) {
            // The outlet man takes the middle lane whatever his x, trading with the player sorted
            // there.
            for (int32_t i = 0; i < front; ++i)
                if (p[i] == l) std::swap(p[i], p[1]);
        }
        for (int32_t i = 0; i < n; ++i) Entry(p[i])->lane = i + 1;
    }
}

// Gets the team ready for a miss: everyone has role 1, then one may leak out and one becomes the
// outlet. An early return leaves the state at 0, and Transition_OnDefensiveRebound then does
// nothing.
void Transition_PreAssign(TEAM_AI_RECORD* team, COURT_ACTOR* shooter)
{
    Transition_Reset();
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
        if (TRANSITION_ENTRY* e = Entry(a)) e->role = 1;
    const float b = TeamTendency_GetB(team);
    if (GameSettings_GetWords()->checkBallWord || GameSettings_GetWords()->oneOnOneWord || Game_GetPhase() == PHASE_FREE_THROWS || Game_GetPhase() == PHASE_FREE_THROW ||
        Game_GetPlayersPerSide() < 3 || b < kMinTendency)
        return;
    // Lanes come before the leak-out test, which asks for a player in one of the running lanes.
    Transition_AssignLanes(team, 0);
    int32_t ballSide = 1;
    if (Uniform() < b) {
        COURT_ACTOR* d = Defense_FindMatchedPlayer(shooter);
        const int32_t lane = Transition_GetLane(d);
        // The shooter's defender leaks out only if he is more than 426.72 from the basket he would
        // run to, is not player 1 or 5, rates above 75 and has a running lane.
        if (d != nullptr && d->team == team && DistSqXZ(Pos(d), Basket(team)) > kLeakMin * kLeakMin && Id(d) != 1 && Id(d) != 5 &&
            Rating(d, 19) > 75 && lane >= 1 && lane <= 3) {
            Entry(d)->role = 3;
            ballSide = Id(d) == 1 ? 2 : 1;
        }
    }
    if (COURT_ACTOR* bs = TeamAI_FindPlayerById(team, ballSide)) Entry(bs)->role = 2;
    g_tr.state = 1;
}

// For a break that begins with the ball in hand. Roles stay 0 here, except for an outlet man that
// Transition_AssignLanes may pick.
void Transition_Start(TEAM_AI_RECORD* team)
{
    Transition_Reset();
    if (GameSettings_GetWords()->checkBallWord || GameSettings_GetWords()->oneOnOneWord || Game_GetPlayersPerSide() < 2) return;
    g_tr.state = 1;
    Transition_AssignLanes(team, 1);
    StartBehaviours(team);
}

void Transition_OnDefensiveRebound(COURT_ACTOR* rebounder)
{
    if (rebounder == nullptr || g_tr.state == 0) return;
    // The ball side picked at the shot is the outlet; when he took the rebound himself he cannot
    // throw it to himself: the outlet goes to the other guard (or, when that one leaks out, to the
    // first teammate without a role of his own) and the rebounder holds for him.
    if (TRANSITION_ENTRY* mine = Entry(rebounder); mine != nullptr && mine->role == 2) {
        // Given up before another man gets the role, since the lookup returns the lowest id that
        // has it and could otherwise still find the rebounder.
        mine->role = 1;
        COURT_ACTOR* other = TeamAI_FindPlayerById(rebounder->team, Id(rebounder) == 1 ? 2 : 1);
        if (other == nullptr || Entry(other) == nullptr || Entry(other)->role == 3) {
            other = nullptr;
            for (COURT_ACTOR* a = rebounder->team->onCourt; a != nullptr && other == nullptr; a = NextOnTeam(a))
                if (a != rebounder && Entry(a) != nullptr && Entry(a)->role == 1) other = a;
        }
        if (other != nullptr) Entry(other)->role = 2;
    }
    // Assigned afresh, because the players have moved since the shot and the outlet role now
    // counts toward the lanes.
    Transition_AssignLanes(rebounder->team, 0);
    StartBehaviours(rebounder->team);
    TRANSITION_ENTRY* e = Entry(rebounder);
    // Comes after StartBehaviours, whose clearing would otherwise remove the hold.
    if (e == nullptr || e->role != 2) FB_StartHoldForOutlet(rebounder);
    g_tr.reevaluateTime = Gameplay_GetTime() + kReboundDelay;
}

// Call this after the record is prepared: a reset leaves endTime at zero, and the first running
// update would then take the break as over.
void Transition_Enter()
{
    g_tr.started = 0;
    g_tr.swapDone[0] = 0;
    g_tr.swapDone[1] = 0;
    g_tr.endTime = Gameplay_GetTime() + kEndingTime;
    EVT_TransitionStart();
}

// Adds attackers one at a time from the basket outward, counts the defenders back against them,
// and keeps the lowest code met. With one defender 150 from the basket and attackers at 300 and
// 500, the first gives code 6 and the second code 2, so the result is 2 with two runners.
int32_t Transition_ComputeCode(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return kNoCode;
    const VECTOR4 basket = Basket(team);
    COURT_ACTOR* att[5];
    COURT_ACTOR* def[5];
    float ad[5];
    float dd[5];
    const int32_t na = Collect(team, att, ad, basket);
    const int32_t nd = Collect(team->opponent, def, dd, basket);
    bool counted[5] = {false, false, false, false, false};
    int32_t back = 0;
    int32_t near = 0;
    int32_t best = kNoCode;
    int32_t bestAttackers = 0;
    const int32_t angle = Math_DegreesToAngle(kBackAngle);
    int32_t i = 0;
    for (int32_t k = 0; k < na; ++k) {
        COURT_ACTOR* a = att[k];
        // Set before the exclusion test, so an excluded player still takes up a place in the
        // order.
        if (TRANSITION_ENTRY* e = Entry(a)) e->order = k;
        if (Excluded(a)) continue;
        ++i;
        for (int32_t j = 0; j < nd; ++j) {
            if (counted[j]) continue;
            // Read only for the first attacker counted, so a defender added again for later
            // attackers does no harm.
            if (dd[j] < kSingleBack * kSingleBack) ++near;
            // A defender is back when he is almost under the basket, or when he is nearer to it
            // than the attacker and inside the angle on his line there.
            const bool isBack = dd[j] < kAlwaysBack * kAlwaysBack || (dd[j] < ad[k] && WithinLine(a, basket, def[j], angle));
            if (isBack) {
                counted[j] = true;
                ++back;
            }
        }
        int32_t code;
        if (i == 1 && back == 1) {
            // A second defender within 419.1 of the basket turns one on one into no advantage.
            code = near > 1 ? 7 : 6;
        } else {
            // The table ends at three defenders and at three attackers, so four back are handled
            // apart and the row is capped.
            code = back >= 4 ? kNoCode : kNumbers[std::min(i, 3) - 1][back];
        }
        if (code < best) {
            best = code;
            bestAttackers = i;
        }
    }
    // Taken only when the code turns to 0 and then kept: a lone attacker with nobody back gives 1.
    if (best == 0 && g_tr.code != 0) g_tr.numbers = bestAttackers;
    if (best != 0) g_tr.numbers = kNumbersCount[best];
    g_tr.code = best;
    return best;
}

// Returns 1 while the break lasts and 0 once the team has gone over to a play. The code is worked
// out first, as the stop draw, the run step and the lane swaps all read it.
int32_t Transition_Update(TEAM_AI_RECORD* team)
{
    const float b = TeamTendency_GetB(team);
    Transition_ComputeCode(team);
    if (Gameplay_GetTime() >= g_tr.reevaluateTime) {
        bool stop;
        if (Vip_IsPlaybackSide(team)) {
            stop = !(Uniform() < Vip_GetPossessionEventRatio(team));
        } else {
            stop = Uniform() < StopChance(g_tr.code, b);
        }
        if (stop) g_tr.state = 0;
        // One draw for each rebound: the time goes out of reach until the next one sets it.
        g_tr.reevaluateTime = FLT_MAX;
    }
    if (g_tr.state == 1) {
        const int32_t next = RunStep(team, b);
        if (next == 2) {
            for (int32_t lane = 1; lane <= 3; ++lane) {
                const int32_t id = Id(Transition_GetPlayerInLane(lane));
                // A big man in a running lane leaves no ending to play, so the team goes straight
                // to a play.
                if (id == 4 || id == 5) {
                    g_tr.state = 0;
                    Team_RunPlay(0, 0);
                    Transition_Reset();
                    return 0;
                }
            }
            g_tr.state = 2;
            // The ending gets its own 2 to 3.5 s, during which only this time is tested.
            g_tr.endTime = Gameplay_GetTime() + Math_InterpolateKeys(kBreakLength, 3, b);
        } else if (next == 1) {
            SwapLanes();
        } else {
            g_tr.state = 0;
        }
    } else if (g_tr.state == 2 && Gameplay_GetTime() > g_tr.endTime) {
        g_tr.state = 0;
    }
    if (g_tr.state != 0) return 1;
    Team_RunPlay(0, 0);
    Transition_Reset();
    return 0;
}

int32_t Transition_GetLane(COURT_ACTOR* player)
{
    const TRANSITION_ENTRY* e = Entry(player);
    return e != nullptr ? e->lane : 0;
}

int32_t Transition_GetRole(COURT_ACTOR* player)
{
    // Ids are shared by both teams, so without the offence test a defender would be given the role
    // of the attacker with his id.
    const TRANSITION_ENTRY* e = g_tr.state == 1 && player != nullptr && player->team == G().offence ? Entry(player) : nullptr;
    return e != nullptr ? e->role : 0;
}

int32_t Transition_IsRunner(COURT_ACTOR* player)
{
    const TRANSITION_ENTRY* e = Entry(player);
    // The order counts from 0, so with numbers at 2 the players of order 0 and 1 qualify if they
    // have a running lane.
    return e != nullptr && e->order < g_tr.numbers && e->lane >= 1 && e->lane <= 3 ? 1 : 0;
}

// Orders come from the latest Transition_ComputeCode; before it has run on a cleared record they
// are all 0, and asking for 0 gives the first player on the court list.
COURT_ACTOR* Transition_GetPlayerInOrder(int32_t n)
{
    TEAM_AI_RECORD* offence = G().offence;
    for (COURT_ACTOR* a = offence != nullptr ? offence->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
        if (const TRANSITION_ENTRY* e = Entry(a); e != nullptr && e->order == n) return a;
    return nullptr;
}

COURT_ACTOR* Transition_GetPlayerInLane(int32_t n)
{
    TEAM_AI_RECORD* offence = G().offence;
    for (COURT_ACTOR* a = offence != nullptr ? offence->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
        if (const TRANSITION_ENTRY* e = Entry(a); e != nullptr && e->lane == n) return a;
    return nullptr;
}

int32_t Transition_GetCode() { return g_tr.code; }
int32_t Transition_GetNumbers() { return g_tr.numbers; }
int32_t Transition_GetState() { return g_tr.state; }

// Gives the player's id, not his index, so that 0 can mean nobody.
int32_t Transition_GetFirstBallSide()
{
    for (int32_t i = 0; i < 5; ++i)
        if (g_tr.entries[i].role == 2) return i + 1;
    return 0;
}

// The side is fixed the first time the ball has an owner and holds until the reset, so the lanes
// do not flip when the ball crosses the middle. Without an owner the answer is 1 and is not
// stored.
int32_t Transition_GetSideSign()
{
    if (g_tr.sideSign == 0) {
        COURT_ACTOR* owner = Ctrl_GetBallOwner();
        if (owner == nullptr) return 1;
        g_tr.sideSign = Pos(owner).x < 0.0f ? -1 : 1;
    }
    return g_tr.sideSign;
}

void Transition_SetTracked(COURT_ACTOR* player, float distanceSq)
{
    g_tr.tracked = player;
    g_tr.trackedDistanceSq = distanceSq;
}

COURT_ACTOR* Transition_GetTracked() { return g_tr.tracked; }

int32_t Transition_IsRunning(COURT_ACTOR* player)
{
    const TRANSITION_ENTRY* e = Entry(player);
    return e != nullptr && (e->role == 1 || e->role == 2) ? 1 : 0;
}

void Transition_StartPlayer(COURT_ACTOR* player)
{
    const TRANSITION_ENTRY* e = Entry(player);
    if (e != nullptr && e->role == 3) {
        FB_StartRunLane(player, e->lane);
        return;
    }
    // The plain transition: trailers trail, the running lanes by x fill the two wings and the
    // middle runner goes to the far post.
    int32_t lane = TRANS_LANE_FAR_POST;
    // A player without an entry must be caught here, since the tests that follow read it.
    if (e == nullptr || e->lane >= 4) lane = TRANS_LANE_TRAILER;
    else if (e->lane == 1) lane = TRANS_LANE_WING_B;
    else if (e->lane == 3) lane = TRANS_LANE_WING_A;
    Bhv_StartTransitionLane(player, lane, nullptr, static_cast<float>(Transition_GetSideSign()));
}

// Measures to the offence's basket whichever team is passed, and takes the distance squared: a
// radius of 100 is passed as 10000.
int32_t Transition_CountNear(TEAM_AI_RECORD* team, float distanceSq)
{
    if (team == nullptr) return 0;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    int32_t n = 0;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a))
        if (DistSqXZ(Pos(a), basket) < distanceSq) ++n;
    return n;
}
