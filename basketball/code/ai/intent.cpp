/*
 * Gives players delayed reactions to events on the court. A post function takes an intention from
 * a fixed pool and links it into the tables of the actors who should react, one pending entry per
 * kind. Intent_UpdateAll then walks the on-court players: RunKind tests the kind's condition, sets
 * a due time from the player's ratings and chance, and runs the action when that time comes. One
 * intention may be shared by several players, so it is counted by reference and returns to the
 * pool with its last link. The pools, tables and counts all live in g_in.
 */
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/helpdefence.h"
#include "basketball/code/ai/holderstates.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamsteps.h"
#include "basketball/code/ai/transition.h"
#include "common/code/animation/gamemath.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/bhvqueries.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/stealattempt.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/zonedefence.h"
#include "basketball/code/ai/drill.h"

using namespace teamplay;

namespace {

enum : uint32_t {
    DRILL_FLAG_OFFENCE = 0x100,
    DRILL_FLAG_SHOT_RELEASE = 0x800,
    DRILL_FLAG_NO_INTENTIONS = 0x80000,
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr uint32_t kDiveMoveKind = 0x0f;  // the loose-ball dive

// In both slot arrays the first count entries are in use and the rest are free. Each object's slot
// field is its own index there, which lets it be released without a search; code that moves a
// pointer must update that field too.
struct INTENT_BLOCK {
    INTENT intents[INTENT_POOL_SIZE];
    INTENT_LINK links[INTENT_LINK_POOL_SIZE];
    INTENT* intentSlots[INTENT_POOL_SIZE];
    INTENT_LINK* linkSlots[INTENT_LINK_POOL_SIZE];
    int32_t intentCount;
    int32_t linkCount;
    INTENT_TABLE tables[INTENT_TABLE_COUNT];
    int32_t tableCount;
};

INTENT_BLOCK g_in;

typedef float (*INTENT_TIME_FN)(COURT_ACTOR* actor, int32_t kind, INTENT* intent);
typedef int32_t (*INTENT_CONDITION_FN)(COURT_ACTOR* actor, int32_t kind, INTENT* intent);
typedef void (*INTENT_ACTION_FN)(COURT_ACTOR* actor, INTENT_LINK* link);

// How one kind is handled. A null condition accepts at once, a null time means no delay, and a
// null action makes RunKind drop the intention when it first sees it.
struct INTENT_KIND {
    INTENT_TIME_FN time;
    INTENT_CONDITION_FN condition;
    INTENT_ACTION_FN action;
};

// ---- Curves ----

struct KEYS4 {
    CURVE_KEY k[4];
};
float Curve(const KEYS4& c, float x) { return Math_InterpolateKeys(c.k, 4, x); }
float R(COURT_ACTOR* a, int32_t slot) { return static_cast<float>(Rating(a, slot)); }
float U() { return Uniform(); }

// Reaction curves, keyed by a player's rating and giving seconds. A Base curve is the fixed part
// of a delay and a Spread curve scales the random part; better ratings shorten both.
const KEYS4 kPassZoneBase = {{{35, 0.25f}, {50, 0.21f}, {75, 0.18f}, {99, 0.15f}}};
const KEYS4 kPassZoneSpread = {{{35, 0.7f}, {50, 0.6f}, {75, 0.52f}, {99, 0.4f}}};
const KEYS4 kPassManBase = {{{35, 0.25f}, {50, 0.23f}, {75, 0.18f}, {99, 0.15f}}};
const KEYS4 kPassManSpread = {{{35, 0.8f}, {50, 0.75f}, {75, 0.65f}, {99, 0.45f}}};
const KEYS4 kThrownBase = {{{35, 0.1f}, {50, 0.06f}, {75, 0.03f}, {99, 0.0f}}};
const KEYS4 kThrownSpread = {{{35, 0.3f}, {50, 0.25f}, {75, 0.2f}, {99, 0.15f}}};
const KEYS4 kHelp = {{{35, 0.15f}, {50, 0.1f}, {75, 0.05f}, {99, 0.0f}}};
const KEYS4 kCrash = {{{35, 0.4f}, {50, 0.3f}, {75, 0.2f}, {99, 0.05f}}};
const KEYS4 kGuard = {{{35, 0.4f}, {50, 0.4f}, {75, 0.3f}, {99, 0.2f}}};
const KEYS4 kReleasedOther = {{{35, 1.0f}, {50, 0.9f}, {75, 0.75f}, {99, 0.5f}}};
const KEYS4 kReleasedBack = {{{35, 0.3f}, {50, 0.2f}, {75, 0.1f}, {99, 0.0f}}};
const KEYS4 kShadow = {{{35, 0.5f}, {50, 0.45f}, {75, 0.25f}, {99, 0.15f}}};
const KEYS4 kPassOn = {{{35, 0.6f}, {50, 0.5f}, {75, 0.3f}, {99, 0.1f}}};
const KEYS4 kZone = {{{35, 0.15f}, {50, 0.1f}, {75, 0.05f}, {99, 0.0f}}};
const KEYS4 kDouble = {{{35, 0.3f}, {50, 0.2f}, {75, 0.1f}, {99, 0.0f}}};
const KEYS4 kTeamStep = {{{35, 1.5f}, {50, 1.0f}, {75, 0.6f}, {99, 0.1f}}};
const KEYS4 kByPosition = {{{35, 0.35f}, {50, 0.3f}, {75, 0.18f}, {99, 0.08f}}};
const CURVE_KEY kJumpShotHelp[3] = {{50, 0.3f}, {75, 0.1f}, {99, 0.0f}};
const CURVE_KEY kZoneShift[5] = {{35, 0.4f}, {50, 0.3f}, {67, 0.2f}, {75, 0.07f}, {99, 0.0f}};
// The odd one out: it is keyed by defensive pressure, not a rating, and its negative end shortens
// the delay.
const CURVE_KEY kDoublePressure[3] = {{0.0f, 0.5f}, {0.5f, 0.0f}, {1.0f, -0.5f}};
const CURVE_KEY kReactionDelay[3] = {{35, 0.8f}, {67, 0.6f}, {99, 0.25f}};
const float kPositionOffset[8] = {0.0f, 0.0f, 0.1f, 0.2f, 0.2f, 0.0f, 0.0f, 0.1f};

GAME_STATE& G() { return *Game_GetState(); }
bool OnOffence(const COURT_ACTOR* a) { return a != nullptr && a->team != nullptr && a->team == G().offence; }
// A user is in direct control when the actor has a controller and no control flag is set. Such a
// player may act while his table is held, and he is the one whose input bits the actions clear.
bool DirectUser(const COURT_ACTOR* a) { return HasController(a) && a->control->flags == 0; }
// Valid for intentions built by NewWith, which puts the actor in word 0. Pass intentions fill the
// pass fields instead and are read through those.
COURT_ACTOR* First(INTENT* in) { return reinterpret_cast<COURT_ACTOR*>(in->words[0]); }

float HelpRating(COURT_ACTOR* a)
{
    COURT_ACTOR* matchup = Defense_GetMatchup(a);
    // The null test matters: with no matchup and no ball holder, both sides of the comparison
    // would be null and look like a match.
    const float g = matchup != nullptr && matchup == Holder() ? R(a, 10) : R(a, 20);
    return (R(a, 11) + g) * 0.5f;
}

// ---- Reaction times ----
float TimeZero(COURT_ACTOR*, int32_t, INTENT*) { return 0.0f; }
float TimeBasketMade(COURT_ACTOR*, int32_t, INTENT*) { return U() * 0.1f + 0.05f; }
float TimePassStart(COURT_ACTOR* a, int32_t, INTENT* in)
{
    const float r = R(a, 20);
    const bool zone = a->team != nullptr && DefenseSet_IsZone(Defense_GetSet(a->team)) != 0;
    // At rating 75 with a draw of 0.5, man-to-man gives 0.18 + 0.5 * 0.65 = 0.505 s and a zone
    // gives 0.18 + 0.5 * 0.52 = 0.44 s. A pass value of 1 halves the zone figure to 0.22 s.
    float t = zone ? Curve(kPassZoneBase, r) + U() * Curve(kPassZoneSpread, r) : Curve(kPassManBase, r) + U() * Curve(kPassManSpread, r);
    if (zone && in->pass.value == 1) t *= 0.5f;
    return t;
}
float TimePassThrown(COURT_ACTOR* a, int32_t, INTENT* in)
{
    if (a == in->pass.first || a == in->pass.second) return 0.0f;
    const float r = R(a, 19);
    return Curve(kThrownBase, r) + U() * Curve(kThrownSpread, r);
}
float TimePassRecover(COURT_ACTOR*, int32_t, INTENT*) { return U() * 0.25f + 0.4f; }
float TimeHelp(COURT_ACTOR* a, int32_t, INTENT*) { return U() * Curve(kHelp, HelpRating(a)); }
float TimeJumpShotHelp(COURT_ACTOR* a, int32_t, INTENT*)
{
    return (U() * 0.7f + 0.3f) * Math_InterpolateKeys(kJumpShotHelp, 3, HelpRating(a)) + 0.05f;
}
float TimeCrash(COURT_ACTOR* a, int32_t, INTENT*) { return Curve(kCrash, R(a, 17)) + 0.1f; }
float TimeGuard(COURT_ACTOR* a, int32_t, INTENT*) { return Curve(kGuard, R(a, 20)); }
float TimeShotReleased(COURT_ACTOR* a, int32_t, INTENT*)
{
    // On offence, players crashing the boards react by rating 17 and the others more slowly by
    // rating 20. On the other side, only those already running in transition get a delay.
    if (OnOffence(a)) return ShotRole_IsCrashing(a) ? U() * Curve(kCrash, R(a, 17)) + 0.1f : U() * Curve(kReleasedOther, R(a, 20));
    if (Transition_IsRunning(a)) return U() * Curve(kReleasedBack, R(a, 18));
    return 0.0f;
}
float TimeApproach(COURT_ACTOR*, int32_t, INTENT* in)
{
    // The code sets how hasty the approach is: 1 and 2 wait longest at the least, 3 is quicker, 7
    // is purely random up to its spread, and other codes act at once.
    const intptr_t code = in->words[2];
    const float spread = code == 1 || code == 2 ? 0.25f : code == 3 ? 0.1f : code == 7 ? 0.4f : 0.0f;
    const float base = code == 1 || code == 2 ? 0.1f : code == 3 ? 0.05f : 0.0f;
    return U() * spread + base;
}
// May come out below zero, from -0.025 to 0.075 s. A due time already past simply means the action
// runs in the same update.
float TimeChase(COURT_ACTOR*, int32_t, INTENT*) { return (Rand_Signed() * 0.1f + 0.05f) * 0.5f; }
float TimeOutlet(COURT_ACTOR*, int32_t, INTENT*) { return U() * 0.1f + 0.05f; }
float TimeShadow(COURT_ACTOR* a, int32_t, INTENT*)
{
    // With this control flag set the player shadows without any delay.
    if (a->control != nullptr && (a->control->flags & 0x20u) != 0) return 0.0f;
    return std::max(0.0f, Curve(kShadow, R(a, 10)) + U() * 0.1f);
}
float TimePassOn(COURT_ACTOR* a, int32_t, INTENT*) { return Curve(kPassOn, R(a, 19)) + 1.0f; }
float TimeZone(COURT_ACTOR* a, int32_t, INTENT*) { return Curve(kZone, R(a, 20)) + Rand_Signed() * 0.1f; }
float TimeZoneShift(COURT_ACTOR* a, int32_t, INTENT*) { return Rand_Signed() * 0.15f + Math_InterpolateKeys(kZoneShift, 5, R(a, 20)); }
float TimeFoul(COURT_ACTOR* a, int32_t, INTENT*) { return HasController(a) ? 0.0f : 0.5f; }
float TimeDouble(COURT_ACTOR* a, int32_t, INTENT*)
{
    // A CPU side counts as full pressure and other sides as half, averaged with the team's
    // tendency. For a CPU side with tendency 0 the average is 0.5, which changes nothing; with
    // tendency 1 the delay drops by 0.5 s, which the floor of zero turns into an immediate
    // reaction.
    const float d = a->team != nullptr && TeamAI_IsCpuSide(a->team) ? 1.0f : 0.5f;
    const float p = TeamTendency_GetE(a->team);
    return std::max(0.0f, Curve(kDouble, R(a, 20)) + Math_InterpolateKeys(kDoublePressure, 3, (d + p) * 0.5f));
}
float TimeTeamStep(COURT_ACTOR* a, int32_t, INTENT*) { return Curve(kTeamStep, R(a, 19)) + Rand_Signed() * 0.15f; }

// ---- Conditions ----
int32_t CondHelp(COURT_ACTOR* a, int32_t, INTENT* in)
{
    COURT_ACTOR* attacker = First(in);
    // The attacker must still have the ball or be in move kind 6, so help posted for a move that
    // has already ended is dropped.
    return !OnOffence(a) && attacker != nullptr && (attacker == Holder() || MoveKind(attacker) == 6) ? 1 : 0;
}
int32_t CondCrash(COURT_ACTOR* a, int32_t, INTENT* in)
{
    // Accepted only while the shooter still holds the ball; once it has left his hands this
    // intention is cancelled and the shot-released one takes over.
    return OnOffence(a) && a != Holder() && First(in) != nullptr && First(in) == Holder() ? 1 : 0;
}
int32_t CondGuard(COURT_ACTOR* a, int32_t, INTENT* in)
{
    BALL_RECORD* ball = GameBall();
    return !OnOffence(a) && MoveKind(First(in)) == 6 && (ball == nullptr || ball->state != BALL_STATE_LOOSE) ? 1 : 0;
}
int32_t CondLive(COURT_ACTOR* a, int32_t, INTENT*)
{
    return Game_GetPhase() == PHASE_LIVE && !OnOffence(a) && Ctrl_GetBallOwner() != nullptr ? 1 : 0;
}
int32_t CondChase(COURT_ACTOR* a, int32_t, INTENT*)
{
    // Keeps a team from sending two players after the same ball: one teammate already in either of
    // these moves is enough to refuse.
    for (COURT_ACTOR* m = a->team != nullptr ? a->team->onCourt : nullptr; m != nullptr; m = NextOnTeam(m))
        if (m != a && (MoveKind(m) == 0x0e || MoveKind(m) == kDiveMoveKind)) return 0;
    return 1;
}
int32_t CondOutlet(COURT_ACTOR*, int32_t, INTENT*) { return Holder() != nullptr && MoveKind(Holder()) == 0x0f ? 1 : 0; }
int32_t CondPassOn(COURT_ACTOR* a, int32_t, INTENT*) { return MoveKind(a) == 0x2b || MoveKind(a) == 0x2c ? 1 : 0; }
int32_t CondFoul(COURT_ACTOR* a, int32_t, INTENT*)
{
    const int32_t type = Game_GetGameType();
    if (Game_GetPhase() != PHASE_LIVE || OnOffence(a) || Holder() == nullptr || type == 7 || type == 8) return 0;
    // Comes after the plain tests, so a designation is not claimed for a foul that the phase,
    // possession or game type rules out.
    if (!TeamPlay_ClaimDesignation(a)) return 0;
    // With more than 30 s left and under 5 s on the shot clock, no foul is given: the attackers
    // must shoot soon anyway.
    return !(Game_GetGameClock() > 30.0f && Game_IsShotClockOn() && Game_GetShotClock() < 5.0f) ? 1 : 0;
}
int32_t CondTeamStep(COURT_ACTOR* a, int32_t, INTENT*) { return Offence_GetBackcourtSpot(a, nullptr); }

// ---- Actions ----
void ActJumpBall(COURT_ACTOR* a, INTENT_LINK*)
{
    Bhv_ClearAll(a);
    Bhv_StartJumpBall(a);
    BALL_RECORD* ball = GameBall();
    // A user who pressed early gets his jump now: if the flag is set and the ball is still below
    // 146.304, the flag and input bit are consumed and move 106 is requested, so the same press
    // cannot count again.
    if (DirectUser(a) && a->moveState != nullptr && (a->moveState->moveFlags & 0x4u) != 0 && ball != nullptr && ball->physics != nullptr &&
        ball->physics->position.y < 146.304f) {
        a->moveState->moveFlags &= ~0x4ull;
        a->control->stateBits &= ~0x40u;
        a->control->requestedMove = 106;
        if (a->control->notify != nullptr) a->control->notify(a, 106);
    }
}
void ActBasketMade(COURT_ACTOR* a, INTENT_LINK*)
{
    // Clears a direct user's pending flag and input bit, the same pair ActJumpBall consumes, so
    // that they do not carry over past the basket.
    if (!DirectUser(a)) return;
    if (a->moveState != nullptr) a->moveState->moveFlags &= ~0x4ull;
    a->control->stateBits &= ~0x40u;
}
void ActPassStart(COURT_ACTOR* a, INTENT_LINK* link)
{
    INTENT* in = link->intent;
    COURT_ACTOR* receiver = in->pass.second;
    // Possession may have changed during the delay; a defender must not turn toward a receiver
    // whose team no longer attacks.
    if (receiver == nullptr || receiver->team != G().offence) return;
    // Drops reactions to earlier passes. The test is strictly older, so the intention now running
    // keeps its own link, which RunKind still needs after this action.
    Intent_ExpireOlder(a, INTENT_PASS_START, in->pass.postTime);
    Intent_ExpireOlder(a, INTENT_PASS_RECOVER, in->pass.postTime);
    Help_SetBallFocus(a, receiver);
    // A defender who was sent toward the receiver alone gets a second intention that turns him
    // back to the passer after the recovery delay. It keeps the original post time, so a reaction
    // to a later pass still expires it.
    if (in->pass.singleDefender) {
        INTENT* next = Intent_Alloc();
        if (next == nullptr) return;
        next->pass.point = Pos(in->pass.first);
        next->pass.first = in->pass.first;
        next->pass.second = in->pass.first;
        next->pass.postTime = in->pass.postTime;
        next->pass.singleDefender = 0;
        next->pass.value = 0;
        Intent_PostToActor(a, INTENT_PASS_RECOVER, next);
    }
}
void ActPassRecover(COURT_ACTOR* a, INTENT_LINK* link)
{
    INTENT* in = link->intent;
    // If the passer's team has lost the ball there is nobody to recover to.
    if (!OnOffence(in->pass.first)) return;
    Intent_ExpireOlder(a, INTENT_PASS_START, in->pass.postTime);
    Intent_ExpireOlder(a, INTENT_PASS_RECOVER, in->pass.postTime);
    Help_SetBallFocus(a, in->pass.first);
}
// Help against a drive steps in on the ball handler; the other help reactions stay team play's.
void ActHelp(COURT_ACTOR* a, INTENT_LINK* link)
{
    COURT_ACTOR* attacker = First(link->intent);
    if (link->intent->kind == INTENT_DRIVE_HELP && attacker != nullptr && Actor_GetHeldBall(attacker) != nullptr) {
        Bhv_StartHelpOnDrive(a, attacker);
    } else {
        Bhv_StartHelpReaction(a, attacker);
    }
}
void ActCrash(COURT_ACTOR* a, INTENT_LINK*)
{
    if (OnOffence(a)) Bhv_StartCrashBoards(a, 1, 1, 0);
}
void ActShotReleased(COURT_ACTOR* a, INTENT_LINK* link)
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    COURT_ACTOR* shooter = First(link->intent);
    // Team-mates of the shooter go to their shot roles, while everyone else starts the transition,
    // including when no shooter was named.
    if (shooter != nullptr && a->team == shooter->team) {
        ShotRole_Start(a);
    } else {
        Transition_StartPlayer(a);
    }
}
// The cut-off steps into the attacker's path for the charge; its 2 s limit is the state's own.
void ActCutOff(COURT_ACTOR* a, INTENT_LINK* link) { Bhv_StartTakeCharge(a, First(link->intent)); }
void ActApproach(COURT_ACTOR* a, INTENT_LINK* link)
{
    COURT_ACTOR* player = First(link->intent);
    if (player == nullptr || (a->control != nullptr && (a->control->flags & 0x20u) != 0)) return;
    // The squared limit is about 182.88 in the floor plane. The distance is measured when the
    // delay ends, so a player who has moved away in the meantime is left alone.
    if (DistSqXZ(Pos(a), Pos(player)) < 33445.098f) Bhv_StartStealOnHolder(a, player, static_cast<int32_t>(link->intent->words[2]));
}
void ActPassLane(COURT_ACTOR* a, INTENT_LINK* link)
{
    // A player with this control flag set does not start the move; his intention is still used up.
    if (a->control != nullptr && (a->control->flags & 0x2u) != 0) return;
    PassLane_StartMove(a, link->intent->words);
}
void ActChase(COURT_ACTOR* a, INTENT_LINK*) { Bhv_StartLooseBallPursuit(a); }
void ActOutlet(COURT_ACTOR* a, INTENT_LINK*) { Bhv_StartOutletPasser(a); }
void ActShadow(COURT_ACTOR* a, INTENT_LINK* link)
{
    // A player already chasing the ball goes on chasing it. Word 1 carries the value given to
    // Intent_PostShadow.
    if (!Bhv_IsChasingBall(a)) Bhv_StartDoubleTeam(a, First(link->intent), static_cast<int32_t>(link->intent->words[1]));
}
void ActPassOn(COURT_ACTOR* a, INTENT_LINK*) { Bhv_PassOnToTeammate(a); }
void ActZone(COURT_ACTOR* a, INTENT_LINK* link) { Zone_ApplyIntent(a, link->intent->kind, link->intent->words); }
void ActFoul(COURT_ACTOR* a, INTENT_LINK*)
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    Bhv_StartFoul(a);
    // Must follow the start of the foul: it takes away the speed and input the player had, so that
    // old movement does not carry him off.
    if (a->control != nullptr) {
        a->control->flags |= 0x100u;
        a->control->desiredSpeed = 0.0f;
        a->control->stateBits = 0;
    }
}
// The help rotation's double team starts through the defence's own start, which records the trap
// and sends both trappers; the second form (an attack move's) sends this defender alone, to the
// player it names with its value.
void ActDouble(COURT_ACTOR* a, INTENT_LINK* link)
{
    if (link->intent->kind != INTENT_DOUBLE_TEAM) {
        COURT_ACTOR* player = First(link->intent);
        if (player != nullptr && !Bhv_IsChasingBall(a)) Bhv_StartDoubleTeam(a, player, static_cast<int32_t>(link->intent->words[1]));
        return;
    }
    COURT_ACTOR* target = First(link->intent);
    // Conditions are tested before the delay, so this checks again that no trap is running and
    // that the target still owns the ball.
    if (!Bhv_IsChasingBall(a) && DoubleTeam_IsActive() == 0 && target != nullptr && target == Ctrl_GetBallOwner())
        DoubleTeam_Start(target, a);
}
void ActTeamStep(COURT_ACTOR* a, INTENT_LINK*) { Bhv_StartTeamIdle(a); }

// Indexed directly by kind, so the rows must keep the order of the kind numbers. The two empty
// rows at the end lie past INTENT_KIND_COUNT and are not reached.
const INTENT_KIND INTENT_KIND_TABLE[INTENT_KIND_COUNT + 2] = {
    // reaction time       condition    action
    {TimeZero, nullptr, ActJumpBall},            // 0 jump-ball toss
    {TimeBasketMade, nullptr, ActBasketMade},    // 1 basket made
    {TimePassStart, nullptr, ActPassStart},      // 2 pass start
    {TimePassThrown, nullptr, nullptr},          // 3 pass thrown: no action
    {TimePassRecover, nullptr, ActPassRecover},  // 4 pass recover
    {TimeHelp, CondHelp, ActHelp},               // 5 drive help
    {TimeHelp, CondHelp, ActHelp},               // 6 shot help
    {TimeJumpShotHelp, CondHelp, ActHelp},       // 7 jump-shot help
    {TimeCrash, CondCrash, ActCrash},            // 8 crash the boards
    {TimeZero, CondHelp, ActHelp},               // 9 move help
    {TimeGuard, CondGuard, ActHelp},             // 10 guard the attacker
    {TimeShotReleased, nullptr, ActShotReleased},  // 11 shot released
    {TimeZero, CondLive, ActCutOff},             // 12 cut off
    {TimeApproach, CondLive, ActApproach},       // 13 approach
    {TimeZero, nullptr, ActPassLane},            // 14 pass lane
    {TimeChase, CondChase, ActChase},            // 15 chase the loose ball
    {TimeOutlet, CondOutlet, ActOutlet},         // 16 outlet
    {TimeShadow, CondLive, ActShadow},           // 17 shadow
    {TimePassOn, CondPassOn, ActPassOn},         // 18 pass on
    {TimeZone, CondLive, ActZone},               // 19 zone claim
    {TimeZone, CondLive, ActZone},               // 20 zone release
    {TimeZoneShift, CondLive, ActZone},          // 21 zone shift
    {TimeFoul, CondFoul, ActFoul},               // 22 intentional foul
    {TimeDouble, CondLive, ActDouble},           // 23 double team
    {TimeDouble, CondLive, ActDouble},           // 24 double team, second form
    {TimeTeamStep, CondTeamStep, ActTeamStep},   // 25 team-play step
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
};
static_assert(sizeof(INTENT_KIND_TABLE) / sizeof(INTENT_KIND_TABLE[0]) == INTENT_KIND_COUNT + 2);

// ---- Pools ----
void FillPools()
{
    // Points each slot at the object of the same index. Later releases shuffle the pointers, but
    // every object stays in exactly one slot.
    for (int32_t i = 0; i < INTENT_POOL_SIZE; ++i) {
        g_in.intentSlots[i] = &g_in.intents[i];
        g_in.intents[i].slot = i;
    }
    for (int32_t i = 0; i < INTENT_LINK_POOL_SIZE; ++i) {
        g_in.linkSlots[i] = &g_in.links[i];
        g_in.links[i].slot = i;
    }
}

// Code that posts before any gameplay init (a move tested alone) finds the pools empty, not unset.
void EnsurePools()
{
    // Once filled, a slot is never null again, so the first one tells whether the pool has been
    // set up.
    if (g_in.intentSlots[0] == nullptr) FillPools();
}

INTENT_LINK* AllocLink()
{
    EnsurePools();
    if (g_in.linkCount >= INTENT_LINK_POOL_SIZE) return nullptr;
    INTENT_LINK* l = g_in.linkSlots[g_in.linkCount];
    // The new link sits at the old count, and raising the count makes that entry part of the used
    // range.
    l->slot = g_in.linkCount++;
    return l;
}

void ReleaseIntent(INTENT* in)
{
    // Swaps the released intention with the last one in use. With three in use, releasing slot 0
    // moves slot 2's pointer to 0 and the freed one to 2, and the count becomes 2. Releasing the
    // last one swaps it with itself, which is harmless.
    const int32_t last = --g_in.intentCount;
    INTENT* moved = g_in.intentSlots[last];
    g_in.intentSlots[in->slot] = moved;
    moved->slot = in->slot;
    g_in.intentSlots[last] = in;
    in->slot = last;
}

void FreeLink(INTENT_LINK* l)
{
    // Read before the link is cleared below, because the reference has to be given back at the
    // end.
    INTENT* in = l->intent;
    const int32_t last = --g_in.linkCount;
    INTENT_LINK* moved = g_in.linkSlots[last];
    g_in.linkSlots[l->slot] = moved;
    moved->slot = l->slot;
    g_in.linkSlots[last] = l;
    l->slot = last;
    l->intent = nullptr;
    l->next = nullptr;
    // The last link to go returns the shared intention to the pool, so code holding the pointer
    // must not use it after dropping its link.
    if (in != nullptr && --in->references <= 0) ReleaseIntent(in);
}

// Unlinks and frees the links of a list that the predicate picks.
template <typename PRED> void FreeWhere(INTENT_TABLE* t, int32_t kind, PRED pick)
{
    // Holds the address of the pointer that leads to the current link, so removing the head and
    // removing a later link are the same step.
    INTENT_LINK** at = &t->heads[kind];
    while (*at != nullptr) {
        INTENT_LINK* l = *at;
        if (pick(l)) {
            *at = l->next;
            // The list has to be joined past the link first, since FreeLink clears its next
            // pointer.
            FreeLink(l);
        } else {
            at = &l->next;
        }
    }
}

bool ValidKind(int32_t kind) { return kind >= 0 && kind < INTENT_KIND_COUNT; }

// The first kind from `kind` on with an intention posted, as the table stands now (an action or a
// cancel may post or drop others, so the caller asks again after each). Most heads are empty: four
// are tested in one go.
int32_t NextPosted(const INTENT_TABLE* t, int32_t kind)
{
    const INTENT_LINK* const* h = t->heads;
    // The bound keeps a group of four inside the array. The last few kinds, which do not fill a
    // group, are tested singly below. Returns INTENT_KIND_COUNT when nothing is posted.
    while (kind + 4 <= INTENT_KIND_COUNT &&
           (reinterpret_cast<uintptr_t>(h[kind]) | reinterpret_cast<uintptr_t>(h[kind + 1]) |
            reinterpret_cast<uintptr_t>(h[kind + 2]) | reinterpret_cast<uintptr_t>(h[kind + 3])) == 0)
        kind += 4;
    while (kind < INTENT_KIND_COUNT && h[kind] == nullptr) ++kind;
    return kind;
}

// Runs one kind for one actor: true when its action ran.
bool RunKind(INTENT_TABLE* t, int32_t kind)
{
    INTENT_LINK* l = t->heads[kind];
    if (l == nullptr) return false;
    COURT_ACTOR* a = t->actor;
    const INTENT_KIND& k = INTENT_KIND_TABLE[kind];
    // An intention passes through three stages, possibly over several updates: accepted by its
    // condition, given a due time, then run. After acceptance the condition is not tested again,
    // so an action has to check for itself what may have changed.
    if (!l->accepted) {
        const bool ok = k.action != nullptr && (k.condition == nullptr || k.condition(a, kind, l->intent));
        if (!ok) {
            Intent_Cancel(t, kind, l->intent);
            return false;
        }
        // A held table delays acceptance without losing the intention: it stays posted, and its
        // condition is tested afresh next time.
        if (Intent_IsHeld(t)) return false;
        l->accepted = 1;
    }
    if (!l->scheduled) {
        // The delay counts from acceptance, not from posting. Posted at 10.0 s and held until 10.3
        // s, a delay of 0.2 s falls due at 10.5 s. Drawing it once keeps the random part from
        // changing each update.
        l->dueTime = Gameplay_GetTime() + (k.time != nullptr ? k.time(a, kind, l->intent) : 0.0f);
        l->scheduled = 1;
    }
    if (Gameplay_GetTime() < l->dueTime) return false;
    // A hold set after acceptance still stops the action of other players, but a direct user goes
    // ahead. The intention stays due and runs once the hold ends.
    if (!DirectUser(a) && Intent_IsHeld(t)) return false;
    k.action(a, l);
    Intent_Cancel(t, kind, l->intent);
    return true;
}

void HandOut(COURT_ACTOR* list, bool linkA)
{
    // Stops when the tables run out, so actors in later lists may get none; posts to an actor
    // without a table do nothing.
    for (COURT_ACTOR* a = list; a != nullptr && g_in.tableCount < INTENT_TABLE_COUNT; a = linkA ? Actor_NextInKindList(a) : Actor_NextSameSide(a))
        Intent_AttachTable(a);
}

void PostToPlayers(TEAM_AI_RECORD* team, int32_t kind, INTENT* in)
{
    Intent_PostToTeam(team, kind, in);
}

bool HelpBlocked()
{
    // The game-flow override holds help from its set-up until it is finished (the last free throw's
    // release); it may stay switched on after that, which must not keep the defence from helping.
    const GAME_FLOW_OVERRIDE* o = GameFlowOverride_Get();
    return GameType_Is4OtherOr7Sub5() || (o->active != 0 && o->finished == 0);
}

bool AttackerQualifies(COURT_ACTOR* attacker, bool orMoveKind6)
{
    BALL_RECORD* ball = attacker != nullptr ? Actor_GetPossessedBall(attacker) : nullptr;
    // The possessed ball must carry this flag. Callers that pass orMoveKind6 also accept an
    // attacker in move kind 6, with or without the ball.
    if (ball != nullptr && (ball->flags & 0x200u) != 0) return true;
    return orMoveKind6 && MoveKind(attacker) == 6;
}

}  // namespace

// ---- Hooks ----

void Intent_InitPools()
{
    // Forgets every table and pending intention at once, with no release one by one, so pointers
    // kept from before this call are no longer valid.
    std::memset(&g_in, 0, sizeof(g_in));
    FillPools();
    // On-court players must come first: Intent_UpdateAll expects their tables in list order, and
    // they are served before the tables can run out.
    HandOut(Actor_GetOnCourtPlayers(), true);
    HandOut(Actor_GetBenchList(), true);
    HandOut(Actor_GetRefereeList(), false);
    HandOut(Actor_GetHeadCoachList(), true);
}

void Intent_Shutdown() {}

void Intent_UpdateAll()
{
    if (!(Drill_IsActive() && Drill_HasFlags(DRILL_FLAG_NO_INTENTIONS))) {
        // The tables were handed out to the on-court players first, in the list's order: the
        // next table is tried before the search (an actor has one table, so a match is his).
        int32_t next = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            INTENT_TABLE* t = next < g_in.tableCount && g_in.tables[next].actor == a ? &g_in.tables[next] : Intent_GetTable(a);
            if (t == nullptr) continue;
            // Continues from the table just used, so one mismatch costs a single search and the
            // guess is right again for the following player.
            next = static_cast<int32_t>(t - g_in.tables) + 1;
            // A player runs at most one action per update, and lower kinds go first. Kinds still
            // waiting do not block later ones, since RunKind returns false for them.
            for (int32_t kind = NextPosted(t, 0); kind < INTENT_KIND_COUNT; kind = NextPosted(t, kind + 1))
                if (RunKind(t, kind)) break;
        }
    }
    // Collects intentions that no table took, such as a post refused by every actor. This also
    // runs when a drill switches the reactions off.
    for (int32_t i = 0; i < g_in.intentCount;) {
        INTENT* in = g_in.intentSlots[i];
        if (in->references <= 0) {
            // The index stays put, because the release moved another intention into this slot and
            // that one needs testing too.
            ReleaseIntent(in);
        } else {
            ++i;
        }
    }
}

// ---- Pools and tables ----

INTENT* Intent_Alloc()
{
    EnsurePools();
    // Returns null when the pool is used up, which the post functions treat as no reaction at all.
    if (g_in.intentCount >= INTENT_POOL_SIZE) return nullptr;
    INTENT* in = g_in.intentSlots[g_in.intentCount];
    const int32_t slot = g_in.intentCount++;
    std::memset(in, 0, sizeof(*in));
    // The clear above wiped the slot, so it is written back. The reference count starts at zero:
    // unless it is posted before the next sweep in Intent_UpdateAll, the intention is taken back.
    in->slot = slot;
    return in;
}

int32_t Intent_InUse() { return g_in.intentCount; }
int32_t Intent_LinksInUse() { return g_in.linkCount; }

INTENT_TABLE* Intent_GetTable(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    for (int32_t i = 0; i < g_in.tableCount; ++i)
        if (g_in.tables[i].actor == actor) return &g_in.tables[i];
    return nullptr;
}

INTENT_TABLE* Intent_AttachTable(COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    // Attaching twice gives back the same table, so an actor never has two and a search by actor
    // has one answer.
    if (INTENT_TABLE* t = Intent_GetTable(actor)) return t;
    if (g_in.tableCount >= INTENT_TABLE_COUNT) return nullptr;
    INTENT_TABLE* t = &g_in.tables[g_in.tableCount++];
    t->actor = actor;
    return t;
}

void Intent_PostToActor(COURT_ACTOR* actor, int32_t kind, INTENT* intent)
{
    INTENT_TABLE* t = Intent_GetTable(actor);
    // The first post of a kind wins: while one is pending, another of the same kind is refused for
    // that actor. Callers that want the newer one must clear the kind first.
    if (t == nullptr || intent == nullptr || !ValidKind(kind) || t->heads[kind] != nullptr) return;
    INTENT_LINK* l = AllocLink();
    if (l == nullptr) return;
    // Not due until RunKind accepts the intention and works out its delay.
    l->dueTime = kInfinity;
    l->accepted = 0;
    l->scheduled = 0;
    l->intent = intent;
    l->next = nullptr;
    // Counts one reference per actor, which is how a post to a whole team can share a single
    // intention.
    ++intent->references;
    intent->kind = kind;
    t->heads[kind] = l;
}

void Intent_PostToTeam(TEAM_AI_RECORD* team, int32_t kind, INTENT* intent)
{
    // A null team means all players on the court, from both sides.
    if (team == nullptr) {
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Intent_PostToActor(a, kind, intent);
        return;
    }
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) Intent_PostToActor(a, kind, intent);
}

INTENT_LINK* Intent_GetPending(INTENT_TABLE* table, int32_t kind)
{
    return table != nullptr && ValidKind(kind) ? table->heads[kind] : nullptr;
}

void Intent_Cancel(INTENT_TABLE* table, int32_t kind, INTENT* intent)
{
    if (table == nullptr || !ValidKind(kind)) return;
    bool done = false;
    FreeWhere(table, kind, [&](INTENT_LINK* l) {
        // Drops the first matching link and leaves any others, so one call gives back exactly one
        // reference at most.
        if (done || l->intent != intent) return false;
        done = true;
        return true;
    });
}

void Intent_ClearKind(COURT_ACTOR* actor, int32_t kind)
{
    INTENT_TABLE* t = Intent_GetTable(actor);
    if (t != nullptr && ValidKind(kind)) FreeWhere(t, kind, [](INTENT_LINK*) { return true; });
}

void Intent_ClearKindAll(int32_t kind)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Intent_ClearKind(a, kind);
}

void Intent_ExpireOlder(COURT_ACTOR* actor, int32_t kind, float time)
{
    INTENT_TABLE* t = Intent_GetTable(actor);
    // Reads the post time from the pass fields, so it is meant for the pass kinds; NewWith does
    // not record a time.
    if (t != nullptr && ValidKind(kind)) FreeWhere(t, kind, [&](INTENT_LINK* l) { return l->intent->pass.postTime < time; });
}

void Intent_ClearActor(INTENT_TABLE* table)
{
    if (table == nullptr) return;
    for (int32_t kind = 0; kind < INTENT_KIND_COUNT; ++kind) FreeWhere(table, kind, [](INTENT_LINK*) { return true; });
}

void Intent_SetHeld(INTENT_TABLE* table)
{
    if (table != nullptr) table->flags |= INTENT_TABLE_HELD;
}
void Intent_ClearHeld(INTENT_TABLE* table)
{
    if (table != nullptr) table->flags &= ~INTENT_TABLE_HELD;
}
int32_t Intent_IsHeld(const INTENT_TABLE* table) { return table != nullptr && (table->flags & INTENT_TABLE_HELD) != 0; }

// ---- Reaction times ----

float Rand_Signed() { return Uniform() * 2.0f - 1.0f; }

float TeamAI_GetReactionDelayByPosition(COURT_ACTOR* actor)
{
    const PLAYER_RECORD* roster = Actor_GetRosterPlayer(actor);
    int32_t position = roster != nullptr ? roster->position : 0;
    // A position above 7 falls back to 0, which keeps the offset lookup inside its eight entries.
    if (position > 7) position = 0;
    // Rating 75 at position 3 with a draw of 0.5 gives 0.18 + 0.2 + 0.15 = 0.53 s.
    return Curve(kByPosition, R(actor, 20)) + kPositionOffset[position] + U() * 0.3f;
}

// The rating scales only the random part, and 0.23 s is always added. With a draw of 0.5, rating
// 35 gives 0.63 s and rating 99 gives 0.355 s.
float TeamAI_GetReactionDelay(COURT_ACTOR* actor) { return U() * Math_InterpolateKeys(kReactionDelay, 3, R(actor, 20)) + 0.23f; }

// ---- Posting ----

namespace {
// Builds an intention of up to three plain words. Word 0 is the actor that First reads; the
// meaning of the other two depends on the kind.
INTENT* NewWith(intptr_t a = 0, intptr_t b = 0, intptr_t c = 0)
{
    INTENT* in = Intent_Alloc();
    if (in == nullptr) return nullptr;
    in->words[0] = a;
    in->words[1] = b;
    in->words[2] = c;
    return in;
}
intptr_t W(const COURT_ACTOR* a) { return reinterpret_cast<intptr_t>(a); }
INTENT* NewPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point, int32_t single, int32_t value)
{
    INTENT* in = Intent_Alloc();
    if (in == nullptr) return nullptr;
    in->pass.point = point != nullptr ? *point : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    in->pass.first = passer;
    in->pass.second = receiver;
    // The time that later decides which pass reactions are out of date in Intent_ExpireOlder.
    in->pass.postTime = Gameplay_GetTime();
    in->pass.singleDefender = single;
    in->pass.value = value;
    return in;
}
}  // namespace

void Intent_PostJumpBallToss()
{
    INTENT* in = NewWith();
    if (in == nullptr) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (Bhv_IsJumpBallWaitB(a)) Intent_PostToActor(a, INTENT_JUMPBALL_TOSS, in);
}

void Intent_PostBasketMade()
{
    if (INTENT* in = NewWith()) Intent_PostToTeam(nullptr, INTENT_BASKET_MADE, in);
}

void Intent_PostPassStart(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point, int32_t value)
{
    // OnOffence is false for a null receiver, so the receiver can be used below without another
    // test.
    if (!OnOffence(receiver)) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        INTENT_LINK* l = Intent_GetPending(Intent_GetTable(a), INTENT_PASS_START);
        // Defenders still reacting to the previous pass are turned to its receiver now, since
        // their pending intention is about to be cleared and would otherwise leave them on the old
        // focus.
        if (l != nullptr) Help_SetBallFocus(a, l->intent->pass.second);
    }
    // Needed before the new post, which would be refused for any player still holding a pass
    // start.
    Intent_ClearKindAll(INTENT_PASS_START);
    INTENT* in = NewPass(passer, receiver, point, 0, value);
    if (in != nullptr && receiver->team != nullptr) PostToPlayers(receiver->team->opponent, INTENT_PASS_START, in);
}

void Intent_PostPassRecover(COURT_ACTOR* defender, COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point)
{
    // Posted as a pass start with the single-defender mark, which makes ActPassStart queue the
    // real recovery after it.
    if (INTENT* in = NewPass(passer, receiver, point, 1, 0)) Intent_PostToActor(defender, INTENT_PASS_START, in);
}

void Intent_PostPassThrown(COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* point)
{
    if (receiver == nullptr) return;
    if (INTENT* in = NewPass(passer, receiver, point, 0, 0)) PostToPlayers(receiver->team, INTENT_PASS_THROWN, in);
}

void Intent_PostShotHelp(COURT_ACTOR* shooter, int32_t value)
{
    (void)value;
    // Help for a shot is asked for when the shooter has a qualifying ball or is in move kind 6,
    // and below only within 609.6 of the basket.
    if (HelpBlocked() || !AttackerQualifies(shooter, true)) return;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    if (DistSqXZ(Pos(shooter), basket) > 609.6f * 609.6f) return;
    Help_PostHelp(shooter, INTENT_SHOT_HELP);
    Intent_PostCrashBoards(shooter);
}

void Intent_PostJumpShotHelp(COURT_ACTOR* shooter)
{
    // Stricter than the shot version about the shooter, who must have the qualifying ball, but
    // without a distance limit.
    if (HelpBlocked() || GameType_Is7Sub3() || !AttackerQualifies(shooter, false)) return;
    Help_PostHelp(shooter, INTENT_JUMPSHOT_HELP);
    Intent_PostCrashBoards(shooter);
}

void Intent_PostDriveHelp(COURT_ACTOR* attacker, int32_t value)
{
    (void)value;
    if (HelpBlocked() || !AttackerQualifies(attacker, true)) return;
    Help_PostHelp(attacker, INTENT_DRIVE_HELP);
}

void Intent_PostMoveHelp(COURT_ACTOR* attacker)
{
    if (HelpBlocked() || !AttackerQualifies(attacker, false)) return;
    Help_PostHelp(attacker, INTENT_MOVE_HELP);
}

void Intent_PostCrashBoards(COURT_ACTOR* shooter)
{
    // In a drill without the offence flag nobody is sent to the boards.
    if (Drill_IsActive() && !Drill_HasFlags(DRILL_FLAG_OFFENCE)) return;
    if (TeamPlay_GetPlayState(G().offence) == TEAM_STATE_RUN_PLAY) return;
    COURT_ACTOR* receiver = Bhv_PickCrashPartner(shooter);
    // One partner is chosen for the shooter, and when none is suitable no intention is taken from
    // the pool.
    if (receiver == nullptr) return;
    if (INTENT* in = NewWith(W(shooter), 0)) Intent_PostToActor(receiver, INTENT_CRASH_BOARDS, in);
}

void Intent_PostGuardAttacker(COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    if (INTENT* in = NewWith(W(attacker))) Intent_PostToActor(defender, INTENT_GUARD_ATTACKER, in);
}

void Intent_PostShotReleased(COURT_ACTOR* shooter)
{
    if (GameType_Is4OtherOr7Sub5()) return;
    // In a drill, either of the two flags is enough to let the release through.
    if (Drill_IsActive() && !Drill_HasFlags(DRILL_FLAG_OFFENCE) && !Drill_HasFlags(DRILL_FLAG_SHOT_RELEASE)) return;
    if (INTENT* in = NewWith(W(shooter), 0)) Intent_PostToTeam(nullptr, INTENT_SHOT_RELEASED, in);
}

void Intent_PostCutOff(COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    if (INTENT* in = NewWith(W(attacker))) Intent_PostToActor(defender, INTENT_CUT_OFF, in);
}

void Intent_PostApproach(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t code)
{
    // The code goes into word 2, where both TimeApproach and ActApproach look for it; word 1 is
    // unused.
    if (INTENT* in = NewWith(W(player), 0, code)) Intent_PostToActor(defender, INTENT_APPROACH, in);
}

void Intent_PostChaseLooseBall(COURT_ACTOR* player)
{
    if (INTENT* in = NewWith(W(player))) Intent_PostToActor(player, INTENT_CHASE_LOOSE_BALL, in);
}

void Intent_PostOutlet(COURT_ACTOR* holder)
{
    if (holder == nullptr || holder->team == nullptr) return;
    COURT_ACTOR* near[2] = {nullptr, nullptr};
    float d[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (COURT_ACTOR* a = holder->team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (a == holder) continue;
        const float s = DistSqXZ(Pos(a), Pos(holder));
        // Keeps the two nearest team-mates in one pass, by squared distance. For distances 9, 4
        // and 1 in that order, the pair goes from 9 alone to 4 and 9, then to 1 and 4. On a tie
        // for nearest the earlier player stays first.
        if (s < d[0]) {
            d[1] = d[0];
            near[1] = near[0];
            d[0] = s;
            near[0] = a;
        } else if (s < d[1]) {
            d[1] = s;
            near[1] = a;
        }
    }
    INTENT* in = NewWith(W(holder));
    if (in == nullptr) return;
    for (COURT_ACTOR* a : near)
        if (a != nullptr) Intent_PostToActor(a, INTENT_OUTLET, in);
}

void Intent_PostShadow(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t value)
{
    // The value travels in word 1 and reaches Bhv_StartDoubleTeam through ActShadow.
    if (INTENT* in = NewWith(W(player), value)) Intent_PostToActor(defender, INTENT_SHADOW, in);
}

void Intent_PostDoubleTeamAlt(COURT_ACTOR* defender, COURT_ACTOR* player, int32_t value)
{
    if (INTENT* in = NewWith(W(player), value)) Intent_PostToActor(defender, INTENT_DOUBLE_TEAM_ALT, in);
}

void Intent_PostZoneClaim(COURT_ACTOR* defender, COURT_ACTOR* target, COURT_ACTOR* beaten)
{
    // Both words hold actors here: the target first, then the beaten defender. Zone_ApplyIntent
    // receives the words as they are.
    if (INTENT* in = NewWith(W(target), W(beaten))) Intent_PostToActor(defender, INTENT_ZONE_CLAIM, in);
}

void Intent_PostZoneRelease(COURT_ACTOR* defender)
{
    if (INTENT* in = NewWith(W(defender))) Intent_PostToActor(defender, INTENT_ZONE_RELEASE, in);
}

void Intent_PostPassOn(COURT_ACTOR* player, COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (INTENT* in = NewWith(W(a), W(b))) Intent_PostToActor(player, INTENT_PASS_ON, in);
}

void Intent_PostIntentionalFoul(COURT_ACTOR* defender)
{
    if (INTENT* in = NewWith(W(defender))) Intent_PostToActor(defender, INTENT_INTENTIONAL_FOUL, in);
}

void Intent_PostTeamPlayStep(COURT_ACTOR* player)
{
    INTENT_TABLE* t = Intent_GetTable(player);
    // Tested before allocating, so that repeated calls while a step is pending do not use up pool
    // entries that would wait for the next sweep.
    if (t == nullptr || t->heads[INTENT_TEAM_PLAY_STEP] != nullptr) return;
    if (INTENT* in = NewWith(W(player))) Intent_PostToActor(player, INTENT_TEAM_PLAY_STEP, in);
}
