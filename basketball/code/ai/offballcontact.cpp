/*
 * Pairs an attacker and a defender who meet without the ball and runs their shared bump, hold or
 * cut contact. The scans look for a partner for each player and hand the pair to
 * ContactGraph_TryStart, attacker first, with a contact set and a move descriptor. The
 * descriptor's update callback then checks that play and the sticks still support the contact,
 * builds a CONTACT_INPUT and passes it to ContactGraph_Update. An actor who fails the checks is
 * unlocked and put in the stand. Progress lives in the contact slots and move states, not here.
 */
#include "basketball/code/ai/offballcontact.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/guardman.h"

#include <cfloat>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/zones.h"
#include "basketball/code/ai/motionact.h"
#include "common/code/animation/control.h"
#include "basketball/code/floorspot.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anminstance.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/teamreact.h"

const MOVE_DESCRIPTOR MoveDesc_Bump = {static_cast<uint32_t>(OFFBALL_KIND_BUMP) << MOVE_KIND_SHIFT, nullptr,
                                       Mvs_BumpUpdate, ContactGraph_AnimOver, ContactGraph_EndMove};
// The hold has its own animation-over handler because its end can turn the pair into a cut contact
// before the shared handler runs.
const MOVE_DESCRIPTOR MoveDesc_Hold = {static_cast<uint32_t>(OFFBALL_KIND_HOLD) << MOVE_KIND_SHIFT, nullptr,
                                       Mvs_HoldUpdate, Mvs_HoldAnimOver, ContactGraph_EndMove};
const MOVE_DESCRIPTOR MoveDesc_CutContact = {static_cast<uint32_t>(OFFBALL_KIND_CUT) << MOVE_KIND_SHIFT, nullptr,
                                             Mvs_CutContactUpdate, ContactGraph_AnimOver, ContactGraph_EndMove};

namespace {

constexpr float kBumpIntent = 0.9f;
constexpr float kCutIntent = 0.4f;
constexpr float kProbeLength = 121.92f;  // cm a unit of scale
constexpr float kProbeRadius = 60.96f;
// Angles have 65536 units to a turn. Each cone is a half-width, so 5461 accepts 30 degrees to
// either side, 60 in all.
constexpr int32_t kAimCone = 5461;        // 30 degrees
constexpr int32_t kFacingCone = 21845;    // 120 degrees
constexpr int32_t kAwayCone = 0x6000;     // 135 degrees
constexpr int32_t kBasketBallGap = 8191;  // 45 degrees
constexpr float kAutoBumpRating = 86.0f;
constexpr float kHoldPressure = 0.7f;
constexpr float kCutDefenderReach = 457.2f;
constexpr float kPushDifference = 0.4f;
constexpr int32_t kCutFoulKind = 5;
constexpr int32_t kCutReactionEvent = 12;  // the team reactions' row of a cut foul
constexpr int32_t kEventCutFoul = 2;
constexpr uint32_t kZoneMask = 0xFFFFFFF8u;
constexpr int32_t kPadStick = 1;
constexpr int32_t kHoldToCutEvent = 2;
constexpr uint32_t kFilterWeaker = 0x2;    // the defender pushes less
constexpr uint32_t kFilterStronger = 0x1;  // the defender pushes more
constexpr uint32_t kFilterSameSide = 0x8;
constexpr uint32_t kFilterOtherSide = 0x4;

constexpr CURVE_KEY kWeightCurve[3] = {{150.0f, 0.4f}, {220.0f, 0.8f}, {320.0f, 1.2f}};
constexpr CURVE_KEY kStrengthCurve[3] = {{60.0f, 0.5f}, {75.0f, 0.7f}, {100.0f, 1.1f}};
constexpr CURVE_KEY kFoulCurve[2] = {{0.0f, 0.0f}, {0.4f, 1.0f}};

// Wraps to -32768..32767, so a difference across the seam takes the short way round: 32000 -
// (-32000) = 64000 becomes -1536, which Within accepts for a cone of 5461.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
bool Within(int32_t a, int32_t b, int32_t cone) { return std::abs(Signed16(a - b)) <= cone; }
float Rad(int32_t a) { return static_cast<float>(a) * (3.14159265358979f / 32768.0f); }

bool Locked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
// Only -1 means no user here. Code that goes on to index a pad therefore also tests that the index
// is not negative.
bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
// An actor without a control reads as having no actions, no requested move and a stick at rest, so
// the intent thresholds turn him down without a null test in each caller.
uint32_t Actions(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->stateBits : 0; }
int32_t ModeOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
int32_t StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
bool HoldsBall(const COURT_ACTOR* a) { return Actor_GetHeldBall(a) != nullptr; }
bool IsMoving(const COURT_ACTOR* a) { return a->instance != nullptr && (a->instance->flags & 0x10u) != 0; }

// A locked state refuses a new move, so the lock has to go before the stand is started. The actor
// must have a move state.
void StandUnlocked(COURT_ACTOR* actor)
{
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(actor, &MoveDesc_Stand);
}

// A user's pad stick 1 with his slot's camera angle.
void PadStick(const COURT_ACTOR* a, float* magnitude, int32_t* direction)
{
    // The control must exist and its index be valid. Adding the camera angle turns a screen
    // direction into a court heading, and the sum is wrapped: 30000 + 10000 gives -25536.
    const int32_t c = a->control->controllerIndex;
    *magnitude = Pad_GetStickMagnitude(c, kPadStick);
    *direction = Signed16(Pad_GetStickAngle(c, kPadStick) + static_cast<int32_t>(InputSync_GetCameraAngle(c, 0)));
}

int32_t Phase() { return Game_GetState()->phase; }

int32_t GameBallState()
{
    const BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr ? Ball_GetState(b) : -1;
}

// The guard-target rule of the scans: a defender keeps to his own man unless the practice types
// or the defence's free flag lift it.
bool GuardRuleLifted(const COURT_ACTOR* defender)
{
    return GameType_Is4OtherOr7Sub5() != 0 || DefenseSet_IsZone(Defense_GetSet(defender->team)) != 0;
}

// Inside the probe: the segment from the actor out along the direction, of radius 60.96 cm.
bool InProbe(const COURT_ACTOR* actor, int32_t direction, const COURT_ACTOR* candidate)
{
    const VECTOR4& p = actor->motion->current.position;
    // The reach grows with the actor's scale and the end is round. At scale 1 and direction 0, a
    // candidate 150 ahead and 30 aside is nearest to the tip at 121.92, about 41 away, and so
    // inside. Heights are zeroed so that only the floor distance counts.
    const float length = kProbeLength * actor->scale;
    const VECTOR4 a = {p.x, 0.0f, p.z, 1.0f};
    const VECTOR4 b = {p.x + std::sin(Rad(direction)) * length, 0.0f, p.z + std::cos(Rad(direction)) * length, 1.0f};
    const VECTOR4& q = candidate->motion->current.position;
    const VECTOR4 c = {q.x, 0.0f, q.z, 1.0f};
    VECTOR4 nearest{};
    AI_ClosestPointOnSegment(&nearest, &c, &a, &b);
    return std::hypot(c.x - nearest.x, c.z - nearest.z) <= kProbeRadius;
}

// Left squared because the searches only compare distances with each other.
float SquaredDistance(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    const VECTOR4& p = a->motion->current.position;
    const VECTOR4& q = b->motion->current.position;
    return (p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z);
}

// The searches and updates read motion and moveState without further tests, so candidates pass
// through here first.
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }

// The bump and hold search: offensive players ahead of the defender's intent.
COURT_ACTOR* FindOffBallTarget(COURT_ACTOR* defender, float magnitude, int32_t direction, bool stickTest)
{
    // Written as a negated >= so that a NaN magnitude is refused too.
    if (!(magnitude >= kBumpIntent)) return nullptr;
    // The target is looked up once for the whole loop. If the rule applies and the defender has no
    // target, no candidate can match and the search returns null.
    COURT_ACTOR* guard = GuardRuleLifted(defender) ? nullptr : Bhv_GetGuardTarget(defender);
    COURT_ACTOR* best = nullptr;
    float bestDistance = FLT_MAX;
    for (COURT_ACTOR* p = Game_GetOffensePlayers(); p != nullptr; p = Actor_NextSameSide(p)) {
        if (!Usable(p) || HoldsBall(p) || Locked(p) || !IsMoving(p)) continue;
        if (!GuardRuleLifted(defender) && p != guard) continue;
        if (!Within(Actor_GetAngleToActor(defender, p), direction, kAimCone)) continue;
        // The second angle points from the candidate to the defender. A candidate who pushes his
        // stick past 0.9 and more than 120 degrees off that line is leaving, so he is not bumped;
        // a weaker stick does not count.
        if (stickTest && StickOf(p) > kBumpIntent && !Within(StickAngleOf(p), Actor_GetAngleToActor(p, defender), kFacingCone))
            continue;
        if (!InProbe(defender, direction, p)) continue;
        const float d = SquaredDistance(defender, p);
        // The strict comparison keeps the earlier player in the list when two are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

float PressureBetween(COURT_ACTOR* defender, COURT_ACTOR* player) { return OnBall_GetPressure(defender, player); }

// The attacker's push comes from his steering, the defender's from his stick. Event -1 stands for
// no event, and callers overwrite it when one applies.
CONTACT_INPUT BaseInput(COURT_ACTOR* first, COURT_ACTOR* second)
{
    CONTACT_INPUT in{};
    in.eventId = -1;
    in.firstStick = first->moveState->steering.speedFraction;
    in.firstAngle = first->moveState->steering.heading;
    in.secondStick = StickOf(second);
    in.secondAngle = StickAngleOf(second);
    // Without a pad the turn fields stay at the zero they were initialised to.
    if (IsUser(second) && second->control->controllerIndex >= 0) {
        float m = 0.0f;
        int32_t d = 0;
        PadStick(second, &m, &d);
        in.turnFactor = m;
        in.turnTarget = d;
    }
    return in;
}

// The player's stick quadrant relative to the defender (1 or 3 are the sides).
int32_t StickQuadrant(COURT_ACTOR* player, COURT_ACTOR* defender)
{
    const VECTOR4& p = player->motion->current.position;
    // The quadrant call takes two points, so the stick heading becomes a point 100 units ahead;
    // only its direction matters. With the defender at heading 0, a stick at 16384 gives quadrant
    // 1, and one pushed straight at him gives 2.
    const VECTOR4 ahead = {p.x + std::sin(Rad(StickAngleOf(player))) * 100.0f, 0.0f,
                           p.z + std::cos(Rad(StickAngleOf(player))) * 100.0f, 1.0f};
    return Mvs_GetQuadrantToPoint(Actor_GetAngleToActor(player, defender), &p, &ahead);
}

}  // namespace

int32_t Mvs_BumpPlayCondition()
{
    const int32_t s = GameBallState();
    // This names the ball states it accepts, while the cut's condition names those it refuses.
    // During live play a state in neither list allows a cut but no bump.
    return Phase() == PHASE_LIVE && (s == BALL_STATE_HELD || s == BALL_STATE_PASSED) ? 1 : 0;
}

int32_t Mvs_CutPlayCondition()
{
    const int32_t phase = Phase();
    // A dead ball counts as in play once the inbound state has passed 2, so cut contacts can
    // already start before the phase turns live.
    const bool inPlay = phase == PHASE_LIVE || (phase == PHASE_DEAD_BALL && Game_GetState()->inboundState > 2);
    const int32_t s = GameBallState();
    return inPlay && s != BALL_STATE_SHOT && s != BALL_STATE_REBOUND ? 1 : 0;
}

int32_t Mvs_CanAutoBump(COURT_ACTOR* defender, COURT_ACTOR* opponent)
{
    if (defender == nullptr || opponent == nullptr) return 0;
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(defender);
    // Both ratings must be strictly above 86, and a missing game record fails as well.
    if (g == nullptr || !(AI_GetRating10(g) > kAutoBumpRating) || !(AI_GetRating37(g) > kAutoBumpRating)) return 0;
    COURT_ACTOR* holder = Game_GetGameBallOwner();
    if (holder == nullptr) return 0;
    const int32_t zh = FloorSpot_FindNearest(holder, kZoneMask);
    const int32_t zo = FloorSpot_FindNearest(opponent, kZoneMask);
    // Zone 4 and anything outside 3 to 12 is refused, for the ball holder and the opponent alike.
    auto accepted = [](int32_t z) { return z == 3 || (z >= 5 && z <= 12); };
    if (!accepted(zh) || !accepted(zo)) return 0;
    // Ranks 2 and 5 differ by 3 and pass; 2 and 6 differ by 4 and fail.
    return std::abs(Zone_GetRank(zh) - Zone_GetRank(zo)) < 4 ? 1 : 0;
}

void Mvs_BumpGetIntent(COURT_ACTOR* defender, float* magnitude, int32_t* direction)
{
    *magnitude = 0.0f;
    *direction = 0;
    // A user's pad decides alone, even at rest. Otherwise the pressure on the matchup serves as
    // the magnitude, aimed straight at him. If neither applies the magnitude stays 0, which the
    // search's 0.9 threshold refuses.
    if (IsUser(defender) && defender->control->controllerIndex >= 0) {
        PadStick(defender, magnitude, direction);
        return;
    }
    COURT_ACTOR* matchup = Defense_GetMatchup(defender);
    if (Usable(matchup) && Mvs_CanAutoBump(defender, matchup)) {
        *magnitude = PressureBetween(defender, matchup);
        *direction = Actor_GetAngleToActor(defender, matchup);
    }
}

COURT_ACTOR* Mvs_BumpFindTarget(COURT_ACTOR* defender)
{
    if (!Usable(defender) || Locked(defender) || (Actions(defender) & (OFFBALL_ACTION_0 | OFFBALL_ACTION_2)) != 0)
        return nullptr;
    float magnitude = 0.0f;
    int32_t direction = 0;
    Mvs_BumpGetIntent(defender, &magnitude, &direction);
    return FindOffBallTarget(defender, magnitude, direction, true);
}

COURT_ACTOR* Mvs_HoldFindTarget(COURT_ACTOR* defender)
{
    if (!Usable(defender) || Locked(defender) || (Actions(defender) & (OFFBALL_ACTION_0 | OFFBALL_ACTION_2)) != 0)
        return nullptr;
    // A defender has to keep the hold action pressed to begin a hold.
    if (!Player_IsOnOffense(defender) && (Actions(defender) & OFFBALL_ACTION_HOLD) == 0) return nullptr;
    // An actor without a user gets 0 and fails the 0.9 threshold, so only a user's stick can find
    // a hold target. The last argument below drops the test on the candidate's stick, so a man
    // running away can still be held.
    const float magnitude = IsUser(defender) ? StickOf(defender) : 0.0f;
    return FindOffBallTarget(defender, magnitude, StickAngleOf(defender), false);
}

void Mvs_BumpScan()
{
    if (!Mvs_BumpPlayCondition()) return;
    for (COURT_ACTOR* d = Game_GetDefensePlayers(); d != nullptr; d = Actor_NextSameSide(d))
        if (COURT_ACTOR* t = Mvs_BumpFindTarget(d))
            ContactGraph_TryStart(t, d, ContactGraph_GetSet(CONTACT_SET_BUMP), &MoveDesc_Bump);
}

void Mvs_HoldScan()
{
    if (!Mvs_BumpPlayCondition()) return;
    for (COURT_ACTOR* d = Game_GetDefensePlayers(); d != nullptr; d = Actor_NextSameSide(d))
        if (COURT_ACTOR* t = Mvs_HoldFindTarget(d))
            ContactGraph_TryStart(t, d, ContactGraph_GetSet(CONTACT_SET_HOLD), &MoveDesc_Hold);
}

COURT_ACTOR* Mvs_CutFindTarget(COURT_ACTOR* player)
{
    if (!Usable(player) || HoldsBall(player)) return nullptr;
    // A tussling player is locked but may still go into a cut contact. The same flag admits locked
    // candidates further down.
    const bool tussling = Move_ActorKindSigned(player) == OFFBALL_KIND_TUSSLE;
    if (Locked(player) && !tussling) return nullptr;
    const bool offence = Player_IsOnOffense(player) != 0;
    // The attacker needs the cut action itself; for a defender either cut or hold is enough.
    const uint32_t need = offence ? OFFBALL_ACTION_CUT : (OFFBALL_ACTION_CUT | OFFBALL_ACTION_HOLD);
    if ((Actions(player) & need) == 0) return nullptr;
    // No contact when the basket and the ball lie in nearly the same direction, less than 45
    // degrees apart.
    if (Within(Actor_GetAngleToOffenseBasket(player), Actor_GetAngleToBall(player), kBasketBallGap)) return nullptr;
    const float magnitude = StickOf(player);
    if (!(magnitude >= kCutIntent)) return nullptr;
    const int32_t direction = StickAngleOf(player);
    COURT_ACTOR* best = nullptr;
    float bestDistance = FLT_MAX;
    COURT_ACTOR* side = offence ? Game_GetDefensePlayers() : Game_GetOffensePlayers();
    for (COURT_ACTOR* c = side; c != nullptr; c = Actor_NextSameSide(c)) {
        if (!Usable(c) || (Locked(c) && !tussling)) continue;
        // Either side can search, so the roles are sorted out first and the guard rule is always
        // asked of the defender.
        COURT_ACTOR* defender = offence ? c : player;
        COURT_ACTOR* attacker = offence ? player : c;
        if (!offence && HoldsBall(c)) continue;
        if (!GuardRuleLifted(defender) && Bhv_GetGuardTarget(defender) != attacker) continue;
        if (!Within(Actor_GetAngleToActor(player, c), direction, kAimCone)) continue;
        if (StickOf(c) > kCutIntent && !Within(StickAngleOf(c), Actor_GetAngleToActor(c, player), kAwayCone)) continue;
        // A searching defender only gets a man who is cutting and already within 457.2 of the
        // basket. An attacker's search has no such limit.
        if (!offence && (!(Actor_GetDistanceToOffenseBasket(c) < kCutDefenderReach) || !Bhv_IsCutting(c))) continue;
        if (!InProbe(player, direction, c)) continue;
        const float d = SquaredDistance(player, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

void Mvs_CutContactScan()
{
    if (!Mvs_CutPlayCondition()) return;
    for (COURT_ACTOR* p = Game_GetOffensePlayers(); p != nullptr; p = Actor_NextSameSide(p))
        if (COURT_ACTOR* q = Mvs_CutFindTarget(p))
            ContactGraph_TryStart(p, q, ContactGraph_GetSet(CONTACT_SET_CUT_OFFENCE_FIRST), &MoveDesc_CutContact);
    // The defenders search second, with the arguments swapped so that the attacker is still first;
    // the set differs to record which side began.
    for (COURT_ACTOR* p = Game_GetDefensePlayers(); p != nullptr; p = Actor_NextSameSide(p))
        if (COURT_ACTOR* q = Mvs_CutFindTarget(p))
            ContactGraph_TryStart(q, p, ContactGraph_GetSet(CONTACT_SET_CUT_DEFENCE_FIRST), &MoveDesc_CutContact);
}

float Mvs_GetContactStrength(COURT_ACTOR* a, COURT_ACTOR* b)
{
    auto weight = [](const COURT_ACTOR* x) {
        const PLAYER_RECORD* r = reinterpret_cast<const PLAYER_RECORD*>(x->owner);
        return Math_InterpolateKeys(kWeightCurve, 3, r != nullptr ? r->weight : 0.0f);
    };
    auto rating = [](const COURT_ACTOR* x, bool thirteen) {
        PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(x);
        const float v = g == nullptr ? 0.0f : static_cast<float>(thirteen ? AI_GetRating13(g) : AI_GetRating14(g));
        return Math_InterpolateKeys(kStrengthCurve, 3, v);
    };
    if (a == nullptr || b == nullptr) return 0.0f;
    // Positive favours b, who is judged by rating 13 while a is judged by rating 14. With b at
    // weight 220 and rating 100 and a at 150 and 60, this is 0.8 x 1.1 - 0.4 x 0.5 = 0.68. The
    // extremes reach 1.32 - 0.2 = 1.12, hence the clamp to 1.
    const float e = weight(b) * rating(b, true) - weight(a) * rating(a, false);
    return std::isfinite(e) ? std::fmax(-1.0f, std::fmin(1.0f, e)) : 0.0f;
}

int32_t Mvs_IsCutContactFree(const COURT_ACTOR* player)
{
    if (player == nullptr || Move_ActorKindSigned(player) != OFFBALL_KIND_CUT) return 0;
    // The opening entry and an entry with its event flag set both count as not free.
    return !ContactGraph_IsAtStart(player) && ContactGraph_GetEventFlag(player) == 0 ? 1 : 0;
}

namespace {

// The bump and the hold go on while the ball is in play and the pair holds; otherwise the actor
// stands.
bool StillPaired(COURT_ACTOR* actor, COURT_ACTOR** first, COURT_ACTOR** second)
{
    // On false the stand has already been started and the pointers may be unset, so callers return
    // at once.
    if (Mvs_BumpPlayCondition() && ContactGraph_GetPair(actor, first, second)) return true;
    StandUnlocked(actor);
    return false;
}

}  // namespace

void Mvs_BumpUpdate(COURT_ACTOR* actor)
{
    COURT_ACTOR* first = nullptr;
    COURT_ACTOR* second = nullptr;
    if (!StillPaired(actor, &first, &second)) return;
    COURT_ACTOR* partner = actor == first ? second : first;
    // Any one of these keeps the actor in. The first never holds for a user defender, so he breaks
    // off by pushing past 0.9, more than 120 degrees away from his partner, once the opening entry
    // is over.
    const bool keeps = ((actor == first || !IsUser(actor)) && (Actions(actor) & (OFFBALL_ACTION_0 | OFFBALL_ACTION_2)) == 0) ||
                       ContactGraph_IsAtStart(actor) || StickOf(actor) <= kBumpIntent ||
                       Within(StickAngleOf(actor), Actor_GetAngleToActor(actor, partner), kFacingCone);
    // Without a user the bump begins at a pressure of 0.9 but ends only below 0.7. The gap stops a
    // pressure wavering around one value from starting and ending it repeatedly.
    if (!keeps || (!IsUser(second) && PressureBetween(second, first) < kHoldPressure)) {
        StandUnlocked(actor);
        return;
    }
    CONTACT_INPUT in = BaseInput(first, second);
    if (ModeOf(first) == OFFBALL_MODE_BREAK || (!IsUser(second) && !Mvs_CanAutoBump(second, first))) in.eventId = 0;
    ContactGraph_Update(actor, &in);
}

void Mvs_HoldUpdate(COURT_ACTOR* actor)
{
    COURT_ACTOR* first = nullptr;
    COURT_ACTOR* second = nullptr;
    if (!StillPaired(actor, &first, &second)) return;
    // Only the defender can leave this way, and all the conditions must hold together: hold action
    // released, opening over, and a stick past 0.9 pointing more than 135 degrees away.
    if (actor == second && !Player_IsOnOffense(second) && (Actions(second) & OFFBALL_ACTION_HOLD) == 0 &&
        !ContactGraph_IsAtStart(second) && StickOf(second) > kBumpIntent &&
        !Within(StickAngleOf(second), Actor_GetAngleToActor(second, first), kAwayCone)) {
        StandUnlocked(actor);
        return;
    }
    CONTACT_INPUT in = BaseInput(first, second);
    // The order is a priority: the attacker's break beats the defender's guard, which beats the
    // change to a cut. The event for a defender without a user comes last, so it applies only when
    // nothing else was asked for.
    if (ModeOf(first) == OFFBALL_MODE_BREAK) {
        in.eventId = 1;
    } else if (ModeOf(second) == OFFBALL_MODE_GUARD) {
        in.eventId = 0;
    } else if ((Actions(first) & OFFBALL_ACTION_CUT) != 0 && Actor_GetDistanceToOffenseBasket(first) <= 609.6f &&
               StickQuadrant(first, second) == 2) {
        in.eventId = kHoldToCutEvent;
    } else if (!IsUser(second)) {
        in.eventId = 1;
    }
    ContactGraph_Update(actor, &in);
}

void Mvs_HoldAnimOver(COURT_ACTOR* actor)
{
    CONTACT_SLOT* s = ContactGraph_GetSlot(actor);
    COURT_ACTOR* first = nullptr;
    COURT_ACTOR* second = nullptr;
    if (s != nullptr && s->entry != nullptr && s->entry->type == CONTACT_ENTRY_EVENT && s->entry->eventId == kHoldToCutEvent &&
        ContactGraph_GetPair(actor, &first, &second)) {
        // The hold becomes a cut contact in place: the clips play on.
        CONTACT_SET* cut = ContactGraph_GetSet(CONTACT_SET_CUT_OFFENCE_FIRST);
        // Both actors change in the same call, so the pair never has one side in the hold and the
        // other in the cut.
        for (COURT_ACTOR* a : {first, second}) {
            CONTACT_SLOT* slot = ContactGraph_GetSlot(a);
            slot->set = cut;
            slot->meter = 0.0f;
            MOVE_STATE* ms = a->moveState;
            // The previous fields are saved before the current ones are overwritten; in the other
            // order they would record the new move and a time of 0.
            ms->previous = ms->current;
            ms->previousTime = ms->timeInMove;
            ms->current = &MoveDesc_CutContact;
            ms->actionCode = MOVE_ACTION_DIRECT;
            ms->timeInMove = 0.0f;
        }
    }
    // Runs whether or not the pair changed, and last, so that the slots already carry the cut set
    // when it did.
    ContactGraph_AnimOver(actor);
}

void Mvs_CutContactUpdate(COURT_ACTOR* actor)
{
    CONTACT_SLOT* slot = ContactGraph_GetSlot(actor);
    // The foul decision below marks both slots done, and from then on neither actor's update does
    // anything.
    if (slot == nullptr || slot->done) return;
    if (!Mvs_CutPlayCondition()) {
        StandUnlocked(actor);
        return;
    }
    COURT_ACTOR* f = nullptr;
    COURT_ACTOR* s = nullptr;
    if (!ContactGraph_GetPair(actor, &f, &s)) {
        StandUnlocked(actor);
        return;
    }
    COURT_ACTOR* partner = actor == f ? s : f;
    // The same actions that let this side start the contact also keep it going.
    const uint32_t hold = Player_IsOnOffense(actor) ? OFFBALL_ACTION_CUT : (OFFBALL_ACTION_CUT | OFFBALL_ACTION_HOLD);
    const bool keeps = (Actions(actor) & hold) != 0 || ContactGraph_IsAtStart(actor) || StickOf(actor) <= kCutIntent ||
                       Within(StickAngleOf(actor), Actor_GetAngleToActor(actor, partner), kAwayCone);
    if (!keeps) {
        StandUnlocked(actor);
        return;
    }
    // The combined push: the defender's push along the line to the cutter, the cutter's own,
    // weighed by their contact strength.
    const float e = Mvs_GetContactStrength(s, f);
    const int32_t toCutter = Actor_GetAngleToActor(s, f);
    const float ux = std::sin(Rad(toCutter)), uz = std::cos(Rad(toCutter));
    // The two shares add up to 1. At e = 0.5 with both sticks full the defender pushes with 0.25
    // and the cutter with 0.75.
    const float ds = StickOf(s) * (1.0f - e) * 0.5f;
    const float dx = std::sin(Rad(StickAngleOf(s))) * ds, dz = std::cos(Rad(StickAngleOf(s))) * ds;
    // Only the part of the defender's push along the line to the cutter is used; his sideways push
    // moves nobody. The value is negative when he pulls away.
    const float along = dx * ux + dz * uz;
    const float os = StickOf(f) * (1.0f + e) * 0.5f;
    float px = along * ux + std::sin(Rad(StickAngleOf(f))) * os;
    float pz = along * uz + std::cos(Rad(StickAngleOf(f))) * os;
    const CONTACT_SET* set = slot->set;
    const float toBasket = Actor_GetDistanceToOffenseBasket(f);
    if (set != nullptr && (toBasket < set->distanceWindow[0] || toBasket > set->distanceWindow[1])) {
        VECTOR4 b{};
        Actor_GetVectorToOffenseBasket(f, &b);
        const float bl = std::hypot(b.x, b.z);
        // A cutter exactly at the basket has no direction to it, and the division would fail.
        if (bl > 0.0f) {
            const float bx = b.x / bl, bz = b.z / bl;
            const float c = px * bx + pz * bz;
            // Near the basket nothing more toward it; far out nothing more away from it.
            if ((toBasket < set->distanceWindow[0] && c > 0.0f) || (toBasket > set->distanceWindow[1] && c < 0.0f)) {
                // Taking out the basket component leaves the sideways part, so the pair slides
                // along the edge of the window instead of stopping.
                px -= c * bx;
                pz -= c * bz;
            }
        }
    }
    CONTACT_INPUT in{};
    in.eventId = -1;
    in.firstStick = std::hypot(px, pz);
    // A zero push has no direction, so the cutter's stick angle stands in.
    in.firstAngle = in.firstStick > 0.0f ? Math_Atan2ToAngle(px, pz) : StickAngleOf(f);
    const float projected = std::fabs(along);
    // The pushes must differ by more than 0.4 before either bit is set. With 0.25 against 0.75,
    // 0.65 is below 0.75 and the weaker bit goes in.
    if (projected + kPushDifference < os) in.filterMask |= kFilterWeaker;
    if (projected > os + kPushDifference) in.filterMask |= kFilterStronger;
    in.secondStick = StickOf(s);
    in.secondAngle = StickAngleOf(s);
    // Each quadrant is measured from that player's own line to the other. The two lines point
    // opposite ways, so equal numbers mean opposite court directions.
    const int32_t fq = StickQuadrant(f, s);
    const int32_t sq = StickQuadrant(s, f);
    const bool fPushes = StickOf(f) > kBumpIntent;
    const bool sPushes = StickOf(s) > kBumpIntent;
    if (ModeOf(f) == OFFBALL_MODE_CUT_FOUL) {
        in.eventId = kEventCutFoul;
        Mvs_ReactPlayer(0, kCutReactionEvent, f);  // the fouled cutter reacts to the call
    } else if ((Actions(f) & OFFBALL_ACTION_CUT) == 0 && fPushes && (fq == 1 || fq == 3)) {
        const uint32_t bit = sPushes && sq == fq ? kFilterSameSide : kFilterOtherSide;
        in.filterMask |= bit;
        in.filterValue |= bit;
        in.eventId = fq == 1 ? 4 : 3;
    } else if (sPushes && (sq == 1 || sq == 3)) {
        in.eventId = sq == 1 ? 0 : 1;
    }
    const CONTACT_ENTRY* entry = slot->entry;
    // A follow-up entry waits for an answer that fits its event: the cutter pushing to quadrant 1
    // after event 0 or to 3 after event 1, or the defender's follow request after the foul event.
    if (entry != nullptr && entry->type == CONTACT_ENTRY_FOLLOW_UP) {
        if (entry->eventId == 0 || entry->eventId == 1)
            in.followUp = fPushes && fq == (entry->eventId == 0 ? 1 : 3) ? 1 : 0;
        else if (entry->eventId == kEventCutFoul)
            in.followUp = ModeOf(s) == OFFBALL_MODE_CUT_FOLLOW ? 1 : 0;
    }
    // Read before the update, because the foul may be rolled only on the update that first sets
    // the request, not on each one after it.
    const int32_t requestedBefore = slot->followUpRequested;
    ContactGraph_Update(actor, &in);
    CONTACT_SLOT* now = ContactGraph_GetSlot(actor);
    if (!requestedBefore && now->followUpRequested && now->entry != nullptr && now->entry->type == CONTACT_ENTRY_FOLLOW_UP &&
        now->entry->eventId == kEventCutFoul) {
        // A shooting foul factor of 0 gives no chance of a call, and 0.4 makes it certain.
        const float chance = Math_InterpolateKeys(kFoulCurve, 2, Game_GetShootingFoulFactor());
        if (Game_RollChance(f, kCutFoulKind, chance))
            EVT_ChargingFoul(Game_FindRecentRoll(kCutFoulKind, f->team, Game_GetRollWindow(kCutFoulKind)), f, s);
        // Set whether or not the roll succeeds, and for the partner too, so his own update cannot
        // roll for the same contact again.
        now->done = 1;
        if (CONTACT_SLOT* other = ContactGraph_GetSlot(partner)) other->done = 1;
    }
}
