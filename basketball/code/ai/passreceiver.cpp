/*
 * Picks the player a pass goes to from the passer, the action, an icon slot and the stick.
 * Pass_ChooseReceiver routes a request to a finder, by call for the ball, basket distance, facing
 * or direction, and nearly every route ends in the running drill's hook. The direction finder
 * ranks teammates by Pass_ReceiverCost, where lower is better. Candidates are screened by
 * Pass_IsEligibleReceiver, which combines the receiver's own state, the backcourt rule and the
 * phase of play. One static record holds the recent stick samples and the give-and-go pair, so
 * Pass_RecordStickHistory has to run for a passer before his aim can be extrapolated.
 */
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/pad.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/balldemand.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/gametimer.h"
#include "core/maths.h"

namespace {

constexpr int32_t kNarrow = 3641;     // 20 degrees
constexpr int32_t kWide = 12743;      // 70 degrees
// 110 degrees, the rest of the half turn beyond kWide: 12743 + 20025 = 32768. Keep the two in
// step, since the penalty for teammates behind the aim is scaled by this span.
constexpr int32_t kBehindSpan = 20025;
constexpr float kApexBack = 457.2f;
constexpr float kLookAhead = 0.33f;
constexpr int32_t kMaxExtrapolation = 1820;  // 10 degrees
// Seconds after the pass arrives during which the return pass stays on offer.
constexpr float kGiveAndGoLife = 1.2f;
constexpr float kOutOfBoundsReach = 152.4f;
constexpr float kInboundReach = 30.48f;
// Measured from z 0 towards the basket under attack.
constexpr float kBackcourtDepth = 91.44f;
constexpr int32_t kPlayersWalked = 64;  // a list that does not end is cut here

// Input is the angle off the passer's facing in ANGLE16 units: 45, 90 and 180 degrees go with
// scores 1, 0.5 and 0.
constexpr RESPONSE_CURVE kFacingScore = {8192.0f, 16384.0f, 32768.0f, 1.0f, 0.5f, 0.0f};
constexpr RESPONSE_CURVE kDistanceScore = {0.0f, 914.4f, 2743.2f, 1.0f, 0.5f, 0.01f};

// Shared by the stick history and the give-and-go functions; there is one record for the whole
// game, so it follows a single passer and a single pair at a time.
PASS_RECEIVER_STATE g_receiver;

// Wraps a difference of headings into -32768 to 32767, so that it takes the short way round the
// circle.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
int32_t AngleDiff(int32_t a, int32_t b)
{
    // Result is 0 to 32768. Headings 100 and 65436 differ by -65336, which wraps to 200 and not to
    // almost a full turn.
    int32_t d = Signed16(a - b);
    return d < 0 ? -d : d;
}

// A side's on-court list (the bench follows it through the teammate walk).
COURT_ACTOR* NextOnCourt(const COURT_ACTOR* actor) { return reinterpret_cast<COURT_ACTOR*>(actor->listLinkB); }

// A true result also proves that control is not null, which callers rely on before they read
// through it.
int32_t IsUser(const COURT_ACTOR* actor) { return actor->control != nullptr && actor->control->controllerIndex != -1; }

int32_t IsStreetOrSpecial()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type == GAME_TYPE_STREET || type == 7;
}

VECTOR4 Floor(const COURT_ACTOR* actor)
{
    VECTOR4 p;
    Actor_GetFloorPosition(actor, &p);
    return p;
}

ANGLE16 AngleFromTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

float Dist(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return Math_Sqrt(dx * dx + dz * dz);
}

// A running drill's receiver hook gets the candidate and may name another (or nobody).
COURT_ACTOR* DrillFilter(COURT_ACTOR* passer, COURT_ACTOR* candidate)
{
    return reinterpret_cast<COURT_ACTOR*>(Drill_ChooseReceiver(passer, reinterpret_cast<intptr_t>(candidate)));
}

float ShooterRating(COURT_ACTOR* actor)
{
    // The best of three ratings, held to 55 to 90 because Pass_ReceiverCost maps exactly that
    // range to 0 to 1. A player without a record counts as the weakest shooter.
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(actor);
    if (r == nullptr) return 55.0f;
    float s = AI_GetShotMediumChance(r);
    const float three = AI_GetShotThreeChance(r);
    if (three > s) s = three;
    const float rating = static_cast<float>(AI_GetRating06(r));
    if (rating > s) s = rating;
    return Math_ClampFloat(s, 55.0f, 90.0f);
}

}  // namespace

void Pass_ResetReceiverState()
{
    std::memset(&g_receiver, 0, sizeof(g_receiver));
    // Zero is a real heading, so the cleared angles must be marked missing or they would be read
    // as stick samples.
    for (int32_t i = 0; i < PASS_STICK_SAMPLES; ++i) g_receiver.stickAngles[i] = PASS_STICK_MISSING;
}

const PASS_RECEIVER_STATE* Pass_GetReceiverState() { return &g_receiver; }

// ---- Eligibility ----

int32_t Pass_CanReceive(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0;
    MOVE_STATE* state = actor->moveState;
    // The recent mark and a held ball rule a player out whatever his move is; only after them does
    // an unlocked player, or one without a move state, pass at once.
    if (state != nullptr && Mvs_GetRecentMark(state) != 0) return 0;
    if (Actor_GetHeldBall(actor) != nullptr) return 0;
    if (state == nullptr || (state->lock & MOVE_LOCK_LOCKED) == 0) return 1;
    // From here the player is locked in a move, and only the kinds listed may still catch.
    switch (MoveState_GetKind(state)) {
    case 0x1E:
    case 0x1D:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x15:
    case 0x3B:
    case 0x41:
    case 0x48:
    case 0x49:
    case 0x4A:
    case 0x4E:
        return 1;
    // Decided here, ahead of the reaction and pass-fake tests below, so neither of them can let
    // this kind through.
    case 0x0F:
        return 0;
    default:
        break;
    }
    if (Emotion_IsInReactionMove(actor)) return 1;
    if (state->moveFlags & MOVE_FLAG_PASS_FAKE) return 1;
    // Two further locked kinds may receive, but only during free throws.
    const int32_t kind = MoveState_GetKind(state);
    return Game_GetPhase() == PHASE_FREE_THROWS && (kind == 0x01 || kind == 0x0C) ? 1 : 0;
}

int32_t Pass_IsBackcourtBlocked(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (Ctrl_IsBackcourtExempt(passer)) return 0;
    VECTOR4 catchPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The test uses the planned catch point and not where the receiver stands now, so a man
    // running out of the backcourt can qualify early.
    Pass_PlanQuick(&catchPoint, passer, receiver);
    // Multiplying by the direction makes depth positive towards the attacked basket at either end.
    // With direction -1, a catch at z -300 gives 300 and is allowed, while one at z -50 gives 50
    // and is blocked.
    return static_cast<float>(Game_GetOffenseDirection()) * catchPoint.z < kBackcourtDepth ? 1 : 0;
}

int32_t Pass_IsEligibleReceiver(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (receiver == nullptr || receiver == passer) return 0;
    if ((receiver->flags & 0x3u) != 0) return 0;
    if (!Pass_CanReceive(receiver)) return 0;
    // Comes before the game type and phase tests, so a special game type or a dead ball does not
    // lift it; only the exemption inside the call does.
    if (Pass_IsBackcourtBlocked(passer, receiver)) return 0;
    if (GameType_Is4OtherOr7Sub5()) return 1;
    const int32_t phase = Game_GetPhase();
    // The dead ball's own passes (to the inbounder behind a line among them) go anywhere; the
    // inbounder's pass is the inbound itself, from the moment he may throw it.
    if (phase == PHASE_DEAD_BALL && passer != nullptr && passer == Ctrl_GetInbounder()) return Pass_IsOnCourtForInbound(receiver);
    // The inbounder has already returned above during a dead ball, so here inboundState 3 concerns
    // other passers.
    if (phase == PHASE_LIVE || (phase == PHASE_DEAD_BALL && Game_GetState()->inboundState == 3))
        return Actor_IsInBoundsMargin(receiver, kOutOfBoundsReach);
    return 1;
}

int32_t Pass_IsOnCourtForInbound(const COURT_ACTOR* receiver)
{
    return receiver != nullptr && Actor_IsInBoundsMargin(receiver, kInboundReach) != 0 ? 1 : 0;
}

// ---- Finders ----

COURT_ACTOR* Pass_FindCallingTeammate(COURT_ACTOR* passer)
{
    // The first caller in list order wins. Eligibility is not tested here; Pass_ChooseReceiver
    // does that with the result.
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && n < kPlayersWalked; a = Actor_NextInKindList(a), ++n) {
        if (a == passer || a->moveState == nullptr) continue;
        if (Mvs_HasBothDemandWords(a)) return a;
    }
    return nullptr;
}

COURT_ACTOR* Pass_FindNearestToBasket(COURT_ACTOR* passer)
{
    if (passer == nullptr || passer->team == nullptr) return nullptr;
    COURT_ACTOR* best = nullptr;
    float bestSq = 0.0f;
    int32_t n = 0;
    for (COURT_ACTOR* a = passer->team->onCourt; a != nullptr && n < kPlayersWalked; a = NextOnCourt(a), ++n) {
        if (!Pass_IsEligibleReceiver(passer, a)) continue;
        // Squared distances are enough for ranking. On a tie the player earlier in the list stays.
        const float d = Actor_GetDistSqToPlayBasket(a);
        if (best == nullptr || d < bestSq) {
            best = a;
            bestSq = d;
        }
    }
    return best;
}

COURT_ACTOR* Pass_FindBestFacing(COURT_ACTOR* passer)
{
    if (passer == nullptr || passer->team == nullptr) return nullptr;
    const ANGLE16 facing = Anm_GetActorFacing(passer);
    const VECTOR4 p = Floor(passer);
    COURT_ACTOR* best = nullptr;
    float bestScore = 0.0f;
    int32_t n = 0;
    for (COURT_ACTOR* a = passer->team->onCourt; a != nullptr && n < kPlayersWalked; a = NextOnCourt(a), ++n) {
        if (!Pass_IsEligibleReceiver(passer, a)) continue;
        const VECTOR4 q = Floor(a);
        const float d = static_cast<float>(AngleDiff(AngleFromTo(p, q), facing));
        // Angle and distance weigh the same. A teammate 90 degrees off the facing and 914.4 cm
        // away scores 0.25 + 0.25 = 0.5.
        const float score = 0.5f * AI_EvalCurve(&kFacingScore, d) + 0.5f * AI_EvalCurve(&kDistanceScore, Dist(p, q));
        if (best == nullptr || score > bestScore) {
            best = a;
            bestScore = score;
        }
    }
    return best;
}

COURT_ACTOR* Pass_FindByDirection(COURT_ACTOR* passer, ANGLE16 a)
{
    if (passer == nullptr || passer->team == nullptr) return nullptr;
    const VECTOR4 p = Floor(passer);
    VECTOR4 back;
    AI_VectorFromAngle(a, &back, kApexBack);
    // The aim is measured from a point 457.2 cm behind the passer, which widens the cone close to
    // him. A teammate 457.2 cm ahead and as far to the side is 45 degrees off from the passer but
    // only about 27 from this apex.
    const VECTOR4 apex{p.x - back.x, 0.0f, p.z - back.z, 1.0f};
    const float stick = passer->control != nullptr ? passer->control->desiredSpeed : 0.0f;
    const ANGLE16 stickAngle = passer->control != nullptr ? passer->control->desiredHeading : 0;

    COURT_ACTOR* narrow = nullptr;
    float narrowCost = 0.0f;
    COURT_ACTOR* overall = nullptr;
    float overallCost = 0.0f;
    int32_t n = 0;
    for (COURT_ACTOR* m = passer->team->onCourt; m != nullptr && n < kPlayersWalked; m = NextOnCourt(m), ++n) {
        if (!Pass_IsEligibleReceiver(passer, m)) continue;
        const VECTOR4 pos = Floor(m);
        VECTOR4 v;
        Motion_GetVelocity(&v, m);
        // Where the teammate will be in 0.33 s at his present velocity, so a cutter can be aimed
        // at where he is going.
        const VECTOR4 q{pos.x + kLookAhead * v.x, 0.0f, pos.z + kLookAhead * v.z, 1.0f};
        const float dist = Dist(p, pos);
        // Taken from the passer himself, not from the apex: it decides whether the teammate counts
        // as in front or is priced as behind.
        const int32_t f = AngleDiff(a, AngleFromTo(p, pos));
        float cost;
        if (f >= kWide) {
            if (narrow != nullptr) continue;
            // The factor grows from 1 at 70 degrees to 5 directly behind, so such a teammate is
            // chosen only when the others cost more.
            cost = Pass_ReceiverCost(m, passer, dist, f, kNarrow) *
                   (1.0f + 4.0f * static_cast<float>(f - kWide) / static_cast<float>(kBehindSpan));
        } else {
            // v2 keeps the smallest of several angles: to the present spot, to the predicted spot,
            // and to both again from the movement stick. One good match is enough.
            int32_t v2 = AngleDiff(a, AngleFromTo(apex, pos));
            // The predicted spot counts only if it too lies within 70 degrees of the aim as seen
            // from the passer.
            if (AngleDiff(a, AngleFromTo(p, q)) < kWide) {
                const int32_t w = AngleDiff(a, AngleFromTo(apex, q));
                if (w < v2) v2 = w;
            }
            // Movement heading helps only when the stick is clearly pushed. With the aim taken
            // from the second stick, it can still pull in a teammate the passer is running
            // towards.
            if (stick > 0.3f) {
                const int32_t s1 = AngleDiff(stickAngle, AngleFromTo(p, pos));
                const int32_t s2 = AngleDiff(stickAngle, AngleFromTo(p, q));
                if (s1 < v2) v2 = s1;
                if (s2 < v2) v2 = s2;
            }
            cost = Pass_ReceiverCost(m, passer, dist, v2, kNarrow);
            // Anyone within 20 degrees beats everyone outside it whatever the cost; cost only
            // ranks players inside the same group. Once one is found, the wider candidates are
            // skipped.
            if (v2 < kNarrow) {
                if (narrow == nullptr || cost < narrowCost) {
                    narrow = m;
                    narrowCost = cost;
                }
                continue;
            }
            if (narrow != nullptr) continue;
        }
        if (overall == nullptr || cost < overallCost) {
            overall = m;
            overallCost = cost;
        }
    }
    return narrow != nullptr ? narrow : overall;
}

float Pass_ReceiverCost(COURT_ACTOR* receiver, COURT_ACTOR* passer, float distance, int32_t angleDifference,
                        int32_t unit)
{
    // All terms are in centimetres, so they add directly to the pass distance.
    const float b = Math_ClampFloat(Actor_GetDistanceToOffenseBasket(receiver), 213.36f, 1066.8f);
    const float basketTerm = (b - 213.36f) * 304.8f / 853.44f;
    const float s = ShooterRating(receiver);
    // Being far from the basket costs up to 304.8, less for a better shooter. At 640.08 cm the
    // term is 152.4; a rating of 72.5 halves it to 76.2, and 90 removes it.
    const float basketCost = (1.0f - (s - 55.0f) / 35.0f) * basketTerm;
    // Each unit of angle costs as much as 1219.2 cm of distance: with the 20 degree unit, 10
    // degrees off adds about 610. A zero unit leaves the angle out.
    const float angleCost = unit != 0 ? static_cast<float>(angleDifference) / static_cast<float>(unit) * 1219.2f : 0.0f;

    float playTerm = 0.0f;
    VECTOR4 spot{0.0f, 0.0f, 0.0f, 1.0f};
    // A pass link from the running play earns a discount: 213.36 normally, 518.16 for move kind
    // 0x4E, and only 30.48 for 0x1D.
    if (PlayRun_GetPassLink(passer, receiver, &spot)) {
        playTerm = -213.36f;
        const int32_t kind = receiver->moveState != nullptr ? MoveState_GetKind(receiver->moveState) : 0;
        if (kind == 0x4E)
            playTerm -= 304.8f;
        else if (kind == 0x1D)
            playTerm += 182.88f;
    }

    float crossTerm = 0.0f;
    const float px = Actor_GetPosX(passer), rx = Actor_GetPosX(receiver);
    const float ax = rx < 0.0f ? -rx : rx;
    // Surcharge for a pass across the court's long axis, from a passer well off it to a receiver
    // 182.88 to 457.2 cm out on the other side. It rises from 76.2 to 167.64 when the receiver is
    // deep and poorly open.
    if (px * rx < 0.0f && (px < 0.0f ? -px : px) > 152.4f && ax >= 182.88f && ax <= 457.2f) {
        const float rz = Actor_GetPosZ(receiver);
        crossTerm = (rz < 0.0f ? -rz : rz) > 853.44f && Bhv_GetOpennessToBasket(receiver) < 0.4f ? 167.64f : 76.2f;
    }
    return basketCost + distance + angleCost + playTerm + crossTerm;
}

// ---- Direction ----

void Pass_RecordStickHistory(COURT_ACTOR* actor)
{
    if (actor == nullptr) return;
    const float now = Gameplay_GetTime();
    if (g_receiver.stickActor == actor) {
        // Index 0 is the newest sample. The shift runs from the oldest end, or each value would be
        // overwritten before it was copied.
        for (int32_t i = PASS_STICK_SAMPLES - 1; i > 0; --i) {
            g_receiver.stickAngles[i] = g_receiver.stickAngles[i - 1];
            g_receiver.stickTimes[i] = g_receiver.stickTimes[i - 1];
        }
        g_receiver.stickTimes[0] = now;
    } else {
        // Another actor's samples must not mix with this one's, so the history restarts with a
        // single real angle.
        for (int32_t i = 0; i < PASS_STICK_SAMPLES; ++i) {
            g_receiver.stickTimes[i] = now;
            g_receiver.stickAngles[i] = PASS_STICK_MISSING;
        }
    }
    g_receiver.stickAngles[0] = actor->control != nullptr ? (actor->control->desiredHeading & 0xFFFF) : 0;
    g_receiver.stickActor = actor;
}

ANGLE16 Pass_GetPassDirection(COURT_ACTOR* passer, int32_t secondStick, int32_t extrapolate)
{
    const CONTROL_RECORD* control = passer->control;
    // A computer player's aim is simply his wanted heading; the stick history serves users only.
    // The passer must not be null here.
    if (control == nullptr || control->controllerIndex == -1) return control != nullptr ? control->desiredHeading : 0;
    if (secondStick) return Pad_GetActionStickWorldAngle(control->controllerIndex, 4);
    int32_t e = 0;
    // History recorded for someone else is ignored, which leaves the correction at zero.
    if (g_receiver.stickActor == passer && extrapolate) {
        int32_t rateSum = 0, changeSum = 0, pairs = 0, previous = 0;
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t a = g_receiver.stickAngles[i], b = g_receiver.stickAngles[i + 1];
            if (a == PASS_STICK_MISSING || b == PASS_STICK_MISSING) break;
            const float dt = g_receiver.stickTimes[i] - g_receiver.stickTimes[i + 1];
            // Two samples of one game time (a paused frame) give no rate: the history ends there.
            if (!(dt > 0.0f)) break;
            const int32_t rate = static_cast<int32_t>(static_cast<float>(Signed16(a - b)) / dt);
            rateSum += rate;
            // Pairs run from newest to oldest, so previous minus rate is the newer rate less the
            // older one: positive when the turn is speeding up anticlockwise or clockwise in the
            // direction of growing angles.
            if (i >= 1) changeSum += Signed16(previous - rate);
            previous = rate;
            ++pairs;
        }
        if (pairs > 0) {
            const float rate = static_cast<float>(rateSum) / static_cast<float>(pairs);
            const float change = pairs > 1 ? static_cast<float>(changeSum) / static_cast<float>(pairs - 1) : 0.0f;
            // Projects the turn 0.05 s ahead. A stick turning steadily at 6000 units a second
            // gives 300 units, about 1.6 degrees; the limits below stop a quick flick from
            // throwing the aim off by more than 10.
            e = static_cast<int32_t>(0.05f * (rate + static_cast<float>(static_cast<int32_t>(0.05f * change))));
        }
        if (e > kMaxExtrapolation) e = kMaxExtrapolation;
        if (e < -kMaxExtrapolation) e = -kMaxExtrapolation;
    }
    return static_cast<ANGLE16>((control->desiredHeading + e) & 0xFFFF);
}

// ---- The choice ----

COURT_ACTOR* Pass_ChooseReceiver(COURT_ACTOR* passer, int32_t action, int32_t iconSlot, int32_t extrapolate)
{
    if (passer == nullptr) return nullptr;
    const int32_t phase = Game_GetPhase();
    // This answer skips both the eligibility test and the drill hook.
    if (phase == PHASE_DEAD_BALL && (IsStreetOrSpecial() || Game_IsAttackingForward())) return Ctrl_GetInboundPlayer(1);
    COURT_ACTOR* candidate = nullptr;
    // Actions 7 and 14 are settled before the icon slot is looked at, so they win over a pressed
    // icon.
    if (action == 7) {
        candidate = Pass_FindCallingTeammate(passer);
    } else if (action == 14) {
        return DrillFilter(passer, Pass_FindNearestToBasket(passer));
    } else if (iconSlot <= 0) {
        if (action == 5) {
            COURT_ACTOR* partner = Pass_GetGiveAndGoPartner(passer);
            // With no live or eligible partner, the request falls through to an ordinary
            // directional pass.
            if (partner != nullptr && Pass_IsEligibleReceiver(passer, partner)) return DrillFilter(passer, partner);
        }
        const CONTROL_RECORD* c = passer->control;
        // With the stick at rest there is no aim to follow, so facing and distance decide instead.
        // IsUser comes before the reads through c because c may be null.
        if (phase == PHASE_DEAD_BALL && IsUser(passer) && c->stateBits == 0 && action != 15 && action != 16 &&
            c->desiredSpeed < 0.1f)
            return DrillFilter(passer, Pass_FindBestFacing(passer));
        const ANGLE16 direction = Pass_GetPassDirection(passer, action == 15 || action == 16, extrapolate);
        return DrillFilter(passer, Pass_FindByDirection(passer, direction));
    } else {
        const int32_t n = Game_GetPlayersPerSide();
        // A slot beyond the side's size is cut to the last one: slot 5 with three a side asks for
        // 3.
        candidate = passer->team != nullptr ? TeamAI_FindPlayerById(passer->team, iconSlot < n ? iconSlot : n) : nullptr;
    }
    // Needed for the calling teammate and the icon choice, which arrive unscreened. The drill hook
    // still runs on an empty choice and may name someone.
    if (!Pass_IsEligibleReceiver(passer, candidate)) candidate = nullptr;
    return DrillFilter(passer, candidate);
}

// ---- Give-and-go ----

COURT_ACTOR* Pass_GetGiveAndGoPartner(COURT_ACTOR* actor)
{
    // Only the player who caught the first pass gets an answer: the man who threw it. An expired
    // pair stays stored but is ignored.
    if (actor == nullptr || actor != g_receiver.giveAndGoReceiver) return nullptr;
    if (Gameplay_GetTime() > g_receiver.giveAndGoExpiry) return nullptr;
    return g_receiver.giveAndGoPasser;
}

int32_t Pass_GetGiveAndGo(COURT_ACTOR** receiver, COURT_ACTOR** passer)
{
    COURT_ACTOR* r = g_receiver.giveAndGoReceiver;
    if (r == nullptr || Gameplay_GetTime() > g_receiver.giveAndGoExpiry) return 0;
    // Stricter than the partner lookup: the receiver must hold the ball and be a user. The outputs
    // are written only on success, and either may be null.
    if (Ball_GetHolderPlayer() != r || !IsUser(r)) return 0;
    if (receiver != nullptr) *receiver = r;
    if (passer != nullptr) *passer = g_receiver.giveAndGoPasser;
    return 1;
}

void Pass_ClearGiveAndGo()
{
    g_receiver.giveAndGoReceiver = nullptr;
    g_receiver.giveAndGoPasser = nullptr;
    g_receiver.giveAndGoExpiry = 0.0f;
}

void Pass_SetGiveAndGo(COURT_ACTOR* passer, COURT_ACTOR* receiver, float arrivalTime)
{
    g_receiver.giveAndGoReceiver = receiver;
    g_receiver.giveAndGoPasser = passer;
    // arrivalTime is a moment on the Gameplay_GetTime clock, not a duration. An arrival at 50.0
    // keeps the pair usable up to and including 51.2.
    g_receiver.giveAndGoExpiry = arrivalTime + kGiveAndGoLife;
}

int32_t Pass_CanLob(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (passer == nullptr || receiver == nullptr || passer == receiver || passer->team == nullptr || receiver->team != passer->team) return 0;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(passer);
    if (record == nullptr || AI_GetRating08(record) < PASS_LOB_MIN_RATING) return 0;
    if (!(Actor_GetDistToActor(passer, receiver) >= PASS_LOB_MIN_DISTANCE)) return 0;
    // The lob must gain ground: a receiver level with the passer, or farther from the basket, is
    // refused.
    return Actor_GetDistanceToOffenseBasket(receiver) < Actor_GetDistanceToOffenseBasket(passer) ? 1 : 0;
}
