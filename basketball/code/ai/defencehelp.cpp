/*
 * Decides which defenders leave their own man to help against the ball, and when two of them trap
 * it. Each defender's state holds a ball focus, a guard time and a help spot with its weight,
 * while the shared defence state holds the one current double team. Help_UpdateRotation writes the
 * help spots for defenders focused on the ball owner, and Help_ApplySpot later blends them into
 * the position a defender would otherwise take. Help_PostHelp and Help_ContestShot answer single
 * attacking moves, mostly by rolling a chance and posting an intent. DoubleTeam_Update first
 * releases traps that have ended and only then weighs a new one.
 */
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/contest.h"
#include "basketball/code/ai/defence_local.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/transitiondefence.h"
#include "basketball/code/locomotion.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/drivefinish.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/defenseinstructions.h"

using namespace teamplay;
using namespace defence;

namespace {

// Angles count 65536 to the full turn, so 8192 is 45 degrees and 70 degrees comes to 12743.
constexpr int32_t kDeg45 = 8192;
constexpr int32_t kDeg60 = 10923;
constexpr int32_t kDeg70 = 12743;
constexpr int32_t kDeg90 = 16384;
// The help rating slot (rating 20) and the steal-and-help slots the help reads.
constexpr int32_t kRatingHelp = 20;
constexpr int32_t kRatingBestHelp = 11;
// The desires returned below are 1 or -1, so a threshold between them acts as a plain yes or no.
constexpr float kDoubleTeamThreshold = 0.5f;
// 12 ft in centimetres, like the other distances here.
constexpr float kTrapLeaveDistance = 365.76f;
constexpr int32_t kTrapStickAngle = 18204;  // 100 degrees

TEAM_AI_RECORD* Defence() { return Game_GetState()->defence; }
// The null team test matters: a player without a team would otherwise equal a defence that is not
// set.
bool Defending(const COURT_ACTOR* p) { return p != nullptr && p->team != nullptr && p->team == Defence(); }
bool ZoneSet() { return (Defense_GetState()->setFlags & DEFSET_FLAG_ZONE) != 0; }

// The help chances of a defender: on a drive, on a jump shot (late), and his second-help chance.
float DriveHelpChance(const COURT_ACTOR* h) { return Math_ClampFloat((static_cast<float>(Rating(h, kRatingHelp)) - 30.0f) / 70.0f, 0.0f, 1.0f); }
// A help rating of 65 gives (65 - 30) / 70 = 0.5 on a drive and so 0.25 late; 30 or less gives
// none at all.
float LateHelpChance(const COURT_ACTOR* h) { return 0.5f * DriveHelpChance(h); }

void StartContest(COURT_ACTOR* p, COURT_ACTOR* shooter)
{
    // A defender already contesting is left alone, so that repeated calls do not restart his
    // contest.
    if (p != nullptr && shooter != nullptr && !Bhv_IsContestingShot(p)) Bhv_StartContestShot(p, shooter, 0);
}

bool InPostUpMove(const COURT_ACTOR* a)
{
    const uint32_t k = MoveKind(a);
    return k == 0x1E || k == 0x1F;
}

}  // namespace

// ---- Ball focus ----

void Help_SetBallFocus(COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    if (DEFENDER_STATE* s = Defense_GetDefenderState(defender)) s->ballFocus = attacker;
}

void Help_OnBallAttached(COURT_ACTOR* holder)
{
    if (Game_GetPhase() != PHASE_LIVE || holder == nullptr || holder->team != Game_GetState()->offence) return;
    const BALL_RECORD* ball = GameBall();
    // While the ball is still marked as passed, defenders who have a focus keep it and only those
    // without one turn to the new holder. Otherwise everybody turns to him at once.
    const bool passing = ball != nullptr && ball->state == BALL_STATE_PASSED;
    for (COURT_ACTOR* d = Defense_FirstOpponent(holder); d != nullptr; d = NextOnTeam(d)) {
        DEFENDER_STATE* s = Defense_GetDefenderState(d);
        if (s == nullptr || (passing && s->ballFocus != nullptr)) continue;
        s->ballFocus = holder;
    }
}

void Help_FocusOn(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* defence = Defence();
    // Anyone who is not on offence, null included, clears the focus of the whole defence, and
    // Help_UpdateRotation then gives those defenders no new help spot.
    COURT_ACTOR* focus = player != nullptr && player->team == Game_GetState()->offence ? player : nullptr;
    for (COURT_ACTOR* d = defence != nullptr ? defence->onCourt : nullptr; d != nullptr; d = NextOnTeam(d)) Help_SetBallFocus(d, focus);
}

void Help_FocusOnOwner() { Help_FocusOn(Ctrl_GetBallOwner()); }

// ---- Guarding ----

int32_t Help_IsGuarding(COURT_ACTOR* a, COURT_ACTOR* d)
{
    if (a == nullptr || d == nullptr) return 0;
    // From skill level 2 up, every attacker and defender pair counts as guarding, without a look
    // at place or facing.
    if (Game_GetSkillLevel() >= 2) return 1;
    const DEFENDER_STATE* s = Defense_GetDefenderState(d);
    const bool held = s != nullptr && s->guardTime > 0.0f;
    // Guarding is easier to keep than to begin: 40 degrees and 7 ft are needed to start, 45
    // degrees and 10 ft once some guard time has built up. This stops a defender at the edge from
    // flickering in and out.
    const int32_t angle = held ? kDeg45 : 7282;
    const float range = held ? 304.8f : 213.36f;
    // A tight defender is excused from the angle test but not from the range.
    const bool line = (s != nullptr && s->tight) || Actor_GetOffLineAngle(a, d) <= angle;
    if (!line || Actor_GetDistToActor(d, a) >= range) return 0;
    // The facing limit is 70 degrees for an attacker holding the ball and 135 for one without it.
    return Actor_BodyFacesActor(a, d, Holder() == a ? kDeg70 : 24576) ? 1 : 0;
}

float Help_GetGuardStrength(COURT_ACTOR* d, COURT_ACTOR* a)
{
    if (d == nullptr) return 0.0f;
    const DEFENDER_STATE* s = Defense_GetDefenderState(d);
    // The attacker's own matchup is worth the seconds of guard time he has gathered; anybody else
    // gets a flat 0.25 while he is guarding. Help_TryHelp reads the result through a curve for
    // late help.
    if (Defense_GetMatchup(d) == a) return s != nullptr ? s->guardTime : 0.0f;
    return Help_IsGuarding(a, d) ? 0.25f : 0.0f;
}

void Help_UpdateGuardTimes(TEAM_AI_RECORD* team)
{
    const float dt = TimerRoot_LastFrameTime();
    for (COURT_ACTOR* p = team != nullptr ? team->onCourt : nullptr; p != nullptr; p = NextOnTeam(p)) {
        DEFENDER_STATE* s = Defense_GetDefenderState(p);
        if (s == nullptr) continue;
        COURT_ACTOR* m = Defense_GetMatchup(p);
        if (m != nullptr && Help_IsGuarding(m, p)) {
            s->guardTime += dt;
        } else {
            // Guard time is lost five times as fast as it is gained, so 2 s of good defence are
            // gone after 0.4 s. It stops at zero because Help_IsGuarding takes a positive value to
            // mean guarding already.
            s->guardTime = std::max(0.0f, s->guardTime - 5.0f * dt);
        }
    }
}

// ---- Help on plays ----

COURT_ACTOR* Help_ChooseBestHelper(COURT_ACTOR* a)
{
    if (a == nullptr || a->team == nullptr) return nullptr;
    COURT_ACTOR* own = Defense_FindMatchedPlayer(a);
    float best = -100.0f;
    COURT_ACTOR* pick = nullptr;
    for (COURT_ACTOR* c = Defense_FirstOpponent(a); c != nullptr; c = NextOnTeam(c)) {
        const float dist = Actor_GetDistToActor(c, a);
        // Only defenders within 10 ft are scored.
        if (dist >= 304.8f) continue;
        const float rating = static_cast<float>(Rating(c, kRatingBestHelp));
        float score = rating;
        const int32_t alpha = Actor_GetOffLineAngle(a, c);
        // No penalty within 45 degrees of the line to the basket. The attacker's own defender is
        // spared up to 60 degrees if his rating is at least 70.
        if ((c != own || alpha > kDeg60 || rating < 70.0f) && alpha > kDeg45) {
            if (alpha <= kDeg90) {
                // Takes off up to 20 between 45 and 90 degrees: a rating of 80 at 67.5 degrees
                // scores 80 - 10 = 70. Past 90 degrees the loss grows from 20 towards 50 for a
                // defender within 5 ft and is a full 50 for one further off.
                score -= 20.0f * static_cast<float>(alpha - kDeg45) / kDeg45;
            } else {
                score -= dist < 152.4f ? 20.0f + 30.0f * static_cast<float>(alpha - kDeg90) / kDeg90 : 50.0f;
            }
        }
        if (score > best) {
            best = score;
            pick = c;
        }
    }
    // Nobody was in range, so the defender nearest the ball is used.
    if (pick == nullptr) pick = TeamAI_FindNearestToBall(a->team->opponent);
    return pick;
}

COURT_ACTOR* Help_ChooseSecondHelper(COURT_ACTOR* first, COURT_ACTOR* a)
{
    if (a == nullptr || a->team == nullptr) return nullptr;
    COURT_ACTOR* pick = nullptr;
    float best = FLT_MAX;
    for (COURT_ACTOR* c = Defense_FirstOpponent(a); c != nullptr; c = NextOnTeam(c)) {
        // The second helper has to be within 60 degrees of the line to the basket, and the nearest
        // such defender wins.
        if (c == first || Actor_GetOffLineAngle(a, c) >= kDeg60) continue;
        const float d = Actor_GetDistToActor(c, a);
        if (d < best) {
            best = d;
            pick = c;
        }
    }
    if (pick != nullptr) return pick;
    const VECTOR4 basket = Basket();
    for (COURT_ACTOR* c = Defense_FirstOpponent(a); c != nullptr; c = NextOnTeam(c)) {
        const float d = Actor_GetDistToPoint(c, &basket);
        // With nobody in front of the attacker, the defender closest to the basket takes the job,
        // if he is within 15 ft of it. The result can still be null.
        if (c != first && d < 457.2f && d < best) {
            best = d;
            pick = c;
        }
    }
    return pick;
}

COURT_ACTOR* Help_FindFacingHelper(COURT_ACTOR* a)
{
    if (a == nullptr || a->team == nullptr) return nullptr;
    COURT_ACTOR* pick = nullptr;
    // Looks for the closest defender within 15 ft and 90 degrees of the line, before falling back
    // on the one nearest the ball.
    float best = 457.2f;
    for (COURT_ACTOR* c = Defense_FirstOpponent(a); c != nullptr; c = NextOnTeam(c)) {
        const float d = Actor_GetDistToActor(c, a);
        if (d < best && Actor_GetOffLineAngle(a, c) <= kDeg90) {
            best = d;
            pick = c;
        }
    }
    return pick != nullptr ? pick : TeamAI_FindNearestToBall(a->team->opponent);
}

int32_t Help_TryCutOff(COURT_ACTOR* a, COURT_ACTOR* h)
{
    if (a == nullptr || h == nullptr || !Mvs_IsDriving(a)) return 0;
    const float curve[3][2] = {{40.0f, 0.05f}, {70.0f, 0.1f}, {85.0f, 0.2f}};
    const float bySkill[5] = {0.5f, 1.0f, 1.05f, 1.1f, 1.15f};
    const int32_t skill = std::clamp(Game_GetSkillLevel(), 0, 4);
    // A rating of 70 gives 0.1, which the lowest skill level halves to 0.05.
    const float chance = Defense_Curve(curve, 3, static_cast<float>(Rating(h, 10))) * bySkill[skill];
    if (!(Uniform() < chance) || Actor_GetOffLineAngle(a, h) > kDeg70) return 0;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    const VECTOR4 ap = Pos(a), hp = Pos(h);
    const float vx = basket.x - ap.x, vz = basket.z - ap.z;
    const float len2 = vx * vx + vz * vz;
    // The point on the segment from driver to basket that lies closest to the helper. Clamping
    // keeps it between the two, and a driver standing exactly at the basket gives t = 0 instead of
    // a division by zero.
    const float t = len2 > 0.0f ? Math_ClampFloat(((hp.x - ap.x) * vx + (hp.z - ap.z) * vz) / len2, 0.0f, 1.0f) : 0.0f;
    const VECTOR4 c{ap.x + vx * t, 0.0f, ap.z + vz * t, 1.0f};
    const float cb = std::sqrt(DistSqXZ(c, basket));
    // The meeting point must lie between 4 and 12 ft from the basket.
    if (cb > 365.76f || cb < 121.92f) return 0;
    // The helper may have at most 2 ft more to run than the driver, or he would come too late.
    if (std::sqrt(DistSqXZ(hp, c)) > std::sqrt(DistSqXZ(ap, c)) + 60.96f) return 0;
    Intent_PostCutOff(h, a);
    return 1;
}

// Rolls once for a helper and posts the intent if he goes. Returns 1 when he was given a cut-off
// or a help intent, and 0 when the roll or the allocation failed, so the caller can turn to
// somebody else.
int32_t Help_TryHelp(COURT_ACTOR* a, COURT_ACTOR* h, int32_t kind, int32_t late, int32_t second)
{
    if (a == nullptr || h == nullptr) return 0;
    if (!late && Help_TryCutOff(a, h)) return 1;
    // A second helper starts from full weight because Help_PostHelp has already rolled his own
    // chance or needs him after the first one failed.
    float w = second ? 1.0f : (late ? LateHelpChance(h) : DriveHelpChance(h));
    const DEFENSE_STATE* st = Defense_GetState();
    if (Defense_GetSet(h->team) == DEFSET_TRANSITION && (Defense_GetMatchup(h) == a || TransitionDefense_GetStopper() == h)) {
        // Only the first matching case of this chain applies. After the cap at 1, this factor
        // makes help certain for almost any chance above zero, while a chance of zero stays zero.
        w *= 1000.0f;
    } else if ((st->doubler == h && st->doubleTarget == a) || Defense_GetHelpTarget(h) == a) {
        w *= 2.0f;
    } else if (ZoneSet()) {
        const float curve[4][2] = {{35.0f, 0.4f}, {50.0f, 0.5f}, {75.0f, 0.75f}, {90.0f, 1.0f}};
        w *= Defense_Curve(curve, 4, static_cast<float>(Rating(h, kRatingHelp)));
    } else if (!second && late) {
        const float curve[3][2] = {{0.15f, 0.4f}, {0.5f, 1.0f}, {1.2f, 1.25f}};
        w *= Defense_Curve(curve, 3, Help_GetGuardStrength(h, a));
    }
    const float dist = Actor_GetDistanceToOffenseBasket(a);
    // Help is three times as likely within 6 ft of the basket, easing back to normal at 8 ft.
    w *= Ramp(182.88f, 3.0f, 243.84f, 1.0f, dist);
    const float hd2 = DistSqXZ(Pos(h), Pos(a));
    // The two squared limits are 8 and 12 ft. An attacker more than 14 ft out draws help more
    // readily from a defender at that distance on the basket side of him.
    if (dist > 426.72f && Actor_GetOffLineAngle(a, h) < kDeg90 && hd2 > 59457.95f && hd2 < 133780.39f) w *= 3.0f;
    w = std::min(w, 1.0f);
    if (!(Uniform() < w)) return 0;
    INTENT* in = Intent_Alloc();
    if (in == nullptr) return 0;
    in->words[0] = reinterpret_cast<intptr_t>(a);
    // Stores the attacker's move token as it stands at posting time, or 0 if he has no move state.
    in->words[1] = a->moveState != nullptr ? static_cast<intptr_t>(a->moveState->tokenWord) : 0;
    Intent_PostToActor(h, kind, in);
    return 1;
}

void Help_PostHelp(COURT_ACTOR* a, int32_t kind)
{
    if (a == nullptr || a->team == nullptr || a->team->opponent == nullptr) return;
    const bool late = kind == INTENT_JUMPSHOT_HELP || kind == INTENT_MOVE_HELP;
    COURT_ACTOR* r = nullptr;
    COURT_ACTOR* q = nullptr;
    if (!late) {
        r = Help_ChooseBestHelper(a);
        q = Help_ChooseSecondHelper(r, a);
    }
    // Late help skips the two planned helpers and takes whoever is close and in front. The same
    // choice stands in when no best helper was found.
    if (late || r == nullptr) r = Help_FindFacingHelper(a);
    bool firstFailed = false;
    if (r != nullptr && !Help_TryHelp(a, r, kind, late, 0)) {
        // For a move, a helper whose roll fails at least contests the shot; the same holds for the
        // other two candidates below.
        if (kind == INTENT_MOVE_HELP) StartContest(r, a);
        firstFailed = true;
    }
    if (q != nullptr && q != r) {
        // The second helper is tried whenever the first one failed, and otherwise by his own help
        // chance. If he goes, the attacker's own defender is not asked any more.
        if (firstFailed || Uniform() < DriveHelpChance(q)) {
            if (Help_TryHelp(a, q, kind, late, 1)) return;
        } else if (kind == INTENT_MOVE_HELP) {
            StartContest(q, a);
        }
    }
    COURT_ACTOR* s = Defense_FindMatchedPlayer(a);
    // The attacker's own defender joins only from within 8 ft and 70 degrees, and not when he was
    // already asked as the first helper.
    if (s != nullptr && s != r && Actor_GetDistToActor(s, a) < 243.84f && Actor_GetOffLineAngle(a, s) < kDeg70) {
        if (!Help_TryHelp(a, s, kind, late, 0) && kind == INTENT_MOVE_HELP) StartContest(s, a);
    }
}

void Help_ContestShot(COURT_ACTOR* s)
{
    const int32_t phase = Game_GetPhase();
    if (s == nullptr || s->kind != ACTOR_KIND_PLAYER || s->team == nullptr || (phase != PHASE_LIVE && phase != PHASE_WHISTLE)) return;
    // Where the shooter will be 0.3 s from now at his present velocity.
    VECTOR4 ahead = Pos(s);
    if (s->motion != nullptr) {
        ahead.x += s->motion->current.velocity.x * 0.3f;
        ahead.z += s->motion->current.velocity.z * 0.3f;
    }
    bool reacted = false;
    COURT_ACTOR* nearest = nullptr;
    float nearestPath = FLT_MAX;
    for (COURT_ACTOR* p = Defense_FirstOpponent(s); p != nullptr; p = NextOnTeam(p)) {
        if (MoveLocked(p)) {
            const uint32_t k = MoveKind(p);
            // A defender locked in a move cannot start a contest, but these two moves count as a
            // reaction and so suppress the fallback at the end.
            if (k == 0x09 || k == 0x4F) reacted = true;
            continue;
        }
        if (Bhv_IsContestingShot(p)) {
            reacted = true;
            continue;
        }
        const float path = Defense_PathDistance(p, s);
        if (path >= 137.16f) continue;
        // A defender whose path to the shooter is under 4.5 ft contests if he is within 5.5 ft of
        // the predicted point. The others are only remembered, the one with the shortest path
        // first.
        if (std::sqrt(DistSqXZ(Pos(p), ahead)) < 167.64f) {
            StartContest(p, s);
            reacted = true;
        } else if (path < nearestPath) {
            nearestPath = path;
            nearest = p;
        }
    }
    // If nobody reacted, the remembered defender is sent, provided the shooter is within 11 ft of
    // him.
    if (!reacted && nearest != nullptr && Actor_GetDistToActor(nearest, s) < 335.28f) StartContest(nearest, s);
}

// ---- Rotation ----

void Help_ComputeSpots(COURT_ACTOR* o, VECTOR4* spots, float* arrivals)
{
    const VECTOR4 basket = Basket();
    const VECTOR4 op = Pos(o);
    const float b = std::sqrt(DistSqXZ(op, basket));
    const VECTOR4 v = b > 0.0f ? VECTOR4{(basket.x - op.x) / b, 0.0f, (basket.z - op.z) / b, 0.0f} : VECTOR4{};
    for (COURT_ACTOR* s = Defense_FirstOpponent(o); s != nullptr; s = NextOnTeam(s)) {
        const int32_t i = Defense_GetPositionId(s) - 1;
        if (i < 0) continue;
        const VECTOR4 sp = Pos(s);
        // Within 5 ft of the basket no drive is left to cut, so the spot is the owner himself.
        if (b < 152.4f) {
            spots[i] = op;
            arrivals[i] = std::sqrt(DistSqXZ(sp, op));
            continue;
        }
        // The point t along the drive that s reaches at 0.95 of the driver's speed:
        // |o + v t - s| = t / 0.95.
        const float k = 1.0f / (0.95f * 0.95f);
        const float wx = op.x - sp.x, wz = op.z - sp.z;
        // The squared equation written as qa t^2 + qb t + qc = 0. As qa is negative and qc is not,
        // the roots lie on either side of zero and the non-negative one is the meeting point.
        const float qa = 1.0f - k, qb = 2.0f * (wx * v.x + wz * v.z), qc = wx * wx + wz * wz;
        float t = -1.0f;
        const float disc = qb * qb - 4.0f * qa * qc;
        if (disc >= 0.0f && qa != 0.0f) {
            const float r = std::sqrt(disc);
            const float t1 = (-qb - r) / (2.0f * qa), t2 = (-qb + r) / (2.0f * qa);
            t = t1 >= 0.0f ? t1 : t2;
            if (t2 >= 0.0f && t1 >= 0.0f) t = std::min(t1, t2);
        }
        const float capped = b - 152.4f;
        if (t >= 0.0f && t <= b) {
            arrivals[i] = 0.95f * t;
            // Holds the spot at least 5 ft from the basket: with the owner 600 out and t = 500,
            // the spot lies 447.6 along the drive.
            const float along = b - t > 152.4f ? t : capped;
            spots[i] = VECTOR4{op.x + v.x * along, 0.0f, op.z + v.z * along, 1.0f};
        } else {
            spots[i] = VECTOR4{op.x + v.x * capped, 0.0f, op.z + v.z * capped, 1.0f};
            // No meeting point before the basket, so he is sent to the last spot on the line. The
            // extra 10 ft ranks him behind defenders at a similar distance who can cut the drive.
            arrivals[i] = std::sqrt(DistSqXZ(sp, spots[i])) + 304.8f;
        }
    }
}

float Help_GetBaseWeight(COURT_ACTOR* o, COURT_ACTOR* d)
{
    (void)o;
    float w = 0.35f;  // an average scorer's base
    if (d != nullptr) {
        const float curve[5][2] = {{0.35f, 0.35f}, {0.5f, 0.2f}, {0.7f, 0.0f}, {0.85f, 0.0f}, {0.99f, -0.1f}};
        // The weaker the owner's own defender, the more the others lean in: a help rating of 35
        // gives 0.7 in all, 70 to 85 leaves 0.35, and 99 lowers it to 0.25.
        w += Defense_Curve(curve, 5, static_cast<float>(Rating(d, kRatingHelp)) / 100.0f);
    }
    return Math_ClampFloat(w, 0.0f, 1.0f);
}

float Help_GetCoverage(COURT_ACTOR* defender, COURT_ACTOR* attacker, const float (*distanceCurve)[2], int32_t distanceKeys,
                       const float (*angleCurve)[2], int32_t angleKeys)
{
    // No matched defender means no coverage, so Help_GetDriveThreat treats the attacker as fully
    // open.
    if (defender == nullptr || attacker == nullptr) return 0.0f;
    // The angle at the defender between the line out from the basket through him and his man: 0
    // when he stands square between his man and the basket.
    const int32_t offLine = 32768 - Actor_GetOffLineAngle(attacker, defender);
    // The two curves are multiplied, so a zero from either distance or angle means no coverage.
    return Defense_Curve(distanceCurve, distanceKeys, Actor_GetDistToActor(defender, attacker)) *
           Defense_Curve(angleCurve, angleKeys, static_cast<float>(offLine));
}

float Help_GetDriveThreat(COURT_ACTOR* o, float x)
{
    // Counts fully within 8 ft of the basket and not at all beyond 26 ft.
    const float closeness = Ramp(243.84f, 1.0f, 792.48f, 0.0f, x);
    const float dist[2][2] = {{304.8f, 1.0f}, {609.6f, 0.0f}};
    const float ang[3][2] = {{8192.0f, 1.0f}, {16384.0f, 0.1f}, {27307.0f, 0.0f}};
    const float c = Help_GetCoverage(Defense_FindMatchedPlayer(o), o, dist, 2, ang, 3);
    float f = 0.0f;
    if (o->motion != nullptr) {
        VECTOR4 v{};
        Actor_GetVectorToOffenseBasket(o, &v);
        const float l = std::sqrt(v.x * v.x + v.z * v.z);
        // The part of the velocity that points at the basket, negative when he moves away.
        const float s = l > 0.0f ? (o->motion->current.velocity.x * v.x + o->motion->current.velocity.z * v.z) / l : 0.0f;
        // Jogging in at up to 200 cm/s adds nothing, 400 adds 0.5, and backing off at 200 takes
        // off 1.
        const float curve[4][2] = {{-200.0f, -1.0f}, {0.0f, 0.0f}, {200.0f, 0.0f}, {400.0f, 0.5f}};
        f = Defense_Curve(curve, 4, s);
        // Close to the basket, moving away does not lower the threat.
        if (x < 243.84f && f <= 0.0f) f = 0.0f;
    }
    // An open man 17 ft out who moves in at 300 cm/s scores 0.5 + 0.25 = 0.75. The sum is not
    // capped, so it can pass 1.
    return (1.0f - c) * closeness + f;
}

// The share of the way from the defender's normal spot to his help spot, or 0 for no help.
float Help_GetBlend(COURT_ACTOR* d, const VECTOR4* spot)
{
    const DEFENDER_STATE* s = Defense_GetDefenderState(d);
    if (s == nullptr || !s->helpSpotValid) return 0.0f;
    const float curve[4][2] = {{35.0f, 0.35f}, {50.0f, 0.7f}, {70.0f, 0.85f}, {90.0f, 1.0f}};
    float b = s->helpWeight * Defense_Curve(curve, 4, static_cast<float>(Rating(d, kRatingHelp)));
    if (Help_IsHighUsage(Defense_GetMatchup(d))) b -= 0.25f;
    if (b <= 0.0f) return 0.0f;
    const float c = std::sqrt(DistSqXZ(*spot, s->helpSpot));
    // Within 1 ft of the help spot he stays where he is.
    if (c <= 30.48f) return 0.0f;
    // Limits the shift to 7 ft, or 2 ft when he trails the ball, and stops it 1 ft short. With b =
    // 0.8 and 300 cm between the spots the result is 0.8 * 213.36 / 300 = 0.57, a move of about
    // 171 cm.
    const float f = std::min(s->helpBehind ? 60.96f : 213.36f, c - 30.48f);
    return c > f ? b * f / c : b;
}

void Help_ApplySpot(VECTOR4* out, COURT_ACTOR* d, const VECTOR4* spot)
{
    *out = *spot;
    const float b = Help_GetBlend(d, spot);
    if (b == 0.0f) return;
    // No null test is needed, because a blend other than zero means Help_GetBlend found this
    // state.
    const DEFENDER_STATE* s = Defense_GetDefenderState(d);
    out->x = spot->x + b * (s->helpSpot.x - spot->x);
    out->z = spot->z + b * (s->helpSpot.z - spot->z);
    out->y = 0.0f;
    out->w = 1.0f;
}

void Help_ClearDefender(COURT_ACTOR* d)
{
    if (DEFENDER_STATE* s = Defense_GetDefenderState(d)) {
        s->helpWeight = 0.0f;
        // This alone makes Help_GetBlend return 0. The helpBehind mark is kept and still sets the
        // limit used at the next rotation.
        s->helpSpotValid = 0;
        s->helpActive = 0;
    }
}

void Help_ClearAll(TEAM_AI_RECORD* team)
{
    for (COURT_ACTOR* p = team != nullptr ? team->onCourt : nullptr; p != nullptr; p = NextOnTeam(p)) Help_ClearDefender(p);
}

void Help_UpdateRotation(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* o = Ctrl_GetBallOwner();
    // "None" plays no team defence: nobody rotates.
    if (team == nullptr || o == nullptr || o->team != team->opponent || Game_GetPhase() != PHASE_LIVE || ZoneSet() ||
        Defense_GetSet(team) == DEFSET_NONE) {
        // Clearing keeps help spots from an earlier possession from pulling the defenders about.
        Help_ClearAll(team);
        return;
    }
    VECTOR4 spots[DEFENSE_POSITIONS] = {};
    float arrivals[DEFENSE_POSITIONS] = {};
    Help_ComputeSpots(o, spots, arrivals);
    COURT_ACTOR* od = Defense_FindMatchedPlayer(o);
    const float x = Actor_GetDistanceToOffenseBasket(o);
    // Rotation has full weight with the ball within 12 ft of the basket and none beyond 25 ft.
    const float w = Help_GetBaseWeight(o, od) * Ramp(365.76f, 1.0f, 762.0f, 0.0f, x);
    const float threat = Help_GetDriveThreat(o, x);
    COURT_ACTOR* helpers[DEFENSE_POSITIONS] = {};
    float helperArrival[DEFENSE_POSITIONS] = {};
    int32_t n = 0;
    bool pairingOnOwner = false;
    for (COURT_ACTOR* r = team->onCourt; r != nullptr; r = NextOnTeam(r)) {
        DEFENDER_STATE* s = Defense_GetDefenderState(r);
        if (s == nullptr) continue;
        const int32_t i = Defense_GetPositionId(r) - 1;
        const HELP_PAIRING hp = Defense_GetHelpPairing(r);
        if (hp.kind == 1 && hp.target == o) pairingOnOwner = true;
        COURT_ACTOR* m = Defense_GetMatchup(r);
        if (m != o && n < DEFENSE_POSITIONS) {
            helpers[n] = r;
            helperArrival[n++] = arrivals[i];
        }
        // His own man is also his ball focus, so he already guards the ball and needs no help
        // spot.
        if (m == s->ballFocus) {
            Help_ClearDefender(r);
            continue;
        }
        // A defender focused on somebody else keeps the help values he had.
        if (s->ballFocus != o) continue;
        s->helpSpot = spots[i];
        s->helpWeight = w;
        s->helpSpotValid = 1;
        const float gap = Actor_GetDistanceToOffenseBasket(r) - x;
        // A defender is marked as trailing once he is 5 ft further from the basket than the owner,
        // and keeps the mark until he is more than 2 ft nearer to it. The gap between the limits
        // keeps the mark steady. Post-up moves always clear it.
        s->helpBehind = InPostUpMove(o) ? 0 : (gap >= (s->helpBehind ? -60.96f : 152.4f));
        s->helpActive = !s->helpBehind && threat > 0.15f;
    }
    // Ranking takes at least two helpers; with fewer, the recorded help defender also stays as it
    // was.
    if (n < 2) return;
    // Sorts the helpers by arrival, soonest first, moving both arrays together.
    for (int32_t i = 1; i < n; ++i)
        for (int32_t j = i; j > 0 && helperArrival[j] < helperArrival[j - 1]; --j) {
            std::swap(helperArrival[j], helperArrival[j - 1]);
            std::swap(helpers[j], helpers[j - 1]);
        }
    const float factors[5] = {0.6f, 0.3f, 0.15f, 0.1f, 0.05f};
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i) {
        DEFENDER_STATE* s = Defense_GetDefenderState(helpers[i]);
        // Only helpers focused on the owner use up a rank. With a weight of 0.5 the first gets
        // 0.3, the second 0.15 and the third 0.075, so the defence does not collapse on the ball
        // as one.
        if (s->ballFocus == o) s->helpWeight *= factors[std::min(k++, 4)];
    }
    TEAM_DEFENSE* rec = Defense_GetRecord(team);
    // Between 0.5 and 0.6 the recorded help defender is left unchanged, so small swings in the
    // threat do not keep setting and clearing him.
    if (threat < 0.5f) rec->helpDefender = nullptr;
    if (threat > 0.6f) {
        COURT_ACTOR* h = helpers[0];
        rec->helpDefender = h;
        const bool practice = GameSettings_GetRecord()->gameType == 4 &&
                              (GameSettings_GetRecord()->subType == -1 || GameSettings_GetRecord()->subType == 5);
        // The quickest helper is sent to double only if no double is on, nobody is paired to help
        // on the owner, and he is neither the transition stopper nor already bound to another help
        // target.
        if (!DoubleTeam_IsActive() && TransitionDefense_GetStopper() != h && !pairingOnOwner && Defense_GetHelpTarget(h) == nullptr &&
            !practice) {
            Defense_GetDefenderState(h)->helpWeight = 1.0f;
            if (INTENT* in = Intent_Alloc()) {
                in->words[0] = reinterpret_cast<intptr_t>(o);
                in->words[1] = 0;
                Intent_PostToActor(h, INTENT_DOUBLE_TEAM, in);
            }
        }
    }
}

// Returns the defender with the lowest arrival value, or null. Bit n of mask leaves out position
// id n + 1.
COURT_ACTOR* Help_FindNearestToDriveLine(COURT_ACTOR* o, uint32_t mask)
{
    if (o == nullptr || o->team == nullptr) return nullptr;
    VECTOR4 spots[DEFENSE_POSITIONS] = {};
    float arrivals[DEFENSE_POSITIONS] = {};
    Help_ComputeSpots(o, spots, arrivals);
    COURT_ACTOR* best = nullptr;
    float bestValue = FLT_MAX;
    for (COURT_ACTOR* d = Defense_FirstOpponent(o); d != nullptr; d = NextOnTeam(d)) {
        const int32_t i = Defense_GetPositionId(d) - 1;
        if (i < 0 || (mask & (1u << i)) != 0) continue;
        if (arrivals[i] < bestValue) {
            bestValue = arrivals[i];
            best = d;
        }
    }
    return best;
}

void Help_SwitchOnBeaten(COURT_ACTOR* a, COURT_ACTOR* d, int32_t flag)
{
    if (!flag || !Defending(d) || a == nullptr) return;
    uint32_t mask = 0;
    // The beaten defender and the attacker's matched one are both left out, so the switch brings
    // in a third man.
    if (const int32_t i = Defense_GetPositionId(d); i > 0) mask |= 1u << (i - 1);
    if (COURT_ACTOR* own = Defense_FindMatchedPlayer(a)) mask |= 1u << (Defense_GetPositionId(own) - 1);
    COURT_ACTOR* h = Help_FindNearestToDriveLine(a, mask);
    if (h == nullptr) return;
    const float bySkill[5] = {-0.6f, 0.0f, 0.33f, 0.67f, 1.0f};
    const float curve[3][2] = {{50.0f, 0.2f}, {75.0f, 0.65f}, {99.0f, 1.0f}};
    // A helper rated 75 switches with a chance of 0.65 - 0.6 = 0.05 at the lowest skill level and
    // always reaches the cap of 1 at the highest.
    const float chance = Math_ClampFloat(bySkill[std::clamp(Game_GetSkillLevel(), 0, 4)] + Defense_Curve(curve, 3, static_cast<float>(Rating(h, kRatingHelp))), 0.0f, 1.0f);
    if (Uniform() < chance) Defense_SwitchOnto(h, a, 0);
}

int32_t Help_IsHighUsage(COURT_ACTOR* player)
{
    (void)player;
    return 0;
}

// ---- Double teams ----

float DoubleTeam_GetThreshold(TEAM_AI_RECORD* team)
{
    (void)team;
    return kDoubleTeamThreshold;
}

float DoubleTeam_ZoneDesire(COURT_ACTOR* o)
{
    // The man already doubled is tested with a 3 ft margin, the others with none.
    const float margin = Defense_GetState()->doubleTarget == o ? 91.44f : 0.0f;
    return Court_PlayerIsInOffensiveZone(o, margin) ? 1.0f : -1.0f;
}

float DoubleTeam_GetAutoDesire(COURT_ACTOR* o, TEAM_AI_RECORD* team)
{
    DEFENSE_STATE* st = Defense_GetState();
    const float now = Gameplay_GetTime();
    // A post-up mismatch draws a chance at most every 3 s.
    COURT_ACTOR* d = Defense_FindMatchedPlayer(o);
    // A mismatch needs a post-up within 14 ft of the basket and a lead of more than 16 rating
    // points over the defender.
    if (InPostUpMove(o) && d != nullptr && Actor_GetDistanceToOffenseBasket(o) < 426.72f &&
        Rating(o, 13) - Rating(d, kRatingHelp) > 16) {
        if (st->nextPostDouble == 0.0f || now >= st->nextPostDouble) {
            // Set before the roll, so a failed roll also costs the 3 s wait. Zero, as left by
            // DoubleTeam_ResetTimers, allows a roll at once.
            st->nextPostDouble = now + 3.0f;
            const float bySkill[5] = {0.35f, 0.4f, 0.45f, 0.5f, 0.55f};
            if (Uniform() < bySkill[std::clamp(Game_GetSkillLevel(), 0, 4)]) return 1.0f;
        }
    }
    (void)team;
    if (Game_GetState()->period < 2) return -1.0f;
    return -1.0f;
}

float DoubleTeam_GetDesire(COURT_ACTOR* o, TEAM_AI_RECORD* team)
{
    const int32_t perSide = Game_GetPlayersPerSide();
    const DEFENSE_STATE* st = Defense_GetState();
    // A pending request comes before every other rule, including the coach's instructions, and
    // needs only two players a side.
    if (perSide > 1 && st->doubleRequest) return 1.0f;
    // The man doubled last is not doubled again while he keeps the ball; DoubleTeam_Update forgets
    // him once it goes elsewhere.
    const TEAM_PLAY_STATE* tp = team->teamPlay;
    if (perSide < 3 || Defense_GetSet(team) == DEFSET_TRANSITION || (tp != nullptr && tp->lastDoubled == o) ||
        (st->setFlags & (DEFSET_FLAG_ZONE | DEFSET_FLAG_TRAP)) != 0)
        return -1.0f;
    const DEFENSE_INSTRUCTION* coach = GameTeam_FindDefenseInstruction(team->sideIndex, Actor_GetRosterPlayer(o));
    // A player without an instruction is handled like value 0 and left to the automatic choice.
    switch (coach != nullptr ? coach->doubleTeam : 0) {
        case 1: return -1.0f;
        case 2: return DoubleTeam_ZoneDesire(o);
        case 3: return 1.0f;
        default: return DoubleTeam_GetAutoDesire(o, team);
    }
}

COURT_ACTOR* DoubleTeam_ChooseHelper(COURT_ACTOR* od, COURT_ACTOR* o, TEAM_AI_RECORD* team)
{
    if (COURT_ACTOR* h = Mvs_ChooseSecondTrapper(o, od, 0)) return h;
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = NextOnTeam(p)) {
        // The owner's own matchup is passed over, since he takes part in the trap anyway. The
        // result is null if nobody else is there.
        if (Defense_GetMatchup(p) == o) continue;
        const float d = Actor_GetDistToActor(p, o);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

void DoubleTeam_Start(COURT_ACTOR* o, COURT_ACTOR* h)
{
    const DEFENDER_STATE* s = Defense_GetDefenderState(h);
    // The helper must already be focused on the owner. If not, nothing starts and a pending
    // request stays up for a later update.
    if (o == nullptr || s == nullptr || s->ballFocus != o) return;
    DEFENSE_STATE* st = Defense_GetState();
    Intent_PostShadow(h, o, st->doubleRequest);
    if (COURT_ACTOR* own = Defense_FindMatchedPlayer(o)) Intent_PostShadow(own, o, st->doubleRequest);
    st->doubleTarget = o;
    st->doubler = h;
    // Cleared only after both shadow intents have been given its value.
    st->doubleRequest = 0;
    if (h->team != nullptr && h->team->teamPlay != nullptr) h->team->teamPlay->lastDoubled = o;
}

void DoubleTeam_OnAttackMove(COURT_ACTOR* a, int32_t v, COURT_ACTOR* d)
{
    if (a == nullptr || !Defending(d)) return;
    const float bySkill[5] = {0.0f, 0.1f, 0.15f, 0.2f, 0.25f};
    // Runs only for a team without a user, with a chance from 0 at the lowest skill level to 0.25
    // at the highest. It then starts both trappers directly and records the double, where the
    // other path only posts an intent.
    if (TeamPlay_HasUser(d->team, 1) == 0 && Uniform() < bySkill[std::clamp(Game_GetSkillLevel(), 0, 4)]) {
        if (COURT_ACTOR* own = Defense_FindMatchedPlayer(a)) Bhv_StartDoubleTeam(own, a, 0);
        Bhv_StartDoubleTeam(d, a, 0);
        DEFENSE_STATE* st = Defense_GetState();
        st->doubler = d;
        st->doubleTarget = a;
        return;
    }
    Intent_PostDoubleTeamAlt(d, a, v);
}

// Tells DoubleTeam_Update that a trap has been ordered but not yet begun, so it does not take the
// double for finished.
int32_t DoubleTeam_HasPendingShadow(COURT_ACTOR* player)
{
    INTENT_TABLE* t = Intent_GetTable(player);
    return t != nullptr && Intent_GetPending(t, INTENT_SHADOW) != nullptr ? 1 : 0;
}

void DoubleTeam_Update(TEAM_AI_RECORD* team)
{
    if (team == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    DEFENSE_STATE* st = Defense_GetState();
    COURT_ACTOR* o = Ctrl_GetBallOwner();
    // Only an owner from the attacking side counts; without one, no new double can start.
    if (o != nullptr && o->team != team->opponent) o = nullptr;
    TEAM_PLAY_STATE* tp = team->teamPlay;
    if (tp != nullptr && tp->lastDoubled != nullptr && tp->lastDoubled != o) tp->lastDoubled = nullptr;
    // The man sets' traps: in a zone or a trap set the set itself runs its defenders' traps.
    const bool manSet = (st->setFlags & (DEFSET_FLAG_ZONE | DEFSET_FLAG_TRAP)) == 0;
    COURT_ACTOR* ownersDefender = o != nullptr ? Defense_FindMatchedPlayer(o) : nullptr;
    for (COURT_ACTOR* s = team->onCourt; s != nullptr && manSet; s = NextOnTeam(s)) {
        // A user who runs off the trap, his stick not taking him back to it, gives it up.
        if (st->doubleTarget != nullptr && Control_IsHumanDriven(s->control) && Bhv_IsDoubleTeaming(s)) {
            VECTOR4 at{};
            Defense_FacingPoint(st->doubleTarget, &at);
            // He gives up the trap only if both hold: he is more than 12 ft from its point and his
            // stick is not within 100 degrees of it.
            if (Actor_GetDistToPoint(s, &at) > kTrapLeaveDistance && !Defense_IsStickToward(s, &at, kTrapStickAngle))
                Bhv_Pop(s);
        }
        if (s == st->doubler || s == ownersDefender) {
            // The double ends for both as soon as one of them neither traps nor has a trap
            // pending. With doubler now null, a former doubler later in the list who is still
            // trapping falls to the branch below and is released too.
            if (!Bhv_IsDoubleTeaming(s) && !DoubleTeam_HasPendingShadow(s)) {
                st->doubler = nullptr;
                st->doubleTarget = nullptr;
            }
        } else if (Bhv_IsDoubleTeaming(s)) {
            Bhv_Pop(s);  // nobody else traps
        }
    }
    // Only one double runs at a time.
    if (st->doubler != nullptr || o == nullptr) return;
    if (DoubleTeam_GetDesire(o, team) < DoubleTeam_GetThreshold(team)) return;
    if (COURT_ACTOR* h = DoubleTeam_ChooseHelper(ownersDefender, o, team)) DoubleTeam_Start(o, h);
}

void DoubleTeam_ClearIfInvolved(COURT_ACTOR* d)
{
    DEFENSE_STATE* st = Defense_GetState();
    // Applies to the doubler and to the matched defender of the doubled man; for anybody else the
    // double stands.
    if (d == nullptr || (d != st->doubler && (st->doubleTarget == nullptr || Defense_FindMatchedPlayer(st->doubleTarget) != d))) return;
    st->doubler = nullptr;
    st->doubleTarget = nullptr;
    // Lets the next post-up mismatch roll at once instead of waiting out the old 3 s.
    DoubleTeam_ResetTimers();
}

// The doubler alone decides this, so code that ends a double must clear him as well as the target.
int32_t DoubleTeam_IsActive() { return Defense_GetState()->doubler != nullptr ? 1 : 0; }

void DoubleTeam_ResetTimers()
{
    Defense_GetState()->nextPostDouble = 0.0f;
    Defense_GetState()->nextStarDouble = 0.0f;
}

// The request stays set until DoubleTeam_Start uses it or a call with 0 takes it back.
void DoubleTeam_SetRequest(int32_t on) { Defense_GetState()->doubleRequest = on ? 1 : 0; }
COURT_ACTOR* DoubleTeam_GetDoubler() { return Defense_GetState()->doubler; }
